// The published site: what is in its folder, what its server sends and refuses, and the page's
// answer when the program or its first package cannot be downloaded.
import { readdirSync, readFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

// The folder holds index.html and the table's files, each with its two compressed copies, and
// nothing else; the server sends those, compressed as the browser asks and with their cache
// headers, and nothing else: no build files, no plain names, no copies by name, no listing.
export async function checkSite(server, siteDir, table, problems) {
  const names = ['index.html', ...Object.values(table).map((e) => e.name)];
  const expected = names.flatMap((n) => [n, `${n}.gz`, `${n}.br`]).sort();
  const listed = readdirSync(siteDir).sort();
  if (JSON.stringify(listed) !== JSON.stringify(expected)) {
    problems.push(`the site folder holds ${JSON.stringify(listed)}, not ${JSON.stringify(expected)}`);
  }
  const wasm = table['tallowmere.wasm'].name;
  const refused = ['CMakeCache.txt', 'compile_commands.json', 'site-files.json', 'screenshots/', 'screenshots/menu.png',
    'tallowmere.wasm', 'tallowmere.data', `${wasm}.br`, `${wasm}.gz`, '%2e%2e/CMakeCache.txt', '..%2fCMakeCache.txt',
    'index.html/', 'site/', 'web-test.json'];
  for (const name of refused) {
    const { status } = await get(`${server.url}${name}`);
    if (status !== 404) problems.push(`the site answers /${name} with ${status}`);
  }
  const cases = [
    { name: '', encoding: 'gzip, deflate, br', coding: 'br', file: 'index.html', cache: /^no-cache$/ },
    { name: wasm, encoding: 'gzip, deflate, br', coding: 'br', file: wasm, cache: /immutable/ },
    { name: wasm, encoding: 'gzip, deflate', coding: 'gzip', file: wasm, cache: /immutable/ },
    { name: wasm, encoding: 'br;q=0, gzip', coding: 'gzip', file: wasm, cache: /immutable/ },
    { name: table['tallowmere.data'].name, encoding: '', coding: undefined, file: table['tallowmere.data'].name, cache: /immutable/ },
  ];
  for (const c of cases) {
    const res = await get(`${server.url}${c.name}`, { 'accept-encoding': c.encoding });
    const copy = c.coding === 'br' ? '.br' : c.coding === 'gzip' ? '.gz' : '';
    const same = res.body.equals(readFileSync(path.join(siteDir, c.file + copy)));
    if (res.status !== 200 || res.headers['content-encoding'] !== c.coding || !c.cache.test(res.headers['cache-control'] ?? '') || !same) {
      problems.push(`/${c.name} with "${c.encoding}": ${res.status}, encoding ${res.headers['content-encoding']}, ` +
        `cache "${res.headers['cache-control']}", ${same ? 'its' : 'other'} bytes`);
    }
  }
  return { files: listed };
}

// The program or its first package refused by the server: one message in the page's language
// with a Reload button, no alert, and the program never starts. openContext(locale) gives a
// fresh player context; refuse(name) makes the server refuse a file and returns the undo.
export async function checkFirstDownloadFailure(openContext, url, refuse, shotDir, problems) {
  const cases = [
    { file: 'tallowmere.data', locale: 'en-GB', text: /connection broke off/, shot: 'first-package-failed.png' },
    { file: 'tallowmere.data.js', locale: 'ru-RU', text: /Соединение прервалось/, shot: 'first-package-failed-ru.png' },
    { file: 'tallowmere.wasm', locale: 'en-GB', text: /connection broke off/ },
  ];
  const seen = [];
  for (const c of cases) {
    const undo = refuse(c.file);
    const { context, page } = await openContext(c.locale);
    const dialogs = [];
    page.on('dialog', (d) => {
      dialogs.push(d.message());
      d.dismiss().catch(() => {});
    });
    try {
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.tmFailure, null, { timeout: 30000, polling: 50 });
      // Long enough for a program that would start anyway to have drawn its first frames.
      await page.waitForTimeout(1500);
      const state = await page.evaluate(() => ({
        failure: window.tmFailure, text: document.getElementById('failure-text').textContent,
        reload: !document.getElementById('reload').hidden && document.getElementById('reload').textContent,
        started: window.tmFirstFrameAt !== undefined || !!(window.Module && window.Module.calledRun),
        messages: [...document.querySelectorAll('#overlay > *')].filter((e) => e.offsetParent !== null).length,
      }));
      seen.push({ file: c.file, ...state });
      if (!c.text.test(state.text) || !state.reload) {
        problems.push(`with ${c.file} refused the page says "${state.text}", reload button "${state.reload}"`);
      }
      if (state.started) problems.push(`with ${c.file} refused the program started all the same`);
      if (dialogs.length) problems.push(`with ${c.file} refused the page raised ${JSON.stringify(dialogs)}`);
      if (c.shot) await page.screenshot({ path: path.join(shotDir, c.shot) });
      // The button reloads: with the file back, the game starts.
      undo();
      if (c.file === 'tallowmere.data') {
        await Promise.all([page.waitForNavigation({ waitUntil: 'commit' }), page.click('#reload')]);
        await page.waitForFunction(() => window.tmFirstFrameAt !== undefined || window.tmFailure, null,
          { timeout: 60000, polling: 50 });
        if (await page.evaluate(() => window.tmFailure)) problems.push('Reload after the failed download did not start the game');
      }
    } finally {
      undo();
      await context.close();
    }
  }
  return seen;
}

// The loading bar counts the program's bytes too: with the first package held back, the bar has
// moved by the program's share once the program is here. hold(name) holds a file back and
// returns its release.
export async function checkLoadingBar(openContext, url, hold, problems) {
  const release = hold('tallowmere.data');
  const { context, page } = await openContext('en-GB');
  try {
    await page.goto(url, { waitUntil: 'commit' });
    await page.waitForFunction(() => performance.getEntriesByType('resource')
      .some((e) => e.name.endsWith(window.tmServed('tallowmere.wasm')) && e.responseEnd > 0), null,
    { timeout: 60000, polling: 50 });
    await page.waitForTimeout(200);
    const share = await page.evaluate(() => parseFloat(document.getElementById('fill').style.width) || 0);
    if (!(share >= 30 && share < 100)) problems.push(`with the program here and its first package not, the loading bar stands at ${share} %`);
    release();
    await page.waitForFunction(() => window.tmFirstFrameAt !== undefined || window.tmFailed, null,
      { timeout: 60000, polling: 50 });
    return { programHere: share };
  } finally {
    release();
    await context.close();
  }
}
