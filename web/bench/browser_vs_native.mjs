// The browser build measured against the native program on this machine,
// side by side in one run, each start in its own scratch data folder or
// browser profile:
//
//   - what the page downloads, file by file, as served (gzip);
//   - start to the menu's first frame, cold and warm. Cold: the native
//     program in an empty data folder (no pictures kept from an earlier
//     run) against the page in a fresh browser profile. Warm: the second
//     start of each, the native program reading the pictures the first one
//     kept, the page served by its service worker in the same profile
//     after the browser was started again. The page is timed from its
//     navigation until the browser has taken its first frame's picture (the
//     page notes the moment), the native program from its spawn to the line
//     it prints once its first picture is handed to the display (under
//     Xvfb, already running);
//   - a seeded, piloted 20 s match: the mean work of a frame (input to the
//     finished picture, pacing left out) in both;
//   - the page on an emulated phone (844x390, three device pixels a point,
//     touch) with Chromium's CPU slowed four times: the time to the menu,
//     cold and warm, and frames per second and frame work over the match.
//
//   node web/bench/browser_vs_native.mjs [--runs 7] [--match-runs 3]
//        [--native build/default/spinarena] [--site build/web/site]
//        [--before OTHER_SITE]
//
// --before times another build of the site (an older tree's, built
// elsewhere) in the same turns as the page, for a before and after that
// shares the machine's load: its starts and its matches, desktop and phone.
//
// Needs the web build, the default build, Xvfb and Chromium
// (scripts/install-deps.sh --web). Prints a table and the machine's load,
// and writes the numbers as JSON to build/web/browser_vs_native.json.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { root, option, desktop, phone, load } from './command_line.mjs';
import { findChromium, chromiumArgs } from '../test/chromium.mjs';
import { waitForOfflineReady } from '../test/game_page.mjs';

const runs = Number(option('--runs', 7));
const matchRuns = Number(option('--match-runs', 3));
const native = option('--native', join(root, 'build', 'default', 'spinarena'));
const site = option('--site', join(root, 'build', 'web', 'site'));
const beforeSite = option('--before', null);
const matchArgs = ['--scene', 'InGame', '--seed', '1', '--autoplay', '--seconds', '20'];
const menuArgs = ['--scene', 'Menu'];
const scratch = mkdtempSync(join(tmpdir(), 'spin-browser-bench-'));

const PHONE_SLOWDOWN = 4;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

function siteFiles(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? siteFiles(join(dir, entry.name)) : [join(dir, entry.name)]);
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

let folders = 0;
const freshFolder = (what) => {
  const dir = join(scratch, `${what}-${++folders}`);
  mkdirSync(dir);
  return dir;
};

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

// Runs the native program in `dataDir`; resolves to the milliseconds from
// the spawn to the line matching `until` (or to the exit), and its output.
function runNative(display, dataDir, extra, until) {
  return new Promise((ok, fail) => {
    const start = performance.now();
    const child = spawn(native, ['--window', '1280x720', '--log-level', 'debug', '--data-dir', dataDir, ...extra], {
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

// The first frame of the menu; the run ends right after it.
const nativeMenu = async (display, dataDir) =>
  (await runNative(display, dataDir, [...menuArgs, '--seconds', '0.001'], /first frame shown/)).ms;

const workPerFrame = (text) => {
  const m = /(\d+) frames shown, ([\d.]+) ms of work each on average, and ([\d.]+) ms handing/.exec(text);
  if (!m) throw new Error(`no frame work line in:\n${text}`);
  return { frames: Number(m[1]), ms: Number(m[2]), presentMs: Number(m[3]) };
};

// A browser with its own profile folder: a new folder is a first visit,
// the same folder again a returning player.
function launch(profile, device) {
  return chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), args: chromiumArgs, ...device,
  });
}

async function openPage(context, slowdown) {
  const page = context.pages()[0] || (await context.newPage());
  if (slowdown > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  }
  return page;
}

// Milliseconds from the navigation to the menu's first frame, and whether
// the service worker served the page.
async function pageMenu(page, url) {
  await page.goto(`${url}?args=${menuArgs.join('+')}`);
  const ms = await (await page.waitForFunction(() => window.spinFirstFrameMs, null, { timeout: 60000 })).jsonValue();
  const { scene, fromWorker } = await page.evaluate(() => ({
    scene: window.Module.spinState.scene,
    fromWorker: performance.getEntriesByType('navigation')[0].workerStart > 0,
  }));
  if (scene !== 'Menu') throw new Error(`first frame was of ${scene}`);
  return { ms, fromWorker };
}

// A first visit and a second one, each in a browser started for it.
async function pageColdAndWarm(url, device, slowdown = 1) {
  const profile = freshFolder('profile');
  let context = await launch(profile, device);
  const cold = await pageMenu(await openPage(context, slowdown), url);
  await waitForOfflineReady(context.pages()[0]);
  await context.close();
  context = await launch(profile, device);
  const warm = await pageMenu(await openPage(context, slowdown), url);
  await context.close();
  if (cold.fromWorker || !warm.fromWorker) throw new Error(`the service worker served the wrong start: cold ${cold.fromWorker}, warm ${warm.fromWorker}`);
  return { cold: cold.ms, warm: warm.ms };
}

// The seeded match in a page; the moment the game says it is over is
// taken when it happens, not when it is next looked for.
async function pageMatch(url, device, slowdown = 1) {
  const context = await launch(freshFolder('profile'), device);
  const page = await openPage(context, slowdown);
  await page.addInitScript(() => {
    let over = false;
    Object.defineProperty(window, 'spinGameOver', {
      get: () => over,
      set: (v) => { over = v; window.spinGameOverMs = performance.now(); },
    });
  });
  await page.goto(`${url}?args=${matchArgs.join('+')}`);
  await page.waitForFunction(() => window.spinGameOver, null, { timeout: 300000, polling: 250 });
  const r = await page.evaluate(() => ({ ...window.Module.spinState, first: window.spinFirstFrameMs, over: window.spinGameOverMs }));
  await context.close();
  return {
    frames: r.frames,
    ms: r.workMs / r.frames,
    presentMs: r.presentMs / r.frames,
    fps: (r.frames - 1) / ((r.over - r.first) / 1000),
  };
}

const files = sizes();
const total = files.reduce((s, f) => s + f.gzip, 0);
console.log('what the page downloads (gzip -9, as served):');
for (const f of files) console.log(`  ${f.file.padEnd(24)} ${String(f.bytes).padStart(9)} B  ${String(f.gzip).padStart(9)} B gzipped`);
console.log(`  ${'all'.padEnd(24)} ${''.padStart(9)}    ${String(total).padStart(9)} B gzipped`);

const { xvfb, display } = await startXvfb();
const server = await serve(site);
const beforeServer = beforeSite ? await serve(beforeSite) : null;
const result = {
  runs, matchRuns, sizes: files, downloadGzip: total, loadBefore: load(),
  native: { cold: [], warm: [], match: [] },
  browser: { cold: [], warm: [], match: [] },
  phone: { cold: [], warm: [], match: [] },
  before: { browser: { cold: [], warm: [], match: [] }, phone: { cold: [], warm: [], match: [] } },
};
// The page's starts on the desktop and the phone, into `into`.
async function pageStarts(url, into) {
  const b = await pageColdAndWarm(url, desktop);
  into.browser.cold.push(b.cold);
  into.browser.warm.push(b.warm);
  const p = await pageColdAndWarm(url, phone(), PHONE_SLOWDOWN);
  into.phone.cold.push(p.cold);
  into.phone.warm.push(p.warm);
}
async function pageMatches(url, into) {
  into.browser.match.push(await pageMatch(url, desktop));
  into.phone.match.push(await pageMatch(url, phone(), PHONE_SLOWDOWN));
}
try {
  // In turns, so that both sides share whatever else the machine is doing.
  for (let i = 0; i < runs; ++i) {
    const dataDir = freshFolder('data');
    result.native.cold.push(await nativeMenu(display, dataDir));
    result.native.warm.push(await nativeMenu(display, dataDir));
    await pageStarts(server.url, result);
    if (beforeServer) await pageStarts(beforeServer.url, result.before);
  }
  result.loadAfterStarts = load();
  for (let i = 0; i < matchRuns; ++i) {
    result.native.match.push(workPerFrame((await runNative(display, freshFolder('data'), matchArgs)).text));
    await pageMatches(server.url, result);
    if (beforeServer) await pageMatches(beforeServer.url, result.before);
  }
  result.loadAfter = load();
} finally {
  server.server.close();
  if (beforeServer) beforeServer.server.close();
  xvfb.kill();
  rmSync(scratch, { recursive: true, force: true });
}

const m = (xs) => median(xs);
const of = (rows, key) => m(rows.map((r) => r[key]));
const ratio = (a, b) => `${(a / b).toFixed(2)}x`;
const ms = (v) => `${v.toFixed(0)} ms`;
const summary = {
  nativeCold: m(result.native.cold), nativeWarm: m(result.native.warm),
  browserCold: m(result.browser.cold), browserWarm: m(result.browser.warm),
  phoneCold: m(result.phone.cold), phoneWarm: m(result.phone.warm),
  nativeFrame: of(result.native.match, 'ms'), browserFrame: of(result.browser.match, 'ms'),
  phoneFrame: of(result.phone.match, 'ms'), phoneFps: of(result.phone.match, 'fps'),
  browserFps: of(result.browser.match, 'fps'),
  nativeFrames: of(result.native.match, 'frames'), browserFrames: of(result.browser.match, 'frames'),
  nativePresent: of(result.native.match, 'presentMs'), browserPresent: of(result.browser.match, 'presentMs'),
};
result.summary = summary;
const s = summary;
const was = result.before;
// The figure of the --before build, when there is one.
const beforeNote = (rows, show) => (beforeSite && rows.length ? ` [before: ${show(rows)}]` : '');
const msOf = (rows) => ms(m(rows));
console.log(`\nmachine load (1, 5, 15 min): before ${result.loadBefore}, after the starts ${result.loadAfterStarts}, after the matches ${result.loadAfter}`);
console.log(`start to the menu's first frame, median of ${runs}:`);
console.log(`  cold: native ${ms(s.nativeCold)}, browser ${ms(s.browserCold)} (${ratio(s.browserCold, s.nativeCold)})${beforeNote(was.browser.cold, msOf)}`);
console.log(`  warm: native ${ms(s.nativeWarm)}, browser ${ms(s.browserWarm)} (${ratio(s.browserWarm, s.nativeWarm)})${beforeNote(was.browser.warm, msOf)}`);
console.log(`the seeded match (${matchArgs.join(' ')}), median of ${matchRuns}:`);
console.log(`  frames shown: native ${s.nativeFrames}, browser ${s.browserFrames} (${s.browserFps.toFixed(1)} a second)`);
console.log(`  work per frame up to the finished picture: native ${s.nativeFrame.toFixed(2)} ms, browser ${s.browserFrame.toFixed(2)} ms (${ratio(s.browserFrame, s.nativeFrame)})${beforeNote(was.browser.match, (r) => `${of(r, 'ms').toFixed(2)} ms`)}`);
console.log(`  handing the picture over: native ${s.nativePresent.toFixed(2)} ms, browser ${s.browserPresent.toFixed(2)} ms`);
console.log(`the phone (844x390, DPR 3, touch), CPU slowed ${PHONE_SLOWDOWN}x:`);
console.log(`  start to the menu, median of ${runs}: cold ${ms(s.phoneCold)}${beforeNote(was.phone.cold, msOf)}, warm ${ms(s.phoneWarm)}${beforeNote(was.phone.warm, msOf)}`);
console.log(`  the match, median of ${matchRuns}: ${s.phoneFps.toFixed(1)} frames a second${beforeNote(was.phone.match, (r) => of(r, 'fps').toFixed(1))}, ${s.phoneFrame.toFixed(2)} ms of work a frame${beforeNote(was.phone.match, (r) => `${of(r, 'ms').toFixed(2)} ms`)}`);
writeFileSync(join(root, 'build', 'web', 'browser_vs_native.json'), JSON.stringify(result, null, 2) + '\n');
