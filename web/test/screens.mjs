// The walk through the game's screens, in design coordinates, and what must hold after a reload.
// Screenshot names match the pictures the desktop build renders headless for the same screens.

// The engine showcase: a column of English and Russian labels, a row of buttons, a bell, a
// music toggle.
const SHOWCASE = {
  bell: { x: 880, y: 300 },
  one: { x: 163, y: 418 },
  two: { x: 316, y: 418 },
  music: { x: 1150, y: 664 },
};

export async function playThrough(game, problems) {
  await game.frames(10);
  for (const link of await game.brokenAssetLinks()) problems.push(`asset ${link} leads nowhere`);
  await game.shot('showcase');

  await game.click(SHOWCASE.bell);
  await game.checkAudioStartedByGesture(problems);
  await game.seconds(1.2);   // the bell settles
  await game.shot('showcase-bell');

  await game.click(SHOWCASE.one);
  await game.hover(SHOWCASE.two);
  await game.shot('showcase-pressed-one');

  await game.click(SHOWCASE.music);
  await game.hover({ x: 640, y: 700 });
  await game.shot('showcase-music-off');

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
  await game.shot('after-reload');
}
