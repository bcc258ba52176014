// Serves the built page on 127.0.0.1 as a static web host should: the right
// content types, gzip for browsers that ask for it, and validators on every
// file (ETag, Last-Modified) with `Cache-Control: no-cache`. The browser
// then asks again each time but is answered "304 Not Modified" for a file
// it already holds: the service worker's install, which asks for every file
// the page has just fetched, costs a few headers instead of a second
// download. An address longer than the server takes gets the site's own
// page that says so.
//
//   node web/serve.mjs [--dir build/web/site] [--port 8080] [--host 0.0.0.0]
//
// --host 0.0.0.0 serves every network of the machine, for a phone on the
// same network (docs/browser.md says how to try one).
//
// Also used by the browser tests and the bench, through serve().
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// The longest request target taken, as many hosts have it; a page's
// options fit in it many times over.
export const LONGEST_ADDRESS = 8192;
export const TOO_LONG_PAGE = 'address-too-long.html';

// A file as it is sent, with and without gzip; each form has a tag of its
// own, as the two are different bodies.
async function representations(file, info) {
  const plain = await readFile(file);
  const tag = createHash('sha256').update(plain).digest('hex').slice(0, 20);
  return {
    plain: { body: plain, etag: `"${tag}"` },
    gzip: { body: gzipSync(plain, { level: 9 }), etag: `"${tag}-gz"` },
    lastModified: new Date(Math.floor(info.mtimeMs / 1000) * 1000),
  };
}

// Whether the browser's copy is the one we would send.
function stillFresh(req, etag, lastModified) {
  const tags = req.headers['if-none-match'];
  if (tags !== undefined)
    return tags.split(',').some((t) => {
      t = t.trim();
      return t === '*' || t.replace(/^W\//, '') === etag;
    });
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && lastModified.getTime() <= since;
}

// Starts a server for `dir`; resolves to { server, url, bytesSent, sent },
// where bytesSent counts the bodies that went over the wire (after gzip)
// and sent lists every answer as { path, status, bytes }.
export function serve(dir, port = 0, host = '127.0.0.1') {
  const root = resolve(dir);
  const known = new Map();  // file -> { key, representations }
  const sent = [];
  const state = { bytesSent: 0 };
  let tooLongPage = null;
  try {
    tooLongPage = readFileSync(join(root, TOO_LONG_PAGE));
  } catch {
    tooLongPage = Buffer.from('<!doctype html><title>Spin Arena</title><p>This address is too long.</p>\n');
  }
  const count = (path, status, bytes) => {
    sent.push({ path, status, bytes });
    state.bytesSent += bytes;
  };

  const server = createServer(async (req, res) => {
    try {
      if (req.url.length > LONGEST_ADDRESS) {
        res.writeHead(414, { 'Content-Type': TYPES['.html'], 'Content-Length': tooLongPage.length });
        count(req.url.slice(0, 40) + '…', 414, tooLongPage.length);
        res.end(tooLongPage);
        return;
      }
      let path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) {
        res.writeHead(403).end();
        return;
      }
      const info = await stat(file).catch(() => null);
      if (!info || !info.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const key = `${info.mtimeMs}:${info.size}`;
      if (known.get(file)?.key !== key) known.set(file, { key, forms: await representations(file, info) });
      const forms = known.get(file).forms;
      const form = /\bgzip\b/.test(req.headers['accept-encoding'] || '') ? forms.gzip : forms.plain;
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: form.etag,
        'Last-Modified': forms.lastModified.toUTCString(),
        Vary: 'Accept-Encoding',
      };
      if (form === forms.gzip) headers['Content-Encoding'] = 'gzip';
      if (stillFresh(req, form.etag, forms.lastModified)) {
        res.writeHead(304, headers).end();
        count(path, 304, 0);
        return;
      }
      headers['Content-Length'] = form.body.length;
      res.writeHead(200, headers);
      const bytes = req.method === 'HEAD' ? 0 : form.body.length;
      count(path, 200, bytes);
      res.end(bytes ? form.body : undefined);
    } catch (err) {
      res.writeHead(500, { 'Content-Type': 'text/plain' }).end(String(err));
    }
  });
  // Headers beyond Node's own limit never reach the handler above.
  server.on('clientError', (err, socket) => {
    if (!socket.writable) return;
    if (err.code === 'HPE_HEADER_OVERFLOW' || err.code === 'HPE_URI_TOO_LONG') {
      socket.write(`HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: ${TYPES['.html']}\r\n` +
                 `Content-Length: ${tooLongPage.length}\r\nConnection: close\r\n\r\n`);
      socket.end(tooLongPage);
      count('(headers too large)', 431, tooLongPage.length);
    } else {
      socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      const url = `http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${server.address().port}/`;
      ok({ server, url, sent, get bytesSent() { return state.bytesSent; } });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const here = fileURLToPath(new URL('.', import.meta.url));
  const dir = option('--dir', join(here, '..', 'build', 'web', 'site'));
  const host = option('--host', '127.0.0.1');
  const { url } = await serve(dir, Number(option('--port', 8080)), host);
  const everywhere = host === '0.0.0.0' ? ", and at this machine's address on its networks" : '';
  console.log(`Spin Arena is served from ${dir} at ${url}${everywhere} (Ctrl+C stops)`);
}
