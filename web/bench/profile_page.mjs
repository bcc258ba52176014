// Where the page's main thread spends its time: Chromium's sampling
// profiler over the start to the menu's first frame, or over a few seconds
// of the seeded piloted match, printed as the functions with the most time
// of their own and the most time below them.
//
//   node web/bench/profile_page.mjs [--what start|match] [--warm] [--phone [--dpr 3]]
//        [--slowdown 4] [--seconds 4] [--site build/web/site] [--top 40]
//
// --warm profiles a second start: the page served by its service worker,
// with the saved folder (and the pictures kept in it) the first one left.
// --phone emulates the bench's phone (844x390, touch, --dpr device pixels
// a point, three by default); --slowdown slows Chromium's CPU that many
// times. The program's functions have names only in a build linked with
// --profiling-funcs, e.g.
//   cmake --preset web -B build/webprof -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//   NODE_PATH=/usr/share/nodejs cmake --build build/webprof --target spin_site
// and then --site build/webprof/site.
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { root, option, flag, desktop, phone } from './command_line.mjs';
import { findChromium, chromiumArgs } from '../test/chromium.mjs';
import { waitForOfflineReady } from '../test/game_page.mjs';

const what = option('--what', 'start');
const slowdown = Number(option('--slowdown', 1));
const seconds = Number(option('--seconds', 4));
const top = Number(option('--top', 40));
const site = option('--site', join(root, 'build', 'web', 'site'));
const device = flag('--phone') ? phone(Number(option('--dpr', 3))) : desktop;

// Self and inclusive milliseconds by function name; a name counted once per
// sample however often it is on the stack.
function summarise(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const name = (n) => n.callFrame.functionName || `(${n.callFrame.url.split('/').pop() || 'native'})`;
  const self = new Map(), inclusive = new Map();
  let total = 0;
  profile.samples.forEach((id, i) => {
    const ms = (profile.timeDeltas[i] || 0) / 1000;
    total += ms;
    const leaf = name(byId.get(id));
    self.set(leaf, (self.get(leaf) || 0) + ms);
    const seen = new Set();
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const k = name(byId.get(at));
      if (!seen.has(k)) inclusive.set(k, (inclusive.get(k) || 0) + ms), seen.add(k);
    }
  });
  return { total, self, inclusive };
}

const print = (title, map) => {
  console.log(title);
  for (const [k, v] of [...map.entries()].sort((a, b) => b[1] - a[1]).slice(0, top))
    console.log(`${v.toFixed(1).padStart(9)} ms  ${k.length > 140 ? k.slice(0, 140) + '…' : k}`);
};

const server = await serve(site);
const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
try {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  // A page of the site first, so that the profiler is already running in
  // the page's process when the game's navigation starts.
  await page.goto(server.url + 'sizes.json');
  const cdp = await context.newCDPSession(page);
  if (slowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  const firstFrame = () => page.waitForFunction(() => window.spinFirstFrameMs, null, { timeout: 120000 });
  let note;
  if (what === 'start') {
    if (flag('--warm')) {
      await page.goto(`${server.url}?args=--scene+Menu`);
      await firstFrame();
      await waitForOfflineReady(page);
      await page.goto(server.url + 'sizes.json');
    }
    await cdp.send('Profiler.start');
    await page.goto(`${server.url}?args=--scene+Menu`);
    await firstFrame();
    note = `the start to the menu's first frame at ${(await page.evaluate(() => window.spinFirstFrameMs)).toFixed(0)} ms`;
  } else {
    await page.goto(`${server.url}?args=--scene+InGame+--seed+1+--autoplay+--seconds+600`);
    await firstFrame();
    await page.waitForTimeout(1000);
    const before = await page.evaluate(() => window.Module.spinState.frames);
    await cdp.send('Profiler.start');
    await page.waitForTimeout(seconds * 1000);
    const frames = (await page.evaluate(() => window.Module.spinState.frames)) - before;
    note = `${seconds} s of the match, ${frames} frames (${(frames / seconds).toFixed(1)} a second)`;
  }
  const { profile } = await cdp.send('Profiler.stop');
  const { total, self, inclusive } = summarise(profile);
  console.log(`${note}; ${total.toFixed(0)} ms sampled, CPU slowed ${slowdown}x`);
  print('-- time of their own', self);
  print('-- time below them', inclusive);
} finally {
  await browser.close();
  server.server.close();
}
