// A tab closed while a setting is on its way to the browser's storage. A story day is played (its
// save written when the next day comes), then the pause card's language switch changes the
// settings and the tab is closed while that push to IndexedDB is still open. Reopened, the
// settings and the story's save are whole, as the last push that finished left them, no
// half-written file is anywhere in the player's folder, and the menu offers to continue the story.
import { Game, SETTINGS_FILE } from './game.mjs';
import { playDay } from './screens.mjs';

const SAVE_FILE = SETTINGS_FILE.replace(/config\.cfg$/, 'savegame');

// Runs in the page before the game: once window.tmHoldStorageWrites is set, every push to
// IndexedDB is kept open (a request chained after each answer, so the transaction never ends and
// never commits), and the names it writes are listed in window.tmHeldWrites. Closing the tab then
// ends it as a browser ends it on a real close: aborted, nothing of it stored.
export function holdStorageWritesOnRequest() {
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
    const t = transaction.call(this, stores, mode, ...rest);
    if (mode === 'readwrite' && window.tmHoldStorageWrites) {
      t.tmHeld = true;
      const store = t.objectStore(Array.isArray(stores) ? stores[0] : stores);
      const spin = () => { store.get('tm-held').onsuccess = spin; };
      spin();
    }
    return t;
  };
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (value, key) {
    if (this.transaction.tmHeld) (window.tmHeldWrites ??= []).push(String(key));
    return put.call(this, value, key);
  };
}

// The menu, once the splash has moved on by itself and the menu's fade is over (a press during
// the fade is not taken). No press on the way: where the splash's picture was, the menu has a
// button. A picture of the screen when it does not come.
async function toMenu(game, problems, when) {
  if (await game.pressable('MenuScreen/StoryModeButton', 60)) {
    await game.seconds(1);
    return true;
  }
  await game.shot(`no-menu-${when}`);
  problems.push(`closed tab: no menu ${when}`);
  return false;
}

export async function checkTabClosedMidWrite(openContext, url, shotDir, problems) {
  const { context, page } = await openContext('en-GB');
  const result = {};
  try {
    await context.addInitScript(holdStorageWritesOnRequest);
    const game = new Game(page, shotDir);
    game.shotPrefix = 'closed-tab-';
    await game.open(url);
    if (!(await toMenu(game, problems, 'at the first visit'))) return result;
    await game.lateAssets();
    await game.press('MenuScreen/StoryModeButton');
    result.day = (await playDay(game, problems)).played;
    await game.flushed();
    const stored = await game.playerFiles();
    if (!(SAVE_FILE in stored)) {
      problems.push(`closed tab: no story save after a story day: ${Object.keys(stored).join(', ')}`);
      return result;
    }

    await page.evaluate(() => { window.tmHoldStorageWrites = true; });
    await game.key('Escape');
    if (!(await game.pressable('SettingsOverlayObject/LanguageButton', 10))) {
      problems.push('closed tab: the pause card shows no language button');
      return result;
    }
    // The card answers once it has come down.
    await game.seconds(1.2);
    await game.press('SettingsOverlayObject/LanguageButton');
    const held = await page.waitForFunction((name) => window.tmHeldWrites?.includes(name), SETTINGS_FILE,
      { timeout: 10000, polling: 16 }).then(() => true, () => false);
    const written = (await game.playerFiles())[SETTINGS_FILE];
    if (!held || written === stored[SETTINGS_FILE]) {
      problems.push(`closed tab: the language switch wrote no settings (pushed: ${held})`);
      return result;
    }
    await page.close();

    const again = await context.newPage();
    again.on('pageerror', (err) => problems.push(`closed tab, reopened: page error: ${err.message}`));
    const reopened = new Game(again, shotDir);
    reopened.shotPrefix = 'closed-tab-';
    await reopened.open(url);
    await reopened.flushed();
    const files = await reopened.playerFiles();
    result.files = Object.keys(files);
    for (const name of [SETTINGS_FILE, SAVE_FILE]) {
      if (files[name] !== stored[name]) {
        problems.push(`closed tab: ${name} after reopening is not the last one stored:\n${stored[name]}---\n${files[name]}`);
      }
    }
    for (const name of Object.keys(files)) {
      if (!(name in stored)) problems.push(`closed tab: ${name} is in the player's folder after reopening`);
    }
    if (await toMenu(reopened, problems, 'after reopening')) {
      if (!(await reopened.pressable('MenuScreen/ContinueButton', 5))) {
        problems.push('closed tab: the reopened menu offers no Continue for the saved story');
      }
      await reopened.shot('menu-after-reopening');
    }
  } finally {
    await context.close();
  }
  return result;
}
