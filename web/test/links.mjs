// Opening an address from the game, in a browser that blocks pop-ups as browsers do by default.
// The game opens its links a frame after the press (from its main loop, not from the browser's
// click handler): browsers allow that for a few seconds after a press. Without a press the tab
// is blocked and the page offers the address as a link instead.
//
// Everything here is evaluated without a user gesture (Playwright's own evaluation counts as
// one), so that only real presses count.

const STORE = 'https://store.example.test/app/tallowmere/?utm_source=itch&utm_medium=game';

async function evaluate(cdp, expression) {
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate',
    { expression, userGesture: false, awaitPromise: true, returnByValue: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return result.value;
}

async function until(cdp, expression, what) {
  for (let i = 0; i < 600; ++i) {
    if (await evaluate(cdp, expression)) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`waited in vain for ${what}`);
}

// The game's way of opening an address (BrowserPage::open_url): 1 when a tab opened.
const openStore = `tm_page_open_url(allocateUTF8(${JSON.stringify(STORE)}))`;

// Returns what was checked: 'checked', or 'no links in this build' while nothing in the game
// opens one (the linker then leaves the page function out).
export async function checkLinks(chromium, launchOptions, serverUrl, problems) {
  const browser = await chromium.launch({ ...launchOptions,
    ignoreDefaultArgs: ['--disable-popup-blocking'] });
  try {
    // A Russian browser: the offered link must speak the game's language, not the page's English.
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: 'ru-RU' });
    await context.route((url) => !url.href.startsWith(serverUrl),
      (route) => route.fulfill({ status: 200, contentType: 'text/html', body: '<p>store</p>' }));
    const page = await context.newPage();
    page.on('pageerror', (err) => problems.push(`links: page error: ${err.message}`));
    const cdp = await context.newCDPSession(page);
    await page.goto(serverUrl, { waitUntil: 'commit' });
    await until(cdp, 'window.tmFirstFrameAt !== undefined', 'the first frame');
    if (!(await evaluate(cdp, "typeof tm_page_open_url === 'function'"))) {
      return 'no links in this build';
    }

    // No press yet: blocked, and the address is offered on the page.
    const blocked = await evaluate(cdp, openStore);
    const offered = await evaluate(cdp,
      `(() => { const a = document.querySelector('#link a');
                return a && getComputedStyle(document.getElementById('link')).display !== 'none'
                  ? a.href : null; })()`);
    if (blocked !== 0) problems.push('links: a tab opened without a press');
    if (offered !== STORE) problems.push(`links: the page offers ${offered} instead of the store`);
    const caption = await evaluate(cdp, "document.getElementById('link').textContent");
    if (!caption || !caption.startsWith('Открыть ')) problems.push(`links: the offer reads "${caption}", not Russian`);

    // The frame after a press: the tab opens.
    await page.mouse.click(640, 700);
    const frames = await evaluate(cdp, 'window.tmFrames');
    await until(cdp, `window.tmFrames > ${frames}`, 'a frame after the press');
    const newTab = context.waitForEvent('page', { timeout: 10000 }).catch(() => null);
    const allowed = await evaluate(cdp, openStore);
    if (allowed !== 1) problems.push('links: the tab was blocked in the frame after a press');
    const tab = await newTab;
    if (!tab) {
      problems.push('links: no new tab appeared');
    } else {
      await tab.waitForLoadState('domcontentloaded');
      if (tab.url() !== STORE) problems.push(`links: the new tab shows ${tab.url()}`);
    }
    return 'checked';
  } finally {
    await browser.close();
  }
}
