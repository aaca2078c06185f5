import puppeteer from '/work/wt/h27i/tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';
import http from 'node:http'; import fs from 'node:fs'; import path from 'node:path';
const root = '/work/wt/h27i/build-web';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((q, r) => { const f = path.join(root, new URL(q.url,'http://x').pathname.replace(/\/$/, '/index.html')); fs.readFile(f, (e, b) => { if (e) { r.writeHead(404); r.end(); return; } r.writeHead(200, {'Content-Type': types[path.extname(f)] || 'application/octet-stream'}); r.end(b); }); });
await new Promise((res) => server.listen(8765, '127.0.0.1', res));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--headless', '--user-data-dir=/tmp/h27prof' + Date.now()] });
const page = await browser.newPage();
page.on('console', (m) => console.log('console:', m.text()));
page.on('pageerror', (e) => console.log('pageerror:', e.message));
page.on('workercreated', (w) => console.log('worker created', w.url()));
await page.goto('http://127.0.0.1:8765/');
await new Promise((r) => setTimeout(r, 6000));
await (await page.$('#open-file')).uploadFile(...process.argv.slice(2));
for (let i = 0; i < 4; i++) {
  await new Promise((r) => setTimeout(r, 1000));
  console.log(await page.evaluate(() => JSON.stringify({ n: Module.zeptPage.importsAnswered, note: document.getElementById('note').textContent, ended: Module.zeptPage.importEnded() && Object.keys(Module.zeptPage.importEnded()) })));
}
await page.screenshot({ path: '/tmp/h27shot.png' });
await browser.close(); server.close();
