// The browser build end to end, in Debian's Chromium driven by Playwright:
// the page served on 127.0.0.1 as a player would get it, played with a
// mouse and keyboard on a desktop-sized page and with fingers on an
// emulated phone, then started again with the network off.
//
//   cd web && npm test      (after cmake --build --preset web)
//
// SPIN_WEB_SITE names the built site (default build/web/site), SPIN_WEB_SHOTS
// the folder for the screenshots (default build/web/screenshots), CHROMIUM
// the browser (default: chromium on PATH).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { findChromium, chromiumArgs } from './chromium.mjs';
import * as game from './game_page.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const site = process.env.SPIN_WEB_SITE || join(root, 'build', 'web', 'site');
const shots = process.env.SPIN_WEB_SHOTS || join(root, 'build', 'web', 'screenshots');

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

test('desktop: splash to menu, a named player in a match that runs, pause, and progress kept across a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const errors = game.collectErrors(page);
  await page.goto(server.url);

  const first = await game.waitForState(page, (s) => s.frames > 0);
  assert.equal(first.scene, 'Splash');
  await game.waitForScene(page, 'Menu');
  await page.screenshot({ path: join(shots, 'desktop-first-start.png') });
  await game.click(page, 'Conquer');
  await game.typeName(page, 'Tester');
  await page.screenshot({ path: join(shots, 'desktop-menu.png') });
  await game.click(page, 'PlayAI');
  await game.waitForScene(page, 'InGame');

  // The leaderboard fills with the bots and the player's two halves.
  const roster = await game.waitForReport(page, (r) => r.match && r.match.roster.length >= 10);
  assert.ok(roster.match.roster.some((e) => e.tag === 'Player' && e.name === 'Tester'));

  // The arrow keys steer the player's body.
  const start = (await game.state(page)).player;
  await page.keyboard.down('ArrowRight');
  await page.waitForTimeout(1500);
  await page.keyboard.up('ArrowRight');
  const moved = (await game.state(page)).player;
  assert.ok(moved[0] > start[0] + 1, `the body went from ${start} to ${moved}`);
  await page.screenshot({ path: join(shots, 'desktop-match.png') });

  // The pause button stops the match; RESUME lets it go on.
  await game.click(page, 'PauseButton');
  await game.waitForState(page, (s) => s.paused);
  const pausedAt = (await game.state(page)).player;
  await page.keyboard.down('ArrowUp');
  await page.waitForTimeout(500);
  await page.keyboard.up('ArrowUp');
  assert.deepEqual((await game.state(page)).player, pausedAt);
  await page.screenshot({ path: join(shots, 'desktop-paused.png') });
  await game.click(page, 'No');
  await game.waitForState(page, (s) => !s.paused);

  // Another tab (or app) in front pauses the match.
  await game.setPageHidden(page, true);
  await game.waitForState(page, (s) => s.paused && !s.focused);
  await game.setPageHidden(page, false);
  await game.waitForState(page, (s) => s.focused);
  assert.ok((await game.state(page)).paused, 'the match waits for the player after coming back');

  const saved = (await game.report(page)).store;
  assert.equal(saved.myName, 'Tester');
  await game.waitForStoreFlushed(page);
  await page.reload();
  await game.waitForScene(page, 'Menu');
  const reloaded = (await game.report(page)).store;
  assert.equal(reloaded.myName, 'Tester');
  assert.equal(reloaded.STORECOINS, saved.STORECOINS);
  assert.equal(reloaded.HelpFirstTime, saved.HelpFirstTime);
  assert.deepEqual(errors, []);
  await context.close();
});

test('phone: a finger steers with the joystick while a second one taps split', async () => {
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  const errors = game.collectErrors(page);
  await page.goto(server.url);
  await game.waitForScene(page, 'Menu');
  await game.tap(page, 'Conquer');
  await game.typeName(page, 'Thumbs', { touch: true });
  await game.tap(page, 'PlayAI');
  await game.waitForScene(page, 'InGame');
  await game.waitForReport(page, (r) => r.match && r.match.player_bodies >= 1);

  const fingers = await game.touches(context, page);
  const canvas = await game.canvasBox(page);
  // The stick comes to the finger on the free left part of the screen.
  const stick = { x: canvas.x + canvas.width * 0.2, y: canvas.y + canvas.height * 0.7 };
  const start = (await game.state(page)).player;
  await fingers.down(1, stick);
  await fingers.moveTo(1, { x: stick.x + 60, y: stick.y }, 6);
  await page.waitForTimeout(1500);
  const steered = (await game.state(page)).player;
  assert.ok(steered[0] > start[0] + 1, `the body went from ${start} to ${steered}`);
  await page.screenshot({ path: join(shots, 'phone-match.png') });

  // The two halves of the start merge as they go; a lone body big enough
  // gets the split button back.
  const button = await game.waitForElement(page, 'SplitButton', 90000, async () => {
    await fingers.moveTo(1, { x: stick.x + 60, y: stick.y + (Math.random() - 0.5) * 60 }, 2);
  });
  const alone = (await game.report(page)).match.player_bodies;
  assert.equal(alone, 1);
  const at = { x: canvas.x + button.x + button.width / 2, y: canvas.y + button.y + button.height / 2 };
  await fingers.down(2, at);
  await fingers.up(2);
  const split = await game.waitForReport(page, (r) => r.match.player_bodies === 2);
  assert.equal(split.match.player_bodies, 2);
  // The first finger still steers.
  const before = (await game.state(page)).player;
  await fingers.moveTo(1, { x: stick.x + 60, y: stick.y }, 2);
  await page.waitForTimeout(800);
  const after = (await game.state(page)).player;
  assert.ok(after[0] > before[0], `the body went from ${before} to ${after}`);
  await page.screenshot({ path: join(shots, 'phone-split.png') });
  await fingers.up(1);
  assert.deepEqual(errors, []);
  await context.close();
});

test('offline: after one visit the game starts with the network off', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(server.url);
  await game.waitForScene(page, 'Menu');
  await game.waitForOfflineReady(page);
  await context.setOffline(true);
  const served = server.bytesSent;
  await page.reload();
  await game.waitForScene(page, 'Menu');
  assert.equal(server.bytesSent, served, 'nothing came from the server');
  await page.screenshot({ path: join(shots, 'offline-menu.png') });
  await context.close();
});
