// What only a browser's own interface can do for the maker: choosing files,
// saving them through the browser's download, and warning before a reload
// loses what was not saved. Reading, checking and making the page are the
// program's.
var Module = {
  print: function() {},
  printErr: function() {},
  wasmBinary: kennisquizBytes(document.getElementById('kennisquiz-programma').textContent),
};
// Whether something chosen or changed here is in no page saved since.
var makerUnsaved = false;
// The file chosen for each category, kept to read another of its sheets;
// a quiz page opened since takes its place.
var makerChosen = [];
// The pages saved from here: a browser saves a second page of the same name
// as "NAME (1).html", or replaces the first.
var makerSavedNames = {};

function makerReport(id, ok, text) {
  var region = document.getElementById(id);
  region.className = 'verslag ' + (ok ? 'goed' : 'fout');
  region.textContent = text;
}

function makerSources() {
  makerChosen.forEach(function(chosen, i) {
    document.getElementById('bron-' + i).textContent = Module.makerSource(i);
  });
}

// A section for each category the program knows, in its order.
function makerSections() {
  var template = document.getElementById('categorie-sjabloon');
  var place = document.getElementById('categorieen');
  var accepted = Module.makerAccepted();
  Module.makerCategories().forEach(function(caption, i) {
    var section = template.content.cloneNode(true);
    section.querySelectorAll('[id], [for], [aria-labelledby]').forEach(function(element) {
      ['id', 'for', 'aria-labelledby'].forEach(function(name) {
        var value = element.getAttribute(name);
        if (value) element.setAttribute(name, value.replace('#', i));
      });
    });
    section.querySelector('section').dataset.categorie = i;
    section.querySelector('h2').textContent = caption;
    section.querySelectorAll('.kop').forEach(function(name) { name.textContent = caption; });
    section.querySelector('input[type=file]').accept = accepted;
    section.querySelector('button').textContent = 'Bewaar ' + caption + ' als werkmap';
    place.append(section);
    makerChosen.push(null);
  });
}

// Saves bytes (copied first: they are the program's memory) under `name`.
function makerDownload(bytes, name, type) {
  var url = URL.createObjectURL(new Blob([bytes.slice()], {type: type}));
  var link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
}

// Reads the chosen file; one over `largest` is not read at all (`then`
// gets its name alone).
function makerRead(input, largest, then) {
  var file = input.files && input.files[0];
  if (!file) return;
  if (file.size > largest) {
    then(file.name, undefined);
    return;
  }
  file.arrayBuffer().then(function(buffer) {
    then(file.name, new Uint8Array(buffer));
  }, function() {
    then(file.name, null);
  });
}

// The page's file name as the teacher gave it, made fit for every system
// the page may be copied to.
function makerPageName() {
  return Module.makerFileName(document.getElementById('naam').value, '.html');
}

// What the page chose beside its questions, as the program holds it.
function makerShowChoices() {
  var choices = Module.makerChoices();
  choices.names.forEach(function(name, i) {
    document.getElementById('naam-' + i).value = name;
    document.getElementById('in-' + i).checked = choices.included[i];
  });
  document.getElementById('schud').checked = choices.shuffled;
  document.getElementById('door').value = choices.madeBy;
}

// Whether a name fits the panel it goes on, in the panel's own font.
function makerFitsThePanel(name) {
  var room = Module.makerPanelRoom();
  var context = document.createElement('canvas').getContext('2d');
  context.font = room.font;
  return context.measureText(name).width <= room.width;
}

function makerReady() {
  makerSections();
  document.getElementById('laden').textContent = '';
  document.getElementById('laden').hidden = true;
  document.querySelectorAll('input, button, textarea').forEach(function(control) {
    control.disabled = false;
  });
  // Until there is a result to save.
  document.getElementById('bewaar-resultaten').disabled = true;
  makerSources();
  makerChosen.forEach(function(unused, i) {
    var input = document.getElementById('bestand-' + i);
    var sheetLine = document.getElementById('bladregel-' + i);
    var sheet = document.getElementById('blad-' + i);
    // A new file is read at its first sheet, as quiz-import reads it
    // without --blad; another sheet only once one is chosen.
    var choose = function(sheetName) {
      var chosen = makerChosen[i];
      var step = chosen.bytes ?
          Module.makerChoose(i, chosen.name, chosen.bytes, sheetName) :
          Module.makerTooLarge(i, chosen.name);
      makerReport('verslag-' + i, step.ok, step.report);
      // The report on screen: the next frame after it.
      requestAnimationFrame(function() {
        setTimeout(function() { performance.mark('kennisquiz-verslag'); });
      });
      makerUnsaved = true;
      makerSources();
    };
    input.addEventListener('change', function() {
      performance.mark('kennisquiz-gekozen');
      makerRead(input, Module.makerLargest(), function(name, bytes) {
        input.value = '';
        if (bytes === null) {
          makerReport('verslag-' + i, false, name + ' kan niet gelezen worden.');
          return;
        }
        makerChosen[i] = {name: name, bytes: bytes};
        // A workbook of more than one sheet: the first, or the one chosen.
        var names = bytes ? Module.makerSheets(bytes) : [];
        sheet.replaceChildren.apply(sheet, names.map(function(each) {
          var option = document.createElement('option');
          option.textContent = each;
          return option;
        }));
        sheetLine.hidden = names.length < 2;
        choose('');
      });
    });
    sheet.addEventListener('change', function() {
      if (makerChosen[i]) choose(sheet.value);
    });
    document.getElementById('naam-' + i).addEventListener('change', function(event) {
      var name = event.target.value;
      var step = makerFitsThePanel(name.trim()) ? Module.makerName(i, name) :
          {ok: false, report: 'De naam "' + name.trim() + '" past niet op de knop in de quiz; ' +
                              'kies een kortere.\n'};
      makerReport('verslag-' + i, step.ok, step.report);
      makerUnsaved = true;
      makerShowChoices();
    });
    document.getElementById('in-' + i).addEventListener('change', function(event) {
      var step = Module.makerInclude(i, event.target.checked);
      makerReport('verslag-' + i, step.ok, step.report);
      makerUnsaved = true;
      makerShowChoices();
    });
    document.getElementById('werkmap-' + i).addEventListener('click', function() {
      var caption = document.getElementById('kop-' + i).textContent;
      var bytes = Module.makerWorkbook(i);
      if (!bytes) {
        makerReport('verslag-' + i, false, caption + ' kan niet geladen worden.');
        return;
      }
      // Named after the page and the category: "toets week 12 - Biologie.xlsx".
      var name = Module.makerFileName(makerPageName().replace(/\.html$/, '') + ' - ' + caption,
                                      '.xlsx');
      makerDownload(bytes, name,
                    'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet');
      makerReport('verslag-' + i, true, 'De browser zet de werkmap in zijn map voor downloads ' +
                  'als ' + name + '.');
    });
  });
  document.getElementById('naam').addEventListener('input', function() { makerUnsaved = true; });
  document.getElementById('schud').addEventListener('change', function(event) {
    Module.makerShuffle(event.target.checked);
    makerUnsaved = true;
  });
  document.getElementById('door').addEventListener('change', function(event) {
    var step = Module.makerMadeBy(event.target.value);
    makerReport('verslag-pagina', step.ok, step.report);
    makerUnsaved = true;
    makerShowChoices();
  });
  document.getElementById('bewaar').addEventListener('click', function() {
    var made = Module.makerPage(false);
    var name = makerPageName();
    if (!made.page) {
      makerReport('verslag-pagina', false, made.report);
      return;
    }
    makerDownload(made.page, name, 'text/html');
    makerUnsaved = false;
    // What the browser does with it, not a claim of what it did: it may
    // rename it, and says so in its own list of downloads.
    var said = made.report + 'De browser zet de pagina in zijn map voor downloads als ' + name +
        ': open haar in een browser, of geef haar door.';
    if (makerSavedNames[name]) {
      said += ' Er is hier al een pagina ' + name + ' bewaard: de browser kan deze "' +
          name.replace(/\.html$/, ' (1).html') + '" noemen (de titel van de quiz volgt dan ' +
          'die naam) of de vorige vervangen. Geef haar liever een andere naam.';
    }
    makerSavedNames[name] = true;
    makerReport('verslag-pagina', true, said);
  });
  // The page as a package a learning environment imports (SCORM 1.2): the
  // page reports each run's score and answers to it.
  document.getElementById('scorm').addEventListener('click', function() {
    var name = makerPageName();
    var made = Module.makerScorm(name);
    if (!made.package) {
      makerReport('verslag-pagina', false, made.report);
      return;
    }
    var zip = name.replace(/\.html$/, '') + ' (SCORM).zip';
    makerDownload(made.package, zip, 'application/zip');
    makerUnsaved = false;
    makerReport('verslag-pagina', true, made.report + 'De browser zet het pakket in zijn map ' +
                'voor downloads als ' + zip + ': voeg het in de leeromgeving toe als SCORM-' +
                'pakket. De quiz geeft daar na elke ronde de score en de antwoorden door.');
  });
  // The quiz as it stands, in a tab of its own, before it is saved: the
  // page's name after "#", which the game takes for its title there.
  document.getElementById('probeer').addEventListener('click', function() {
    var made = Module.makerPage(true);
    if (!made.page) {
      makerReport('verslag-pagina', false, made.report);
      return;
    }
    var url = URL.createObjectURL(new Blob([made.page.slice()], {type: 'text/html'}));
    var name = makerPageName().replace(/\.html$/, '');
    if (!window.open(url + '#' + encodeURIComponent(name), '_blank')) {
      makerReport('verslag-pagina', false, 'De browser liet geen nieuw tabblad openen; ' +
                  'bewaar de quizpagina en open haar.');
    }
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
  });
  var page = document.getElementById('pagina');
  page.addEventListener('change', function() {
    // Larger than any quiz page: no quiz page, answered without reading it.
    makerRead(page, Module.makerLargestPage(), function(name, bytes) {
      if (bytes === null) {
        makerReport('verslag-openen', false, name + ' kan niet gelezen worden.');
        return;
      }
      var step = Module.makerOpen(name, bytes || new Uint8Array(0));
      makerReport('verslag-openen', step.ok, step.report);
      if (step.ok) {
        // What the page carries is saved in it; a category it did not carry
        // keeps what was chosen here.
        makerUnsaved = makerUnsaved && !step.whole;
        makerChosen = makerChosen.map(function() { return null; });
        makerShowChoices();
        document.querySelectorAll('.blad').forEach(function(line) { line.hidden = true; });
        document.getElementById('naam').value = name.replace(/\.html?$/i, '');
      }
      makerSources();
      page.value = '';
      // Codes pasted before are read again, against the quiz now held.
      if (document.getElementById('codes').value) makerResults();
    });
  });
  var codes = document.getElementById('codes');
  codes.addEventListener('input', makerResults);
  var codeFile = document.getElementById('codebestand');
  codeFile.addEventListener('change', function() {
    makerRead(codeFile, Module.makerLargest(), function(name, bytes) {
      if (!bytes) {
        makerReport('verslag-resultaten', false, name + ' kan niet gelezen worden.');
        return;
      }
      var text = new TextDecoder().decode(bytes);
      codes.value = codes.value && !/\n$/.test(codes.value) ? codes.value + '\n' + text :
                                                              codes.value + text;
      codeFile.value = '';
      makerResults();
    });
  });
  document.getElementById('bewaar-resultaten').addEventListener('click', function() {
    var bytes = Module.makerResultsWorkbook(codes.value);
    if (!bytes) return;
    var name = Module.makerFileName(makerPageName().replace(/\.html$/, '') + ' - resultaten',
                                    '.xlsx');
    makerDownload(bytes,
                  name, 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet');
    makerReport('verslag-resultaten', true, makerResultsSaid + 'De browser zet de werkmap in ' +
                'zijn map voor downloads als ' + name + ' (of een naam die hij ervan maakt).');
  });
  window.addEventListener('beforeunload', function(event) {
    if (!makerUnsaved) return;
    event.preventDefault();
    event.returnValue = '';
  });
  document.documentElement.dataset.klaar = '1';
  performance.mark('kennisquiz-klaar');
}

// What the class did, from the codes pasted or read: a table per pupil and
// per question, and each line that held no good code, with why.
var makerResultsSaid = '';
function makerResults() {
  var table = Module.makerResults(document.getElementById('codes').value);
  var place = document.getElementById('tabellen');
  place.replaceChildren();
  document.getElementById('bewaar-resultaten').disabled = !table.ready || !table.pupils.length;
  if (!table.ready) {
    makerResultsSaid = '';
    makerReport('verslag-resultaten', false, 'De codes kunnen pas gelezen worden als de ' +
                'quiz hierboven gemaakt kan worden: verbeter eerst wat daar fout is.');
    return;
  }
  var good = table.pupils.length;
  var said = good === 1 ? '1 goede code' : good + ' goede codes';
  if (table.refused.length) {
    said += '; ' + (table.refused.length === 1 ? '1 regel' : table.refused.length + ' regels') +
            ' zonder goede code:\n' + table.refused.join('\n');
  }
  makerResultsSaid = said + '.\n';
  makerReport('verslag-resultaten', !table.refused.length, makerResultsSaid);
  if (!good) return;
  var most = Math.max.apply(null, table.pupils.map(function(pupil) {
    return pupil.answers.length;
  }));
  var head = ['Naam', 'Categorie', 'Score', 'Moment'];
  for (var i = 1; i <= most; ++i) head.push('Vraag ' + i);
  place.append(makerTable('Per leerling', head, table.pupils.map(function(pupil) {
    return [pupil.name || '(geen naam)', pupil.category, pupil.score + '%', pupil.moment]
        .concat(pupil.answers.map(function(answer) {
          if (answer === '-') return {text: '-', label: 'niet beantwoord'};
          var right = answer[1] === '+';
          return {text: answer[0] + (right ? ' \u2713' : ' \u2717'),
                  label: answer[0] + (right ? ', goed' : ', fout'), kind: right ? 'goed' : 'fout'};
        }));
  })));
  place.append(makerTable('Per vraag', ['Categorie', 'Vraag', 'Tekst', 'Goed', 'Vaakst fout'],
                          table.questions.map(function(question) {
    return [question.category, String(question.number), question.text,
            question.right + ' van ' + question.answered + ' (' + question.share + ')',
            question.mostWrong];
  })));
}
// A table with a caption, a header row and rows of texts (or of cells with
// a text, a name read out in its place, and a kind).
function makerTable(caption, head, rows) {
  var box = document.createElement('div');
  box.className = 'tabel';
  var table = document.createElement('table');
  table.createCaption().textContent = caption;
  var headRow = table.createTHead().insertRow();
  head.forEach(function(text) {
    var cell = document.createElement('th');
    cell.scope = 'col';
    cell.textContent = text;
    headRow.append(cell);
  });
  var body = table.createTBody();
  rows.forEach(function(row) {
    var line = body.insertRow();
    row.forEach(function(value) {
      var cell = line.insertCell();
      if (typeof value === 'string') {
        cell.textContent = value;
      } else {
        cell.textContent = value.text;
        if (value.label) cell.setAttribute('aria-label', value.label);
        if (value.kind) cell.className = value.kind;
      }
    });
  });
  box.append(table);
  return box;
}
