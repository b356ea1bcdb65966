// Serves a published site (scripts/web-publish.py) as a web host should: each file in the
// compressed form the browser takes (brotli, else gzip, else as it is), digest-named files cached
// for good, index.html never cached, and nothing but the site's own files (no listing, no other
// path, no hidden or compressed copy asked for by name).
//
//   node web/site-server.mjs SITE_DIR [PORT]     (serves on 127.0.0.1; PORT 0 picks one)
import { existsSync, readFileSync, statSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
// A name with a digest in it never changes content.
const DIGEST = /\.[0-9a-f]{16}\.[a-z]+$/;

// The file a request path names in the site, or null: a plain name of the site (index.html for
// the folder itself), never a compressed copy, a folder or anything outside it.
export function siteFile(dir, pathname) {
  const name = pathname === '/' ? 'index.html' : pathname.slice(1);
  if (!/^[A-Za-z0-9][A-Za-z0-9._-]*$/.test(name) || /\.(gz|br)$/.test(name) || !TYPES[path.extname(name)]) return null;
  const file = path.join(dir, name);
  return existsSync(file) && statSync(file).isFile() ? file : null;
}

// What to send for a site file: its headers and body, the compressed copy the browser accepts.
export function siteResponse(file, acceptEncoding = '') {
  const headers = {
    'content-type': TYPES[path.extname(file)],
    'cache-control': DIGEST.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'x-content-type-options': 'nosniff',
    vary: 'accept-encoding',
  };
  // "gzip, deflate, br", "br;q=0" (refused), "*"
  const codings = new Map(acceptEncoding.split(',').map((part) => {
    const [coding, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)).find(Boolean);
    return [coding, q ? Number(q[1]) : 1];
  }));
  const accepts = (coding) => (codings.get(coding) ?? codings.get('*') ?? 0) > 0;
  for (const [coding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
    if (accepts(coding) && existsSync(file + ext)) {
      const body = readFileSync(file + ext);
      const stat = statSync(file + ext);
      return { headers: { ...headers, 'content-encoding': coding, etag: `"${ext.slice(1)}-${stat.size}-${stat.mtimeMs}"` }, body };
    }
  }
  const stat = statSync(file);
  return { headers: { ...headers, etag: `"${stat.size}-${stat.mtimeMs}"` }, body: readFileSync(file) };
}

// A request handler for the site in `dir`.
export function siteHandler(dir) {
  return (req, res) => {
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      pathname = '';
    }
    const file = (req.method === 'GET' || req.method === 'HEAD') ? siteFile(dir, pathname) : null;
    if (!file) {
      res.writeHead(404, { 'content-type': 'text/plain; charset=utf-8' }).end('Not found\n');
      return;
    }
    const { headers, body } = siteResponse(file, req.headers['accept-encoding']);
    if (req.headers['if-none-match'] === headers.etag) {
      res.writeHead(304, headers).end();
      return;
    }
    res.writeHead(200, { ...headers, 'content-length': body.length });
    res.end(req.method === 'HEAD' ? undefined : body);
  };
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = path.resolve(process.argv[2] ?? '');
  const port = Number(process.argv[3] ?? 8080);
  if (!existsSync(path.join(dir, 'index.html'))) {
    console.error(`no published site in ${dir}: run ./scripts/build-web.sh`);
    process.exit(1);
  }
  const server = http.createServer(siteHandler(dir));
  server.listen(port, '127.0.0.1', () => {
    console.log(`Open http://127.0.0.1:${server.address().port}/ in a browser (Ctrl+C stops the server).`);
  });
}
