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
const SHOWCASE_PICTURE = {
  picture: 'tests/render/golden/showcase.png',
  // title and subtitle, the text panel, the pictures with their caption, the music toggle
  still: [{ x: 0, y: 20, w: 1280, h: 100 }, { x: 56, y: 136, w: 548, h: 408 },
          { x: 60, y: 590, w: 480, h: 100 }, { x: 1056, y: 636, w: 188, h: 56 }],
};
const DESKTOP = {
  'splash': SPLASH_PICTURE,
  'splash-after-reload': SPLASH_PICTURE,
  'menu': SHOWCASE_PICTURE,
  'menu-after-reload': SHOWCASE_PICTURE,
};
const LIMITS = { mean: 2, offShare: 0.005 };

const SPLASH = { picture: { x: 640, y: 420 }, seconds: 4.0, fade: 0.4 };
// Until the main menu exists the splash leads to the engine showcase.
const MENU = {
  bell: { x: 880, y: 300 },
  one: { x: 163, y: 418 },
  two: { x: 316, y: 418 },
  music: { x: 1150, y: 664 },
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

// Sets one key of the settings file as the settings menu would and pushes it to storage.
// (The menu is not there yet; the game's own start-up reads the file back after the reload.)
async function setSetting(game, key, value) {
  await game.page.evaluate(([file, k, v]) => {
    const text = FS.readFile(file, { encoding: 'utf8' });
    const line = new RegExp(`^${k}=.*$`, 'm');
    FS.writeFile(file, line.test(text) ? text.replace(line, `${k}=${v}`) : `${text}${k}=${v}\n`);
    Module.tmFlushPlayerFiles();
  }, [SETTINGS_FILE, key, value]);
  await game.flushed();
}

export async function playThrough(game, problems) {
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
  // As the desktop picture: the pointer on the bell, a second and a half in.
  await game.hover(MENU.bell);
  await game.frames(88);
  await shot(game, 'menu', problems);

  await game.click(MENU.bell);
  await game.seconds(1.2);   // the bell settles
  await shot(game, 'menu-bell', problems);
  await game.click(MENU.one);
  await game.hover(MENU.two);
  await shot(game, 'menu-pressed-one', problems);
  await game.click(MENU.music);
  await game.hover({ x: 640, y: 700 });
  await shot(game, 'menu-music-off', problems);

  await setSetting(game, 'music', 'false');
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

  // Nobody presses: the splash moves on by itself, and the menu's music waits for a press.
  await game.seconds(SPLASH.seconds + 2 * SPLASH.fade + 0.3);
  await shot(game, 'menu-after-reload', problems);
  const state = await game.audioState();
  if (state === 'running') problems.push('audio ran after the reload before any press');

  // A window of another shape: the page keeps 16:9 and the game draws at the new size, presses
  // still land where they are aimed.
  await game.page.setViewportSize({ width: 1000, height: 700 });
  await game.frames(10);
  await game.click(MENU.one);
  await game.hover(MENU.two);
  await game.shot('menu-smaller-window');
}
