// How soon the game shows and how evenly it draws on a small machine: the same browser with all
// of its processes (the graphics process and its software rasteriser's threads included) held to
// two cores, as on a two-core laptop. What is measured is what the main run measures on all cores:
// the first frame of cold visits and of a cached one, the bytes on the wire before it and in all,
// and the frame times of a busy day.
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Game } from './game.mjs';
import { playDay } from './screens.mjs';

// Frame times a two-core laptop must keep over a busy day (ms, and the share of frames over 33 ms).
export const TWO_CORE_TARGETS = { mean: 17.5, p99: 33.4, over33: 0.01 };

const SPLASH_PICTURE = { x: 640, y: 420 };
const MENU_ENDLESS = { x: 640, y: 416 };

// "0-3,8,10-11" -> [0, 1, 2, 3, 8, 10, 11]
export function parseCpuList(text) {
  const cores = [];
  for (const part of text.trim().split(',')) {
    const m = /^(\d+)(?:-(\d+))?$/.exec(part.trim());
    if (!m) return [];
    for (let c = Number(m[1]); c <= Number(m[2] ?? m[1]); ++c) cores.push(c);
  }
  return cores;
}

// How busy each of the given cores was over the next `ms` milliseconds, from 0 to 1 (all of the
// machine's work on it, from /proc/stat); null where that cannot be read.
export async function coresBusy(cores, ms = 1000) {
  const read = () => {
    const lines = readFileSync('/proc/stat', 'utf8').split('\n');
    return cores.map((c) => {
      const fields = lines.find((l) => l.startsWith(`cpu${c} `))?.trim().split(/\s+/).slice(1).map(Number);
      if (!fields) return null;
      const total = fields.reduce((a, b) => a + b, 0);
      return { total, idle: fields[3] + (fields[4] ?? 0) };
    });
  };
  try {
    const before = read();
    await new Promise((r) => setTimeout(r, ms));
    const after = read();
    return cores.map((_, i) => {
      const a = before[i], b = after[i];
      if (!a || !b || b.total <= a.total) return null;
      return 1 - (b.idle - a.idle) / (b.total - a.total);
    });
  } catch {
    return null;
  }
}

// The two cores to hold the browser to: TM_WEB_TWO_CORES ("2,3"), else the two of those this
// process may run on that other work keeps least busy (a core another program keeps busy leaves
// the browser half of it, which no two-core laptop is). Null where there is no taskset or fewer
// than two cores.
export async function twoCores() {
  let allowed;
  try {
    allowed = parseCpuList(execFileSync('taskset', ['-pc', String(process.pid)], { encoding: 'utf8' })
      .split(':').at(-1));
  } catch {
    return null;
  }
  const asked = process.env.TM_WEB_TWO_CORES;
  if (asked) {
    const cores = parseCpuList(asked);
    if (cores.length !== 2) throw new Error(`TM_WEB_TWO_CORES="${asked}" does not name two cores`);
    return cores;
  }
  if (allowed.length < 2) return null;
  const busy = await coresBusy(allowed);
  if (!busy || busy.some((b) => b === null)) return allowed.slice(-2);
  return leastBusy(allowed, busy);
}

// The two cores of `cores` with the smallest shares in `busy`, in order; the later ones on a tie.
export function leastBusy(cores, busy) {
  return cores.map((core, i) => ({ core, busy: busy[i], i }))
    .sort((a, b) => a.busy - b.busy || b.i - a.i)
    .slice(0, 2).map((c) => c.core).sort((a, b) => a - b);
}

// A launcher that starts Chromium held to the given cores; every process it starts inherits them.
// Returns its path and a function that removes it.
export function pinnedLauncher(executable, cores) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'tm-chromium-'));
  const file = path.join(dir, 'chromium');
  writeFileSync(file, `#!/bin/sh\nexec taskset -c ${cores.join(',')} '${executable.replace(/'/g, "'\\''")}' "$@"\n`);
  chmodSync(file, 0o755);
  return { file, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Three cold visits (each a fresh profile), then a cached one in the last, where a day is played
// from the menu: the first frames, the bytes, and the day's frame times. openContext() gives a
// player's context in the pinned browser.
export async function measureSmallMachine(openContext, url, shotDir, problems) {
  const cold = [];
  const loads = [];
  let last = null;
  for (let i = 0; i < 3; ++i) {
    if (last) await last.context.close();
    last = await openContext();
    const visit = new Game(last.page, shotDir);
    cold.push(await visit.open(url));
    loads.push(visit.loads.at(-1));
    if (i === 2) last.total = (await visit.lateAssets()).bytes;
  }
  const game = new Game(last.page, shotDir);
  game.shotPrefix = 'two-cores-';
  try {
    const cached = await game.open(url, { reload: true });
    await game.frames(10);
    await game.click(SPLASH_PICTURE);
    await game.seconds(1.2);
    await game.lateAssets();
    await game.click(MENU_ENDLESS);
    const load = os.loadavg()[0];
    const day = await playDay(game, problems);
    if (!(day.played?.matches > 0)) problems.push(`a day on two cores played ${JSON.stringify(day.played)}`);
    return {
      cold: median(cold), cached,
      bytes: { beforeFirstFrame: median(loads.map((l) => l.bytesBeforeFirstFrame)), total: last.total },
      day: day.day, busiest: day.busiest, waitingGlCalls: day.waitingGlCalls,
      loadAverage: [load, os.loadavg()[0]],
    };
  } finally {
    await last.context.close();
  }
}

// The frames of a day against the two-core targets: what falls short, as sentences.
export function shortOfTargets(day, targets = TWO_CORE_TARGETS) {
  const short = [];
  if (!(day?.frames > 0)) return ['no frames were timed'];
  if (day.mean > targets.mean) short.push(`mean ${day.mean.toFixed(2)} ms over ${targets.mean} ms`);
  if (day.p99 > targets.p99) short.push(`p99 ${day.p99.toFixed(2)} ms over ${targets.p99} ms`);
  if (day.over33 >= targets.over33) {
    short.push(`${(100 * day.over33).toFixed(1)} % of frames over 33 ms, not under ${100 * targets.over33} %`);
  }
  return short;
}
