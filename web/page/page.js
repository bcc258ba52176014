// The page around the game: checks that the browser can run it, fetches the
// program and its data with a progress bar, keeps the canvas over the
// window's safe area, and registers the service worker that makes the game start
// offline after one visit. The game lays itself out for any shape of
// screen, and asks itself to be turned when a phone is held upright.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const barFill = document.getElementById('bar-fill');
  const loadingText = document.getElementById('loading-text');

  function showProblem(text) {
    loading.hidden = true;
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').hidden = false;
  }

  function noWebAssembly() {
    return typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function';
  }

  // Asked only once the game could not start: making a context to find out
  // costs a noticeable part of the start-up.
  function noWebGl() {
    const probe = document.createElement('canvas');
    return !(probe.getContext('webgl2') || probe.getContext('webgl'));
  }

  function startFailed(why) {
    if (noWebGl())
      showProblem('This browser has WebGL turned off or cannot use it here, and the game draws ' +
                  'with WebGL. Please turn hardware acceleration on in its settings, or try ' +
                  'another browser.');
    else
      showProblem(why);
  }

  // The whole window but its unsafe edges (a notch, rounded corners), so
  // that every button stays in reach: the game lays out its pages and its
  // match to any shape, as it does in a window of any size. Presses on the
  // edges left over reach the game at its nearest edge (phone.js).
  const safeArea = document.getElementById('safe-area');
  function layout() {
    const inset = getComputedStyle(safeArea);
    const left = parseFloat(inset.paddingLeft) || 0, right = parseFloat(inset.paddingRight) || 0;
    const top = parseFloat(inset.paddingTop) || 0, bottom = parseFloat(inset.paddingBottom) || 0;
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    canvas.style.width = Math.max(1, window.innerWidth - left - right) + 'px';
    canvas.style.height = Math.max(1, window.innerHeight - top - bottom) + 'px';
  }
  // Registered before the game's own resize handler, so that it reads the
  // new size of the canvas.
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  layout();

  // Fetches a file; resolves to a response whose body reports its bytes
  // as they are read. Not when the service worker serves the page: its
  // files then come from the browser's own cache in a moment, and passing
  // every piece of the program through a counter on the page's thread cost
  // more than that moment.
  function fetchCounted(url, onBytes) {
    const fromCache = 'serviceWorker' in navigator && !!navigator.serviceWorker.controller;
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      if (fromCache) return response;
      // A compressed body's length is not the length of what is read.
      const packed = response.headers.get('Content-Encoding');
      const total = packed ? 0 : Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || typeof TransformStream !== 'function') return response;
      let got = 0;
      const counter = new TransformStream({
        transform: function (chunk, into) {
          got += chunk.length;
          onBytes(got, total);
          into.enqueue(chunk);
        },
      });
      return new Response(response.body.pipeThrough(counter), { headers: response.headers });
    });
  }

  // The program is compiled while it downloads, where the browser can.
  function compileProgram(response) {
    if (typeof WebAssembly.compileStreaming === 'function')
      return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  }

  function start() {
    if (noWebAssembly()) {
      showProblem('This browser cannot run WebAssembly, which the game is made of. ' +
                  'Please open it in an up-to-date Chrome, Firefox, Safari or Edge.');
      return;
    }

    // A browser just started opens its store of this site's saved data at
    // the first question, which took 6 to 16 ms here: asked now, it is open
    // by the time the game reads its saved folder.
    if (window.indexedDB && typeof indexedDB.databases === 'function')
      indexedDB.databases().catch(function () {});

    const files = ['spinarena.wasm', 'spinarena.data'];
    const progress = files.map(function () { return { got: 0, total: 0 }; });
    // The unpacked sizes, written by the build; the bar slides to and fro
    // until they, or lengths the server gives, are known.
    let sizes = null;
    const sized = fetch('sizes.json').then(function (r) { return r.ok ? r.json() : null; })
      .then(function (s) { sizes = s; showProgress(); }, function () {});
    function totalOf(i) {
      return (sizes && sizes[files[i]]) || progress[i].total;
    }
    function showProgress() {
      const known = progress.every(function (p, i) { return totalOf(i) > 0; });
      if (!known) { barFill.classList.add('unknown'); return; }
      barFill.classList.remove('unknown');
      const got = progress.reduce(function (s, p) { return s + p.got; }, 0);
      const total = progress.reduce(function (s, p, i) { return s + totalOf(i); }, 0);
      barFill.style.width = Math.min(100, (100 * got) / total).toFixed(1) + '%';
    }
    const counted = files.map(function (name, i) {
      return fetchCounted(name, function (got, total) {
        progress[i].got = got;
        progress[i].total = total;
        showProgress();
      });
    });
    const program = counted[0].then(compileProgram);
    const data = counted[1].then(function (response) { return response.arrayBuffer(); });

    // Options for the game, for testing and measuring: ?args=--seed+1+--autoplay
    const args = new URLSearchParams(location.search).get('args');
    // A replay shared as a link (#replay=...) plays at once.
    const replay = location.hash.startsWith('#replay=') ? ['--replay', location.href] : [];

    // The runtime's script runs as soon as the data is in, while the
    // program may still be compiling: it waits for the program itself.
    Promise.all([data, sized]).then(function (loaded) {
      // The other scripts of the page hook into the game here.
      window.Module = Object.assign({}, window.spinHooks, {
        canvas: canvas,
        arguments: (args ? args.split(/\s+/).filter(Boolean) : []).concat(replay),
        instantiateWasm: function (imports, done) {
          program.then(function (compiled) {
            loadingText.textContent = 'Starting…';
            WebAssembly.instantiate(compiled, imports).then(function (instance) {
              done(instance, compiled);
            }, function (err) {
              showProblem('The game could not be started (' + err.message + ').');
            });
          }, loadFailed);
          return {};
        },
        getPreloadedPackage: function () { return loaded[0]; },
        // Keys the painted pictures the game keeps between visits; without
        // it the game paints every start.
        spinBuildStamp: sizes && /^[0-9a-f]{13}$/.test(sizes.build) ? parseInt(sizes.build, 16) : 0,
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        onAbort: function (what) { startFailed('The game stopped with an error: ' + what); },
        onStartFailed: function (why) { startFailed('The game could not start: ' + why); },
        // The options in the address were refused: the program's own line says why.
        onOptionsRefused: showProblem,
        // A run given --seconds has ended (measurements wait for this).
        onGameOver: function () { window.spinGameOver = true; },
        onFirstFrame: firstFrameDrawn,
      });
      const script = document.createElement('script');
      script.src = 'spinarena.js';
      script.onerror = function () { showProblem('The game could not be loaded. Please reload the page.'); };
      document.body.appendChild(script);
    }).catch(loadFailed);
  }

  function loadFailed(err) {
    showProblem('The game could not be loaded (' + err.message + '). ' +
                'Please check the connection and reload the page.');
  }

  // The loading cover goes as the game draws its first frame, so that both
  // reach the screen in one paint. The moment is kept for measuring
  // start-up: once the browser has taken the frame's picture, at the end of
  // the task that drew it (its commit, in which a browser that composites
  // in software waits for the picture to be drawn), as the native program's
  // moment is once its picture is handed to the display.
  function firstFrameDrawn() {
    const afterCommit = new MessageChannel();
    afterCommit.port1.onmessage = function () { window.spinFirstFrameMs = performance.now(); };
    afterCommit.port2.postMessage(null);
    loading.hidden = true;
    canvas.focus();
    keepForOffline();
  }

  // Once the game is on screen: the worker's install asks the server about
  // every file of the site, which a first visit's start need not wait for.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('offline play not available:', err);
    });
  }

  start();
})();
