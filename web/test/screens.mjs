// The walk through the game's screens, in design coordinates, and what must hold after a reload.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// Screenshots that have a picture of the same screen rendered headless by the desktop build,
// compared where nothing moves (the game's clock runs at the browser's pace, the desktop's in
// fixed steps). Both shape text with HarfBuzz and draw it with FreeType, so only edge smoothing
// of shapes differs; a screen that is wrong (blank, missing text, a line one kerning pair wider,
// other colours) is beyond these limits.
const DESKTOP = {
  showcase: {
    picture: 'tests/render/golden/showcase.png',
    // title and subtitle, the text panel, the pictures with their caption, the music toggle
    still: [{ x: 0, y: 20, w: 1280, h: 100 }, { x: 56, y: 136, w: 548, h: 408 },
            { x: 60, y: 590, w: 480, h: 100 }, { x: 1056, y: 636, w: 188, h: 56 }],
  },
};
const LIMITS = { mean: 2, offShare: 0.005 };

// The engine showcase: a column of English and Russian labels, a row of buttons, a bell, a
// music toggle.
const SHOWCASE = {
  bell: { x: 880, y: 300 },
  one: { x: 163, y: 418 },
  two: { x: 316, y: 418 },
  music: { x: 1150, y: 664 },
};

async function compareWithDesktop(game, name, file, problems) {
  const desktop = DESKTOP[name];
  if (!desktop) return;
  const reference = desktop.picture;
  const d = await game.difference(file, path.join(root, reference), desktop.still);
  game.comparisons[name] = { desktop: reference, ...d };
  if (!d.sameSize) problems.push(`${name}: not the size of ${reference}`);
  else if (d.mean > LIMITS.mean || d.offShare > LIMITS.offShare) {
    problems.push(`${name} differs from ${reference}: mean ${d.mean.toFixed(2)}, ` +
      `${(100 * d.offShare).toFixed(2)} % of pixels far off`);
  }
}

async function shot(game, name, problems) {
  const file = await game.shot(name);
  await compareWithDesktop(game, name, file, problems);
}

export async function playThrough(game, problems) {
  for (const link of await game.brokenAssetLinks()) problems.push(`asset ${link} leads nowhere`);
  // As the desktop picture: the pointer on the bell, a second and a half in.
  await game.hover(SHOWCASE.bell);
  await game.frames(88);
  await shot(game, 'showcase', problems);

  await game.click(SHOWCASE.bell);
  await game.checkAudioStartedByGesture(problems);
  await game.seconds(1.2);   // the bell settles
  await shot(game, 'showcase-bell', problems);

  await game.click(SHOWCASE.one);
  await game.hover(SHOWCASE.two);
  await shot(game, 'showcase-pressed-one', problems);

  await game.click(SHOWCASE.music);
  await game.hover({ x: 640, y: 700 });
  await shot(game, 'showcase-music-off', problems);

  await game.writeProbe();
  return { files: await game.playerFiles() };
}

export async function checkAfterReload(game, kept, problems) {
  await game.frames(5);
  await game.flushed();
  const files = await game.playerFiles();
  if (Object.keys(kept.files).length === 0) problems.push('no player file to check after the reload');
  for (const [name, text] of Object.entries(kept.files)) {
    if (!(name in files)) problems.push(`${name} is gone after the reload`);
    else if (files[name] !== text) problems.push(`${name} changed across the reload`);
  }
  await shot(game, 'after-reload', problems);
}
