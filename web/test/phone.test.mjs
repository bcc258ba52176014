// A new player's whole first visit on touch screens, played by fingers
// through the page's own input, from the first-start page to the result
// page: on a phone held sideways, on the same phone picked up upright, and
// on a tablet.
//
//   cd web && npm test      (after cmake --build --preset web)
//
// SPIN_WEB_SITE, SPIN_WEB_SHOTS and CHROMIUM as served_site.mjs says.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import * as game from './game_page.mjs';
import { openSite, closeSite, shots } from './served_site.mjs';

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

const PHONE = { width: 844, height: 390 };
const UPRIGHT = { width: 390, height: 844 };

// A context as a touch device opens the page, with every call to the
// browser's vibration written down.
async function touchContext(viewport, deviceScaleFactor) {
  const context = await browser.newContext({ viewport, deviceScaleFactor, isMobile: true, hasTouch: true });
  await context.addInitScript(() => {
    window.vibrateCalls = [];
    navigator.vibrate = function (pattern) {
      window.vibrateCalls.push(pattern);
      return true;
    };
  });
  return context;
}

function vibrateCalls(page) {
  return page.evaluate(() => window.vibrateCalls.slice());
}

// The canvas covers the whole window: no bars, nothing of the page shown.
async function assertFillsWindow(page) {
  const box = await game.canvasBox(page);
  const view = page.viewportSize();
  assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, view.width, view.height]);
}

// The canvas draws at most some 750,000 pixels, or 1.5 a point on a larger
// screen, and never more than the screen has: a phone at three device
// pixels a point would otherwise draw three million a frame.
async function assertCanvasPixels(page, deviceScaleFactor) {
  const box = await game.canvasBox(page);
  const drawn = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { width: canvas.width, height: canvas.height };
  });
  const ratio = drawn.width / box.width;
  const what = `${drawn.width}x${drawn.height} pixels for ${box.width}x${box.height} points`;
  assert.ok(ratio <= deviceScaleFactor + 0.01, what);
  assert.ok(ratio >= Math.min(deviceScaleFactor, 1.5) - 0.01, what);
  assert.ok(drawn.width * drawn.height <= 750000 || ratio <= 1.51, what);
}

async function turn(page, viewport) {
  await page.setViewportSize(viewport);
  const upright = viewport.height > viewport.width;
  await game.waitForState(page, (s) => !!s.upright === upright);
}

async function firstVisit({ label, viewport, deviceScaleFactor, pickedUpUpright }) {
  const context = await touchContext(pickedUpUpright ? UPRIGHT : viewport, deviceScaleFactor);
  const page = await context.newPage();
  const errors = game.collectErrors(page);
  // A seed whose bots start away from the player: the body, of mass 0 at
  // the start, is food for the first bot that finds it.
  await page.goto(server.url + '?args=--seed+5');
  const fingers = await game.touches(context, page);
  await game.waitForScene(page, 'Menu');

  if (pickedUpUpright) {
    // The game asks to be turned, and its first-start page waits beneath.
    await game.waitForState(page, (s) => s.upright);
    await game.waitSettled(page, ['Cover']);
    await turn(page, viewport);
  }
  await assertFillsWindow(page);
  await assertCanvasPixels(page, deviceScaleFactor);

  // The first-start page; its button is the first tap, which asks for full
  // screen.
  await game.waitSettled(page, ['Conquer']);
  assert.equal((await game.phoneCounts(page)).fullscreenRequests, 0);
  await game.tap(fingers, page, 'Conquer');
  await game.waitForPhoneCounts(page, (c) => c.fullscreenRequests === 1, 'a full-screen request');

  // The name field is a real input for the keyboard.
  await game.waitSettled(page, ['NameField', 'PlayAI', 'PlayOnline']);
  await game.tap(fingers, page, 'NameField');
  await game.waitForTextField(page, (f) => f.focused, 'the game field in edit');
  assert.equal(await game.focusedElement(page), 'text-field');
  await page.keyboard.type('Tessa');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('er');
  await game.waitForTextField(page, (f) => f.text === 'Tesser', 'the typed name in the game');
  await page.screenshot({ path: join(shots, `${label}-menu-keyboard.png`) });
  // Done closes the keyboard and ends the edit.
  await page.keyboard.press('Enter');
  await game.waitForTextField(page, (f) => !f.focused, 'the edit ended');
  assert.notEqual(await game.focusedElement(page), 'text-field');

  await game.tap(fingers, page, 'PlayAI');
  await game.waitForScene(page, 'InGame');
  assert.equal((await game.report(page)).store.myName, 'Tesser');
  await game.waitForPhoneCounts(page, (c) => c.wakeLockHeld, 'the wake lock in the match');
  await assertFillsWindow(page);

  // One finger steers to the right; a second one presses free space and
  // drags to the left without taking the stick, then lifts; the first
  // still steers.
  const canvas = await game.canvasBox(page);
  const stick = { x: canvas.x + canvas.width * 0.25, y: canvas.y + canvas.height * 0.7 };
  const start = (await game.state(page)).player;
  await fingers.down(1, stick);
  await fingers.moveTo(1, { x: stick.x + 60, y: stick.y }, 3);
  const other = { x: canvas.x + canvas.width * 0.6, y: canvas.y + canvas.height * 0.5 };
  await fingers.down(2, other);
  await fingers.moveTo(2, { x: other.x - 80, y: other.y + 40 }, 4);
  const during = (await game.waitForState(page, (s) => !s.player || s.player[0] > start[0] + 0.3, 10000)).player;
  assert.ok(during, 'the player is still in the match');
  await page.screenshot({ path: join(shots, `${label}-match.png`) });
  await fingers.up(2);
  const after = (await game.waitForState(page, (s) => !s.player || s.player[0] > during[0] + 0.3, 10000)).player;
  assert.ok(after, 'the player is still in the match');
  // The second finger presses the pause button and then RESUME while the
  // first stays on the stick, which steers on afterwards.
  await game.tap(fingers, page, 'PauseButton', 2);
  const paused = await game.waitForState(page, (s) => s.paused);
  await game.waitSettled(page, ['No']);
  await game.tap(fingers, page, 'No', 2);
  await game.waitForState(page, (s) => !s.paused);
  const resumed = (await game.waitForState(page, (s) => !s.player || s.player[0] > paused.player[0] + 0.3, 10000)).player;
  assert.ok(resumed, 'the player is still in the match');
  await fingers.up(1);

  // Upright: the game's own cover, the match paused beneath it.
  await turn(page, UPRIGHT);
  await game.waitForState(page, (s) => s.paused);
  await game.waitForPhoneCounts(page, (c) => !c.wakeLockHeld && c.wakeLockReleases >= 1, 'the wake lock let go');
  await game.waitSettled(page, ['Cover']);
  await page.screenshot({ path: join(shots, `${label}-upright-paused.png`) });
  // Back sideways: the pause popup waits for the player.
  await turn(page, viewport);
  await game.waitSettled(page, ['No', 'Yes']);
  assert.ok((await game.state(page)).paused, 'still paused after turning back');
  await game.tap(fingers, page, 'No');
  await game.waitForState(page, (s) => !s.paused);

  // The browser's back pauses, and the page stays.
  const address = page.url();
  await page.goBack({ waitUntil: 'commit' });
  await game.waitForState(page, (s) => s.paused);
  await game.waitForPhoneCounts(page, (c) => c.backEvents === 1, 'the back event');
  assert.equal(page.url(), address);
  assert.equal((await game.state(page)).scene, 'InGame');

  // RESUME, and the match plays itself out: a resting body is eaten.
  await game.waitSettled(page, ['No']);
  await game.tap(fingers, page, 'No');
  await game.waitForState(page, (s) => !s.paused);
  // How soon a bot finds the resting body depends on the seed and the
  // screen's shape; a few minutes at most.
  await game.waitForState(page, (s) => !s.player, 240000);
  await game.waitSettled(page, ['ResultPage'], 3);
  assert.ok((await vibrateCalls(page)).includes(120), 'a long buzz when the body was eaten');
  await game.waitForPhoneCounts(page, (c) => !c.wakeLockHeld, 'the wake lock let go on the result page');
  assert.deepEqual(errors, []);
  await context.close();
}

test('phone 844×390: the first visit by touch, from the first-start page to the result page', () =>
  firstVisit({ label: 'phone', viewport: PHONE, deviceScaleFactor: 3 }));

test('phone 390×844 turned sideways: the same visit, begun upright', () =>
  firstVisit({ label: 'phone-turned', viewport: PHONE, deviceScaleFactor: 3, pickedUpUpright: true }));

test('tablet 1180×820: the same visit', () =>
  firstVisit({ label: 'tablet', viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2 }));

// From the first-start page to the name box, on the phone.
async function nameBoxOnAPhone(initScript, address = '') {
  const context = await touchContext(PHONE, 3);
  if (initScript) await context.addInitScript(initScript);
  return nameBox(context, address);
}

async function nameBox(context, address) {
  const page = await context.newPage();
  const errors = game.collectErrors(page);
  await page.goto(server.url + address);
  const fingers = await game.touches(context, page);
  await game.waitForScene(page, 'Menu');
  await game.waitSettled(page, ['Conquer']);
  await game.tap(fingers, page, 'Conquer');
  await game.waitSettled(page, ['NameField', 'PlayAI']);
  await game.tap(fingers, page, 'NameField');
  await game.waitForTextField(page, (f) => f.focused, 'the game field in edit');
  return { context, page, errors, fingers };
}

// The same, on to a match with a name typed.
async function toMatchByTouch(context, address) {
  const visit = await nameBox(context, address);
  await visit.page.keyboard.type('Notch');
  await visit.page.keyboard.press('Enter');
  await game.tap(visit.fingers, visit.page, 'PlayAI');
  await game.waitForScene(visit.page, 'InGame');
  return visit;
}

async function boxValue(page) {
  return page.evaluate(() => document.getElementById('text-field').value);
}

// What a keyboard sends, one after the other into the same field: the game
// keeps the text by its own rules and the box shows what it kept.
test('phone: the name box hands typing, pasting, deleting and composing to the game field', async () => {
  const { context, page, errors } = await nameBoxOnAPhone();
  const cdp = await context.newCDPSession(page);
  const steps = [
    ['typed', () => page.keyboard.type('Ana'), 'Ana'],
    ['a tab pasted, which the game drops', () => page.keyboard.insertText('B\tc'), 'AnaBc'],
    ['deleted', () => page.keyboard.press('Backspace'), 'AnaB'],
    ['an accent composed', async () => {
      await cdp.send('Input.imeSetComposition', { text: 'e', selectionStart: 1, selectionEnd: 1 });
      await cdp.send('Input.imeSetComposition', { text: 'é', selectionStart: 1, selectionEnd: 1 });
      await cdp.send('Input.insertText', { text: 'é' });
    }, 'AnaBé'],
    ['an emoji, which the game drops: its fonts cannot draw it', () => page.keyboard.insertText('🙂'), 'AnaBé'],
    ['a long paste, cut at 16 characters', () => page.keyboard.insertText('x'.repeat(5000)), 'AnaBé' + 'x'.repeat(11)],
    ['more typed at the limit', () => page.keyboard.type('yz'), 'AnaBé' + 'x'.repeat(11)],
  ];
  for (const [what, act, kept] of steps) {
    await act();
    await game.waitForTextField(page, (f) => f.text === kept, `${what}: the game field holds ${kept}`);
    assert.equal(await boxValue(page), kept, `${what}: the box shows what the game kept`);
  }
  assert.ok(!/[\u0000-\u001f]/.test((await game.textField(page)).text), 'no control character kept');
  // Done ends the edit with the name the field kept.
  await page.keyboard.press('Enter');
  await game.waitForTextField(page, (f) => !f.focused, 'the edit ended');
  assert.notEqual(await game.focusedElement(page), 'text-field');
  assert.deepEqual(errors, []);
  await context.close();
});

// A keyboard that takes the lower half of the screen shrinks the visual
// viewport; the box moves into what is left and shows the text itself.
// Chromium's emulation has no keyboard, so the page is given a visual
// viewport that shrinks on demand.
test('phone: the name box stays in view above a keyboard', async () => {
  const { context, page, errors } = await nameBoxOnAPhone(() => {
    const view = new EventTarget();
    view.offsetTop = 0;
    view.offsetLeft = 0;
    view.width = window.innerWidth;
    view.height = window.innerHeight;
    Object.defineProperty(window, 'visualViewport', { get: () => view });
    // What the keyboard leaves of the screen, in CSS pixels from the top.
    window.showKeyboard = (visible) => {
      view.height = visible;
      view.dispatchEvent(new Event('resize'));
    };
  });
  const box = () => page.evaluate(() => {
    const input = document.getElementById('text-field');
    const r = input.getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, lifted: input.classList.contains('lifted') };
  });
  assert.equal((await box()).lifted, false, 'no keyboard yet: the box lies over the field, unseen');
  // A keyboard that leaves less than the field's top: read and shown at
  // once, so that no relayout comes between.
  const left = await page.evaluate(() => {
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    const visible = canvas.top + window.Module.spinTextField.y - 20;
    window.showKeyboard(visible);
    return visible;
  });
  const lifted = await box();
  assert.ok(lifted.lifted && lifted.bottom <= left + 0.5 && lifted.top >= 0, JSON.stringify({ left, lifted }));
  await page.evaluate(() => window.showKeyboard(window.innerHeight));
  assert.equal((await box()).lifted, false);
  assert.deepEqual(errors, []);
  await context.close();
});

// A phone whose notch takes the left 44 points: the canvas keeps out of
// them, and a finger put down there brings the stick to the canvas's edge
// and steers from it.
test('phone: the strip by a notch is kept free, and a finger there steers', async () => {
  const context = await touchContext(PHONE, 3);
  const { page, errors, fingers } = await toMatchByTouch(context, '?args=--seed+5');
  // The browser tells of a changed safe area with a resize.
  await page.addStyleTag({ content: '#safe-area { padding-left: 44px !important; }' });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  const canvas = await game.canvasBox(page);
  assert.deepEqual([canvas.x, canvas.width], [44, PHONE.width - 44]);
  const start = (await game.state(page)).player;
  const strip = { x: 20, y: canvas.y + canvas.height * 0.7 };
  await fingers.down(1, strip);
  await fingers.moveTo(1, { x: 20, y: strip.y - 150 }, 4);
  const moved = (await game.waitForState(page, (s) => !s.player || s.player[1] > start[1] + 0.3, 10000)).player;
  await fingers.up(1);
  assert.ok(moved, 'the player is still in the match');
  assert.deepEqual(errors, []);
  await context.close();
});

// The game's pilot plays a match on the phone until it has eaten a bot:
// the page asked the browser for a short buzz for it.
test('phone: eating a bot buzzes briefly', async () => {
  const context = await touchContext(PHONE, 3);
  const page = await context.newPage();
  const errors = game.collectErrors(page);
  await page.goto(server.url + '?args=--autoplay+--seed+1');
  await game.waitForScene(page, 'InGame');
  const until = Date.now() + 240000;
  let kills = 0;
  while (kills === 0 && Date.now() < until) {
    kills = (await game.report(page)).match?.enemiesKilledCount || 0;
    if (!kills) await game.waitForState(page, () => true);
  }
  assert.ok(kills > 0, 'the pilot ate a bot');
  await game.waitForPhoneCounts(page, (c) => c.vibrations >= kills, 'a buzz per bot eaten');
  const calls = await vibrateCalls(page);
  assert.ok(calls.filter((ms) => ms === 30).length >= kills, JSON.stringify(calls));
  assert.deepEqual(errors, []);
  await context.close();
});
