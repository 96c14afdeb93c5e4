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
  var form = document.getElementById('kennisquiz');
  var scale = Math.min(1, innerWidth / form.offsetWidth, innerHeight / form.offsetHeight);
  form.style.transform =
      'scale(' + scale + ') translate(' + (-form.offsetWidth / 2) + 'px,' + (-form.offsetHeight / 2) + 'px)';
}
addEventListener('resize', kennisquizFit);
document.querySelector('#afgesloten button').addEventListener('click', function() { location.reload(); });
