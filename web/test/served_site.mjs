// What every browser test file starts from: the built site served on a free
// port of 127.0.0.1 and Debian's Chromium started.
//
// SPIN_WEB_SITE names the built site (default build/web/site), SPIN_WEB_SHOTS
// the folder for the screenshots (default build/web/screenshots), CHROMIUM
// the browser (default: chromium on PATH).
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { findChromium, chromiumArgs } from './chromium.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
export const site = process.env.SPIN_WEB_SITE || join(root, 'build', 'web', 'site');
export const shots = process.env.SPIN_WEB_SHOTS || join(root, 'build', 'web', 'screenshots');

export async function openSite() {
  mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
  return { server, browser };
}

export async function closeSite({ server, browser } = {}) {
  await browser?.close();
  server?.server.close();
}
