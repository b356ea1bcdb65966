// The game on a high-density screen (two device pixels to a CSS pixel): the canvas must draw
// with every device pixel, text must come out sharper than the 1x picture enlarged, and presses
// must still land on the buttons they are aimed at.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { Game } from './game.mjs';

const SCALE = 2;
const MENU_AWAY = { x: 40, y: 700 };
const MENU_GEAR = { x: 1212, y: 76 };
const centre = (rect) => ({ x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 });

// Parts of the menu, in design coordinates: text drawn by the game, and a stretch of the
// background picture with no text on it.
const REGIONS = {
  title: { x: 300, y: 40, w: 680, h: 76, text: true },
  endless: { x: 500, y: 388, w: 280, h: 56, text: true },
  picture: { x: 60, y: 200, w: 160, h: 240, text: false },
};
// A label drawn with every device pixel has edges about twice as steep as the 1x one enlarged,
// which doubles the measure; one drawn at 1x and stretched scores near 1.
const SHARPER = 1.3;

// How much detail each region has in the 2x screenshot against the 1x one enlarged to the same
// size (smoothly, as a browser stretches a small canvas): the ratio of the mean squared
// difference between neighbouring pixels.
async function sharpness(page, oneX, twoX) {
  const url = (file) => `data:image/png;base64,${readFileSync(file).toString('base64')}`;
  return page.evaluate(async ([a, b, regions, scale]) => {
    const load = async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      return img;
    };
    const [small, big] = [await load(a), await load(b)];
    const draw = (img) => {
      const c = new OffscreenCanvas(small.width * scale, small.height * scale);
      const g = c.getContext('2d');
      g.imageSmoothingEnabled = true;
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, c.width, c.height);
      return g.getImageData(0, 0, c.width, c.height);
    };
    const [up, native] = [draw(small), draw(big)];
    const detail = (d, r) => {
      const lum = (x, y) => {
        const i = 4 * (y * d.width + x);
        return 0.299 * d.data[i] + 0.587 * d.data[i + 1] + 0.114 * d.data[i + 2];
      };
      let sum = 0;
      let n = 0;
      for (let y = r.y * scale; y < (r.y + r.h) * scale - 1; ++y) {
        for (let x = r.x * scale; x < (r.x + r.w) * scale - 1; ++x) {
          // Squared, so that an edge drawn over fewer pixels counts for more (plain differences
          // add up to the same over a sharp edge and over a blurred one).
          const v = lum(x, y);
          sum += (lum(x + 1, y) - v) ** 2 + (lum(x, y + 1) - v) ** 2;
          ++n;
        }
      }
      return sum / n;
    };
    const out = {};
    for (const [name, r] of Object.entries(regions)) {
      const [n, u] = [detail(native, r), detail(up, r)];
      out[name] = { ratio: u > 0 ? n / u : 0, native: n, enlarged: u, text: r.text };
    }
    return { sizes: [small.width, small.height, big.width, big.height], regions: out };
  }, [url(oneX), url(twoX), REGIONS, SCALE]);
}

// `open(scale)` gives a fresh player context of that device scale: { context, page }.
// `oneXMenu` is the menu's screenshot at 1x from the main walk, the pointer on the floor.
export async function checkHighDensity(open, serverUrl, shotDir, oneXMenu, problems) {
  const { context, page } = await open(SCALE);
  try {
    const game = new Game(page, shotDir);
    await game.open(serverUrl);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
               ratio: window.devicePixelRatio };
    });
    if (canvas.width !== SCALE * canvas.cssWidth || canvas.height !== SCALE * canvas.cssHeight) {
      problems.push(`at ${SCALE}x the canvas draws ${canvas.width}x${canvas.height} pixels for ` +
        `${canvas.cssWidth}x${canvas.cssHeight} on the page`);
    }
    // Through the splash to the menu, as the 1x walk's picture of it.
    await game.frames(20);
    await game.click({ x: 640, y: 420 });
    if (!(await game.pressable('MenuScreen/EndlessModeButton', 20))) {
      problems.push(`at ${SCALE}x the press on the splash led to no menu`);
      return { canvas };
    }
    await game.hover(MENU_AWAY);
    await game.seconds(1.5);
    const twoX = await game.shot(`menu-${SCALE}x`);
    const sharp = await sharpness(page, oneXMenu, twoX);
    for (const [name, r] of Object.entries(sharp.regions)) {
      if (r.text && r.ratio < SHARPER) {
        problems.push(`at ${SCALE}x the menu's ${name} text is soft: ${r.ratio.toFixed(2)} times ` +
          'the detail of the 1x picture enlarged');
      }
    }
    if (sharp.sizes[2] !== SCALE * sharp.sizes[0]) {
      problems.push(`the ${SCALE}x screenshot is ${sharp.sizes[2]} pixels wide, the 1x one ${sharp.sizes[0]}`);
    }

    // Presses at 2x: the gear opens the settings card, its close button closes it.
    await game.click(MENU_GEAR);
    const toggle = await game.pressable('SettingsPopupObject/MusicToggle', 10);
    const close = toggle && await game.pressable('SettingsPopupObject/CloseButton', 5);
    if (!close) problems.push(`at ${SCALE}x the gear did not open the settings card`);
    else {
      await game.seconds(0.5);
      await game.shot(`settings-${SCALE}x`);
      await game.click(centre(close.rect));
      if (!(await game.until('SettingsPopupObject/MusicToggle', (n) => !n?.shown, 10))) {
        problems.push(`at ${SCALE}x the settings card's close button did not close it`);
      }
    }
    return { canvas, sharpness: Object.fromEntries(Object.entries(sharp.regions)
      .map(([name, r]) => [name, Number(r.ratio.toFixed(2))])), picture: path.basename(twoX) };
  } finally {
    await context.close();
  }
}
