// The start to the menu's first frame as the page's main thread lives it:
// Chromium's trace of one start, printed as the thread's tasks of a
// millisecond or more, in order, each with the longest steps inside it.
// Where the sampling profile (profile_page.mjs) says which functions take
// the time, this says when each part of the start runs and where the
// thread waits.
//
//   node web/bench/trace_start.mjs [--cold] [--site build/web/site] [--min-ms 1]
//
// Without --cold it traces a returning start as the bench times it: a
// first visit, then the browser started again on the same profile, the
// page served by its service worker. Times are from the navigation.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { root, option, flag } from './command_line.mjs';
import { findChromium, chromiumArgs } from '../test/chromium.mjs';
import { waitForOfflineReady } from '../test/game_page.mjs';

const site = option('--site', join(root, 'build', 'web', 'site'));
const minMs = Number(option('--min-ms', 1));
const cold = flag('--cold');
const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'loading',
  'blink.user_timing', 'v8', 'v8.wasm', 'navigation', 'gpu', 'ServiceWorker', 'IndexedDB'];

const server = await serve(site);
// The server compresses each file when it is first asked for: asked here,
// so that a first visit's trace is not of that.
for (const file of ['', 'spinarena.wasm', 'spinarena.data', 'spinarena.js'])
  await (await fetch(server.url + file, { headers: { 'accept-encoding': 'gzip' } })).arrayBuffer();
const profile = mkdtempSync(join(tmpdir(), 'spin-trace-'));
const launch = () => chromium.launchPersistentContext(profile, {
  executablePath: findChromium(), args: chromiumArgs, viewport: { width: 1280, height: 720 },
});
const menu = `${server.url}?args=--scene+Menu`;
const firstFrame = (page) => page.waitForFunction(() => window.spinFirstFrameMs, null, { timeout: 60000 });

let events = [];
let firstFrameMs;
try {
  let context = await launch();
  if (!cold) {
    const page = context.pages()[0];
    await page.goto(menu);
    await firstFrame(page);
    await waitForOfflineReady(page);
    await context.close();
    context = await launch();
  }
  const page = context.pages()[0];
  const cdp = await context.newCDPSession(page);
  cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const complete = new Promise((done) => cdp.once('Tracing.tracingComplete', done));
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: categories } });
  await page.goto(menu);
  await firstFrame(page);
  firstFrameMs = await page.evaluate(() => window.spinFirstFrameMs);
  await cdp.send('Tracing.end');
  await complete;
  await context.close();
} finally {
  server.server.close();
  rmSync(profile, { recursive: true, force: true });
}

// The page's navigation is the last one of the trace; its thread is the
// page's main thread.
const navigation = events.filter((e) => e.name === 'navigationStart').pop();
const thread = (e) => `${e.pid}:${e.tid}`;
const main = thread(navigation);
const tasks = events
  .filter((e) => thread(e) === main && e.ph === 'X' && e.ts >= navigation.ts)
  .sort((a, b) => a.ts - b.ts);
const ms = (us) => (us / 1000).toFixed(1);
const label = (e) => {
  const d = (e.args && (e.args.data || e.args.beginData)) || {};
  const what = String(d.url || d.functionName || '').split('/').pop().slice(0, 30);
  return what ? `${e.name}(${what})` : e.name;
};
console.log(`${cold ? 'a first visit' : 'a returning start'}; the first frame's picture taken at ${firstFrameMs.toFixed(0)} ms`);
let end = 0;
for (const task of tasks) {
  if (task.ts < end) continue;  // inside the task printed last
  end = task.ts + (task.dur || 0);
  if ((task.dur || 0) / 1000 < minMs) continue;
  const inside = tasks
    .filter((e) => e !== task && e.ts >= task.ts && e.ts + (e.dur || 0) <= end && e.dur > 1500)
    .slice(0, 6)
    .map((e) => `${label(e)} ${ms(e.dur)}`);
  console.log(`${ms(task.ts - navigation.ts).padStart(7)} +${ms(task.dur).padStart(6)}  ${inside.join(', ') || label(task)}`);
}
