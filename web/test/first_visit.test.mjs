// One download: a player's first visit gets each file of the site once.
// The page fetches the game, then the service worker's install asks for
// every file again to keep them for offline play; the server's validators
// let the browser answer that from what it already holds ("304 Not
// Modified"), so the bytes on the wire stay those of the game.
//
//   cd web && node --test test/first_visit.test.mjs   (after the web build)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { findChromium, chromiumArgs } from './chromium.mjs';
import * as game from './game_page.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const site = process.env.SPIN_WEB_SITE || join(root, 'build', 'web', 'site');

function siteFiles(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? siteFiles(join(dir, entry.name)) : [join(dir, entry.name)]);
}

let browser;
before(async () => {
  browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
});
after(async () => {
  await browser?.close();
});

test('a first visit, service worker included, sends each file of the site once', async (t) => {
  const server = await serve(site);
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.goto(server.url);
    await game.waitForScene(page, 'Menu');
    await game.waitForOfflineReady(page);

    // The game's download: every file of the site once, gzipped as served.
    const files = siteFiles(site);
    const download = files.reduce((sum, f) => sum + gzipSync(readFileSync(f), { level: 9 }).length, 0);
    const log = server.sent.map((s) => `${s.status} ${s.path} ${s.bytes}`).join('\n');
    const bodies = server.sent.filter((s) => s.bytes > 0).map((s) => s.path);
    const sentTwice = [...new Set(bodies.filter((path, i) => bodies.indexOf(path) !== i))];
    t.diagnostic(`${server.bytesSent} bytes sent on a first visit; the site is ${download} bytes gzipped`);
    assert.deepEqual(sentTwice, [], `files whose body went out more than once:\n${log}`);
    assert.ok(server.bytesSent <= 1.05 * download,
              `${server.bytesSent} bytes sent for a download of ${download}:\n${log}`);
    // The program itself came, once, in full.
    const wasm = server.sent.filter((s) => s.path === '/spinarena.wasm' && s.status === 200);
    assert.equal(wasm.length, 1, log);
    assert.ok(files.some((f) => relative(site, f) === 'spinarena.wasm'));
    await context.close();
  } finally {
    server.server.close();
  }
});

// What a browser's cache relies on, asked of the server directly.
test('the server answers a copy it would send again with 304, and a changed file in full', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'spin-serve-'));
  const server = await serve(dir);
  try {
    const file = join(dir, 'a.js');
    writeFileSync(file, 'one();\n'.repeat(100));
    const get = (headers = {}) => fetch(server.url + 'a.js', { headers });
    const plain = await get({ 'Accept-Encoding': 'identity' });
    const zipped = await get({ 'Accept-Encoding': 'gzip' });
    assert.equal(plain.status, 200);
    assert.equal(zipped.headers.get('content-encoding'), 'gzip');
    const tag = plain.headers.get('etag');
    assert.ok(tag && zipped.headers.get('etag') && tag !== zipped.headers.get('etag'),
              'the plain and the gzipped body have tags of their own');

    const cases = [
      { headers: { 'If-None-Match': tag, 'Accept-Encoding': 'identity' }, status: 304 },
      { headers: { 'If-None-Match': `W/${tag}`, 'Accept-Encoding': 'identity' }, status: 304 },
      { headers: { 'If-None-Match': `"other", ${tag}`, 'Accept-Encoding': 'identity' }, status: 304 },
      // The plain body's tag does not stand for the gzipped one.
      { headers: { 'If-None-Match': tag, 'Accept-Encoding': 'gzip' }, status: 200 },
      { headers: { 'If-Modified-Since': plain.headers.get('last-modified') }, status: 304 },
      { headers: { 'If-Modified-Since': new Date(0).toUTCString() }, status: 200 },
      // A tag that does not match wins over a date that would.
      { headers: { 'If-None-Match': '"other"', 'If-Modified-Since': plain.headers.get('last-modified') }, status: 200 },
    ];
    for (const c of cases) assert.equal((await get(c.headers)).status, c.status, JSON.stringify(c.headers));

    // The same length and second as before: only the contents tell it apart.
    writeFileSync(file, 'two();\n'.repeat(100));
    const stamp = new Date(plain.headers.get('last-modified'));
    utimesSync(file, stamp, new Date(stamp.getTime() + 500));
    const changed = await get({ 'If-None-Match': tag, 'Accept-Encoding': 'identity' });
    assert.equal(changed.status, 200);
    assert.equal(await changed.text(), 'two();\n'.repeat(100));
  } finally {
    server.server.close();
    rmSync(dir, { recursive: true, force: true });
  }
});
