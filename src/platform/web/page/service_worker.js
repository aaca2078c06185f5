// The page's service worker: keeps this build's files so the page starts
// without a network, and hands over to a new build only when the page
// asks (every file from one build: zept.js and zept.wasm must match).
const VERSION = '@ZEPT_BUILD_VERSION@';
const CACHE = 'zept-' + VERSION;
const FILES = ['./', 'zept.js', 'zept.wasm', 'zept.data', 'zept-import.js', 'zept-import.wasm', 'zept.webmanifest',
  'icon-32.png', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  // Fetched past the browser's HTTP cache, so that a new build is not
  // cached with an old build's file.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('zept-') && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  // The page itself under either of its names (/ and /index.html).
  const wanted = /\/(index\.html)?$/.test(url.pathname) ? './' : request;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(wanted, { ignoreSearch: true }).then((kept) => kept || fetch(request))));
});
