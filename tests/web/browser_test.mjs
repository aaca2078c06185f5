// The web build in a real browser: Debian's chromium, headless, driven by
// puppeteer-core. A new user's first visit: the splash and the main screen
// (pixel for pixel the native build's), Add Face, a corner drag, Save, the
// real-time preview and back, a download, after a reload the model loaded
// from the browser's storage, and models opened from the computer. Then
// the storage's rules: one tab holds the folder (with and without Web
// Locks), a browser without IndexedDB or with its storage full, settings
// kept over a reload, Export Model as downloads. Mesh files imported as
// the native `zept --import` does, and refused. The first load: its
// progress and its errors; the page offline after a first visit, and a new
// build taken when the page is asked to.
//   node browser_test.mjs NATIVE_BUILD WEB_BUILD
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { readPng } from './png.mjs';

const [nativeBuild, webBuild] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zept-browser-'));
const downloads = path.join(work, 'downloads');
const screens = path.join(webBuild, 'screens');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail('timed out waiting for ' + what);
    await sleep(50);
  }
}

// The build folder on 127.0.0.1, as `make run-web` serves it.
function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/\/$/, '/index.html');
    const file = path.join(root, path.normalize(decodeURIComponent(name)));
    fs.readFile(file, (error, body) => {
      if (error || !file.startsWith(root)) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The canvas as the user sees it: size and RGB bytes, or null while the
// text screen shows.
function screen(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    if (canvas.hidden) return null;
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return { width: canvas.width, height: canvas.height, rgb: btoa(text) };
  }).then((s) => s && { width: s.width, height: s.height, rgb: Buffer.from(s.rgb, 'base64') });
}

// The FNV-1a hash of a screen's RGB bytes, as zept_web_reference writes it.
function frameHash(s) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of s.rgb) hash = BigInt.asUintN(64, (hash ^ BigInt(byte)) * 0x100000001b3n);
  return hash.toString(16);
}

// Rows top..top+height-1 of a screen, whole width.
const rows = (s, top, height) => s.rgb.subarray(top * s.width * 3, (top + height) * s.width * 3);
const same = (a, b) => !!a && a.width === b.width && a.height === b.height && a.rgb.equals(b.rgb);

// Frame pixel (x, y) to a point of the page.
async function at(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const c = document.getElementById('canvas');
    return { left: r.left, top: r.top, width: r.width, height: r.height, w: c.width, h: c.height };
  });
  return [box.left + ((x + 0.5) * box.width) / box.w, box.top + ((y + 0.5) * box.height) / box.h];
}
async function move(page, x, y) {
  await page.mouse.move(...(await at(page, x, y)));
  await sleep(60);
}
async function click(page, x, y) {
  await move(page, x, y);
  await page.mouse.down();
  await sleep(60);
  await page.mouse.up();
  await sleep(150);
}
async function drag(page, [x1, y1], [x2, y2]) {
  await move(page, x1, y1);
  await page.mouse.down();
  await sleep(60);
  for (let i = 1; i <= 4; i++) await move(page, x1 + ((x2 - x1) * i) / 4, y1 + ((y2 - y1) * i) / 4);
  await page.mouse.up();
  await sleep(150);
}
// A pull-down menu by its title, released on an item row.
async function choose(page, titleX, itemY) {
  await move(page, titleX, 6);
  await page.mouse.down();
  await sleep(800);
  await move(page, titleX, itemY);
  await sleep(300);
  await page.mouse.up();
  await sleep(300);
}
async function key(page, name) {
  await page.keyboard.press(name);
  await sleep(150);
}

function downloaded(name) {
  const file = path.join(downloads, name);
  return fs.existsSync(file) && fs.readFileSync(file);
}

async function download(page, name) {
  fs.rmSync(path.join(downloads, name), { force: true });
  await page.click('#download');
  return until('the download of ' + name, () => downloaded(name));
}

// The folder's files as the page's IndexedDB holds them: path -> bytes.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/home/web_user');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const files = {};
      const store = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA');
      store.openCursor().onsuccess = (e) => {
        const cursor = e.target.result;
        if (!cursor) {
          open.result.close();
          resolve(files);
          return;
        }
        const c = cursor.value.contents;
        if (c) files[String(cursor.key)] = btoa(String.fromCharCode(...new Uint8Array(c.buffer, c.byteOffset, c.byteLength)));
        cursor.continue();
      };
    };
  })).then((files) => Object.fromEntries(Object.entries(files).map(([k, v]) => [k, Buffer.from(v, 'base64')])));
}
const FOLDER = '/home/web_user/zept/';

// A browser of its own profile, torn down after the test.
async function launch(t, name, extra = []) {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + path.join(work, name), ...extra];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args, protocolTimeout: 60000 });
  t.after(() => browser.close());
  return browser;
}

// A new tab of the browser; the page's errors are collected in errors.
async function openTab(browser, errors) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({ width: 1300, height: 1060 });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  return page;
}

const reference = path.join(work, 'native');
let nativeMain, nativeFace, nativeModel;
function makeReference() {
  if (nativeMain) return;
  const made = spawnSync(path.join(nativeBuild, 'tests', 'zept_web_reference'), [reference], { stdio: 'inherit' });
  assert.equal(made.status, 0, 'the native reference run failed');
  nativeMain = readPng(path.join(reference, 'main.png'));
  nativeFace = readPng(path.join(reference, 'face.png'));
  nativeModel = fs.readFileSync(path.join(reference, 'zept', 'UNTITLED.3DP'));
}

async function mainScreen(page) {
  await until('the main screen', async () => same(await screen(page), nativeMain), 30);
}

// Add Face and the corner drag of the native reference run.
async function addFace(page) {
  await click(page, 18, 275);
  await drag(page, [418, 216], [398, 196]);
}

test('ZEPT Designer in the browser', async (t) => {
  makeReference();
  const nativeStl = fs.readFileSync(path.join(reference, 'UNTITLED.STL'));
  const nativeFrames = new Set(fs.readFileSync(path.join(reference, 'frames.txt'), 'ascii').split('\n'));

  const server = await serve(webBuild);
  const url = `http://127.0.0.1:${server.address().port}/`;
  t.after(() => server.close());
  const browser = await launch(t, 'profile');
  const errors = [];
  const page = await openTab(browser, errors);

  await t.test('the page loads and shows the splash, then the main screen of the native build', async () => {
    await page.goto(url);
    await until('the splash', async () => (await screen(page))?.width === 320);
    const main = await until('the main screen', async () => {
      const s = await screen(page);
      return same(s, nativeMain) && s;
    });
    assert.ok(main);
  });

  let withFace;
  await t.test('Add Face, a corner drag and File > Save give the native screen', async () => {
    await click(page, 18, 275);
    await drag(page, [418, 216], [398, 196]);
    await choose(page, 520, 42);
    await until('the Save As dialog', async () => !same(await screen(page), nativeMain));
    await key(page, 'Enter');
    withFace = await until('the saved model on the screen', async () => {
      const s = await screen(page);
      return same(s, nativeFace) && s;
    });
    await page.evaluate(() => Module.zeptPage.filesSettled());
    fs.mkdirSync(screens, { recursive: true });
    await page.screenshot({ path: path.join(screens, 'web-page.png') });
  });

  await t.test('the downloaded model holds the native build\'s bytes, also exported as STL', async () => {
    assert.ok((await download(page, 'UNTITLED.3DP')).equals(nativeModel));
    await page.select('#download-format', 'STL');
    assert.ok((await download(page, 'UNTITLED.STL')).equals(nativeStl));
    await page.select('#download-format', '3DP');
  });

  await t.test('Render > Preview shows the model turning as the native renderer does; Escape brings it back', async () => {
    await choose(page, 560, 20);
    const first = await until('the preview', async () => {
      const s = await screen(page);
      return s?.width === 320 && s.rgb.some((v) => v !== 0) && s;
    });
    const shown = new Set([frameHash(first)]);
    await until('the model turning', async () => {
      const s = await screen(page);
      if (s?.width === 320) shown.add(frameHash(s));
      return shown.size >= 4;
    });
    for (const hash of shown) assert.ok(nativeFrames.has(hash), 'a frame the native renderer does not show: ' + hash);
    await key(page, 'Escape');
    await until('the editor with the model', async () => {
      const s = await screen(page);
      return s?.width === 640 && rows(s, 0, 14).equals(rows(withFace, 0, 14));
    });
    // The hand-off's files, removed once the editor is back, are gone from
    // the store too.
    await page.evaluate(() => Module.zeptPage.filesSettled());
    const stored = Object.keys(await storedFiles(page));
    assert.ok(stored.includes(FOLDER + 'UNTITLED.3DP'));
    const local = await page.evaluate(() => FS.readdir('/home/web_user/zept').map((n) => '/home/web_user/zept/' + n));
    const handOff = (names) => names.filter((p) => /ZEPTVIEW/i.test(p)).sort();
    assert.deepEqual(handOff(stored), handOff(local));
    assert.deepEqual(handOff(stored).filter((p) => /\.(SES|HIS)$/i.test(p)), []);
  });

  await t.test('after a reload, Load finds the saved model', async () => {
    await page.reload();
    await until('the main screen', async () => same(await screen(page), nativeMain));
    await choose(page, 520, 31);
    await until('the Load Model dialog', async () => !same(await screen(page), nativeMain));
    await key(page, 'Enter');
    await until('the loaded model in the title', async () => {
      const s = await screen(page);
      return s?.width === 640 && rows(s, 0, 14).equals(rows(withFace, 0, 14));
    });
    assert.ok((await download(page, 'UNTITLED.3DP')).equals(nativeModel));
  });

  await t.test('a model opened from the computer is loaded; a damaged one is refused and loses nothing', async () => {
    const cube = path.join(work, 'CUBE.3DP');
    fs.writeFileSync(cube, nativeModel);
    await (await page.$('#open-file')).uploadFile(cube);
    assert.ok((await download(page, 'CUBE.3DP')).equals(nativeModel));
    const opened = await screen(page);

    const bad = path.join(work, 'BAD.3DP');
    fs.writeFileSync(bad, '3DPKX but nothing else');
    await (await page.$('#open-file')).uploadFile(bad);
    await until('the message about the damaged file', async () => !same(await screen(page), opened));
    await key(page, 'Enter');
    assert.ok((await download(page, 'CUBE.3DP')).equals(nativeModel));
    // The refused copy leaves neither the folder nor the store.
    await page.evaluate(() => Module.zeptPage.filesSettled());
    assert.ok(!(await page.evaluate(() => FS.analyzePath('/home/web_user/zept/BAD.3DP').exists)));
    assert.ok(!((FOLDER + 'BAD.3DP') in (await storedFiles(page))));

    // A name beyond plain ASCII gets the 8.3 form, and the page says so.
    const accented = path.join(work, 'Väse ünd Öl.3dp');
    fs.writeFileSync(accented, nativeModel);
    await (await page.$('#open-file')).uploadFile(accented);
    assert.ok((await download(page, 'VASE_UND.3DP')).equals(nativeModel));
    assert.match(await page.evaluate(() => document.getElementById('note').textContent), /as VASE_UND\.3DP/);
  });

  await t.test('Exit ends the editor with a line saying so, and the page starts it again', async () => {
    await choose(page, 520, 129);  // Exit to OS, the eleventh item
    await until('the line of the end', () =>
      page.evaluate(() => !document.getElementById('ended').hidden &&
        document.getElementById('ended-line').textContent === 'ZEPT Designer has ended.'));
    await page.click('#restart');
    // The pointer goes where it stands on the native screen.
    await until('the main screen again', async () => {
      if ((await screen(page))?.width === 640) await move(page, 0, 0);
      return same(await screen(page), nativeMain);
    });
  });

  assert.deepEqual(errors, []);
});

// The header's controls of a tab: true when every one is disabled.
const controlsDisabled = (page) => page.evaluate(() =>
  [...document.querySelectorAll('header button, header select, header input')].every((c) => c.disabled) &&
  document.querySelector('header label.button').classList.contains('disabled'));
const textShown = (page) => page.evaluate(() => document.getElementById('text-screen').textContent);

// Two tabs of one browser on the folder: the second loads and writes
// nothing, whatever becomes of it, and takes over once the first has gone.
async function twoTabs(t, name, url, browser) {
  const errors = [];
  const a = await openTab(browser, errors);
  await a.goto(url);
  await mainScreen(a);
  assert.equal(await a.evaluate(() => !!navigator.locks), !name.includes('no-locks'));

  const blockedTab = async () => {
    const b = await openTab(browser, errors);
    await b.goto(url);
    await until('the second tab\'s word', async () => /already open in another tab/.test(await textShown(b)));
    assert.ok(await controlsDisabled(b));
    assert.ok(!(await b.evaluate(() => FS.analyzePath('/home/web_user/zept').exists)), 'the blocked tab loaded the folder');
    return b;
  };

  // A saves while B is blocked; B closes, then a B opening a file, then a
  // B that crashes: A's model stays in the store.
  const b = await blockedTab();
  await a.bringToFront();
  await addFace(a);
  await choose(a, 520, 42);
  await until('the Save As dialog', async () => !same(await screen(a), nativeMain));
  await key(a, 'Enter');
  await until('the saved model', async () => same(await screen(a), nativeFace));
  await a.evaluate(() => Module.zeptPage.filesSettled());
  await b.close();
  const c = await blockedTab();
  const cube = path.join(work, 'CUBE.3DP');
  fs.writeFileSync(cube, '3DPKX but nothing else');
  await (await c.$('#open-file')).uploadFile(cube);
  await sleep(300);
  const crashed = await blockedTab();
  const gone = new Promise((resolve) => crashed.once('error', resolve));
  (await crashed.createCDPSession()).send('Page.crash').catch(() => {});
  await gone;
  let stored = await storedFiles(a);
  assert.ok(stored[FOLDER + 'UNTITLED.3DP'].equals(nativeModel));
  assert.ok(!((FOLDER + 'CUBE.3DP') in stored));

  // A closes: C offers to take over and finds A's model.
  await a.close();
  await until('the offer to take over', () => c.$('#take-over'));
  await c.bringToFront();
  await c.click('#take-over');
  await mainScreen(c);
  assert.ok(!(await controlsDisabled(c)));
  assert.ok(Buffer.from(await c.evaluate(() => Array.from(FS.readFile('/home/web_user/zept/UNTITLED.3DP')))).equals(nativeModel));
  stored = await storedFiles(c);
  assert.ok(stored[FOLDER + 'UNTITLED.3DP'].equals(nativeModel));
  await c.close();
  assert.deepEqual(errors, []);
}

test('one tab of a browser holds the folder', async (t) => {
  makeReference();
  const server = await serve(webBuild);
  t.after(() => server.close());
  const browser = await launch(t, 'tabs');
  await twoTabs(t, 'tabs', `http://127.0.0.1:${server.address().port}/`, browser);
});

test('one tab holds the folder also where the browser has no Web Locks (plain http, another host)', async (t) => {
  makeReference();
  const server = await serve(webBuild);
  t.after(() => server.close());
  const browser = await launch(t, 'no-locks', ['--host-resolver-rules=MAP zept.test 127.0.0.1']);
  await twoTabs(t, 'no-locks', `http://zept.test:${server.address().port}/`, browser);
});

test('without IndexedDB the editor runs on a folder in memory and the page says so', async (t) => {
  makeReference();
  const server = await serve(webBuild);
  t.after(() => server.close());
  const browser = await launch(t, 'no-idb');
  const errors = [];
  const page = await openTab(browser, errors);
  await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await mainScreen(page);
  assert.match(await page.evaluate(() => document.getElementById('note').textContent),
    /models last until the page is closed: download them/);
  await addFace(page);
  await choose(page, 520, 42);
  await until('the Save As dialog', async () => !same(await screen(page), nativeMain));
  await key(page, 'Enter');
  await until('the saved model', async () => same(await screen(page), nativeFace));
  assert.ok((await download(page, 'UNTITLED.3DP')).equals(nativeModel));
  assert.deepEqual(errors, []);
});

test('a save the browser\'s storage refuses is a failed save, and says how to keep the model', async (t) => {
  makeReference();
  const server = await serve(webBuild);
  t.after(() => server.close());
  const browser = await launch(t, 'full');
  const errors = [];
  const page = await openTab(browser, errors);
  const url = `http://127.0.0.1:${server.address().port}/`;
  await page.goto(url);
  await mainScreen(page);
  await page.evaluate(() => Module.zeptPage.filesSettled());
  // Every write of the store refused, as a full quota refuses it.
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  await addFace(page);
  const marked = await screen(page);
  await choose(page, 520, 42);
  await until('the Save As dialog', async () => !same(await screen(page), marked));
  await key(page, 'Enter');
  const box = await until('the message of the failed save', async () => {
    const s = await screen(page);
    return s && !same(s, nativeFace) && !same(s, marked) && s;
  });
  await sleep(500);
  await page.screenshot({ path: path.join(screens, 'storage-full.png') });
  await key(page, 'Enter');
  await until('the model, still marked unsaved', async () => {
    const s = await screen(page);
    return s?.width === 640 && rows(s, 0, 14).equals(rows(marked, 0, 14));
  });
  assert.ok(!rows(box, 0, 14).equals(rows(nativeFace, 0, 14)));
  assert.ok(!((FOLDER + 'UNTITLED.3DP') in (await storedFiles(page))));
  assert.ok((await download(page, 'UNTITLED.3DP')).equals(nativeModel), 'the way out');
  assert.deepEqual(errors, []);
});

test('the settings are kept when the page goes without Exit; Export Model is a download', async (t) => {
  makeReference();
  const server = await serve(webBuild);
  t.after(() => server.close());
  const browser = await launch(t, 'settings');
  const errors = [];
  const page = await openTab(browser, errors);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await mainScreen(page);
  await click(page, 267, 464);  // the second edit view
  await move(page, 0, 0);
  const side = await until('the other view', async () => {
    const s = await screen(page);
    return s && !same(s, nativeMain) && s;
  });
  await page.reload();
  await until('the main screen in that view', async () => {
    if ((await screen(page))?.width === 640) await move(page, 0, 0);
    return same(await screen(page), side);
  }, 30);

  for (const name of ['UNTITLED.OBJ', 'UNTITLED.MTL']) fs.rmSync(path.join(downloads, name), { force: true });
  await addFace(page);
  await choose(page, 520, 86);
  await until('the Export Model dialog', async () => !same(await screen(page), side));
  await key(page, 'Enter');
  await sleep(500);
  await key(page, 'Enter');
  const obj = await until('the OBJ download', () => downloaded('UNTITLED.OBJ'));
  const mtl = await until('the MTL download', () => downloaded('UNTITLED.MTL'));
  const folder = await page.evaluate(() => ['OBJ', 'MTL'].map((e) => btoa(String.fromCharCode(...FS.readFile('/home/web_user/zept/UNTITLED.' + e)))));
  assert.ok(obj.equals(Buffer.from(folder[0], 'base64')));
  assert.ok(mtl.equals(Buffer.from(folder[1], 'base64')));
  assert.match(obj.toString(), /mtllib UNTITLED\.MTL/);
  assert.deepEqual(errors, []);
});

test('the screen fills a small screen of high density, and takes whole device pixels where they fill it', async (t) => {
  makeReference();
  const server = await serve(webBuild);
  t.after(() => server.close());
  const browser = await launch(t, 'phone');
  const errors = [];
  const page = await openTab(browser, errors);
  const sizes = () => page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { width: r.width, height: r.height, header: document.querySelector('header').getBoundingClientRect().height };
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await mainScreen(page);
  assert.deepEqual(await sizes().then((s) => [s.width, s.height]), [1280, 960], 'two device pixels a pixel');
  await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true });
  await until('the screen laid out anew', async () => {
    const s = await sizes();
    return s.width > 0 && s.width !== 1280 && same(await screen(page), nativeMain);
  }, 30);
  const phone = await sizes();
  assert.ok(phone.width >= 0.8 * 412, 'the screen is ' + phone.width + ' CSS px wide');
  assert.ok(phone.header < 60, 'the header is one line, not ' + phone.header + ' px');
  assert.ok(same(await screen(page), nativeMain), 'the frame itself is as native');
  assert.deepEqual(errors, []);
});

// A folder of links to the build's files but for those in changes: null
// leaves one out, text stands in for one.
function buildCopy(name, changes = {}) {
  const root = path.join(work, name);
  fs.mkdirSync(root);
  for (const file of fs.readdirSync(webBuild)) {
    if (!fs.statSync(path.join(webBuild, file)).isFile()) continue;
    if (!(file in changes)) fs.symlinkSync(path.join(webBuild, file), path.join(root, file));
    else if (changes[file] !== null) fs.writeFileSync(path.join(root, file), changes[file]);
  }
  return root;
}

test('the first load shows how far it is, and says plainly why the page cannot start', async (t) => {
  makeReference();
  const browser = await launch(t, 'first-load');
  const errors = [];
  const page = await openTab(browser, errors);
  const server = await serve(webBuild);
  t.after(() => server.close());
  // Every value the bar takes, on a line slow enough to show some.
  await page.evaluateOnNewDocument(() => {
    window.shownProgress = [];
    new MutationObserver(() => {
      const bar = document.getElementById('progress');
      if (bar) window.shownProgress.push([bar.value, bar.max, document.getElementById('loaded').textContent]);
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['value'] });
  });
  await page.emulateNetworkConditions({ download: 1e6, upload: 1e6, latency: 0 });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await mainScreen(page);
  await page.emulateNetworkConditions(null);
  const total = ['zept.wasm', 'zept.data'].reduce((sum, f) => sum + fs.statSync(path.join(webBuild, f)).size, 0);
  const shown = await page.evaluate(() => window.shownProgress);
  assert.ok(shown.every(([, max]) => max === total), 'the bar counts the bytes of the .wasm and the .data');
  assert.ok(shown.some(([value]) => value > 0 && value < total), 'the bar was seen between empty and full');
  assert.deepEqual(shown.at(-1).slice(0, 2), [total, total]);
  assert.match(shown.at(-1)[2], /^1\.\d MB of 1\.\d MB$/);
  assert.ok(await page.evaluate(() => document.getElementById('loading').hidden));

  const cases = [
    ['a missing zept.data', { 'zept.data': null }, null, /The server has no zept\.data \(it answered 404/],
    ['a missing zept.js', { 'zept.js': null }, null, /The server has no zept\.js/],
    ['the page opened as a file', null, null, /opened as a file from the disk[^]*run `make run-web`/],
    ['no WebAssembly', {}, () => delete window.WebAssembly, /runs no WebAssembly/],
  ];
  for (const [what, changes, setup, message] of cases) {
    const tab = await openTab(browser, errors);
    if (setup) await tab.evaluateOnNewDocument(setup);
    if (changes) {
      const broken = await serve(buildCopy(what.replace(/\W/g, '-'), changes));
      t.after(() => broken.close());
      await tab.goto(`http://127.0.0.1:${broken.address().port}/`);
    } else {
      await tab.goto('file://' + path.join(webBuild, 'index.html'));
    }
    const text = await until(what + ': its message', async () => {
      const shownText = await textShown(tab);
      return /could not be started/.test(shownText) && shownText;
    });
    assert.match(text, message, what);
    assert.ok(await tab.evaluate(() => document.getElementById('loading').hidden), what);
    await tab.close();
  }
  assert.deepEqual(errors, []);
});

const workerActive = (page) => page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((resolve) => {
  const worker = r.active;
  if (worker.state === 'activated') resolve();
  else worker.addEventListener('statechange', () => worker.state === 'activated' && resolve());
})));

test('after the first visit the page starts without a network, and takes a new build when asked', async (t) => {
  makeReference();
  const worker = fs.readFileSync(path.join(webBuild, 'sw.js'), 'utf8');
  const root = buildCopy('served', { 'sw.js': worker });
  const server = await serve(root);
  t.after(() => server.close());
  const browser = await launch(t, 'offline');
  const errors = [];
  const page = await openTab(browser, errors);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await mainScreen(page);
  await workerActive(page);

  await page.setOfflineMode(true);
  await page.reload();
  await mainScreen(page);
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller));
  // The import worker, loaded only for an import, is kept for one offline.
  for (const name of ['zept-import.js', 'zept-import.wasm'])
    assert.ok(await page.evaluate(async (n) => !!(await caches.match(n)), name), name + ' is kept');
  await page.setOfflineMode(false);

  // The next build is served: the page offers it, and takes it on the click.
  fs.writeFileSync(path.join(root, 'sw.js'), worker.replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
  await page.reload();
  await mainScreen(page);
  await until('the offer of the new version', () => page.evaluate(() => !document.getElementById('new-version').hidden));
  assert.equal(await page.evaluate(() => document.getElementById('new-version').textContent), 'a new version is ready: reload');
  await page.bringToFront();
  // With changes not saved the offer asks first, and No keeps the page.
  await addFace(page);
  await until('the unsaved mark told to the page', () => page.evaluate(() => Module.zeptPage.unsaved === true));
  const asked = [];
  const answer = async (dialog) => {
    asked.push(dialog.message());
    await (asked.length === 1 ? dialog.dismiss() : dialog.accept());
  };
  page.on('dialog', answer);
  await page.click('#new-version');
  await sleep(500);
  assert.equal(asked.length, 1);
  assert.ok(await page.evaluate(() => !document.getElementById('new-version').hidden));
  await Promise.all([page.waitForNavigation(), page.click('#new-version')]);
  page.off('dialog', answer);
  assert.equal(asked.length, 2);
  await mainScreen(page);
  assert.ok(await page.evaluate(() => document.getElementById('new-version').hidden));
  assert.deepEqual(await page.evaluate(() => caches.keys()), ['zept-next']);
  assert.deepEqual(errors, []);
});

// An OBJ in two materials whose L-shaped ends are concave polygons, with
// its MTL: the page imports both files as one.
const HOUSE_OBJ = `mtllib house.mtl
v 0 0 0
v 4 0 0
v 4 2 0
v 2 2 0
v 2 4 0
v 0 4 0
v 0 0 3
v 4 0 3
v 4 2 3
v 2 2 3
v 2 4 3
v 0 4 3
usemtl wall
f 1 6 5 4 3 2
f 7 8 9 10 11 12
usemtl roof
f 1 2 8 7
f 2 3 9 8
f 3 4 10 9
f 4 5 11 10
f 5 6 12 11
f 6 1 7 12
`;
const HOUSE_MTL = 'newmtl wall\nKd 0.8 0.2 0.2\nnewmtl roof\nKd 0.2 0.2 0.8\n';
const BOX_GLB = '/usr/share/assimp/models/glTF2/BoxTextured-glTF-Binary/BoxTextured.glb';
const BOX_GLTF = '/usr/share/assimp/models/glTF2/BoxTextured-glTF/BoxTextured.gltf';

// The model `zept --import` makes of the file.
function nativeImport(file) {
  const out = path.join(work, path.basename(file) + '.3DP');
  const made = spawnSync(path.join(nativeBuild, 'zept', 'zept'), ['--import', file, out], { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
  return fs.readFileSync(out);
}

// Waits until the editor has the worker's answer and its box is up.
async function importAnswered(page, count) {
  await until('the importer\'s answer', () => page.evaluate((n) => Module.zeptPage.importsAnswered >= n, count), 60);
  await steadyScreen(page);
}
async function steadyScreen(page) {
  let last = null;
  await until('a screen that stays', async () => {
    const s = await screen(page);
    const steady = !!last && same(s, last);
    last = s;
    if (!steady) await sleep(400);
    return steady;
  });
}

test('a mesh file opened or dropped in the page is imported as the native zept --import does', async (t) => {
  makeReference();
  const house = path.join(work, 'house.obj');
  fs.writeFileSync(house, HOUSE_OBJ);
  fs.writeFileSync(path.join(work, 'house.mtl'), HOUSE_MTL);
  const nativeHouse = nativeImport(house);
  const nativeBox = nativeImport(BOX_GLB);

  const server = await serve(webBuild);
  t.after(() => server.close());
  const browser = await launch(t, 'import');
  const errors = [];
  const page = await openTab(browser, errors);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await mainScreen(page);

  await t.test('an OBJ with its MTL, concave faces cut as natively: the question about units, then the summary', async () => {
    await (await page.$('#open-file')).uploadFile(house, path.join(work, 'house.mtl'));
    await importAnswered(page, 1);
    await key(page, 'Enter');  // Yes: keep the units, as zept --import does when that loses nothing
    await steadyScreen(page);
    await key(page, 'Enter');
    assert.ok((await download(page, 'UNTITLED.3DP')).equals(nativeHouse));
    // Nothing of it is kept in the program folder.
    await page.evaluate(() => Module.zeptPage.filesSettled());
    assert.deepEqual(Object.keys(await storedFiles(page)).filter((p) => /house/i.test(p)), []);
  });

  await t.test('a GLB dropped on the page, scaled to fit the grid without a question', async () => {
    await page.reload();
    await mainScreen(page);
    const bytes = fs.readFileSync(BOX_GLB).toString('base64');
    await page.evaluate((b64) => {
      const data = new DataTransfer();
      data.items.add(new File([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], 'BoxTextured.glb'));
      document.getElementById('screen').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
    }, bytes);
    await importAnswered(page, 1);
    await key(page, 'Enter');
    assert.ok((await download(page, 'UNTITLED.3DP')).equals(nativeBox));
  });

  await t.test('a glTF chosen with its buffers file', async () => {
    await page.reload();
    await mainScreen(page);
    await (await page.$('#open-file')).uploadFile(BOX_GLTF, BOX_GLTF.replace(/\.gltf$/, '0.bin'));
    await importAnswered(page, 1);
    await key(page, 'Enter');
    assert.ok((await download(page, 'UNTITLED.3DP')).equals(nativeImport(BOX_GLTF)));
  });

  await t.test('a file too large, one of no known format, an importer past its time and one that crashes are refused: the model stays', async () => {
    const before = await download(page, 'UNTITLED.3DP');
    const note = await page.evaluate(() => {
      const data = new DataTransfer();
      data.items.add(new File([new ArrayBuffer((128 << 20) + 1)], 'huge.stl'));
      document.getElementById('screen').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
      return document.getElementById('note').textContent;
    });
    assert.equal(note, 'huge.stl is larger than the 128 MiB the page imports.');
    const junk = path.join(work, 'junk.xyz');
    fs.writeFileSync(junk, 'no mesh at all\n');
    await (await page.$('#open-file')).uploadFile(junk);
    await importAnswered(page, 2);
    await key(page, 'Enter');
    assert.ok((await download(page, 'UNTITLED.3DP')).equals(before));

    // A worker that never answers, and one second allowed.
    await page.evaluate(() => {
      window.endedWorkers = 0;
      window.Worker = class {
        postMessage() {}
        terminate() { window.endedWorkers++; }
      };
      const start = Module.zeptPage.startImport;
      Module.zeptPage.startImport = (path) => start(path, 1);
    });
    await (await page.$('#open-file')).uploadFile(house);
    await importAnswered(page, 3);
    assert.equal(await page.evaluate(() => window.endedWorkers), 1);
    await key(page, 'Enter');
    assert.ok((await download(page, 'UNTITLED.3DP')).equals(before));

    // A worker that crashes.
    await page.evaluate(() => {
      window.Worker = class {
        postMessage() { setTimeout(() => this.onerror(new ErrorEvent('error', { message: 'unreachable' }))); }
        terminate() { window.endedWorkers++; }
      };
    });
    await (await page.$('#open-file')).uploadFile(house);
    await importAnswered(page, 4);
    assert.equal(await page.evaluate(() => window.endedWorkers), 2);
    await key(page, 'Enter');
    assert.ok((await download(page, 'UNTITLED.3DP')).equals(before));
  });

  assert.deepEqual(errors, []);
});
