// The walk through the game's screens, in design coordinates, and what must hold after a reload.
import path from 'node:path';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { SETTINGS_FILE } from './game.mjs';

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

// The table's pictures are held back on the way (releaseLate lets them come): Endless pressed
// meanwhile shows how far they have come, and the menu goes on drawing until they are there.
async function startDayBeforeItsPicturesArrive(game, problems, releaseLate) {
  await game.hover(MENU.away);
  await game.frames(20);
  if (await game.page.evaluate(() => window.tmLateAssets?.done)) {
    problems.push('the late assets were there although held back');
  }
  await game.click(MENU.endless);
  const before = await game.frameCount();
  await game.seconds(0.5);
  if ((await game.frameCount()) <= before) problems.push('the menu froze while the day waited for its pictures');
  await game.shot('menu-waiting-for-the-day');
  releaseLate();
  await game.lateAssets();
  for (const link of await game.brokenAssetLinks()) problems.push(`asset ${link} leads nowhere`);
}

const centre = (rect) => ({ x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 });

// The start of an endless day as a player plays it: the letter opened and closed, then the bell.
// Frame times are taken from the bell on, while the first couple and the babies come in.
async function playDay(game, problems) {
  const envelope = await game.shown('EnvelopeButton');
  if (!envelope) {
    problems.push('the day showed no letter');
  } else {
    // It lands on the table first and answers once it lies still.
    await game.seconds(3);
    await game.shot('day-letter');
    await game.click(centre((await game.probe('EnvelopeButton')).rect));
    const close = await game.shown('CloseButton');
    if (!close) problems.push('the letter did not open');
    else {
      await game.seconds(1);
      await game.shot('day-letter-open');
      await game.click(centre(close.rect));
    }
    await game.seconds(1.5);
  }
  const bell = await game.shown('BellButton');
  if (!bell) {
    problems.push('the day has no bell');
    return {};
  }
  // The bell, and the table's first seconds after it: couples and babies coming in.
  const times = await game.frameTimes(async () => {
    await game.click(centre(bell.rect));
    await game.seconds(8);
  });
  await game.shot('day-after-the-bell');
  return { busiest: times };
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
  const close = await game.shown('CloseButton', 5);
  if (!close) problems.push('the settings card has no close button');
  else await game.click(centre(close.rect));
  await game.seconds(1);
}

export async function playThrough(game, problems, releaseLate) {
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
  await startDayBeforeItsPicturesArrive(game, problems, releaseLate);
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
