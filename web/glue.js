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
  wasmBinary: kennisquizBytes(document.getElementById('kennisquiz-programma').textContent),
};
// The form at its design size, centred, where it fits whole and its captions
// fit their controls; the column for small screens ("klein") otherwise. A
// column keeps what was at the top of the screen there.
function kennisquizFit() {
  var root = document.documentElement;
  var stage = document.getElementById('podium');
  var form = document.getElementById('kennisquiz');
  var anchor = root.classList.contains('klein') ? kennisquizTopControl() : null;
  var anchorTop = anchor ? anchor.getBoundingClientRect().top : 0;
  root.classList.remove('klein');
  form.style.transform = '';
  if (stage.clientWidth < form.offsetWidth || stage.clientHeight < form.offsetHeight ||
      kennisquizCaptionsOverflow(form)) {
    root.classList.add('klein');
    if (anchor) scrollBy(0, anchor.getBoundingClientRect().top - anchorTop);
    kennisquizKeepTheAnswerInView();
    return;
  }
  var left = (stage.clientWidth - form.offsetWidth) / 2;
  var top = (stage.clientHeight - form.offsetHeight) / 2;
  form.style.transform = 'translate(' + left + 'px,' + top + 'px)';
}
// The first control on screen in the column, from the top.
function kennisquizTopControl() {
  var controls = document.querySelectorAll('#kennisquiz > [id]');
  for (var i = 0; i < controls.length; ++i) {
    if (!controls[i].hidden && controls[i].getBoundingClientRect().bottom > 0) return controls[i];
  }
  return null;
}
// In the column, the question from its top after a category starts and
// after every box: a pupil reads it before answering, also on a phone held
// sideways or with the on-screen keyboard up.
function kennisquizShowQuestion() {
  var label = document.getElementById('Label1');
  if (!document.documentElement.classList.contains('klein') || label.hidden) return;
  var view = window.visualViewport;
  var top = view ? view.offsetTop : 0;
  var height = view ? view.height : innerHeight;
  var at = label.getBoundingClientRect().top;
  if (at < top + 8 || at > top + height / 3) scrollBy(0, at - top - 8);
}
// Whether a caption is cut at its design size (a large minimum font size),
// hidden controls included: each is measured as an invisible copy.
function kennisquizCaptionsOverflow(form) {
  var copies = Array.from(form.querySelectorAll('.button, .panel')).map(function(control) {
    var copy = control.cloneNode(true);
    copy.removeAttribute('id');
    copy.hidden = false;
    copy.style.visibility = 'hidden';
    return copy;
  });
  form.append.apply(form, copies);  // one layout for all
  var cut = copies.some(function(copy) {
    return copy.scrollWidth > copy.clientWidth + 1 || copy.scrollHeight > copy.clientHeight + 1;
  });
  copies.forEach(function(copy) { copy.remove(); });
  return cut;
}
// With an on-screen keyboard over half the screen, the entry box and
// "Volgende vraag" stay in view.
function kennisquizKeepTheAnswerInView() {
  var edit = document.getElementById('Edit1');
  if (!document.documentElement.classList.contains('klein') || document.activeElement !== edit) {
    return;
  }
  var view = window.visualViewport;
  var bottom = view ? view.offsetTop + view.height : innerHeight;
  var below = document.getElementById('Button1').getBoundingClientRect().bottom + 8 - bottom;
  if (below > 0) scrollBy(0, below);
  var above = edit.getBoundingClientRect().top - 8 - (view ? view.offsetTop : 0);
  if (above < 0) scrollBy(0, above);
}
if (window.visualViewport) visualViewport.addEventListener('resize', kennisquizKeepTheAnswerInView);
// OK is a box's default button: Enter closes the box whatever in it has the
// focus, as a click on its text or caption may have moved it.
function kennisquizDefaultButton(dialog, ok) {
  dialog.addEventListener('keydown', function(event) {
    if (event.key === 'Enter') {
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
// Started again in the page itself: a tab the maker opened from a blob:
// address cannot be reloaded.
document.querySelector('#afgesloten button').addEventListener('click', function() {
  if (!Module.kennisquizBusy) Module.ccall('kennisquiz_restart', null, [], []);
});
