// How many WebGL calls a frame of the seeded piloted match makes in the
// page, by name: every call is a trip from the program into the browser,
// so their count (draws, texture binds, buffer uploads, attribute set-ups)
// is what batching and packing pictures together can cut.
//
//   node web/bench/gl_calls.mjs [--seconds 20] [--site build/web/site] [--phone]
//
// Wraps every method of the page's WebGL contexts before the program
// starts, counts the calls made from the match's first frame to its end,
// and prints them per frame with the machine's load.
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { root, option, flag, desktop, phone, load } from './command_line.mjs';
import { findChromium, chromiumArgs } from '../test/chromium.mjs';

const seconds = Number(option('--seconds', 20));
const site = option('--site', join(root, 'build', 'web', 'site'));
const device = flag('--phone') ? phone() : desktop;

const server = await serve(site);
const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
try {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  await page.addInitScript(() => {
    const counts = {};
    window.spinGlCounts = counts;
    for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!type) continue;
      const proto = type.prototype;
      for (const name of Object.getOwnPropertyNames(proto)) {
        const d = Object.getOwnPropertyDescriptor(proto, name);
        if (typeof d.value !== 'function' || name === 'constructor') continue;
        const original = d.value;
        proto[name] = function (...a) {
          counts[name] = (counts[name] || 0) + 1;
          return original.apply(this, a);
        };
      }
    }
  });
  const matchArgs = ['--scene', 'InGame', '--seed', '1', '--autoplay', '--seconds', String(seconds)];
  await page.goto(`${server.url}?args=${matchArgs.join('+')}`);
  // The counts start at the match's first frame: start-up's uploads and
  // shader compiles are not a frame's.
  await page.waitForFunction(() => window.spinFirstFrameMs, null, { timeout: 60000, polling: 'raf' });
  const before = await page.evaluate(() => ({ counts: { ...window.spinGlCounts }, frames: window.Module.spinState.frames }));
  await page.waitForFunction(() => window.spinGameOver, null, { timeout: 300000, polling: 250 });
  const after = await page.evaluate(() => ({ counts: { ...window.spinGlCounts }, frames: window.Module.spinState.frames }));
  const frames = after.frames - before.frames;
  const rows = Object.keys(after.counts)
    .map((name) => [name, (after.counts[name] - (before.counts[name] || 0)) / frames])
    .filter(([, n]) => n > 0)
    .sort((a, b) => b[1] - a[1]);
  const total = rows.reduce((s, [, n]) => s + n, 0);
  console.log(`WebGL calls a frame over ${frames} frames of the seeded match (load ${load()}):`);
  for (const [name, n] of rows) console.log(`  ${name.padEnd(28)} ${n.toFixed(2).padStart(9)}`);
  console.log(`  ${'all'.padEnd(28)} ${total.toFixed(2).padStart(9)}`);
} finally {
  await browser.close();
  server.server.close();
}
