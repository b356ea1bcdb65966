// Makes the folder a web host serves from a browser build: index.html, the program and the asset
// packages, every file but index.html named by a digest of its content, each beside its gzip and
// brotli copies. Nothing else goes in (the build folder also holds CMake's files, static
// libraries, screenshots), and what an older build put there is removed.
//
//   node scripts/web-publish.mjs BUILD_DIR SITE_DIR
//
// Digest names let a host keep every file but index.html cached for good: a new build brings new
// names, and index.html, never cached, names the program and the packages that belong together
// (a new .wasm never meets an old .js). The page finds the files by their plain names through a
// table written into its index.html; BUILD_DIR/site-files.json holds the same table for tools.
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

// In this order: a loader's name follows the file it loads.
const FILES = ['tallowmere.wasm', 'tallowmere.js', 'tallowmere.data', 'tallowmere.data.js',
  'tallowmere-late.data', 'tallowmere-late.data.js'];
const LOADS = { 'tallowmere.js': 'tallowmere.wasm', 'tallowmere.data.js': 'tallowmere.data',
  'tallowmere-late.data.js': 'tallowmere-late.data' };
const TABLE_MARK = '/*files*/';
const COPIES = ['.gz', '.br'];

function digestName(name, content, loaded) {
  const hash = createHash('sha256').update(content);
  if (loaded) hash.update(loaded);
  const ext = path.extname(name);
  return `${name.slice(0, -ext.length)}.${hash.digest('hex').slice(0, 16)}${ext}`;
}

function writeIfChanged(file, content) {
  if (existsSync(file) && readFileSync(file).equals(content)) return;
  writeFileSync(`${file}.tmp`, content);
  renameSync(`${file}.tmp`, file);
}

// The file and its compressed copies. A digest-named file that is there already is this file.
function publish(file, content) {
  const immutable = path.basename(file) !== 'index.html';
  if (immutable && ['', ...COPIES].every((ext) => existsSync(file + ext))) return;
  writeIfChanged(file, content);
  writeIfChanged(`${file}.gz`, zlib.gzipSync(content, { level: 9 }));
  writeIfChanged(`${file}.br`, zlib.brotliCompressSync(content, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: content.length } }));
}

const [build, site] = process.argv.slice(2);
if (!build || !site) {
  console.error('usage: node scripts/web-publish.mjs BUILD_DIR SITE_DIR');
  process.exit(2);
}
mkdirSync(site, { recursive: true });
const table = {};
for (const name of FILES) {
  const content = readFileSync(path.join(build, name));
  const served = digestName(name, content, table[LOADS[name]]?.name);
  table[name] = { name: served, size: content.length };
  publish(path.join(site, served), content);
}

const page = readFileSync(path.join(build, 'index.html'), 'utf8');
const start = page.indexOf(TABLE_MARK);
const end = page.indexOf(TABLE_MARK, start + 1);
if (start < 0 || end < 0) {
  console.error('index.html has no table of files to fill in');
  process.exit(1);
}
const ordered = Object.fromEntries(Object.keys(table).sort().map((k) => [k, table[k]]));
publish(path.join(site, 'index.html'),
  Buffer.from(page.slice(0, start + TABLE_MARK.length) + JSON.stringify(ordered) + page.slice(end)));

const keep = new Set(['index.html', ...Object.values(table).map((e) => e.name)]);
for (const name of [...keep]) for (const ext of COPIES) keep.add(name + ext);
for (const name of readdirSync(site)) {
  if (keep.has(name)) continue;
  const file = path.join(site, name);
  if (statSync(file).isDirectory()) {
    console.error(`${file}: a folder in the site that the build did not make`);
    process.exit(1);
  }
  rmSync(file);
}
writeIfChanged(path.join(build, 'site-files.json'), Buffer.from(`${JSON.stringify(ordered, null, 2)}\n`));
