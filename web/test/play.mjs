// Browser test of the WebAssembly build: serves it on 127.0.0.1, loads it in headless Chromium,
// plays through the screens the game has and checks that player files survive a reload and a
// tab closed in the middle of a write.
//
//   node web/test/play.mjs [BUILD_DIR]      (default: build/web; screenshots go to BUILD_DIR/screenshots)
//
// Fails on any console error, uncaught page error or failed request. Chromium is Debian's
// (/usr/bin/chromium), else the one found on PATH, or TM_CHROMIUM.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { Game, SETTINGS_FILE, countWaitingWebGlCalls, holdAudioUntilGesture, timeWebGlUntilFirstFrame } from './game.mjs';
import { playThrough, checkAfterReload, checkStalledDownload } from './screens.mjs';
import { checkLinks } from './links.mjs';
import { checkHighDensity } from './density.mjs';
import { siteFile, siteHandler } from '../site-server.mjs';
import { checkFirstDownloadFailure, checkLoadingBar, checkSite } from './site.mjs';
import { checkPhone } from './phone.mjs';
import { coresBusy, measureSmallMachine, pinnedLauncher, shortOfTargets, twoCores, TWO_CORE_TARGETS } from './timing.mjs';
import { checkTabClosedMidWrite } from './closed-tab.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] ?? path.join(here, '../../build/web'));
const siteDir = path.join(buildDir, 'site');
const siteTable = JSON.parse(readFileSync(path.join(buildDir, 'site-files.json'), 'utf8'));
const shotDir = path.join(buildDir, 'screenshots');
rmSync(shotDir, { recursive: true, force: true });   // only this run's pictures
mkdirSync(shotDir, { recursive: true });

function findChromium() {
  if (process.env.TM_CHROMIUM) return process.env.TM_CHROMIUM;
  if (existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set TM_CHROMIUM)');
}

// The published site (build/web/site) served as the README serves it (web/site-server.mjs):
// compressed, with its cache headers, nothing but its own files.
//
// A file can be held back (hold(name) returns its release), as on a slow connection, to see
// the game while part of it is still on the way; released with { fail: true } the held request
// gets a quarter of its bytes and then its connection is closed, as a dropped connection does
// (closed before any answer, the browser would quietly ask again). slow(name) sends that file
// uncompressed a piece at a time, as a slow connection that keeps going does. fail(name) answers
// its requests with a server error. Files are named by their plain names; served(name) is the
// name the site gives it.
function serve(dir, table) {
  const served = (name) => table[name]?.name ?? name;
  const held = new Map();
  const slowed = new Map();
  const refused = new Set();
  const site = siteHandler(dir);
  const server = http.createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).slice(1);
    if (refused.has(name)) {
      res.writeHead(503).end();
      return;
    }
    let cut = false;
    if (held.has(name)) ({ fail: cut } = await held.get(name).promise);
    const file = siteFile(dir, `/${name}`);
    if (file && slowed.has(name)) {
      const { pieces, everyMs } = slowed.get(name);
      const bytes = readFileSync(file);
      res.writeHead(200, { 'content-type': 'application/octet-stream', 'content-length': bytes.length });
      const step = Math.ceil(bytes.length / pieces);
      for (let at = 0; at < bytes.length; at += step) {
        if (at) await new Promise((r) => setTimeout(r, everyMs));
        res.write(bytes.subarray(at, at + step));
      }
      res.end();
      return;
    }
    if (file && cut) {
      const bytes = readFileSync(file);
      res.writeHead(200, { 'content-type': 'application/octet-stream', 'content-length': bytes.length });
      res.write(bytes.subarray(0, bytes.length >> 2), () => res.socket.destroy());
      return;
    }
    site(req, res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    served,
    stop: () => server.close(),
    slow: (file, pace) => {
      slowed.set(served(file), pace);
      return () => slowed.delete(served(file));
    },
    hold: (file) => {
      let release;
      const promise = new Promise((r) => { release = r; });
      held.set(served(file), { promise });
      return ({ fail = false } = {}) => { held.delete(served(file)); release({ fail }); };
    },
    refuse: (file) => {
      refused.add(served(file));
      return () => refused.delete(served(file));
    },
  })));
}

// The flags that keep Chromium off the network it cannot reach here; Playwright adds --no-sandbox.
const chromiumArgs = ['--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
  '--use-angle=swiftshader'];

const problems = [];
// Requests the test makes fail on purpose, by the end of their address: each one excuses one
// failed request and the browser's console line about it.
const expectedFailures = [];
const excused = (list, url) => {
  const i = list.findIndex((end) => url.endsWith(end));
  if (i < 0) return false;
  list.splice(i, 1);
  return true;
};
// The browser's console line about such a request may come before or after the failure itself.
const failingOnPurpose = new Set();
// Files the server refuses on purpose at the moment: whatever the browser makes of that is expected.
const refusing = new Set();
const timings = {};
const outside = [];
const checks = {};
let game = null;

// A context as a player's browser profile: nothing leaves the machine (every request for another
// address, usage reports and links, is answered here and kept for the checks), audio waits for
// a gesture, and every console error, page error and failed request is a problem.
async function playerContext(browser, server, locale = 'en-GB', deviceScaleFactor = 1, { timeWebGl = false, device = {} } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale,
    deviceScaleFactor, ...device });
  await context.route((url) => !url.href.startsWith(server.url), (route) => {
    const req = route.request();
    outside.push({ method: req.method(), url: req.url(), body: req.postData() });
    return route.fulfill({ status: 204, headers: { 'access-control-allow-origin': '*' } });
  });
  await context.addInitScript(holdAudioUntilGesture);
  await context.addInitScript(countWaitingWebGlCalls);
  if (timeWebGl) await context.addInitScript(timeWebGlUntilFirstFrame);
  const page = await context.newPage();
  page.on('console', (msg) => {
    const url = msg.location().url ?? '';
    if (msg.type() === 'error' && !(/^Failed to load resource/.test(msg.text()) &&
                                    [...failingOnPurpose].some((end) => url.endsWith(end)))) {
      problems.push(`console error: ${msg.text()}`);
    }
    if (process.env.TM_WEB_VERBOSE) console.log(`[page ${msg.type()}] ${msg.text()}`);
  });
  page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
  page.on('requestfailed', (req) => {
    if (!excused(expectedFailures, req.url()) && ![...refusing].some((end) => req.url().endsWith(end))) {
      problems.push(`request failed: ${req.url()}`);
    }
  });
  return { context, page };
}

// A player's browser is running when they open the game, its graphics process up; here the
// first WebGL context starts it, which is no part of the game's loading.
async function startGraphics(browser) {
  const page = await browser.newPage();
  await page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));
  await page.close();
}

// A browser without WebGL or without WebAssembly gets a message instead of the game, and no
// error on the way.
async function checkRefusal(server, flag, expected) {
  const refusing = await chromium.launch({ executablePath: findChromium(), headless: true,
    args: [...chromiumArgs, flag] });
  try {
    const page = await refusing.newPage();
    const errors = [];
    page.on('pageerror', (err) => errors.push(`page error: ${err.message}`));
    page.on('console', (msg) => { if (msg.type() === 'error') errors.push(`console error: ${msg.text()}`); });
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.tmFailed, null, { timeout: 30000, polling: 100 });
    await page.waitForLoadState('networkidle');
    const text = await page.evaluate(() => window.tmFailed);
    if (!expected.test(text)) problems.push(`with ${flag} the page says "${text}"`);
    if (await page.evaluate(() => window.tmFirstFrameAt !== undefined)) {
      problems.push(`with ${flag} the game started all the same`);
    }
    for (const e of errors) problems.push(`with ${flag}: ${e}`);
  } finally {
    await refusing.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(siteDir, siteTable);
const browser = await chromium.launch({ executablePath: findChromium(), headless: true,
  args: chromiumArgs });
try {
  await startGraphics(browser);
  // First visits, each with an empty cache; the browser's language picks the game's on the first
  // start ("locale_index" 0 English, 1 Russian).
  const cold = [];
  const languages = [['en-GB', 0], ['ru-RU', 1], ['de-DE', 0]];
  for (const [locale, index] of languages) {
    const { context, page } = await playerContext(browser, server, locale, 1, { timeWebGl: true });
    const visit = new Game(page, shotDir);
    cold.push(await visit.open(server.url));
    // The splash's picture comes decoded by the page, and the game has taken it rather than
    // decoding it again.
    const ahead = await page.evaluate(() => [Module.tmDecodedAhead ?? [], Object.keys(Module.tmDecodedPictures ?? {})]);
    if (!ahead[0].length || ahead[1].length) {
      problems.push(`pictures decoded by the page: ${JSON.stringify(ahead[0])}, left untaken: ${JSON.stringify(ahead[1])}`);
    }
    (timings.coldLoads ??= []).push(...visit.loads);
    const late = await visit.lateAssets();
    (timings.lateAssets ??= []).push(late.at);
    (timings.totalBytes ??= []).push(late.bytes);
    await visit.flushed();
    const settings = (await visit.playerFiles())[SETTINGS_FILE] ?? '';
    if (!new RegExp(`^locale_index=${index}$`, 'm').test(settings)) {
      problems.push(`a first start in a ${locale} browser wrote settings:\n${settings}`);
    }
    if (locale === languages.at(-1)[0]) {   // a key press, not a click, as the first gesture
      await visit.key('Space');
      await visit.checkAudioStartedByGesture(problems);
    }
    await context.close();
  }
  timings.cold = median(cold);
  // What a player waits for before the game shows, and what the whole game costs them.
  const bytes = { beforeFirstFrame: median(timings.coldLoads.map((l) => l.bytesBeforeFirstFrame)),
                  total: median(timings.totalBytes) };
  // What a player on a slow connection waits for before the game shows.
  if (bytes.beforeFirstFrame > 2.5e6) problems.push(`${bytes.beforeFirstFrame} bytes before the first frame`);
  if (bytes.total >= 16e6) problems.push(`the whole game is ${bytes.total} bytes`);

  const { context, page } = await playerContext(browser, server);
  game = new Game(page, shotDir);
  game.bytes = bytes;
  // The day's pictures held back on the way, to see the menu while a start waits for them; for
  // as long as that takes, which may be longer than a download that stalls is given.
  const releaseLate = server.hold('tallowmere-late.data');
  await game.open(`${server.url}?late-stall-seconds=600`);
  const failLate = () => {
    expectedFailures.push(server.served('tallowmere-late.data'));
    failingOnPurpose.add(server.served('tallowmere-late.data'));
    releaseLate({ fail: true });
  };
  timings.loadAverage = [os.loadavg()[0]];
  const kept = await playThrough(game, problems, failLate);
  timings.loadAverage.push(os.loadavg()[0]);
  for (const url of expectedFailures) problems.push(`the request for ${url} did not fail as it was made to`);
  // Same context: the HTTP cache and IndexedDB carry over, as for a player coming back.
  timings.cached = await game.open(server.url, { reload: true });
  timings.cachedLoad = game.loads.at(-1);
  await checkAfterReload(game, kept, problems);
  await context.close();
  {
    const stalled = await playerContext(browser, server);
    await checkStalledDownload(new Game(stalled.page, shotDir), server, problems, (name) => {
      const file = server.served(name);
      expectedFailures.push(file);
      failingOnPurpose.add(file);
      return () => {
        if (excused(expectedFailures, file)) problems.push(`the stalled request for ${file} was not given up`);
      };
    });
    await stalled.context.close();
  }
  checks.tabClosedMidWrite = await checkTabClosedMidWrite((locale) => playerContext(browser, server, locale),
    server.url, shotDir, problems);
  checks.phone = await checkPhone((locale, device) => playerContext(browser, server, locale, 2, { device }),
    server.url, shotDir, problems);
  checks.loadingBar = await checkLoadingBar((locale) => playerContext(browser, server, locale), server.url,
    (name) => server.hold(name), problems);
  checks.site = await checkSite(server, siteDir, siteTable, problems);
  checks.firstDownloadFailure = await checkFirstDownloadFailure(
    (locale) => playerContext(browser, server, locale), server.url, (name) => {
      const file = server.served(name);
      failingOnPurpose.add(file);
      refusing.add(file);
      const undo = server.refuse(name);
      return () => {
        undo();
        refusing.delete(file);
      };
    }, shotDir, problems);
  checks.highDensity = await checkHighDensity((scale) => playerContext(browser, server, 'en-GB', scale),
    server.url, shotDir, path.join(shotDir, 'menu.png'), problems);
  checks.links = await checkLinks(chromium,
    { executablePath: findChromium(), headless: true, args: chromiumArgs }, server.url, problems);
  await checkRefusal(server, '--disable-3d-apis', /needs WebGL/);
  // As with the JavaScript optimiser switched off by a policy.
  await checkRefusal(server, '--js-flags=--jitless', /needs a browser with WebAssembly/);

  // The same browser held to two cores, as on a small laptop.
  const cores = await twoCores();
  if (cores) {
    // Other work on those cores takes from the browser: said beside the figures.
    const busyBefore = await coresBusy(cores);
    const launcher = pinnedLauncher(findChromium(), cores);
    const pinned = await chromium.launch({ executablePath: launcher.file, headless: true, args: chromiumArgs });
    try {
      await startGraphics(pinned);
      timings.twoCores = { cores, busyBefore, ...(await measureSmallMachine(() => playerContext(pinned, server), server.url,
        shotDir, problems)) };
    } finally {
      await pinned.close();
      launcher.remove();
    }
  }

  // Usage reports from the browser name the browser's family, read from its user agent.
  for (const request of outside) {
    const platform = new URLSearchParams(request.body ?? '').get('platform');
    if (platform !== null && !/^web_[a-z]+$/.test(platform)) {
      problems.push(`a usage report names the platform "${platform}"`);
    }
  }
} catch (err) {
  problems.push(`test stopped: ${err.stack ?? err}`);
} finally {
  await browser.close();
  server.stop();
}

const report = { firstFrameMs: timings, bytes: game?.bytes, frameTimes: game?.dayFrameTimes, checks, screenshots: shotDir, audio: game?.audioLog ?? [],
  desktop: game?.comparisons ?? {}, settings: game?.settingsAfterReload, outside, problems };
writeFileSync(path.join(buildDir, 'web-test.json'), JSON.stringify(report, null, 2));
console.log(`first frame: cold ${timings.cold?.toFixed(0)} ms (median of ${timings.coldLoads?.length}), ` +
  `cached ${timings.cached?.toFixed(0)} ms`);
// Where the first frame's time goes (median of the cold visits, ms from the navigation): the
// downloads end, the runtime is up (the WebAssembly compiled and instantiated, the first
// package in its file system), the main loop's first frame starts and ends (it makes SDL's
// window and WebGL context, builds the first screen, decodes its pictures, lays out its text
// and draws), and of that the time spent in WebGL by kind of call.
const phases = (loads) => loads?.length && Object.fromEntries(['html', 'js', 'wasm', 'data', 'runtime', 'mainLoop', 'firstFrame']
  .map((k) => [k, median(loads.map((l) => l[k] ?? NaN))]));
const coldPhases = phases(timings.coldLoads);
if (coldPhases) {
  const f = (k) => coldPhases[k]?.toFixed(0);
  console.log(`first frame, cold: page ${f('html')}, .js ${f('js')}, .wasm ${f('wasm')}, .data ${f('data')} ms ` +
    `downloaded; runtime up at ${f('runtime')}, first frame from ${f('mainLoop')} to ${f('firstFrame')} ms`);
  const gl = timings.coldLoads.filter((l) => l.webgl);
  if (gl.length) {
    console.log(`  WebGL in it: ${Object.keys(gl[0].webgl).map((k) =>
      `${k} ${median(gl.map((l) => l.webgl[k])).toFixed(0)}`).join(', ')} ms`);
  }
}
if (timings.cachedLoad) {
  const c = timings.cachedLoad;
  console.log(`first frame, cached: runtime up at ${c.runtime?.toFixed(0)}, first frame from ` +
    `${c.mainLoop?.toFixed(0)} to ${c.firstFrame?.toFixed(0)} ms`);
}
if (checks.highDensity) console.log(`at 2x: ${JSON.stringify(checks.highDensity)}`);
if (game?.bytes) {
  const mb = (n) => (n / 1e6).toFixed(2);
  console.log(`bytes: ${mb(game.bytes.beforeFirstFrame)} MB before the first frame, ` +
    `${mb(game.bytes.total)} MB in all`);
}
// Frame times are the gaps between the ends of the game's main-loop frames (run by the browser's
// requestAnimationFrame); the step is the game's own work inside a frame.
const frameNames = { day: 'a whole day, bell to results', busiest: 'busiest stretches of the day' };
for (const [moment, t] of Object.entries(game?.dayFrameTimes ?? {})) {
  if (!t?.frames) continue;
  console.log(`frame time (${frameNames[moment] ?? moment}): mean ${t.mean.toFixed(2)} ms, ` +
    `p99 ${t.p99.toFixed(2)} ms, ${(100 * t.over33).toFixed(1)} % over 33 ms, over ${t.frames} frames; the game's step mean ` +
    `${t.stepMean.toFixed(2)} ms, p99 ${t.stepP99.toFixed(2)} ms`);
}
// Both machines side by side: the first frames, the bytes, a busy day's frames, and the load
// average of the machine at the start and end of the day (other work on it slows the browser).
const machines = [['all cores', { cold: timings.cold, cached: timings.cached, bytes: game?.bytes,
  day: game?.dayFrameTimes?.day, loadAverage: timings.loadAverage }]];
if (timings.twoCores) {
  const busy = timings.twoCores.busyBefore;
  machines.push([`two cores (${timings.twoCores.cores.join(',')}` +
    (busy?.every((b) => b !== null) ? `, busy ${busy.map((b) => `${(100 * b).toFixed(0)} %`).join(' and ')} with other work before` : '') +
    ')', timings.twoCores]);
}
for (const [name, m] of machines) {
  const ms = (v) => (v === undefined ? '-' : `${v.toFixed(0)} ms`);
  const mb = (n) => (n === undefined ? '-' : `${(n / 1e6).toFixed(2)} MB`);
  const d = m.day;
  console.log(`${name}: first frame cold ${ms(m.cold)}, cached ${ms(m.cached)}; ${mb(m.bytes?.beforeFirstFrame)} ` +
    `before it, ${mb(m.bytes?.total)} in all; a day's frames: ` +
    (d?.frames ? `mean ${d.mean.toFixed(2)} ms, p99 ${d.p99.toFixed(2)} ms, ${(100 * d.over33).toFixed(1)} % over 33 ms ` +
      `(${d.frames} frames)` : 'none') +
    `; load average ${(m.loadAverage ?? []).map((l) => l.toFixed(1)).join(' to ')}`);
}
if (timings.twoCores) {
  const short = shortOfTargets(timings.twoCores.day);
  console.log(short.length ? `two cores, short of the targets (mean ${TWO_CORE_TARGETS.mean} ms, p99 ` +
    `${TWO_CORE_TARGETS.p99} ms, under ${100 * TWO_CORE_TARGETS.over33} % over 33 ms): ${short.join('; ')}`
    : 'two cores: the day keeps the targets');
} else {
  console.log('two cores: not measured (no taskset, or fewer than two cores to run on)');
}
if (game?.dayFrameTimes?.played) console.log(`day played: ${JSON.stringify(game.dayFrameTimes.played)}`);
if (game?.dayFrameTimes?.waitingGlCalls) {
  console.log(`WebGL calls that wait during the day: ${JSON.stringify(game.dayFrameTimes.waitingGlCalls)}`);
}
for (const p of problems) console.log(`FAIL ${p}`);
console.log(`${problems.length ? 0 : 1} passed, ${problems.length ? 1 : 0} failed`);
process.exit(problems.length ? 1 : 0);
