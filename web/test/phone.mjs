// The game on a phone. Held upright, the page shows a card asking to turn it (in the browser's
// language) and the game waits; turned on its side, the game starts and a whole day plays with
// touches only: taps on the buttons, a finger dragging the name tag.
import path from 'node:path';
import { TouchGame } from './game.mjs';
import { playDay } from './screens.mjs';

const UPRIGHT = { width: 390, height: 844 };
const ON_ITS_SIDE = { width: 844, height: 390 };
const PHONE = { viewport: UPRIGHT, isMobile: true, hasTouch: true };
const SPLASH_PICTURE = { x: 640, y: 420 };
const MENU_ENDLESS = { x: 640, y: 416 };

// The turn card's state: shown, its text, and whether the game has started behind it.
const turnCard = (page) => page.evaluate(() => ({
  shown: document.getElementById('turn-card').classList.contains('shown'),
  text: document.getElementById('turn-text').textContent,
  started: window.tmFirstFrameAt !== undefined,
}));

export async function checkPhone(openContext, url, shotDir, problems) {
  const result = {};
  for (const [locale, text] of [['ru-RU', /Поверните телефон/], ['en-GB', /Turn your phone/]]) {
    const { context, page } = await openContext(locale, PHONE);
    try {
      await page.goto(url, { waitUntil: 'load' });
      // Everything is downloaded by now; a game that did not wait would be drawing.
      await page.waitForLoadState('networkidle');
      await page.waitForTimeout(500);
      const upright = await turnCard(page);
      result[locale] = upright;
      if (!upright.shown || !text.test(upright.text)) problems.push(`a ${locale} phone held upright shows ${JSON.stringify(upright)}`);
      if (upright.started) problems.push(`on a ${locale} phone held upright the game started behind the card`);
      await page.screenshot({ path: path.join(shotDir, `phone-upright-${locale}.png`) });
      if (locale !== 'en-GB') continue;

      await page.setViewportSize(ON_ITS_SIDE);
      const game = new TouchGame(page, shotDir);
      game.shotPrefix = 'phone-';
      await page.waitForFunction(() => window.tmFirstFrameAt !== undefined || window.tmFailed, null,
        { timeout: 60000, polling: 50 });
      const turned = await turnCard(page);
      if (turned.shown || !turned.started) problems.push(`a phone turned on its side shows ${JSON.stringify(turned)}`);
      await game.frames(10);
      await game.shot('splash');
      await game.click(SPLASH_PICTURE);
      await game.seconds(1.2);
      await game.shot('menu');
      await game.lateAssets();
      await game.click(MENU_ENDLESS);
      const day = await playDay(game, problems);
      result.day = day.played;
      if (!(day.played?.matches > 0)) problems.push(`a day on a phone played ${JSON.stringify(day.played)}`);
      await page.screenshot({ path: path.join(shotDir, 'phone-day-page.png') });
    } finally {
      await context.close();
    }
  }
  return result;
}
