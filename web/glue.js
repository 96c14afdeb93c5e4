// What only a browser's own interface can do: the one entry through which
// the page's clicks reach the game (one at a time, and waiting for a box the
// game opens; kept until the program is ready), fitting the form to the
// screen, and starting again once the game has ended. The form stands in
// the page's markup from the first paint; the program starts after it.
var Module = {
  kennisquizBusy: false,
  kennisquizReady: false,
  kennisquizWaiting: [],
  kennisquizEvent: function(control) {
    if (!Module.kennisquizReady) {
      Module.kennisquizWaiting.push(control);
      return;
    }
    if (Module.kennisquizBusy) return;
    Module.kennisquizBusy = true;
    Promise.resolve(Module.ccall('kennisquiz_event', null, ['number'], [control], {async: true}))
        .finally(function() {
          Module.kennisquizBusy = false;
          // What came while the program started, one after the other.
          if (Module.kennisquizWaiting.length) {
            Module.kennisquizEvent(Module.kennisquizWaiting.shift());
          }
        });
  },
  // Called by the program once its form is ready: what was clicked before
  // is acted on now, in order.
  kennisquizStarted: function() {
    Module.kennisquizReady = true;
    kennisquizScormStart();
    if (Module.kennisquizWaiting.length) {
      Module.kennisquizEvent(Module.kennisquizWaiting.shift());
    }
  },
  print: function() {},
  printErr: function() {},
  // The program's WebAssembly, from the page itself, decoded and compiled
  // after the first paint, which shows the form without waiting for it.
  instantiateWasm: function(imports, done) {
    requestAnimationFrame(function() {
      setTimeout(function() {
        var bytes = kennisquizBytes(document.getElementById('kennisquiz-programma').textContent);
        WebAssembly.instantiate(bytes, imports).then(function(result) {
          done(result.instance, result.module);
        });
      });
    });
    return {};
  },
};
// Every control's click reaches the program through the one entry; a panel
// takes no focus from a click or a tap (as on the desktop), a button takes
// it in every engine (WebKit gives none of its own).
document.getElementById('kennisquiz').addEventListener('click', function(event) {
  var control = event.target.closest('[data-control]');
  if (control) Module.kennisquizEvent(Number(control.dataset.control));
});
document.getElementById('kennisquiz').addEventListener('mousedown', function(event) {
  var control = event.target.closest('.panel, .button');
  if (!control) return;
  if (control.classList.contains('panel')) {
    event.preventDefault();
  } else {
    control.focus();
  }
});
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
  // A result code below the stage takes its height from it.
  var result = document.getElementById('resultaat');
  stage.style.height = result.hidden ? '' : 'calc(100% - ' + result.offsetHeight + 'px)';
  if (stage.clientWidth < form.offsetWidth || stage.clientHeight < form.offsetHeight ||
      kennisquizCaptionsOverflow(form)) {
    stage.style.height = '';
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
    // Without its id, which names one control alone: its design's size,
    // font and bevel come along as its own.
    var design = getComputedStyle(control);
    var copy = control.cloneNode(true);
    copy.removeAttribute('id');
    ['width', 'height', 'font-family', 'font-size', 'font-weight', 'font-style', 'line-height',
     'border-top-width', 'border-right-width', 'border-bottom-width', 'border-left-width',
     'border-top-style', 'border-right-style', 'border-bottom-style',
     'border-left-style'].forEach(function(property) {
      copy.style.setProperty(property, design.getPropertyValue(property));
    });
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
// What the page's maker chose for the panels (a name of the teacher's own,
// a category left out), from the first paint on; the program keeps to it.
function kennisquizChosenPanels() {
  var carried = document.getElementById('kennisquiz-bestanden');
  var line = carried && carried.textContent.split('\n').map(function(each) {
    return each.trim();
  }).filter(function(each) { return each.indexOf('instellingen ') === 0; })[0];
  if (!line) return;
  var said = new TextDecoder().decode(kennisquizBytes(line.slice('instellingen '.length)));
  said.split('\n').forEach(function(choice) {
    var words = choice.split(' ');
    var panel = document.querySelector('.panel[data-categorie="' + (Number(words[1]) - 1) + '"]');
    if (!panel) return;
    if (words[0] === 'weg' && words.length === 2) panel.hidden = true;
    if (words[0] === 'naam' && words.length > 2) {
      panel.textContent = choice.slice(words[0].length + words[1].length + 2);
    }
  });
}
kennisquizChosenPanels();
// The form as it fits this screen, from the first paint on; the moment it
// is painted, and so takes input, marked.
kennisquizFit();
requestAnimationFrame(function() {
  setTimeout(function() { performance.mark('kennisquiz-getekend'); });
});
// Started again in the page itself: a tab the maker opened from a blob:
// address cannot be reloaded.
document.querySelector('#afgesloten button').addEventListener('click', function() {
  if (!Module.kennisquizBusy) Module.ccall('kennisquiz_restart', null, [], []);
});
// A run's result as a code the pupil hands to the teacher, with its QR code
// and a name the pupil may add; read out once when it appears.
function kennisquizResult(code) {
  kennisquizShowCode(code);
  document.getElementById('resultaat').hidden = false;
  document.getElementById('resultaat-melding').textContent = '';
  kennisquizFit();
  // Set a frame later, so that the live region says it as a change.
  requestAnimationFrame(function() {
    document.getElementById('resultaat-melding').textContent = 'Je resultaatcode is ' + code + '.';
  });
}
// A new run's code starts without a name: the box empties with the code, so
// that it never shows a name the next code does not hold.
function kennisquizResultGone() {
  document.getElementById('resultaat').hidden = true;
  document.getElementById('resultaatnaam').value = '';
  document.getElementById('resultaat-melding').textContent = '';
  kennisquizFit();
}
function kennisquizShowCode(code) {
  document.getElementById('resultaatcode').value = code;
  var qr = qrcodegen.QrCode.encodeText(code, qrcodegen.QrCode.Ecc.MEDIUM);
  var border = 4;
  var size = qr.size + 2 * border;
  var path = [];
  for (var y = 0; y < qr.size; ++y) {
    for (var x = 0; x < qr.size; ++x) {
      if (qr.getModule(x, y)) path.push('M' + (x + border) + ',' + (y + border) + 'h1v1h-1z');
    }
  }
  var ns = 'http://www.w3.org/2000/svg';
  var svg = document.createElementNS(ns, 'svg');
  svg.setAttribute('viewBox', '0 0 ' + size + ' ' + size);
  svg.setAttribute('shape-rendering', 'crispEdges');
  var background = document.createElementNS(ns, 'rect');
  background.setAttribute('width', size);
  background.setAttribute('height', size);
  background.setAttribute('fill', '#fff');
  var modules = document.createElementNS(ns, 'path');
  modules.setAttribute('d', path.join(''));
  modules.setAttribute('fill', '#000');
  svg.append(background, modules);
  document.getElementById('qr').replaceChildren(svg);
}
// The code follows the name as it is typed; the program may be showing a
// box, so the name waits for it.
document.getElementById('resultaatnaam').addEventListener('input', function kennisquizName() {
  if (Module.kennisquizBusy) {
    setTimeout(kennisquizName, 50);
    return;
  }
  // What was read out is the code without the name: it goes, unread.
  document.getElementById('resultaat-melding').textContent = '';
  kennisquizShowCode(Module.ccall('kennisquiz_result_code', 'string', ['string'],
                                  [document.getElementById('resultaatnaam').value]));
});
document.getElementById('kopieer').addEventListener('click', function() {
  var field = document.getElementById('resultaatcode');
  var said = document.getElementById('resultaat-melding');
  function copied() { said.textContent = 'De code is gekopieerd.'; }
  function byHand() {
    field.focus();
    field.select();
    said.textContent = document.execCommand('copy') ? 'De code is gekopieerd.' :
                                                      'Kopiëren lukte niet: de code is geselecteerd.';
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(field.value).then(copied, byHand);
  } else {
    byHand();
  }
});
// In a learning environment's SCORM 1.2 run-time, the page reports each
// run's score and answers. Its API object is found as the standard search
// finds it: in a parent window, at most seven up, or else in the opener's;
// a window of another origin is looked into no further. Elsewhere the page
// looks for nothing and reports nothing.
var kennisquizScorm = null;
var kennisquizScormFinished = false;
function kennisquizFindApi(win) {
  for (var tries = 0; win && tries <= 7; ++tries) {
    try {
      if (win.API) return win.API;
    } catch (e) {
      return null;
    }
    if (!win.parent || win.parent === win) return null;
    win = win.parent;
  }
  return null;
}
function kennisquizScormStart() {
  var api = (window.parent !== window ? kennisquizFindApi(window.parent) : null) ||
            (window.opener ? kennisquizFindApi(window.opener) : null);
  if (!api || String(api.LMSInitialize('')) !== 'true') return;
  kennisquizScorm = api;
  addEventListener('pagehide', kennisquizScormFinish);
}
function kennisquizScormFinish() {
  if (!kennisquizScorm || kennisquizScormFinished) return;
  kennisquizScormFinished = true;
  kennisquizScorm.LMSCommit('');
  kennisquizScorm.LMSFinish('');
}
// A run has ended with `score` (the percentage the game showed) and the
// questions answered.
function kennisquizReport(score, questions) {
  var api = kennisquizScorm;
  if (!api || kennisquizScormFinished) return;
  api.LMSSetValue('cmi.core.score.min', '0');
  api.LMSSetValue('cmi.core.score.max', '100');
  api.LMSSetValue('cmi.core.score.raw', String(score));
  api.LMSSetValue('cmi.core.lesson_status', 'completed');
  var first = Number(api.LMSGetValue('cmi.interactions._count')) || 0;
  questions.forEach(function(question, i) {
    var at = 'cmi.interactions.' + (first + i) + '.';
    api.LMSSetValue(at + 'id', question.id);
    api.LMSSetValue(at + 'type', 'choice');
    api.LMSSetValue(at + 'student_response', question.response);
    api.LMSSetValue(at + 'correct_responses.0.pattern', question.pattern);
    api.LMSSetValue(at + 'result', question.right ? 'correct' : 'wrong');
  });
  api.LMSCommit('');
}
