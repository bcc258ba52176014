// How many device pixels a point of the canvas gets. A phone at three
// device pixels a point would have the game draw some three million pixels
// a frame, most of which the eye cannot tell from a quarter as many, so the
// canvas gets at most about 750,000 pixels (1.5 a point on a phone of
// 844x390 points) and the browser scales the picture up to the screen. A
// larger screen (a tablet, a laptop's) keeps at least 1.5 pixels a point,
// where its own ratio is that high, as text drawn at one pixel a point and
// scaled up twice looks blurred; a screen of one pixel a point keeps one.
//
// SDL reads the ratio when it makes the window and at every resize (after
// the page has laid the canvas out), so the ratio follows the canvas's
// size. Module.canvasPixelCap, when the page sets it, measures another cap.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var screenRatio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var canvas = Module['canvas'];
    if (!canvas) return screenRatio;
    var box = canvas.getBoundingClientRect();
    var points = box.width * box.height;
    if (!(points > 0)) return screenRatio;
    var cap = Module['canvasPixelCap'] || 750000;
    return Math.min(screenRatio, Math.max(1.5, Math.sqrt(cap / points)));
  },
});
