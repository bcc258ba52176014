// Helpers for driving the game's page: what the game tells the page about
// itself (Module.spinState, Module.spinReport(), Module.spinFindRect()),
// and pressing its buttons the way a player would.

const WAIT_MS = 30000;

export function collectErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  return errors;
}

export function state(page) {
  return page.evaluate(() => window.Module && window.Module.spinState);
}

export function report(page) {
  return page.evaluate(() => window.Module.spinReport());
}

// Polls `read` until `ok` holds of its result; the last result is returned.
export async function poll(read, ok, what, timeout = WAIT_MS) {
  const until = Date.now() + timeout;
  let last;
  for (;;) {
    last = await read();
    if (last && ok(last)) return last;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(last)}`);
    await new Promise((r) => setTimeout(r, 30));
  }
}

export function waitForState(page, ok, timeout) {
  return poll(() => state(page), ok, `the game's state (${ok})`, timeout);
}

export function waitForScene(page, scene) {
  return waitForState(page, (s) => s.scene === scene);
}

// The element's rectangle in CSS pixels from the canvas's corner, once shown.
function waitForElement(page, name) {
  return poll(
    () => page.evaluate((n) => window.Module && window.Module.spinFindRect && window.Module.spinFindRect(n), name),
    (r) => r.width > 0,
    `the element ${name}`,
  );
}

// The painted pictures the game keeps in the page's saved folder, each
// with the time it was written.
export function keptPictures(page) {
  return page.evaluate(() => {
    const folder = '/home/web_user/.local/share/spinarena/pictures';
    const kept = {};
    for (const name of FS.readdir(folder))
      if (name.endsWith('.rgba')) kept[name] = FS.stat(folder + '/' + name).mtime.getTime();
    return kept;
  });
}

export async function canvasBox(page) {
  return page.locator('#canvas').boundingBox();
}

// The centre of a shown element, in the page's CSS pixels.
export async function centreOf(page, name) {
  const rect = await waitForElement(page, name);
  const canvas = await canvasBox(page);
  return { x: canvas.x + rect.x + rect.width / 2, y: canvas.y + rect.y + rect.height / 2 };
}

export async function click(page, name) {
  const at = await centreOf(page, name);
  await page.mouse.click(at.x, at.y);
}

// Focuses the main menu's name field and types a new name into it.
export async function typeName(page, name) {
  await click(page, 'NameField');
  await waitForTextField(page, (f) => f.focused, 'the name field in edit');
  for (let i = 0; i < 20; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type(name, { delay: 30 });
  await page.keyboard.press('Enter');
  // The play buttons read the name the field kept when its edit ended.
  await waitForTextField(page, (f) => !f.focused && f.text === name, `the field keeps ${name}, its edit ended`);
}

// Dispatches visibilitychange as the browser does when another tab or app
// comes to the front, with document.hidden and visibilityState to match.
export function setPageHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Resolves once every change to the saved folder has reached IndexedDB.
export function waitForStoreFlushed(page) {
  return page.waitForFunction(() => !window.Module.spinFlushing && !window.Module.spinFolderChanged, null, { timeout: WAIT_MS });
}

// Resolves once the service worker is active and holds every file it lists.
export function waitForOfflineReady(page) {
  return page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (!registration.active || !navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    if (names.length === 0) return false;
    const cache = await caches.open(names[0]);
    return (await cache.keys()).some((r) => r.url.endsWith('spinarena.wasm'));
  }, null, { timeout: WAIT_MS, polling: 200 });
}

// Takes the server off the network as a real outage would: every request
// that still reaches it is written down and its connection dropped, with no
// answer. `asked` fills as requests come; bringUp() serves again.
export function takeServerDown(server) {
  const asked = [];
  const serving = server.server.listeners('request');
  const refuse = (req) => {
    asked.push({ path: req.url, serviceWorker: req.headers['service-worker'] || '' });
    req.socket.destroy();
  };
  server.server.removeAllListeners('request');
  server.server.on('request', refuse);
  return {
    asked,
    bringUp() {
      server.server.off('request', refuse);
      for (const l of serving) server.server.on('request', l);
    },
  };
}

// Stops every service worker of the browser, as happens to one left idle
// for half a minute or after the browser was closed: the next visit starts
// it cold.
export async function stopServiceWorkers(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('ServiceWorker.enable');
  await cdp.send('ServiceWorker.stopAllWorkers');
  await cdp.detach();
}

// Several fingers at once, through the browser's own touch input: each
// finger has an id and stays down until lifted.
export async function touches(context, page) {
  const cdp = await context.newCDPSession(page);
  const down = new Map();
  const send = (type) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: [...down.entries()].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 })),
    });
  return {
    async down(id, at) {
      down.set(id, { ...at });
      await send('touchStart');
    },
    async moveTo(id, to, steps = 1) {
      const from = down.get(id);
      for (let i = 1; i <= steps; ++i) {
        down.set(id, { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
        await send('touchMove');
        await page.waitForTimeout(16);
      }
    },
    async up(id) {
      // Chromium ends the points a touchEnd lists and keeps the others down.
      const lifted = down.get(id);
      down.delete(id);
      await cdp.send('Input.dispatchTouchEvent', {
        type: 'touchEnd',
        touchPoints: [{ id, x: lifted.x, y: lifted.y }],
      });
      return lifted;
    },
  };
}

// A finger's tap on a shown element of the game.
export async function tap(fingers, page, name, id = 9) {
  const at = await centreOf(page, name);
  await fingers.down(id, at);
  await fingers.up(id);
  return at;
}

// Resolves once the named elements have stood still, same place and size,
// through several readings in a row: the entrance animations are over.
export async function waitSettled(page, names, readings = 6) {
  let last = '';
  let still = 0;
  await poll(
    async () => {
      const now = JSON.stringify(await page.evaluate((ns) => ns.map((n) => window.Module.spinFindRect(n)), names));
      still = now === last && !now.includes('null') ? still + 1 : 0;
      last = now;
      return { still };
    },
    (r) => r.still >= readings,
    `${names.join(', ')} to settle`,
  );
}

// What the page counted of its asks to the browser (phone.js).
export function phoneCounts(page) {
  return page.evaluate(() => ({ ...window.spinPhone }));
}

export function waitForPhoneCounts(page, ok, what) {
  return poll(() => phoneCounts(page), ok, what);
}

// The page's element with the focus: its id, or its tag.
export function focusedElement(page) {
  return page.evaluate(() => document.activeElement && (document.activeElement.id || document.activeElement.tagName));
}

// What the game's text field holds and whether it is being edited.
export function textField(page) {
  return page.evaluate(() => window.Module && window.Module.spinTextField);
}

export function waitForTextField(page, ok, what) {
  return poll(() => textField(page), ok, what);
}
