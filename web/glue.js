// What only a browser's own interface can do: the one entry through which
// the page's clicks reach the game (one at a time, and waiting for a box the
// game opens), fitting the form to the screen, and starting again once
// the game has ended.
var Module = {
  kennisquizBusy: false,
  kennisquizEvent: function(control) {
    if (Module.kennisquizBusy) return;
    Module.kennisquizBusy = true;
    Promise.resolve(Module.ccall('kennisquiz_event', null, ['number'], [control], {async: true}))
        .finally(function() { Module.kennisquizBusy = false; });
  },
  print: function() {},
  printErr: function() {},
  // The program's WebAssembly, from the page itself.
  wasmBinary: Uint8Array.from(
      atob(document.getElementById('kennisquiz-programma').textContent.trim()),
      function(c) { return c.charCodeAt(0); }),
};
function kennisquizFit() {
  var stage = document.getElementById('podium');
  var form = document.getElementById('kennisquiz');
  var scale = Math.min(1, stage.clientWidth / form.offsetWidth, stage.clientHeight / form.offsetHeight);
  var left = (stage.clientWidth - form.offsetWidth * scale) / 2;
  var top = (stage.clientHeight - form.offsetHeight * scale) / 2;
  form.style.transform = 'translate(' + left + 'px,' + top + 'px) scale(' + scale + ')';
}
// OK is a box's default button: Enter closes the box whatever in it has the
// focus, as a click on its text or caption may have moved it.
function kennisquizDefaultButton(dialog, ok) {
  dialog.addEventListener('keydown', function(event) {
    if (event.key === 'Enter' && event.target !== ok) {
      event.preventDefault();
      ok.click();
    }
  });
}
// A panel takes no focus from a click or a tap; a button takes it in every
// engine (WebKit gives none of its own).
function kennisquizTakesNoFocusOnClick(element) {
  element.addEventListener('mousedown', function(event) { event.preventDefault(); });
}
function kennisquizTakesFocusOnClick(element) {
  element.addEventListener('mousedown', function() { element.focus(); });
}
// A live region that has just appeared says nothing of the text it already
// holds: its text is put back a moment later, as a change.
function kennisquizReadOut(element) {
  var nodes = Array.from(element.childNodes);
  element.replaceChildren();
  requestAnimationFrame(function() {
    if (!element.hasChildNodes()) element.append.apply(element, nodes);
  });
}
addEventListener('resize', kennisquizFit);
document.querySelector('#afgesloten button').addEventListener('click', function() { location.reload(); });
