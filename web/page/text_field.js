// A real <input> over the game's text field. The game draws its own field
// on the canvas, but a canvas gives a phone nothing to open its keyboard
// for; a tap on the field lands on this input instead, the browser focuses
// it and the keyboard opens. What the input then holds (typed, pasted,
// deleted, or composed by an input method) is handed to the game's field,
// which keeps it with its own cleaning and length rule, and the input is
// set back to what the field kept. Done or Enter ends the edit.
//
// The game tells the page where its field is and whether it is being edited
// (Module.onTextField); the page tells the game when the input takes or
// loses the focus. Each side follows the other, so an edit ended by the
// game (a press elsewhere on the canvas) closes the keyboard too.
'use strict';

(function () {
  const input = document.getElementById('text-field');
  const canvas = document.getElementById('canvas');
  // The game's field: its rectangle in CSS pixels from the canvas's corner,
  // its text and whether it is being edited; null while none is shown.
  let field = null;
  let composing = false;
  // Far more than any field keeps (its limit counts characters): a long
  // paste is cut here rather than copied whole into the game's memory.
  const MAX_SENT = 1024;

  function game() {
    const m = window.Module;
    return m && m.spinTextSet ? m : null;
  }

  // Over the game's field; while editing, moved up into what the keyboard
  // leaves of the screen when it would cover the field, and shown there.
  function place() {
    if (!field) {
      input.hidden = true;
      return;
    }
    input.hidden = false;
    const box = canvas.getBoundingClientRect();
    let top = box.top + field.y;
    const view = window.visualViewport;
    if (view && document.activeElement === input) {
      const bottom = view.offsetTop + view.height;
      if (top + field.height > bottom) top = bottom - field.height;
      if (top < view.offsetTop) top = view.offsetTop;
    }
    input.classList.toggle('lifted', Math.abs(top - (box.top + field.y)) > 1);
    input.style.left = box.left + field.x + 'px';
    input.style.top = top + 'px';
    input.style.width = field.width + 'px';
    input.style.height = field.height + 'px';
    input.style.fontSize = Math.max(16, Math.round(field.height * 0.45)) + 'px';
  }

  function send() {
    const m = game();
    if (!m) return;
    const kept = m.spinTextSet(input.value.slice(0, MAX_SENT));
    // Rewriting the input while an input method composes would break
    // the composition; it is set right when the composition ends.
    if (!composing && kept !== input.value) input.value = kept;
  }

  const hooks = (window.spinHooks = window.spinHooks || {});
  hooks.onTextField = function (now) {
    field = now;
    if (field && !composing && document.activeElement !== input && input.value !== field.text)
      input.value = field.text;
    if (field && field.focused && document.activeElement !== input) input.focus({ preventScroll: true });
    if ((!field || !field.focused) && document.activeElement === input) input.blur();
    place();
  };

  input.addEventListener('focus', function () {
    const m = game();
    if (m) m.spinTextFocus();
    input.value = field ? field.text : input.value;
    // The caret at the end, where the game's field adds what is typed.
    input.setSelectionRange(input.value.length, input.value.length);
    place();
  });
  input.addEventListener('blur', function () {
    const m = game();
    if (m) m.spinTextEnd();
    place();
  });
  input.addEventListener('input', function (e) {
    composing = !!e.isComposing;
    send();
  });
  input.addEventListener('compositionstart', function () { composing = true; });
  input.addEventListener('compositionend', function () {
    composing = false;
    send();
  });
  // The game reads the keyboard from the window too: keys meant for the
  // input stop here, or the field would get each letter twice. Enter (a
  // phone keyboard's Done) and Escape end the edit.
  ['keydown', 'keypress', 'keyup'].forEach(function (type) {
    input.addEventListener(type, function (e) {
      e.stopPropagation();
      if (type === 'keydown' && (e.key === 'Enter' || e.key === 'Escape') && !e.isComposing) {
        e.preventDefault();
        input.blur();
      }
    });
  });

  window.addEventListener('resize', place);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', place);
    window.visualViewport.addEventListener('scroll', place);
  }
})();
