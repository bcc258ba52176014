// The page's own errors: options in its address that the program refuses,
// and an address longer than the server reads. Either way the player gets
// words, never a loading screen that waits for ever.
//
//   cd web && node --test test/page_errors.test.mjs   (after the web build)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve, LONGEST_ADDRESS } from '../serve.mjs';
import { findChromium, chromiumArgs } from './chromium.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const site = process.env.SPIN_WEB_SITE || join(root, 'build', 'web', 'site');

let server, browser;
before(async () => {
  server = await serve(site);
  browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
});
after(async () => {
  await browser?.close();
  server?.server.close();
});

test('options the program refuses show its one line in the problem box', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const cases = [
    { args: '--bogus', line: "spinarena: unknown option '--bogus'" },
    { args: '--seconds+-1', line: /^spinarena: bad value '-1' for --seconds: expected a positive/ },
    { args: '--scene+Nowhere', line: "spinarena: bad value 'Nowhere' for --scene: expected one of Splash, Menu, InGame" },
    { args: '--seed+5+--scene', line: /^spinarena: .*--scene/ },
  ];
  for (const { args, line } of cases) {
    const page = await context.newPage();
    await page.goto(`${server.url}?args=${args}`);
    await page.locator('#problem').waitFor({ state: 'visible' });
    const text = await page.locator('#problem-text').textContent();
    if (typeof line === 'string') assert.equal(text, line, args);
    else assert.match(text, line, args);
    assert.ok(await page.locator('#loading').isHidden(), `the loading cover stays over the problem (${args})`);
    await page.close();
  }
  await context.close();
});

test('an address too long for the server gets a page that says so', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  // Past the server's own limit on the address, and past Node's on all of
  // the request's headers.
  for (const length of [LONGEST_ADDRESS + 1, 64 * 1024]) {
    const response = await page.goto(`${server.url}?args=--seed+${'1'.repeat(length)}`);
    assert.ok([414, 431].includes(response.status()), `${length}: ${response.status()}`);
    assert.match(await page.locator('body').textContent(), /This address is too long/);
    await page.getByRole('link', { name: 'Open the game without it' }).click();
    await page.waitForURL(server.url);
  }
  await context.close();
});
