// Browser test of the WebAssembly build: serves it on 127.0.0.1, loads it in headless Chromium,
// plays through the screens the game has and checks that player files survive a reload.
//
//   node web/test/play.mjs [BUILD_DIR]      (default: build/web; screenshots go to BUILD_DIR/screenshots)
//
// Fails on any console error, uncaught page error or failed request. Chromium is Debian's
// (/usr/bin/chromium), else the one found on PATH, or TM_CHROMIUM.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { Game, holdAudioUntilGesture } from './game.mjs';
import { playThrough, checkAfterReload } from './screens.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] ?? path.join(here, '../../build/web'));
const shotDir = path.join(buildDir, 'screenshots');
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

// python3's static server on a port the system picks; resolves with its address once it listens.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
      '--directory', dir, '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    const timer = setTimeout(() => reject(new Error('http.server did not start')), 10000);
    server.on('exit', (code) => reject(new Error(`http.server exited (${code})`)));
    server.stdout.on('data', (chunk) => {
      const m = /port (\d+)/.exec(String(chunk));
      if (m) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
      }
    });
    server.stderr.resume();   // request log
  });
}

// The flags that keep Chromium off the network it cannot reach here; Playwright adds --no-sandbox.
const chromiumArgs = ['--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
  '--use-angle=swiftshader'];

const problems = [];
const timings = {};
const outside = [];
let game = null;
const server = await serve(buildDir);
const browser = await chromium.launch({ executablePath: findChromium(), headless: true,
  args: chromiumArgs });
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  // Nothing leaves the machine: every request for another address (usage reports, links) is
  // answered here and kept for the checks.
  await context.route((url) => !url.href.startsWith(server.url), (route) => {
    const req = route.request();
    outside.push({ method: req.method(), url: req.url(), body: req.postData() });
    return route.fulfill({ status: 204, headers: { 'access-control-allow-origin': '*' } });
  });
  await context.addInitScript(holdAudioUntilGesture);
  const page = await context.newPage();
  page.on('console', (msg) => {
    if (msg.type() === 'error') problems.push(`console error: ${msg.text()}`);
    if (process.env.TM_WEB_VERBOSE) console.log(`[page ${msg.type()}] ${msg.text()}`);
  });
  page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
  page.on('requestfailed', (req) => problems.push(`request failed: ${req.url()}`));

  game = new Game(page, shotDir);
  timings.cold = await game.open(server.url);
  const kept = await playThrough(game, problems);
  // Same context: the HTTP cache and IndexedDB carry over, as for a player coming back.
  timings.cached = await game.open(server.url, { reload: true });
  await checkAfterReload(game, kept, problems);
  await context.close();
} catch (err) {
  problems.push(`test stopped: ${err.stack ?? err}`);
} finally {
  await browser.close();
  server.stop();
}

const report = { firstFrameMs: timings, screenshots: shotDir, audio: game?.audioLog ?? [],
  desktop: game?.comparisons ?? {}, settings: game?.settingsAfterReload, outside, problems };
writeFileSync(path.join(buildDir, 'web-test.json'), JSON.stringify(report, null, 2));
console.log(`first frame: cold ${timings.cold?.toFixed(0)} ms, cached ${timings.cached?.toFixed(0)} ms`);
for (const p of problems) console.log(`FAIL ${p}`);
console.log(`${problems.length ? 0 : 1} passed, ${problems.length ? 1 : 0} failed`);
process.exit(problems.length ? 1 : 0);
