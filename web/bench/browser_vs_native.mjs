// The browser build measured against the native program on this machine,
// side by side in one run:
//
//   - what the page downloads, file by file, as served (gzip);
//   - start-up: navigation to the menu's first frame in headless Chromium,
//     against the native program's start to its first frame of the menu
//     (under Xvfb, timed from the spawn to the line it prints then);
//   - a match: the mean work of a frame (input to picture handed over,
//     pacing left out) over the same seeded, piloted 20 s match in both.
//
//   node web/bench/browser_vs_native.mjs [--runs 5] [--native build/default/spinarena]
//                                        [--site build/web/site]
//
// Needs the web build, the default build, Xvfb and Chromium
// (scripts/install-deps.sh --web). Prints a table and writes the numbers
// as JSON to build/web/browser_vs_native.json.
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { findChromium, chromiumArgs } from '../test/chromium.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const runs = Number(option('--runs', 5));
const native = option('--native', join(root, 'build', 'default', 'spinarena'));
const site = option('--site', join(root, 'build', 'web', 'site'));
const matchArgs = ['--scene', 'InGame', '--seed', '1', '--autoplay', '--seconds', '20'];

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

function siteFiles(dir) {
  const out = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) out.push(...siteFiles(path));
    else out.push(path);
  }
  return out;
}

function sizes() {
  const rows = siteFiles(site).map((file) => ({
    file: relative(site, file),
    bytes: statSync(file).size,
    gzip: gzipSync(readFileSync(file), { level: 9 }).length,
  }));
  rows.sort((a, b) => b.gzip - a.gzip);
  return rows;
}

// An X server for the native runs, started once so that its own start-up
// is not counted.
async function startXvfb() {
  for (let display = 90; display < 110; ++display) {
    const xvfb = spawn('Xvfb', [`:${display}`, '-screen', '0', '1280x720x24', '-nolisten', 'tcp'], {
      stdio: 'ignore',
    });
    const exited = await new Promise((ok) => {
      xvfb.once('exit', () => ok(true));
      setTimeout(() => ok(false), 1000);
    });
    if (!exited) return { xvfb, display: `:${display}` };
  }
  throw new Error('no free X display for Xvfb');
}

// Runs the native program; resolves to the milliseconds from the spawn to
// the line matching `until` (or to the exit), and its whole output.
function runNative(display, extra, until) {
  return new Promise((ok, fail) => {
    const start = performance.now();
    const child = spawn(native, ['--window', '1280x720', '--log-level', 'debug', ...extra], {
      env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy' },
    });
    let text = '';
    let seenAt = null;
    const read = (chunk) => {
      text += chunk;
      if (seenAt === null && until && until.test(text)) seenAt = performance.now() - start;
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    child.once('error', fail);
    child.once('exit', (code) => {
      if (code !== 0) fail(new Error(`${native} ${extra.join(' ')} exited with ${code}:\n${text}`));
      else ok({ ms: seenAt ?? performance.now() - start, text });
    });
  });
}

const workPerFrame = (text) => {
  const m = /(\d+) frames shown, ([\d.]+) ms of work each on average, and ([\d.]+) ms handing/.exec(text);
  if (!m) throw new Error(`no frame work line in:\n${text}`);
  return { frames: Number(m[1]), ms: Number(m[2]), presentMs: Number(m[3]) };
};

async function browserStartup(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(`${url}?args=--scene+Menu`);
  const ms = await page.waitForFunction(() => window.spinFirstFrameMs, null, { timeout: 60000 });
  const value = await ms.jsonValue();
  const scene = await page.evaluate(() => window.Module.spinState.scene);
  if (scene !== 'Menu') throw new Error(`first frame was of ${scene}`);
  await context.close();
  return value;
}

async function browserMatch(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(`${url}?args=${matchArgs.join('+')}`);
  await page.waitForFunction(() => window.spinGameOver, null, { timeout: 120000, polling: 250 });
  const state = await page.evaluate(() => window.Module.spinState);
  await context.close();
  return { frames: state.frames, ms: state.workMs / state.frames, presentMs: state.presentMs / state.frames };
}

const files = sizes();
const total = files.reduce((s, f) => s + f.gzip, 0);
console.log('what the page downloads (gzip -9, as served):');
for (const f of files) console.log(`  ${f.file.padEnd(24)} ${String(f.bytes).padStart(9)} B  ${String(f.gzip).padStart(9)} B gzipped`);
console.log(`  ${'all'.padEnd(24)} ${''.padStart(9)}    ${String(total).padStart(9)} B gzipped`);

const { xvfb, display } = await startXvfb();
const server = await serve(site);
const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
const result = { runs, sizes: files, downloadGzip: total, nativeStartMs: [], browserStartMs: [], nativeMatch: [], browserMatch: [] };
try {
  for (let i = 0; i < runs; ++i) {
    // The first frame of the menu; the run ends right after it.
    const n = await runNative(display, ['--scene', 'Menu', '--seconds', '0.001'], /first frame shown/);
    result.nativeStartMs.push(n.ms);
    result.browserStartMs.push(await browserStartup(browser, server.url));
  }
  for (let i = 0; i < Math.min(runs, 3); ++i) {
    result.nativeMatch.push(workPerFrame((await runNative(display, matchArgs)).text));
    result.browserMatch.push(await browserMatch(browser, server.url));
  }
} finally {
  await browser.close();
  server.server.close();
  xvfb.kill();
}

const ns = median(result.nativeStartMs), bs = median(result.browserStartMs);
const nm = median(result.nativeMatch.map((m) => m.ms)), bm = median(result.browserMatch.map((m) => m.ms));
Object.assign(result, { nativeStartMedian: ns, browserStartMedian: bs, nativeFrameMedian: nm, browserFrameMedian: bm });
console.log(`start to the menu's first frame, median of ${runs}: native ${ns.toFixed(0)} ms, browser ${bs.toFixed(0)} ms (${(bs / ns).toFixed(2)}x)`);
const np = median(result.nativeMatch.map((m) => m.presentMs)), bp = median(result.browserMatch.map((m) => m.presentMs));
const nf = median(result.nativeMatch.map((m) => m.frames)), bf = median(result.browserMatch.map((m) => m.frames));
Object.assign(result, { nativePresentMedian: np, browserPresentMedian: bp });
console.log(`the seeded match (${matchArgs.join(' ')}), median of ${result.nativeMatch.length}:`);
console.log(`  frames shown: native ${nf}, browser ${bf}`);
console.log(`  work per frame up to the finished picture: native ${nm.toFixed(2)} ms, browser ${bm.toFixed(2)} ms (${(bm / nm).toFixed(2)}x)`);
console.log(`  handing the picture over: native ${np.toFixed(2)} ms, browser ${bp.toFixed(2)} ms`);
writeFileSync(join(root, 'build', 'web', 'browser_vs_native.json'), JSON.stringify(result, null, 2) + '\n');
