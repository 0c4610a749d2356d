// The browser test of the web build: Debian's Chromium, headless with software WebGL, in a phone's
// viewport with touch, plays the way a person would: the home screen, Play, the house ad, the
// character choice, the joystick, the countdown to the first wave, and a reload that keeps the
// hearts. Taps and drags are real touch events on the canvas; the game's state is read through the
// module's exported query functions. Prints each check and `N passed, N failed`; exits non-zero on
// any failure.
//
//   node web/test/browser.test.mjs --site build/web/site [--shots DIR] [--chromium PATH]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const site = path.resolve(option('--site', 'build/web/site'));
const shots = option('--shots', path.join(path.dirname(site), 'test-shots'));
const chromium = option('--chromium', '/usr/bin/chromium');
const viewport = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const CANVAS_W = 720, CANVAS_H = 1280;

// ---- a static server with the content types the page needs ------------------------------------
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const notFound = [];
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    notFound.push(name);
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-cache' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// ---- checks ----------------------------------------------------------------------------------------
let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'somnivore-chromium-'));
fs.mkdirSync(shots, { recursive: true });
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
               // WebGL on the CPU (SwiftShader through ANGLE): the machine has no GPU.
               '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
               // As on a phone: sound may start only with a touch.
               '--autoplay-policy=user-gesture-required'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox'); // root cannot use the sandbox
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: flags,
                                         defaultViewport: viewport, protocolTimeout: 120000 });
const problems = [];
let exitCode = 1;
try {
  const page = await browser.newPage();
  // The page reports its first frame and the sound's state then by itself: every evaluate of the
  // test counts as a user gesture to the browser, which would let the sound start early.
  let firstFrameReport = null;
  const firstFrame = new Promise((resolve) => { firstFrameReport = resolve; });
  await page.evaluateOnNewDocument(() => {
    const timer = setInterval(() => {
      if (!(window.somnivoreFirstFrameMs > 0)) return;
      clearInterval(timer);
      const audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
      console.log(`somnivore-test: first frame; sound ${audio ? audio.state : 'none'}`);
    }, 20);
  });
  page.on('console', (m) => {
    const report = /^somnivore-test: first frame; sound (\w+)/.exec(m.text());
    if (report && firstFrameReport) { firstFrameReport(report[1]); firstFrameReport = null; }
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
    if (process.env.SOMNIVORE_TEST_VERBOSE) console.log(`  [page ${m.type()}] ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));

  const q = {
    scene: () => page.evaluate(() => Module.UTF8ToString(Module._somnivore_scene())),
    read: (selector, property) => page.evaluate((s, p) =>
      JSON.parse(Module.ccall('somnivore_read', 'string', ['string', 'string'], [s, p])), sel(selector), property),
    locate: (selector) => page.evaluate((s) =>
      JSON.parse(Module.ccall('somnivore_locate', 'string', ['string'], [s])), sel(selector)),
    pref: (key) => page.evaluate((k) => Module.ccall('somnivore_pref', 'number', ['string'], [k]), key),
  };
  const sel = (o) => (typeof o === 'string' ? o : JSON.stringify(o));
  async function waitFor(what, fn, seconds) {
    const end = Date.now() + seconds * 1000;
    let last;
    for (;;) {
      try { last = await fn(); } catch (e) { last = e.message; }
      if (last === true) return true;
      if (Date.now() > end) { console.log(`  waited ${seconds} s for ${what}; last: ${JSON.stringify(last)}`); return false; }
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  // Canvas units -> CSS pixels of the page: the game letterboxes its 720 x 1280 canvas in the window.
  function toPage(x, y) {
    const s = Math.min(viewport.width / CANVAS_W, viewport.height / CANVAS_H);
    return { x: (viewport.width - CANVAS_W * s) / 2 + x * s, y: (viewport.height - CANVAS_H * s) / 2 + y * s };
  }
  async function tap(selector, what) {
    let where;
    const ok = await waitFor(`${what} to be tappable`, async () => {
      where = await q.locate(sel(selector));
      return where.ok === true || where;
    }, 15);
    if (!ok) return false;
    const p = toPage(where.x, where.y);
    await page.touchscreen.tap(p.x, p.y);
    return true;
  }
  async function shot(name) {
    await page.screenshot({ path: path.join(shots, `${name}.png`) });
  }
  const frameTime = () => page.evaluate(() => window.somnivoreFirstFrameMs);

  // 1. The home screen.
  const t0 = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  const soundBefore = await Promise.race([firstFrame, new Promise((r) => setTimeout(() => r(null), 60000))]);
  const drawn = soundBefore !== null;
  check('the page loads and draws its first frame', drawn);
  if (drawn) {
    const ms = await frameTime();
    console.log(`web: first frame ${(ms / 1000).toFixed(2)} s after the page started loading (budget 3.0 s)` +
                `${ms > 3000 ? ' OVER BUDGET' : ''}`);
  }
  check('the home screen shows', await waitFor('the home scene', async () => (await q.scene()) === 'Home', 10),
        await q.scene().catch(() => ''));
  await page.evaluate(() => new Promise((r) => setTimeout(r, 500)));
  const hearts0 = await q.read('Canvas/HeartPanel/heartCountText', 'Label.text');
  check('the home screen shows the hearts', typeof hearts0 === 'string' && /^\d+\/\d+$|^∞|nlimited/.test(hearts0),
        JSON.stringify(hearts0));
  await shot('1-home');
  const overlayGone = await page.evaluate(() => document.getElementById('overlay').classList.contains('gone'));
  check('the loading screen is gone', overlayGone);

  // 2. Play -> the house ad -> the character choice. Sound may start only with the first touch.
  const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  check('Play is tapped', await tap('Canvas/StartButton', 'Play'));
  // (Headless Chromium lets Web Audio run before any gesture, so only the "after" half shows here.)
  check('sound plays after the first touch',
        await waitFor('the sound to run', async () => (await audioState()) === 'running', 5),
        `${soundBefore} before, ${await audioState()} after`);
  const adClose = { component: 'LocalAdOverlay' };
  let sawAd = await waitFor('the house ad', async () => {
    const shown = await q.read(adClose, 'adVisible');
    return shown === true || shown;
  }, 10);
  check('the house ad shows', sawAd);
  await shot('2-ad');
  // The close button works once the ad's countdown is over.
  const closed = await waitFor('the ad to close', async () => {
    const where = await q.locate('[LocalAdNetwork]/[LocalAdOverlay]/Ad/CloseButton');
    if (where.ok) {
      const p = toPage(where.x, where.y);
      await page.touchscreen.tap(p.x, p.y);
    }
    return (await q.read(adClose, 'adVisible')) === false;
  }, 20);
  check('the ad closes with its close button', closed);
  check('the match scene follows the ad',
        await waitFor('the match scene', async () => (await q.scene()) === 'FirstMode', 15), await q.scene());
  check('the character choice shows', await waitFor('the character choice', async () =>
    (await q.read('Canvas/ChoosePlayerPanel/content', 'activeInHierarchy')) === true, 10));
  await shot('3-choose');

  // 3. A character is picked: the match's HUD comes.
  check('a character is picked', await tap('Canvas/ChoosePlayerPanel/content/Window/chooseButton0', 'a character'));
  const hud = { component: 'GamePlayPanel' };
  check('the match HUD shows', await waitFor('the HUD', async () =>
    (await q.read('Canvas/GamePlayPanel', 'activeInHierarchy')) === true, 10));

  // 4. The joystick walks the sleeper: a touch held and dragged upwards on the lower screen.
  // The user's sleeper is the one whose movement reads the on-screen joystick.
  let sleeper = null;
  for (let i = 0; i < 16 && !sleeper; i++) {
    const s = { component: 'PersonMovement', index: i };
    const stick = await q.read(s, 'variableJoystick');
    if (stick && stick.error) break;
    if (stick) sleeper = s;
  }
  check('the user\'s sleeper is there', sleeper !== null);
  const position = () => page.evaluate((s) =>
    JSON.parse(Module.ccall('somnivore_position', 'string', ['string'], [s])), JSON.stringify(sleeper || {}));
  const before = await position();
  const start = toPage(CANVAS_W / 2, CANVAS_H * 0.8);
  await page.touchscreen.touchStart(start.x, start.y);
  for (let i = 1; i <= 10; i++) {
    await page.touchscreen.touchMove(start.x, start.y - 6 * i);
    await new Promise((r) => setTimeout(r, 30));
  }
  await page.evaluate(() => new Promise((r) => setTimeout(r, 1200)));
  await shot('4-walk');
  await page.touchscreen.touchEnd();
  const after = await position();
  const moved = Array.isArray(before) && Array.isArray(after) &&
                Math.hypot(after[0] - before[0], after[1] - before[1]) > 0.3;
  check('the joystick walks the sleeper', moved, `${JSON.stringify(before)} -> ${JSON.stringify(after)}`);

  // 5. The countdown ends and the first wave comes.
  check('the HUD shows "1/99" after the countdown', await waitFor('"1/99"', async () =>
    (await q.read(hud, 'ghostPlayCountText.text')) === '1/99', 90), JSON.stringify(await q.read(hud, 'ghostPlayCountText.text')));
  await shot('5-wave');

  // 6. A hidden tab reaches the game as a focus loss: held keys let go, as when the window loses
  //    focus. (Left hidden: a headless page never regains focus.)
  await page.keyboard.down('ArrowRight');
  const p0 = await position();
  await page.evaluate(() => new Promise((r) => setTimeout(r, 400)));
  const p1 = await position();
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
  const p2 = await position();
  await page.evaluate(() => new Promise((r) => setTimeout(r, 600)));
  const p3 = await position();
  await page.keyboard.up('ArrowRight');
  const dist = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);
  check('a hidden tab is a focus loss: the held arrow key lets go', dist(p0, p1) > 0.05 && dist(p2, p3) < 1e-4,
        `walking ${dist(p0, p1).toFixed(2)}, hidden ${dist(p2, p3).toFixed(4)}`);

  // 7. A reload keeps the heart count (a match costs a heart).
  const heartsSaved = await q.pref('currentTimePlay');
  await page.evaluate(() => new Promise((r) => setTimeout(r, 1500))); // the browser's storage copy is asynchronous
  await page.reload({ waitUntil: 'load' });
  await waitFor('the first frame after the reload', async () => (await frameTime()) > 0, 60);
  await waitFor('the home scene after the reload', async () => (await q.scene()) === 'Home', 10);
  const heartsAfter = await q.pref('currentTimePlay');
  check('a reload keeps the heart count', heartsAfter === heartsSaved && heartsSaved !== 0,
        `before ${heartsSaved}, after ${heartsAfter}`);
  const hearts1 = await q.read('Canvas/HeartPanel/heartCountText', 'Label.text');
  check('the home screen shows the kept hearts', hearts1 !== hearts0 || hearts0.startsWith('∞'),
        `${JSON.stringify(hearts0)} then ${JSON.stringify(hearts1)}`);
  await shot('6-reloaded');

  // 8. The device's language comes from the browser.
  const ja = await browser.newPage();
  ja.on('pageerror', (e) => problems.push(`page error (Japanese page): ${e.message}`));
  await ja.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'ja-JP' });
    Object.defineProperty(navigator, 'languages', { get: () => ['ja-JP', 'ja'] });
  });
  await ja.goto(url, { waitUntil: 'load' });
  const jaRead = (s, p) => ja.evaluate((s, p) =>
    JSON.parse(Module.ccall('somnivore_read', 'string', ['string', 'string'], [s, p])), s, p);
  let jaButton = '';
  check('the device language comes from the browser', await waitFor('the Japanese home screen', async () => {
    if (!(await ja.evaluate(() => window.somnivoreFirstFrameMs > 0))) return false;
    jaButton = await jaRead('Canvas/LanguageButton/Text', 'Label.text');
    return typeof jaButton === 'string' && jaButton.startsWith('日本語');
  }, 60), JSON.stringify(jaButton));
  const tagline = await jaRead('Canvas/Tagline', 'Label.text');
  check('the home screen is in Japanese', typeof tagline === 'string' && /[\u3040-\u30ff\u4e00-\u9fff]/.test(tagline),
        JSON.stringify(tagline));
  await ja.screenshot({ path: path.join(shots, '7-japanese.png') });
  await ja.close();

  // 9. Without WebAssembly or WebGL the page says what is missing.
  for (const [what, hide] of [
    ['WebAssembly', () => { delete window.WebAssembly; }],
    ['WebGL', () => { HTMLCanvasElement.prototype.getContext = () => null; }],
  ]) {
    const p = await browser.newPage();
    await p.evaluateOnNewDocument(hide);
    await p.goto(url, { waitUntil: 'load' });
    const text = await p.evaluate(() => {
      const el = document.getElementById('problem');
      return el && getComputedStyle(el).display !== 'none' ? el.textContent : '';
    });
    check(`without ${what} the page says so`, text.includes(what), JSON.stringify(text.slice(0, 80)));
    await p.close();
  }

  // 10. On a slow connection the loading screen shows how far the download is.
  {
    const slow = await browser.newPage();
    const cdp = await slow.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 50, downloadThroughput: 1.5e6, uploadThroughput: 1e6 });
    await slow.goto(url, { waitUntil: 'domcontentloaded' });
    const seen = new Set();
    await waitFor('the progress to reach 100%', async () => {
      const s = await slow.evaluate(() => document.getElementById('status').textContent);
      const m = /(\d+)%/.exec(s);
      if (m) seen.add(+m[1]);
      return seen.has(100) || (await slow.evaluate(() => window.somnivoreFirstFrameMs > 0));
    }, 60);
    const between = [...seen].filter((v) => v > 0 && v < 100);
    check('the loading screen shows the download\'s progress', between.length > 0,
          [...seen].sort((a, b) => a - b).join(' '));
    await slow.close();
  }

  check('the page logs no error', problems.length === 0, problems.slice(0, 5).join('; '));
  check('the page asks for nothing the site lacks', notFound.length === 0, notFound.join(', '));
  console.log(`web: screenshots in ${shots} (${((Date.now() - t0) / 1000).toFixed(1)} s in the browser)`);
  exitCode = failed ? 1 : 0;
} catch (e) {
  check('the browser test runs to its end', false, e.stack || String(e));
  for (const p of problems) console.log(`  ${p}`);
} finally {
  await browser.close().catch(() => {});
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(exitCode);
