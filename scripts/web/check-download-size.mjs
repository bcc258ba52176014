#!/usr/bin/env node
// Fails when the page grows past what a player should have to download:
// the program at most 3,000,000 bytes, and every file of the site, packed
// as a server packs it (gzip at its best), at most 1,500,000 bytes. A
// phone on a slow line pays for each of those bytes before the first
// frame, and code grows a little with every change, so the limits are
// checked on each build rather than found out later.
//
//   node scripts/web/check-download-size.mjs SITE_FOLDER
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';

const programLimit = 3_000_000;
const downloadLimit = 1_500_000;

const site = process.argv[2];
if (!site) {
  console.error('usage: check-download-size.mjs SITE_FOLDER');
  process.exit(2);
}

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesUnder(join(dir, entry.name)) : [join(dir, entry.name)]);
}

const files = filesUnder(site).map((file) => ({
  name: relative(site, file),
  bytes: statSync(file).size,
  packed: gzipSync(readFileSync(file), { level: 9 }).length,
}));
const program = files.find((f) => f.name === 'spinarena.wasm');
if (!program) {
  console.error(`no spinarena.wasm in ${site}`);
  process.exit(1);
}
const download = files.reduce((sum, f) => sum + f.packed, 0);
console.log(`spinarena.wasm ${program.bytes} bytes (limit ${programLimit}); ` +
            `the site ${download} bytes gzipped (limit ${downloadLimit})`);

let over = false;
if (program.bytes > programLimit) {
  console.error(`spinarena.wasm is ${program.bytes - programLimit} bytes over its limit`);
  over = true;
}
if (download > downloadLimit) {
  console.error(`the download is ${download - downloadLimit} bytes over its limit; largest files, gzipped:`);
  files.sort((a, b) => b.packed - a.packed);
  for (const f of files.slice(0, 5)) console.error(`  ${f.name} ${f.packed}`);
  over = true;
}
process.exit(over ? 1 : 0);
