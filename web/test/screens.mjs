// The walk through the game's screens, in design coordinates, and what must hold after a reload.
import path from 'node:path';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { Game, SETTINGS_FILE } from './game.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// Screenshots that have a picture of the same screen rendered headless by the desktop build (a
// stored one, or one the desktop tests save in build/default), compared where nothing moves:
// the game's clock runs at the browser's pace, the desktop's in fixed steps. Both builds shape
// text with HarfBuzz and draw it with FreeType, so only the smoothing of shape edges differs; a
// screen that is wrong (blank, missing text, a line one kerning pair wider, other colours) is
// beyond these limits.
const SPLASH_PICTURE = { picture: 'build/default/shots/shell/splash.png' };
// The browser build's menu (no Quit), rendered by the menu tests with the pointer on the floor.
// Nothing on it moves, so all of it is compared.
const MENU_PICTURE = { picture: 'build/default/shots/menu/menu_web.png' };
const DESKTOP = {
  'splash': SPLASH_PICTURE,
  'splash-after-reload': SPLASH_PICTURE,
  'menu': MENU_PICTURE,
  'menu-after-reload': MENU_PICTURE,
};
const LIMITS = { mean: 2, offShare: 0.005 };

const SPLASH = { picture: { x: 640, y: 420 }, seconds: 4.0, fade: 0.4 };
// Points of the menu: the floor, where the pointer touches nothing, and the middle of its buttons.
const MENU = {
  away: { x: 40, y: 700 },
  endless: { x: 640, y: 416 },
  feedback: { x: 640, y: 490 },
  gear: { x: 1212, y: 76 },
};


async function compareWithDesktop(game, name, file, problems) {
  const desktop = DESKTOP[name];
  if (!desktop) return;
  const reference = path.join(root, desktop.picture);
  if (!existsSync(reference)) {
    game.comparisons[name] = { desktop: desktop.picture, missing: true };
    return;
  }
  const d = await game.difference(file, reference, desktop.still,
    file.replace(/\.png$/, '-beside-desktop.png'));
  game.comparisons[name] = { desktop: desktop.picture, ...d };
  if (!d.sameSize) problems.push(`${name}: not the size of ${desktop.picture}`);
  else if (d.mean > LIMITS.mean || d.offShare > LIMITS.offShare) {
    problems.push(`${name} differs from ${desktop.picture}: mean ${d.mean.toFixed(2)}, ` +
      `${(100 * d.offShare).toFixed(2)} % of pixels far off`);
  }
}

async function shot(game, name, problems) {
  const file = await game.shot(name);
  await compareWithDesktop(game, name, file, problems);
}

// The table's pictures are held back on the way and then their download fails (failLate):
// Endless pressed meanwhile shows how far they have come, the menu goes on drawing, then says
// they could not be loaded and offers to try again; pressed, that loads them and the day starts.
async function startDayBeforeItsPicturesArrive(game, problems, failLate) {
  await game.hover(MENU.away);
  await game.frames(20);
  if (await game.page.evaluate(() => window.tmLateAssets?.done)) {
    problems.push('the late assets were there although held back');
  }
  await game.click(MENU.endless);
  const before = await game.frameCount();
  await game.seconds(0.5);
  if ((await game.frameCount()) <= before) problems.push('the menu froze while the day waited for its pictures');
  const waiting = await game.probe('MenuScreen/LoadingLabel');
  if (!waiting?.shown || !/ %$/.test(waiting.text)) {
    problems.push(`while the day waits the menu's loading label reads ${JSON.stringify(waiting)}`);
  }
  await game.shot('menu-waiting-for-the-day');
  failLate();
  const retry = await game.pressable('MenuScreen/RetryButton', 20);
  const label = await game.probe('MenuScreen/LoadingLabel');
  if (!retry) {
    problems.push(`a failed download of the late assets offers no retry; the label reads "${label?.text}"`);
    return;
  }
  if (!label?.shown || !/connection broke off/.test(label.text)) {
    problems.push(`after a failed download the loading label reads "${label?.text}"`);
  }
  await game.shot('menu-download-failed');
  if (await game.until('BellObject', (n) => n !== null, 1)) problems.push('a day started without its pictures');
  await game.click(centre(retry.rect));
  await game.lateAssets();
  for (const link of await game.brokenAssetLinks()) problems.push(`asset ${link} leads nowhere`);
  if (!(await game.until('MenuScreen/RetryButton', (n) => !n?.shown, 5))) {
    problems.push('the retry button stayed after the assets arrived');
  }
}

// The table's pictures on a connection that is slow but keeps sending arrive however long that
// takes; on one that stalls (the request neither answered nor closed) they are given up once
// nothing has come for the page's limit, shortened here by the address: the menu says they
// could not be loaded and offers to try again, as for a failed download, and the next try brings
// them. expectFailure(file) excuses the given-up request and returns a check that it was.
export async function checkStalledDownload(game, server, problems, expectFailure) {
  const limit = 2;
  const url = `${server.url}?late-stall-seconds=${limit}`;
  const usualPace = server.slow('tallowmere-late.data', { pieces: 6, everyMs: 0.6 * limit * 1000 });
  await game.open(url);
  await game.page.waitForFunction(() => window.tmLateAssets?.done || window.tmLateAssets?.failed, null,
    { timeout: 60000, polling: 50 });
  usualPace();
  if (await game.page.evaluate(() => window.tmLateAssets.failed)) {
    problems.push('a slow download of the late assets that kept sending was given up');
    return;
  }

  const release = server.hold('tallowmere-late.data');
  const givenUp = expectFailure('tallowmere-late.data');
  await game.open(url, { reload: true });
  await game.click(SPLASH.picture);
  await game.seconds(2 * SPLASH.fade + 0.2);
  await game.click(MENU.endless);
  const retry = await game.pressable('MenuScreen/RetryButton', 10 * limit);
  const label = await game.probe('MenuScreen/LoadingLabel');
  release();
  if (!retry) {
    problems.push(`a stalled download of the late assets offers no retry; the label reads "${label?.text}"`);
    return;
  }
  if (!label?.shown || !/connection broke off/.test(label.text)) {
    problems.push(`after a stalled download the loading label reads "${label?.text}"`);
  }
  await game.click(centre(retry.rect));
  await game.lateAssets();
  givenUp();
  for (const link of await game.brokenAssetLinks()) problems.push(`asset ${link} leads nowhere`);
  if (!(await game.until('MenuScreen/RetryButton', (n) => !n?.shown, 5))) {
    problems.push('the retry button stayed after the stalled assets arrived');
  }
}

const centre = (rect) => ({ x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 });

// Reads the letter of the day: opens the envelope once it lies still, reads a moment, closes it,
// and waits until its shade has lifted off the table.
async function readLetter(game, problems, shots) {
  const envelope = await game.pressable('LetterUiObject/EnvelopeButton', 30);
  if (!envelope) {
    problems.push('the day showed no letter');
    return;
  }
  // It lands on the table first and answers once it lies still.
  await game.seconds(2);
  if (shots) await game.shot('day-letter');
  await game.press('LetterUiObject/EnvelopeButton');
  const close = await game.pressable('LetterUiObject/CloseButton', 10);
  if (!close) {
    problems.push('the letter did not open');
    return;
  }
  await game.seconds(1);
  if (shots) await game.shot('day-letter-open');
  await game.press('LetterUiObject/CloseButton');
  if (!(await game.until('LetterUiObject/Blackout', (n) => !n?.shown, 10))) {
    problems.push('the letter\'s shade stayed over the table');
  }
}

// One match: a look at a baby (pressed, it babbles), then the tag dragged from where it lies
// onto the chosen baby of the row; a drop beside it is picked up and tried again.
async function playMatch(game, problems, index) {
  const row = await game.probe('BabiesRow');
  const babies = (row?.children ?? []).filter((c) => c.name === 'BabyObject');
  if (!babies.length) {
    problems.push(`match ${index + 1} shows no babies in the row`);
    return false;
  }
  await game.click(centre(babies.at(-1).rect));
  await game.frames(10);
  const chosen = babies[(index * 3) % babies.length];
  for (let attempt = 0; attempt < 3; ++attempt) {
    const grip = await game.probe('BabyTagObject/CollisionArea');
    if (!grip) break;
    await game.drag(centre(grip.rect), centre(chosen.rect));
    // Dropped on a baby the tag stops taking presses and goes; elsewhere it lies there.
    if (await game.until('BabyTagObject', (n) => n === null || n.locked, 3)) return true;
  }
  problems.push(`match ${index + 1}: the tag would not go onto a baby`);
  return false;
}

// 'tag' once a match's tag can be taken, 'results' once the day's results show, null when
// neither comes within `seconds`.
async function tagOrResults(game, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    if ((await game.probe('ResultsUiObject'))?.shown) return 'results';
    const tag = await game.probe('BabyTagObject');
    if (tag?.shown && !tag.locked) return 'tag';
    if (Date.now() > deadline) return null;
    await game.frames(2);
  }
}

// An endless day as a player plays it, through to its results: the letter read, the bell, each
// match, the results' counts, then Continue and the next day's table. Frame times are kept from
// the bell to the results; the busiest stretches are from each drop (verdict lit, the next
// couple's card sliding in, babies rising, the next tag flying in) until the next tag can be
// taken, and from the bell until the first one can.
export async function playDay(game, problems) {
  await readLetter(game, problems, true);
  const bell = await game.pressable('BellObject/BellButton', 10);
  if (!bell) {
    problems.push('the day has no bell');
    return {};
  }
  const busy = [];
  let matches = 0;
  const log = await game.frameLog(async (now) => {
    let from = await now();
    await game.click(centre(bell.rect));
    for (;;) {
      // A match's tag ready to take, or the day's results. A day lasts minutes at most.
      const next = await tagOrResults(game, 180);
      busy.push([from, await now()]);
      if (next !== 'tag') break;
      if (matches === 0) await game.shot('day-first-match');
      if (!(await playMatch(game, problems, matches))) break;
      ++matches;
      from = await now();
      if (matches === 1) {
        await game.seconds(0.4);
        await game.shot('day-verdict');
      }
    }
  });
  const go = await game.pressable('ResultsUiObject/ContinueButton', 30);
  if (!go) {
    problems.push(`the day showed no results after ${matches} matches`);
    return { day: Game.frameStats(log), busiest: Game.frameStats(log, busy) };
  }
  await game.seconds(1);
  await game.shot('day-results');
  const count = async (name) => Number(/\d+/.exec((await game.probe(`ResultsUiObject/${name}`))?.text ?? '')?.[0]);
  const [correct, wrong, left] = [await count('CorrectLabel'), await count('WrongLabel'), await count('LeftLabel')];
  if (correct + wrong !== matches || !(left >= 0)) {
    problems.push(`the results count ${correct} correct, ${wrong} wrong, ${left} left after ${matches} tags placed`);
  }
  const day = (await game.probe('ResultsUiObject/DayLabel'))?.text;
  await game.press('ResultsUiObject/ContinueButton');
  // The fade covers the table, then the next day's table comes with its own letter or bell.
  const next = await game.until('ResultsUiObject', (n) => !n?.shown, 15) &&
    await game.until('BellObject/BellButton', (n) => n?.shown, 15);
  const nextDay = await game.until('LetterUiObject/EnvelopeButton', (n) => n?.shown && !n.disabled, 15) ??
    await game.probe('BellObject/BellButton');
  if (!next || !nextDay) problems.push('Continue after the results did not start the next day');
  else {
    await game.seconds(1);
    await game.shot('next-day');
  }
  // Drawing a frame never waits for the graphics process: no pixels read back, and no question
  // whether a render target is complete (a group's picture drawn anew switches target without one).
  const waiting = game.waitingGlCalls ?? {};
  if (waiting.readPixels > 0) problems.push(`${waiting.readPixels} read-backs of pixels during a day`);
  if (waiting.checkFramebufferStatus > 0) {
    problems.push(`${waiting.checkFramebufferStatus} waits on a render target over ${log.length} frames of a day`);
  }
  return { played: { matches, correct, wrong, left, day }, waitingGlCalls: waiting,
           day: Game.frameStats(log), busiest: Game.frameStats(log, busy) };
}

// Music off on the settings card the menu's gear has opened, and the card closed again.
async function switchMusicOff(game, problems) {
  const toggle = await game.shown('MusicToggle', 5);
  if (!toggle) {
    problems.push('the settings card shows no music toggle');
    return;
  }
  await game.click(centre(toggle.rect));
  await game.seconds(0.5);
  await game.shot('settings-music-off');
  await game.flushed();
  const close = await game.shown('SettingsPopupObject/CloseButton', 5);
  if (!close) problems.push('the settings card has no close button');
  else await game.click(centre(close.rect));
  await game.seconds(1);
}

export async function playThrough(game, problems, failLate) {
  for (const link of await game.brokenAssetLinks()) problems.push(`asset ${link} leads nowhere`);
  await game.frames(20);
  await shot(game, 'splash', problems);
  await game.flushed();
  const first = await game.playerFiles();
  if (!(SETTINGS_FILE in first)) problems.push(`the game made no ${SETTINGS_FILE} at its first start`);

  // The first press, on the splash picture: audio starts, the fade leads to the menu.
  await game.click(SPLASH.picture);
  await game.checkAudioStartedByGesture(problems);
  await game.seconds(2 * SPLASH.fade + 0.2);
  // As the desktop picture: the pointer away from every button, a second and a half in.
  await game.hover(MENU.away);
  await game.frames(88);
  await shot(game, 'menu', problems);

  // Endless turns under the pointer; Feedback has the row to itself without Quit, and waits
  // disabled for its link.
  await game.hover(MENU.endless);
  await game.frames(5);
  await game.shot('menu-endless-hover');
  await game.hover(MENU.feedback);
  await game.click(MENU.gear);
  await game.frames(20);
  await game.shot('menu-gear-pressed');
  await switchMusicOff(game, problems);
  await startDayBeforeItsPicturesArrive(game, problems, failLate);
  game.dayFrameTimes = await playDay(game, problems);

  return { files: await game.playerFiles() };
}

export async function checkAfterReload(game, kept, problems) {
  await game.frames(5);
  await shot(game, 'splash-after-reload', problems);
  await game.flushed();
  const files = await game.playerFiles();
  for (const [name, text] of Object.entries(kept.files)) {
    if (!(name in files)) problems.push(`${name} is gone after the reload`);
    else if (files[name] !== text) {
      problems.push(`${name} changed across the reload:\n${kept.files[name]}---\n${files[name]}`);
    }
  }
  game.settingsAfterReload = files[SETTINGS_FILE];
  if (!/^music=false$/m.test(files[SETTINGS_FILE] ?? '')) problems.push('music is on again after the reload');

  // Nobody presses: the splash moves on by itself, and the menu's music waits for a press. The
  // pointer rests on the floor, as on the desktop's picture (a move is no gesture for audio).
  await game.hover(MENU.away);
  await game.seconds(SPLASH.seconds + 2 * SPLASH.fade + 0.3);
  await shot(game, 'menu-after-reload', problems);
  const state = await game.audioState();
  if (state === 'running') problems.push('audio ran after the reload before any press');

  // A window of another shape: the page keeps 16:9 and the game draws at the new size, presses
  // still land where they are aimed.
  await game.page.setViewportSize({ width: 1000, height: 700 });
  await game.frames(10);
  await game.hover(MENU.endless);
  await game.frames(5);
  await game.shot('menu-smaller-window');
}
