// What the browser test does with the game: opening the page, waiting for frames, pressing at
// design coordinates (the game's 1280x720 space, whatever size the canvas is shown at) and
// saving screenshots. The game has no DOM of its own; the page counts its frames (index.html).
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

export const DESIGN = { width: 1280, height: 720 };
// The longest frame the game's clock counts.
const MAX_FRAME_SECONDS = 0.1;

// The folder SDL gives the game for its player files, inside the IndexedDB mount (pre.js), and
// the settings file in it.
const PLAYER_ROOT = '/libsdl';
export const SETTINGS_FILE = `${PLAYER_ROOT}/Tallowmere/Tallowmere/config.cfg`;

// Headless Chromium lets audio start without a gesture; desktop browsers hold it until the
// player's first press or key. The page is made to behave like them, and keeps a log of the
// audio's states for the checks.
export function holdAudioUntilGesture() {
  const Native = window.AudioContext;
  if (!Native) return;
  let gesture = false;
  for (const type of ['mousedown', 'pointerdown', 'keydown', 'touchstart']) {
    window.addEventListener(type, (e) => { if (e.isTrusted) gesture = true; }, true);
  }
  window.tmAudioLog = [];
  class HeldAudioContext extends Native {
    constructor(...args) {
      super(...args);
      if (!gesture) super.suspend();
      window.tmAudioLog.push({ event: 'created', gesture, t: performance.now() });
      this.addEventListener('statechange', () =>
        window.tmAudioLog.push({ event: this.state, gesture, t: performance.now() }));
    }
    resume() { return gesture ? super.resume() : Promise.resolve(); }
  }
  window.AudioContext = HeldAudioContext;
  window.webkitAudioContext = HeldAudioContext;
}

// Time spent in WebGL until the first frame, by kind of call (ms): making contexts (the page's
// own check for WebGL included), enabling extensions, compiling shaders, uploading pictures, the
// rest. The first frame makes the window and its context, so this is part of it.
export function timeWebGlUntilFirstFrame() {
  if (!window.WebGLRenderingContext) return;
  const spent = { context: 0, extensions: 0, shaders: 0, textures: 0, other: 0 };
  window.tmWebGlTime = spent;
  const kind = (name) => (name === 'getExtension' ? 'extensions'
    : /Shader|Program|AttribLocation|UniformLocation/.test(name) ? 'shaders'
    : /^tex(Sub)?Image/.test(name) ? 'textures' : 'other');
  const timed = (target, name, into) => {
    const f = target[name];
    target[name] = function (...args) {
      if (window.tmFirstFrameAt !== undefined) return f.apply(this, args);
      const t = performance.now();
      try {
        return f.apply(this, args);
      } finally {
        spent[into] += performance.now() - t;
      }
    };
  };
  const gl = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(gl)) {
    if (name !== 'constructor' && typeof Object.getOwnPropertyDescriptor(gl, name).value === 'function') {
      timed(gl, name, kind(name));
    }
  }
  timed(HTMLCanvasElement.prototype, 'getContext', 'context');
}

// Counts the WebGL calls that make the page wait for the browser's graphics process: reading
// pixels back, and asking whether a render target is complete (SDL asks at each switch of
// target; the page answers for the game's own context without asking the browser).
export function countWaitingWebGlCalls() {
  if (!window.WebGLRenderingContext) return;
  const counts = { readPixels: 0, checkFramebufferStatus: 0 };
  window.tmWaitingGlCalls = counts;
  const gl = WebGLRenderingContext.prototype;
  for (const name of Object.keys(counts)) {
    const f = gl[name];
    gl[name] = function (...args) {
      ++counts[name];
      return f.apply(this, args);
    };
  }
}

export class Game {
  constructor(page, shotDir) {
    this.page = page;
    this.shotDir = shotDir;
    this.shots = [];
    this.comparisons = {};
  }

  // Loads (or reloads) the page and waits for the game's first frame. Returns the time from the
  // start of the navigation to the end of that frame, in ms.
  async open(url, { reload = false } = {}) {
    if (reload) await this.page.reload({ waitUntil: 'commit' });
    else await this.page.goto(url, { waitUntil: 'commit' });
    await this.page.waitForFunction(() => window.tmFirstFrameAt !== undefined || window.tmFailed,
      null, { timeout: 60000, polling: 16 });
    const failed = await this.page.evaluate(() => window.tmFailed);
    if (failed) throw new Error(`the page reports: ${failed}`);
    const t = await this.page.evaluate(() => {
      const done = (name) => performance.getEntriesByType('resource')
        .find((e) => e.name.endsWith(window.tmServed(name)))?.responseEnd;
      const page = performance.getEntriesByType('navigation')[0];
      const bytes = performance.getEntriesByType('resource')
        .filter((e) => e.responseEnd <= window.tmFirstFrameAt)
        .reduce((sum, e) => sum + e.encodedBodySize, page?.encodedBodySize ?? 0);
      return { firstFrame: window.tmFirstFrameAt, runtime: window.tmRuntimeAt, mainLoop: window.tmMainLoopAt,
               html: page?.responseEnd, js: done('tallowmere.js'), wasm: done('tallowmere.wasm'),
               data: done('tallowmere.data'), bytesBeforeFirstFrame: bytes, webgl: window.tmWebGlTime };
    });
    (this.loads ??= []).push(t);
    return t.firstFrame;
  }

  // Waits until the assets that come after the first frame are in place; returns when they
  // arrived (ms since the navigation) and every byte the page has loaded by then.
  async lateAssets() {
    await this.page.waitForFunction(() => window.tmLateAssets?.done, null,
      { timeout: 60000, polling: 16 });
    return this.page.evaluate(() => {
      const page = performance.getEntriesByType('navigation')[0];
      return { at: window.tmLateAssets.at, bytes: performance.getEntriesByType('resource')
        .reduce((sum, e) => sum + e.encodedBodySize, page?.encodedBodySize ?? 0) };
    });
  }

  // Where a node is on the design screen, whether it shows and where its shown children are:
  // { rect: [x, y, w, h], shown, children: [{ name, rect }, ...] }, plus `disabled` for a button,
  // `locked` for the name tag and `text` for a label; null when there is none. The node is named
  // by a path, "LetterUiObject/CloseButton": each name searched for under the one before it.
  probe(path) {
    // The path's copy in the game's memory is left there: a few bytes a probe, for a test.
    return this.page.evaluate((n) => JSON.parse(UTF8ToString(_tm_probe_node(allocateUTF8(n)))), path);
  }

  // Asks the probe every couple of frames until `test` holds for its answer (null included);
  // returns that answer, or undefined once `seconds` of wall time have passed.
  async until(path, test, seconds = 20) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const node = await this.probe(path);
      if (test(node)) return node;
      if (Date.now() > deadline) return undefined;
      await this.frames(2);
    }
  }

  // Clicks the middle of the node where it is now (cards slide and unfold: a place read before
  // a wait may be stale). False when it is not there.
  async press(path) {
    const node = await this.probe(path);
    if (!node?.shown) return false;
    await this.click({ x: node.rect[0] + node.rect[2] / 2, y: node.rect[1] + node.rect[3] / 2 });
    return true;
  }

  // The node once it shows and takes presses (a button not disabled, a tag not locked).
  pressable(path, seconds = 20) {
    return this.until(path, (n) => n?.shown && !n.disabled && !n.locked, seconds);
  }

  // Waits (in game time, a slice at a time) until the named node shows; its probe, or null.
  async shown(name, seconds = 20) {
    for (let waited = 0; waited < seconds; waited += 0.25) {
      const node = await this.probe(name);
      if (node?.shown) return node;
      await this.seconds(0.25);
    }
    return null;
  }

  // Presses and drags from one design point to another in small steps, as a hand does.
  async drag(from, to, steps = 12) {
    const a = await this.pagePoint(from);
    const b = await this.pagePoint(to);
    await this.page.mouse.move(a.x, a.y);
    await this.frames(2);
    await this.page.mouse.down();
    await this.frames(2);
    for (let i = 1; i <= steps; ++i) {
      await this.page.mouse.move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
      await this.frames(1);
    }
    await this.page.mouse.up();
    await this.frames(3);
  }

  // The page's own frame timings while `during` runs (index.html keeps them): for every frame
  // of the game's main loop, when it ended, the time since the frame before ended, and the time
  // the game's own step took (ms, page clock). `during` gets a function that returns the page
  // clock now, to mark moments.
  // The waiting WebGL calls made meanwhile are kept in waitingGlCalls.
  async frameLog(during) {
    const calls = () => this.page.evaluate(() => ({ ...(window.tmWaitingGlCalls ?? {}) }));
    const before = await calls();
    await this.page.evaluate(() => { window.tmFrameLog = []; });
    const now = () => this.page.evaluate(() => performance.now());
    await during(now);
    const after = await calls();
    this.waitingGlCalls = Object.fromEntries(Object.keys(after).map((k) => [k, after[k] - (before[k] ?? 0)]));
    return this.page.evaluate(() => {
      const log = window.tmFrameLog;
      delete window.tmFrameLog;
      return log;
    });
  }

  // Mean and 99th percentile of the gaps between frames and of the game's steps, over the
  // frames that ended inside the given windows ([from, to] in page ms; all when none).
  static frameStats(log, windows = null) {
    const inside = windows ? log.filter((f) => windows.some(([a, b]) => f.at >= a && f.at <= b)) : log;
    const stats = (values) => {
      const sorted = [...values].sort((x, y) => x - y);
      return { mean: values.reduce((sum, v) => sum + v, 0) / Math.max(1, values.length),
               p99: sorted[Math.min(sorted.length - 1, Math.floor(0.99 * sorted.length))] ?? 0 };
    };
    const gaps = inside.filter((f) => f.gap !== null).map((f) => f.gap);
    const gap = stats(gaps);
    const step = stats(inside.map((f) => f.step));
    // Frames that took more than two refreshes of a 60 Hz display: a visible stutter.
    const over33 = gaps.filter((g) => g > 33).length / Math.max(1, gaps.length);
    return { frames: inside.length, mean: gap.mean, p99: gap.p99, over33, stepMean: step.mean, stepP99: step.p99 };
  }

  frameCount() {
    return this.page.evaluate(() => window.tmFrames ?? 0);
  }

  // Waits until the game has drawn `count` more frames (frames, not wall-clock time: a slow
  // machine waits longer but sees the same screen).
  async frames(count) {
    const target = (await this.frameCount()) + count;
    await this.page.waitForFunction((n) => (window.tmFrames ?? 0) >= n, target,
      { timeout: 60000, polling: 16 });
  }

  // At least `seconds` of game time: that much wall time, and enough frames for it even when the
  // machine is so slow that the game clamps its frame time (to 0.1 s).
  async seconds(seconds) {
    const start = await this.page.evaluate(() => [performance.now(), window.tmFrames ?? 0]);
    await this.page.waitForFunction(([until, frames]) =>
      performance.now() >= until && (window.tmFrames ?? 0) >= frames,
    [start[0] + seconds * 1000, start[1] + Math.ceil(seconds / MAX_FRAME_SECONDS) + 2],
    { timeout: 60000 + seconds * 1000, polling: 50 });
  }

  async pagePoint(design) {
    const box = await this.page.locator('#canvas').boundingBox();
    return { x: box.x + design.x * box.width / DESIGN.width,
             y: box.y + design.y * box.height / DESIGN.height };
  }

  // Moves onto the point (so that hover faces show), presses and releases there, and lets the
  // game handle it.
  async click(design) {
    const p = await this.pagePoint(design);
    await this.page.mouse.move(p.x, p.y);
    await this.frames(2);
    await this.page.mouse.down();
    await this.frames(2);
    await this.page.mouse.up();
    await this.frames(3);
  }

  async hover(design) {
    const p = await this.pagePoint(design);
    await this.page.mouse.move(p.x, p.y);
    await this.frames(3);
  }

  async key(name) {
    await this.page.keyboard.press(name);
    await this.frames(3);
  }

  // Saves the canvas as <name>.png, the picture the player sees (1280x720 at this viewport).
  async shot(name) {
    await this.frames(1);
    const file = path.join(this.shotDir, `${this.shotPrefix ?? ''}${name}.png`);
    await this.page.locator('#canvas').screenshot({ path: file });
    this.shots.push(file);
    return file;
  }

  // How far a screenshot is from a reference picture of the same size (the desktop build's
  // headless rendering), inside the given rectangles ({x, y, w, h}; the whole picture when none):
  // the mean difference per channel (0-255) and the share of pixels off by more than 64 in some
  // channel. Compared in a page of its own, by the browser's PNG decoder. With besideFile, also
  // saves the two at half size side by side (desktop left, browser right) to look at.
  async difference(shotFile, referenceFile, regions = null, besideFile = null) {
    const url = (file) => `data:image/png;base64,${readFileSync(file).toString('base64')}`;
    const page = await this.page.context().newPage();
    try {
      const result = await page.evaluate(async ([a, b, rects]) => {
        const load = async (src) => {
          const img = new Image();
          img.src = src;
          await img.decode();
          return img;
        };
        const pixels = (img) => {
          const c = new OffscreenCanvas(img.width, img.height);
          const g = c.getContext('2d');
          g.drawImage(img, 0, 0);
          return g.getImageData(0, 0, img.width, img.height);
        };
        const [shot, desktop] = [await load(a), await load(b)];
        const both = new OffscreenCanvas(desktop.width, desktop.height / 2);
        const g = both.getContext('2d');
        g.drawImage(desktop, 0, 0, desktop.width / 2, desktop.height / 2);
        g.drawImage(shot, desktop.width / 2, 0, shot.width / 2, shot.height / 2);
        const bytes = new Uint8Array(await (await both.convertToBlob()).arrayBuffer());
        let beside = '';
        for (const v of bytes) beside += String.fromCharCode(v);
        beside = btoa(beside);
        const [x, y] = [pixels(shot), pixels(desktop)];
        if (x.width !== y.width || x.height !== y.height) return { sameSize: false, beside };
        let sum = 0;
        let off = 0;
        let count = 0;
        for (const r of rects ?? [{ x: 0, y: 0, w: x.width, h: x.height }]) {
          for (let row = r.y; row < r.y + r.h; ++row) {
            for (let col = r.x; col < r.x + r.w; ++col) {
              const i = 4 * (row * x.width + col);
              let worst = 0;
              for (let k = 0; k < 3; ++k) {
                const d = Math.abs(x.data[i + k] - y.data[i + k]);
                sum += d;
                worst = Math.max(worst, d);
              }
              if (worst > 64) ++off;
              ++count;
            }
          }
        }
        return { sameSize: true, mean: sum / (3 * count), offShare: off / count, beside };
      }, [url(shotFile), url(referenceFile), regions]);
      const { beside, ...d } = result;
      if (besideFile) writeFileSync(besideFile, Buffer.from(beside, 'base64'));
      return d;
    } finally {
      await page.close();
    }
  }

  // State of the Web Audio context SDL plays through: 'suspended' until the player's first
  // gesture, 'running' after it; null when the game opened no audio.
  audioState() {
    return this.page.evaluate(() => window.Module?.SDL2?.audioContext?.state ?? null);
  }

  // The audio must have waited for the first gesture and be running after it.
  async checkAudioStartedByGesture(problems) {
    await this.frames(5);
    const log = await this.page.evaluate(() => window.tmAudioLog ?? []);
    const state = await this.audioState();
    this.audioLog = log;
    if (state === null) return;   // the game opened no audio device
    if (state !== 'running') problems.push(`audio is "${state}" after the first press`);
    if (log.some((e) => e.event === 'running' && !e.gesture)) {
      problems.push('audio ran before the first press or key');
    }
  }

  // Every file and link below `root` in the game's file system: path -> { link, broken, text }
  // (text only when asked for).
  listFiles(root, { withText = false } = {}) {
    return this.page.evaluate(([top, readText]) => {
      const out = {};
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const full = `${dir}/${name}`;
          const mode = FS.lstat(full).mode;
          if (FS.isDir(mode)) { walk(full); continue; }
          const entry = { link: FS.isLink(mode), broken: false };
          try {
            if (FS.isFile(FS.stat(full).mode) && readText) {
              entry.text = FS.readFile(full, { encoding: 'utf8' });
            }
          } catch {
            entry.broken = true;
          }
          out[full] = entry;
        }
      };
      walk(top);
      return out;
    }, [root, withText]);
  }

  // Links in the asset package that lead nowhere.
  async brokenAssetLinks() {
    const files = await this.listFiles('/assets');
    return Object.keys(files).filter((name) => files[name].broken);
  }

  // Every file under the player's folder, name -> text.
  async playerFiles() {
    const files = await this.listFiles(PLAYER_ROOT, { withText: true });
    return Object.fromEntries(Object.entries(files).map(([name, e]) => [name, e.text]));
  }

  // Waits until the player's files have reached IndexedDB (no flush in flight, none asked for).
  async flushed() {
    await this.page.waitForFunction(() => window.Module?.tmPlayerFilesIdle?.() ?? true, null,
      { timeout: 10000, polling: 16 });
  }
}

// The same game played with touches only, as on a phone (Chrome DevTools touch events at the
// page's points): a press is a tap held for a couple of frames, a drag a finger moved in small
// steps; there is nothing to hover with.
export class TouchGame extends Game {
  async touch(type, point) {
    this.cdp ??= await this.page.context().newCDPSession(this.page);
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y }] : [] });
  }

  async click(design) {
    const p = await this.pagePoint(design);
    await this.touch('touchStart', p);
    await this.frames(2);
    await this.touch('touchEnd');
    await this.frames(3);
  }

  async drag(from, to, steps = 12) {
    const a = await this.pagePoint(from);
    const b = await this.pagePoint(to);
    await this.touch('touchStart', a);
    await this.frames(2);
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', { x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps });
      await this.frames(1);
    }
    await this.touch('touchEnd');
    await this.frames(3);
  }

  async hover() {
    await this.frames(3);
  }
}
