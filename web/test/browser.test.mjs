// The browser build end to end, in Debian's Chromium driven by Playwright:
// the page served on 127.0.0.1 as a player would get it, played with a
// mouse and keyboard on a desktop-sized page, then started again with the
// network off. The phone's and the tablet's visits are phone.test.mjs.
//
//   cd web && npm test      (after cmake --build --preset web)
//
// SPIN_WEB_SITE, SPIN_WEB_SHOTS and CHROMIUM as served_site.mjs says.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { findChromium, chromiumArgs } from './chromium.mjs';
import * as game from './game_page.mjs';
import { openSite, closeSite, shots } from './served_site.mjs';

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

// A body of mass 0, as every match starts, is food for any bot that finds
// it: an idle player lasts a second or two. So the tests pause the match as
// soon as it starts and let it run only in short stretches.

test('desktop: splash to menu, a named player in a match that runs, pause, and progress kept across a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const errors = game.collectErrors(page);
  // A seed whose bots start away from the player, as on the phone below:
  // with a random one a bot now and then eats the resting body at once.
  await page.goto(server.url + '?args=--seed+5');

  const first = await game.waitForState(page, (s) => s.frames > 0);
  assert.equal(first.scene, 'Splash');
  await game.waitForScene(page, 'Menu');
  await page.screenshot({ path: join(shots, 'desktop-first-start.png') });
  await game.click(page, 'Conquer');
  await game.typeName(page, 'Tester');
  await game.waitSettled(page, ['PlayAI', 'PlayOnline', 'NameField']);  // the menu's buttons slide in
  await page.screenshot({ path: join(shots, 'desktop-menu.png') });
  await game.click(page, 'PlayAI');
  await game.waitForScene(page, 'InGame');
  // A mouse's clicks never ask for full screen: a desktop has F11.
  assert.equal((await game.phoneCounts(page)).fullscreenRequests, 0);

  // The pause button stops the match.
  await game.click(page, 'PauseButton');
  const paused = await game.waitForState(page, (s) => s.paused);
  await page.screenshot({ path: join(shots, 'desktop-paused.png') });
  // The leaderboard has the bots and the player's two halves.
  const roster = (await game.report(page)).match.roster;
  assert.ok(roster.length >= 10, `${roster.length} bodies on the leaderboard`);
  assert.equal(roster.filter((e) => e.tag === 'Player' && e.name === 'Tester').length, 2);
  // Nothing moves while paused.
  await page.keyboard.down('ArrowRight');
  await page.waitForTimeout(300);
  assert.deepEqual((await game.state(page)).player, paused.player);

  // RESUME lets it go on, and the arrow keys steer the player's body.
  await game.click(page, 'No');
  await game.waitForState(page, (s) => !s.paused);
  await page.waitForTimeout(1200);  // long enough for the leaderboard's first refresh
  const moved = (await game.waitForState(page, (s) => !s.player || s.player[0] > paused.player[0] + 0.3, 10000)).player;
  await page.screenshot({ path: join(shots, 'desktop-match.png') });

  // Another tab (or app) in front pauses the match.
  await game.setPageHidden(page, true);
  await page.keyboard.up('ArrowRight');
  await game.waitForState(page, (s) => s.paused && !s.focused);
  assert.ok(moved, 'the player is still in the match');
  assert.ok(moved[0] > paused.player[0] + 0.3, `the body went from ${paused.player} to ${moved}`);
  await game.setPageHidden(page, false);
  await game.waitForState(page, (s) => s.focused);
  assert.ok((await game.state(page)).paused, 'the match waits for the player after coming back');

  const saved = (await game.report(page)).store;
  assert.equal(saved.myName, 'Tester');
  const pictures = await game.keptPictures(page);
  assert.ok(Object.keys(pictures).some((name) => name.startsWith('menu')), `pictures kept: ${Object.keys(pictures)}`);
  await game.waitForStoreFlushed(page);
  await page.reload();
  await game.waitForScene(page, 'Menu');
  const reloaded = (await game.report(page)).store;
  assert.equal(reloaded.myName, 'Tester');
  assert.equal(reloaded.STORECOINS, saved.STORECOINS);
  assert.equal(reloaded.HelpFirstTime, saved.HelpFirstTime);
  // The menu's pictures came back with the saved folder and were read,
  // not painted and written again.
  const after = await game.keptPictures(page);
  for (const [name, written] of Object.entries(pictures))
    if (name.startsWith('menu')) assert.equal(after[name], written, `${name} written again`);
  assert.deepEqual(errors, []);
  await context.close();
});

// A player who comes back without a network starts the game with its
// service worker stopped, as it is after the browser closed or half a
// minute idle. The browser may then ask for sw.js once, from itself and
// not from the page, to look for a new version (a worker that had been idle
// that long is checked that way, and Chromium tries a dropped request a
// second time); offline the check fails and the cached version runs. That
// check passes by the page's emulated network, which is how a byte count
// once saw it arrive, so the server is taken down too: whatever still
// reaches it is listed and gets no answer, and nothing but that check may.
test('offline: after one visit the game starts with the network off', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(server.url);
  await game.waitForScene(page, 'Menu');
  await game.waitForOfflineReady(page);
  // Offline first: the emulation waits for every worker it knows, and a
  // stopped one never answers.
  await context.setOffline(true);
  await game.stopServiceWorkers(context, page);
  const outage = game.takeServerDown(server);
  try {
    await page.reload();
    await game.waitForScene(page, 'Menu');
  } finally {
    outage.bringUp();
  }
  const updateCheck = (r) => r.path === '/sw.js' && r.serviceWorker === 'script';
  assert.deepEqual(outage.asked.filter((r) => !updateCheck(r)), [], 'the page asked the network');
  await page.screenshot({ path: join(shots, 'offline-menu.png') });
  await context.close();
});

// Without WebGL the game draws in software on a plain canvas and plays on;
// without WebAssembly it cannot run at all, and the page says so in words.
test('browsers without WebGL or WebAssembly', async () => {
  const noGl = await chromium.launch({ executablePath: findChromium(), args: [...chromiumArgs, '--disable-webgl', '--disable-3d-apis'] });
  try {
    const page = await noGl.newPage();
    const errors = game.collectErrors(page);
    await page.goto(server.url);
    await game.waitForState(page, (s) => s.frames > 30);
    assert.ok(await page.locator('#problem').isHidden(), 'a problem is shown although the game runs');
    assert.deepEqual(errors, []);
  } finally {
    await noGl.close();
  }
  // A browser without WebAssembly, as far as the page can tell.
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(() => { delete window.WebAssembly; });
  await page.goto(server.url);
  await page.locator('#problem').waitFor({ state: 'visible' });
  assert.match(await page.locator('#problem-text').textContent(), /cannot run WebAssembly/);
  await context.close();
});
