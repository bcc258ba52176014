// What a phone's browser needs around the game beyond a canvas: full screen
// and a sideways lock on the first tap, the screen kept awake while a match
// runs, the browser's back as the game's back key, and short buzzes when
// the game asks for them. Each is used only where the browser has it.
//
// window.spinPhone counts what was asked of the browser, for the tests and
// for anyone looking at a real phone through remote debugging.
'use strict';

(function () {
  const counts = (window.spinPhone = {
    fullscreenRequests: 0,
    orientationLocks: 0,
    wakeLockRequests: 0,
    wakeLockHeld: false,
    wakeLockReleases: 0,
    vibrations: 0,
    backEvents: 0,
  });
  const hooks = (window.spinHooks = window.spinHooks || {});

  // ---- full screen, asked once, at the first tap of a finger ----------
  // A finger's tap lets a page ask for full screen when it ends; a mouse
  // click never asks, so a desktop keeps its own way (F11).
  let fullscreenAsked = false;
  function askFullscreen() {
    if (fullscreenAsked) return;
    fullscreenAsked = true;
    const root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    counts.fullscreenRequests += 1;
    root.requestFullscreen({ navigationUI: 'hide' }).then(lockLandscape, function () {});
  }
  // Browsers lock the orientation only in full screen, and some never.
  function lockLandscape() {
    const orientation = screen.orientation;
    if (!orientation || typeof orientation.lock !== 'function') return;
    counts.orientationLocks += 1;
    orientation.lock('landscape').catch(function () {});
  }

  // ---- back -------------------------------------------------------------
  // One entry of our own on top of the page's: the browser's back (a
  // phone's back gesture) takes it off, and the game gets its back key. Where
  // the game has no use for back (the menu with nothing open), back goes on
  // to leave the page. The entry is put back at the next tap or key, not
  // at once: an entry pushed without one would be skipped by the browser's
  // back.
  let backEntry = false;
  function pushBackEntry() {
    if (backEntry || !gameRuns()) return;
    history.pushState({ spinArena: 'back' }, '');
    backEntry = true;
  }
  window.addEventListener('popstate', function () {
    if (!backEntry) return;
    backEntry = false;
    if (window.Module.spinBack()) counts.backEvents += 1;
    else history.back();
  });

  function gameRuns() {
    return !!(window.Module && window.Module.spinBack && window.Module.spinState);
  }

  window.addEventListener('pointerup', function (e) {
    if (e.pointerType === 'touch') askFullscreen();
    pushBackEntry();
  }, true);
  window.addEventListener('keydown', pushBackEntry, true);

  // ---- wake lock ----------------------------------------------------------
  // Held while a match runs, let go when it pauses and in the menus. A
  // request the browser refused is not asked again until the match has
  // stopped and runs again.
  let lock = null;
  let asking = false;
  let refused = false;
  function matchRuns(s) {
    return !!s && s.scene === 'InGame' && !!s.player && !s.paused && s.focused &&
      document.visibilityState === 'visible';
  }
  function followMatch() {
    const want = matchRuns(window.Module && window.Module.spinState);
    if (!want) refused = false;
    if (want && !lock && !asking && !refused && navigator.wakeLock) {
      asking = true;
      counts.wakeLockRequests += 1;
      navigator.wakeLock.request('screen').then(function (got) {
        asking = false;
        lock = got;
        counts.wakeLockHeld = true;
        // The browser lets go by itself when the page is hidden.
        got.addEventListener('release', function () {
          if (lock !== got) return;
          lock = null;
          counts.wakeLockHeld = false;
        });
      }, function () {
        asking = false;
        refused = true;
      });
    } else if (!want && lock) {
      const held = lock;
      lock = null;
      counts.wakeLockHeld = false;
      counts.wakeLockReleases += 1;
      held.release().catch(function () {});
    }
    requestAnimationFrame(followMatch);
  }
  requestAnimationFrame(followMatch);

  // ---- the edges beside the canvas --------------------------------------
  // Where a notch or rounded corners leave a strip beside the canvas, a
  // finger put down there reaches the game as if at the canvas's nearest
  // edge, and stays that finger until it lifts.
  const canvas = document.getElementById('canvas');
  function onEdge(e) {
    if (e.target === canvas || e.target.id === 'text-field' || typeof Touch !== 'function') return;
    const box = canvas.getBoundingClientRect();
    const clamp = function (t) {
      return new Touch({
        identifier: t.identifier,
        target: canvas,
        clientX: Math.min(Math.max(t.clientX, box.left), box.right - 1),
        clientY: Math.min(Math.max(t.clientY, box.top), box.bottom - 1),
        radiusX: t.radiusX, radiusY: t.radiusY, force: t.force,
      });
    };
    const mine = function (list) {
      return Array.prototype.filter.call(list, function (t) { return t.target === e.target; }).map(clamp);
    };
    const changed = Array.prototype.map.call(e.changedTouches, clamp);
    const held = e.type === 'touchstart' || e.type === 'touchmove' ? mine(e.touches) : [];
    e.preventDefault();
    canvas.dispatchEvent(new TouchEvent(e.type, {
      touches: held, targetTouches: held, changedTouches: changed, bubbles: true, cancelable: true,
    }));
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    document.addEventListener(type, onEdge, { passive: false });
  });

  // ---- haptics ------------------------------------------------------------
  // The game asks only while its sounds are on.
  hooks.spinVibrate = function (ms) {
    if (typeof navigator.vibrate !== 'function') return;
    counts.vibrations += 1;
    navigator.vibrate(ms);
  };
})();
