// Replays across the two builds: a match played in the browser is recorded
// there, its link plays natively (the desktop build, headless) to the very
// record the page made, and the link opened in a page plays the match at
// once to that record again.
//
//   cd web && node --test test/replay.test.mjs   (after both builds)
//
// SPIN_NATIVE names the desktop program (default build/default/spinarena).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { findChromium, chromiumArgs } from './chromium.mjs';
import * as game from './game_page.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const site = process.env.SPIN_WEB_SITE || join(root, 'build', 'web', 'site');
const shots = process.env.SPIN_WEB_SHOTS || join(root, 'build', 'web', 'screenshots');
const native = process.env.SPIN_NATIVE || join(root, 'build', 'default', 'spinarena');

let server, browser;

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve(site);
  browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
});

after(async () => {
  await browser?.close();
  server?.server.close();
});

test('a match recorded in the browser plays natively, and as a link in a page, to the same record', async () => {
  // The pilot plays one short match (it quits after 12 s of it).
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const errors = game.collectErrors(page);
  await page.goto(server.url + '?args=--autoplay+--seed+5+--patience+12');
  const link = await game.poll(() => page.evaluate(() => window.Module && window.Module.spinLatestReplay),
                          (v) => typeof v === 'string', 'the first recorded match', 120000);
  const recorded = (await game.report(page)).matches[0];
  assert.ok(recorded, 'the page reports the match it recorded');
  assert.match(link, /#replay=[A-Za-z0-9_-]+$/);
  console.log(`replay link of a ${(recorded.end_seconds - recorded.start_seconds).toFixed(1)} s match: ${link.length} characters`);
  await context.close();

  // The desktop build plays the link headless.
  const scratch = mkdtempSync(join(tmpdir(), 'spinarena-replay-'));
  try {
    execFileSync(native, ['--headless', '--replay', link, '--report', join(scratch, 'r.json')]);
    const played = JSON.parse(readFileSync(join(scratch, 'r.json'), 'utf8'));
    assert.deepEqual(played.matches[0], recorded);
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }

  // Opened in a page, the link plays the match at once, with the viewer's
  // controls, and keeps the replay in the address.
  const viewer = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const watching = await viewer.newPage();
  const viewerErrors = game.collectErrors(watching);
  await watching.goto(link);
  await game.waitForScene(watching, 'InGame');
  await game.centreOf(watching, 'ReplayControls');
  assert.equal(await watching.evaluate(() => window.Module.spinReplayLink), link);
  await game.click(watching, 'Speed4');
  await watching.waitForTimeout(500);
  await watching.screenshot({ path: join(shots, 'replay-4x.png') });
  const replayed = await game.poll(async () => (await game.report(watching)).matches,
                              (m) => m.length > 0, 'the replayed match to end', 60000);
  assert.deepEqual(replayed[0], recorded);
  assert.deepEqual(errors, []);
  assert.deepEqual(viewerErrors, []);
  await viewer.close();
});
