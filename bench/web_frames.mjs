// The real-time preview's frames per second in the browser: the page of a
// web build in Debian's chromium (headless, driven by puppeteer-core from
// tests/web), a lathe-turned model of 32767 and of 200 faces (those of
// bench/window.sh) opened through the page's "Open a model from your
// computer", Render > Preview In Real-time, and the preview's frames
// counted over some seconds. A frame is a call of the page's presentation
// hook (Module.zeptPage.showFrame) with the preview's 320x200 screen; the
// preview turns one degree a frame, so each one changes the canvas. The
// page's own animation frames are counted beside them, and of those the
// ones that found a new preview frame on the canvas (what a screen
// refreshing at that rate shows), and the share of the time the page's
// main thread was busy (chromium's TaskDuration, and its ScriptDuration:
// the program itself), which tells how far the preview is from its tick.
//
//   node bench/web_frames.mjs [web build folder] [seconds] [runs]
//
// Defaults: build-web, 10 s, 1 run. It needs tests/web/node_modules
// (tests/web/run.sh or `npm ci` in tests/web installs it).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const puppeteer = createRequire(new URL('../tests/web/package.json', import.meta.url))('puppeteer-core');

const webBuild = path.resolve(process.argv[2] || 'build-web');
const seconds = Number(process.argv[3] || 10);
const runs = Number(process.argv[4] || 1);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zept-web-frames-'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Chromium throttles timers and animation frames of pages it thinks are
// hidden or in the background; a headless page may count as such.
// ZEPT_THROTTLE=1 leaves these flags out.
const FULL_RATE = process.env.ZEPT_THROTTLE ? [] : ['--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows'];

async function until(what, check, secondsToWait = 60) {
  const end = Date.now() + secondsToWait * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(50);
  }
}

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

// The lathe-turned model of bench/window.sh, as a text model file.
function lathe(faces) {
  const steps = faces >= 3600 ? 360 : 20;
  const rings = Math.ceil(faces / steps);
  const lines = [String(faces)];
  for (let f = 0; f < faces; f++) {
    const ring = Math.floor(f / steps), s = f % steps;
    lines.push('1');
    for (let c = 0; c < 4; c++) {
      const i = ring + (c >= 2 ? 1 : 0);
      const a = (2 * Math.PI * (s + (c === 1 || c === 2 ? 1 : 0))) / steps;
      const r = 5 + 10 * Math.sin((Math.PI * i) / rings);
      lines.push([r * Math.cos(a), -15 + (30 * i) / rings, r * Math.sin(a)].map(Math.trunc).join(' '));
    }
  }
  return lines.join('\n') + '\n';
}

// Frame pixel (x, y) to a point of the page.
async function at(page, x, y) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, w: c.width, h: c.height };
  });
  return [box.left + ((x + 0.5) * box.width) / box.w, box.top + ((y + 0.5) * box.height) / box.h];
}

// The page's frames as its presentation hook receives them: how many, the
// last one's width and time.
function watchFrames(page) {
  return page.waitForFunction(() => {
    const hook = window.Module?.zeptPage?.showFrame;
    if (!hook) return false;
    const seen = { count: 0, width: 0, last: 0 };
    window.zeptFrames = seen;
    Module.zeptPage.showFrame = (rgba, width, ...rest) => {
      seen.count++;
      seen.width = width;
      seen.last = performance.now();
      hook(rgba, width, ...rest);
    };
    return true;
  }, { polling: 20, timeout: 60000 });
}
const frames = (page) => page.evaluate(() => ({ ...window.zeptFrames, now: performance.now() }));
// A screen of the given width shown, and no new frame for a while.
const settled = (page, width) => until(`a still ${width}-wide screen`, async () => {
  const f = await frames(page);
  return f.width === width && f.now - f.last > 1000;
});

async function measure(faces) {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + path.join(work, 'profile' + faces + '-' + Date.now()),
    ...FULL_RATE];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args, protocolTimeout: 120000 });
  const server = await serve(webBuild);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1300, height: 1060 });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await watchFrames(page);
    await settled(page, 640);

    const model = path.join(work, `LATHE${faces}.3DP`);
    fs.writeFileSync(model, lathe(faces));
    const before = (await frames(page)).count;
    await (await page.$('#open-file')).uploadFile(model);
    await until('the model opened', async () => (await frames(page)).count > before);
    await settled(page, 640);

    // Render > Preview In Real-time, as the browser test picks it.
    await page.mouse.move(...(await at(page, 560, 6)));
    await page.mouse.down();
    await sleep(800);
    await page.mouse.move(...(await at(page, 560, 20)));
    await sleep(300);
    await page.mouse.up();
    await until('the preview', async () => (await frames(page)).width === 320);
    // The model that went to the preview, by its hand-off file's count.
    const handedOver = await page.evaluate(() => {
      const folder = '/home/web_user/zept/';
      const name = FS.readdir(folder).find((n) => /^ZEPTVIEW\.TMP$/i.test(n));
      return name ? parseInt(new TextDecoder().decode(FS.readFile(folder + name)).split('\n')[0], 10) : null;
    });
    if (handedOver !== faces) throw new Error(`the preview got ${handedOver} faces, not ${faces}`);
    await sleep(2000);

    const busy0 = await page.metrics();
    const counted = await page.evaluate((ms) => new Promise((resolve) => {
      const seen = window.zeptFrames;
      let animation = 0, changed = 0, shownAt = seen.count;
      const start = performance.now(), first = seen.count;
      const step = () => {
        animation++;
        if (seen.count !== shownAt) changed++;
        shownAt = seen.count;
        if (performance.now() - start < ms) requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
      setTimeout(() => {
        const s = (performance.now() - start) / 1000;
        resolve({ width: seen.width, frames: (seen.count - first) / s, animation: animation / s, changed: changed / s });
      }, ms);
    }), seconds * 1000);
    const busy1 = await page.metrics();
    return { ...counted, script: (busy1.ScriptDuration - busy0.ScriptDuration) / seconds,
      task: (busy1.TaskDuration - busy0.TaskDuration) / seconds };
  } finally {
    server.close();
    await browser.close();
  }
}

const probe = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [] });
console.log(`${await probe.version()}, flags ${FULL_RATE.join(' ')}, ${seconds} s a model`);
await probe.close();
console.log('| run | model | preview frames/s | animation frames/s | of those with a new frame /s | main thread busy | of it in script |');
console.log('|---|---|---|---|---|---|---|');
for (let run = 1; run <= runs; run++) {
  for (const faces of [32767, 200]) {
    const r = await measure(faces);
    if (r.width !== 320) throw new Error('the preview ended during the count');
    console.log(`| ${run} | ${faces} faces | ${r.frames.toFixed(1)} | ${r.animation.toFixed(1)} | ${r.changed.toFixed(1)} | ${(100 * r.task).toFixed(0)} % | ${(100 * r.script).toFixed(0)} % |`);
  }
}
fs.rmSync(work, { recursive: true, force: true });
