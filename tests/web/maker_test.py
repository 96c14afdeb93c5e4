#!/usr/bin/python3
"""The maker page (kennisquiz-maken.html) as a teacher uses it, in the three
engines of engines.py: a workbook that LibreOffice wrote chosen through a
category's file input, its mistakes named by row and column as quiz-import
names them and nothing saved; a good one chosen and the quiz page saved
through the browser's download, then played; the saved page chosen again
and a category saved as a workbook that quiz-import reads back to the same
files. Every engine chooses, saves and plays; Chromium, whose driver can
tell, also what the page fetches and what a screen reader reads, and goes
on with a saved page.

    maker_test.py MAKER-PAGE QUIZ-IMPORT FIXTURES [ENGINE[,ENGINE]] [unittest arguments]

FIXTURES holds toets.xlsx and fouten.xlsx, both saved by LibreOffice Calc.
"""
import functools
import http.server
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import zipfile
from xml.etree import ElementTree

from selenium.webdriver.support.ui import Select

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import engines  # noqa: E402
import page_test  # noqa: E402

MAKER, QUIZ_IMPORT, FIXTURES = (
    [str(pathlib.Path(a).resolve()) for a in sys.argv[1:4]] if len(sys.argv) >= 4 else
    (None, None, None))
BIOLOGIE = ("vragen.txt", "antwoorden.txt", "antwoordsleutel.txt")
BUNDLED = pathlib.Path(__file__).resolve().parents[2] / "bestanden"
SCORM_AGAIN = (pathlib.Path(__file__).resolve().parent / "node_modules" / "scorm-again" / "dist" /
               "scorm12.js")
# A learning environment's page: scorm-again's SCORM 1.2 run-time as the
# window's API, the quiz in a frame beside it, and what the run-time
# receives, in order.
SCORM_HOST = """<!DOCTYPE html><html lang="nl"><meta charset="utf-8"><title>Leeromgeving</title>
<script src="scorm12.js"></script>
<script>
window.received = [];
window.API = new Scorm12API({autocommit: false, logLevel: 5});
["LMSInitialize", "LMSCommit", "LMSFinish"].forEach(function(name) {
  API.on(name, function() { received.push([name]); });
});
API.on("LMSSetValue.cmi.*", function(element, value) { received.push([element, value]); });
</script>
<iframe id="quiz" title="Quiz" src="PAGE" width="1000" height="700"></iframe>
</html>
"""


class Served:
    """A folder served over HTTP on the loopback, as a learning environment
    serves a package: the quiz in its frame is of the host's origin."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.address = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def quiz_import(folder, sheet, *options):
    """quiz-import of `sheet` for Biologie into `folder`, from the sheet's
    own folder (so that its messages name it as the maker does)."""
    folder.mkdir(exist_ok=True)
    return subprocess.run([QUIZ_IMPORT, "--map", str(folder), *options, "biologie", sheet.name],
                          cwd=sheet.parent, capture_output=True, text=True)


def page_report(cli):
    """quiz-import's report as the maker shows it: the same findings, the
    file (and sheet) named once above them."""
    lines, heading = [], None
    for line in cli.replace("quiz-import: ", "").splitlines():
        found = (re.match(r"^(.+?)(?:, blad (.+?))?: (rij .*)$", line) or
                 re.match(r"^(.+?):(\d+): (.*)$", line))
        if not found:
            lines.append(line)
            continue
        if found.re.pattern.startswith("^(.+?)(?:"):
            file, sheet, rest = found.groups()
        else:
            file, sheet, rest = found.group(1), None, "regel " + found.group(2) + ": " + found.group(3)
        if heading is None:
            heading = f"In {file}" + (f" (blad {sheet})" if sheet else "") + ":"
            lines.append(heading)
        lines.append("  " + rest)
    return "".join(line + "\n" for line in lines)


def xlsx_rows(path):
    """The first sheet's rows of an .xlsx file as texts, read with Python's
    own zip and XML readers; an empty row stays, empty."""
    spreadsheet = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
    with zipfile.ZipFile(path) as package:
        names = package.namelist()
        shared = []
        if "xl/sharedStrings.xml" in names:
            root = ElementTree.fromstring(package.read("xl/sharedStrings.xml"))
            shared = ["".join(t.text or "" for t in item.iter(spreadsheet + "t"))
                      for item in root.iter(spreadsheet + "si")]
        sheet = ElementTree.fromstring(package.read("xl/worksheets/sheet1.xml"))
    rows = []
    for row in sheet.iter(spreadsheet + "row"):
        number = int(row.get("r"))
        while len(rows) < number - 1:
            rows.append([])
        cells = []
        for cell in row.iter(spreadsheet + "c"):
            column = ord(re.match(r"[A-Z]+", cell.get("r")).group()[-1]) - ord("A")
            while len(cells) < column:
                cells.append("")
            value = cell.find(spreadsheet + "v")
            if cell.get("t") == "s":
                cells.append(shared[int(value.text)])
            elif cell.get("t") == "inlineStr":
                cells.append("".join(t.text or "" for t in cell.iter(spreadsheet + "t")))
            else:
                cells.append(value.text if value is not None else "")
        rows.append(cells)
    return rows


class MakerFlows(page_test.PageDriver):
    ENGINE = None

    @classmethod
    def setUpClass(cls):
        cls.scratch = pathlib.Path(tempfile.mkdtemp(prefix="kennisquiz-maker-"))
        cls.downloads = cls.scratch / "downloads"
        cls.downloads.mkdir()
        cls.browser = cls.ENGINE(downloads=cls.downloads)

    def setUp(self):
        for file in self.saved():
            file.unlink()
        self.viewport(1280, 800)
        self.leave()
        self.browser.open(pathlib.Path(MAKER).resolve().as_uri())
        self.wait(lambda: self.js("return document.documentElement.dataset.klaar || null;"),
                  "the maker to start")

    def leave(self):
        """Leaves the maker without its question about what was not saved."""
        self.js("if (typeof makerUnsaved !== 'undefined') makerUnsaved = false;")

    def saved(self):
        """What pages saved (WebKit's browser keeps its own folders, hidden,
        beside them)."""
        return [f for f in self.downloads.iterdir() if not f.name.startswith(".")]

    def report(self, region):
        return self.text("verslag-" + region)

    def choose(self, input_id, path, region):
        """Chooses a file and waits for the report of it."""
        self.js("document.getElementById(args[0]).textContent = '';", "verslag-" + region)
        self.browser.choose(input_id, path)
        self.wait(lambda: self.report(region), "the report of " + path.name)
        return self.report(region)

    def downloaded(self, name, timeout=15):
        path = self.downloads / name
        self.wait(lambda: path.exists() and path.stat().st_size > 0 and
                  not any(self.downloads.glob("*.crdownload")) and
                  not any(self.downloads.glob("*.part")), "the download of " + name, timeout)
        return path

    def test_a_workbook_with_mistakes_is_reported_by_row_and_nothing_is_saved(self):
        sheet = pathlib.Path(FIXTURES) / "fouten.xlsx"
        cli = quiz_import(self.scratch / "fouten", sheet)
        self.assertEqual(cli.returncode, 2, cli.stderr)
        # quiz-import's report, the file named once above its lines.
        self.assertEqual(self.choose("bestand-0", sheet, "0"), page_report(cli.stderr))
        self.assertIn("\n  rij 3, kolom B (a): optie a is 34 tekens lang", self.report("0"))
        self.assertEqual(self.text("bron-0"), "meegeleverd")
        self.click("bewaar")
        self.wait(lambda: self.report("pagina"), "the refusal")
        self.assertEqual(self.report("pagina"),
                         "Biologie: fouten.xlsx heeft fouten (hierboven); kies het opnieuw als "
                         "ze verbeterd zijn\nEr is geen pagina bewaard.\n")
        time.sleep(0.5)  # a download would have begun by now
        self.assertEqual(self.saved(), [])

    def test_a_good_workbook_becomes_a_quiz_page_that_plays(self):
        sheet = pathlib.Path(FIXTURES) / "toets.xlsx"
        cli = quiz_import(self.scratch / "toets", sheet)
        self.assertEqual(cli.returncode, 0, cli.stderr)
        self.assertEqual(self.choose("bestand-0", sheet, "0"),
                         page_report(cli.stdout.split("Biologie: ")[0]) +
                         "Biologie: 5 vragen uit toets.xlsx\n")
        self.assertEqual(self.text("bron-0"), "toets.xlsx")
        self.click("naam")
        self.js("document.getElementById('naam').select();")
        self.keys("Toets week 3")
        self.click("bewaar")
        page = self.downloaded("Toets week 3.html")
        self.assertEqual(self.report("pagina"),
                         "De quizpagina is gemaakt, met Biologie (5 vragen), Psychopathologie "
                         "(21 vragen) en Programmeren (21 vragen).\nDe browser zet de pagina in "
                         "zijn map voor downloads als Toets week 3.html: open haar in een "
                         "browser, of geef haar door.")
        folder = self.scratch / "toets"
        questions = (folder / "vragen.txt").read_bytes().decode("cp1252").splitlines()
        keys = (folder / "antwoordsleutel.txt").read_text().split()
        self.open(page)
        self.assertEqual(self.browser.title(), "Toets week 3")
        self.click("Panel1")
        for question, key in zip(questions, keys):
            self.wait(lambda: self.text("Label1") == question, question)
            self.answer(key)
            if question != questions[-1]:
                self.assertEqual(self.close_box(), "Dat is juist!")
        self.assertEqual(self.boxes_until(lambda: self.shown("Panel1"), "the menu"),
                         ["Dat is juist!", "Jou score is 100 %!"])
        self.click("Button2")
        self.assertEqual(self.boxes_until(lambda: self.shown("afgesloten"), "the end"),
                         ["Jou score is 100%"])
        self.assertRegex(self.text("gemaakt"),
                         r"^Deze quiz is gemaakt op \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\.$")

    def test_axe_finds_no_wcag_violation_with_a_report(self):
        self.assertEqual(self.wcag_violations(), [], "the maker as it opens")
        self.choose("bestand-0", pathlib.Path(FIXTURES) / "fouten.xlsx", "0")
        self.choose("bestand-1", pathlib.Path(FIXTURES) / "toets.xlsx", "1")
        self.assertEqual(self.wcag_violations(), [], "the maker with its reports")

    def test_a_page_of_own_categories_shuffled_plays_as_chosen(self):
        sheet = pathlib.Path(FIXTURES) / "toets.xlsx"
        cli = quiz_import(self.scratch / "eigen", sheet)
        self.assertEqual(cli.returncode, 0, cli.stderr)
        folder = self.scratch / "eigen"
        questions = (folder / "vragen.txt").read_bytes().decode("cp1252").splitlines()
        keys = dict(zip(questions, (folder / "antwoordsleutel.txt").read_text().split()))
        self.choose("bestand-0", sheet, "0")
        # Biologie renamed, Programmeren left out, the questions shuffled.
        self.js("const name = document.getElementById('naam-0'); name.value = 'Cellen';"
                "name.dispatchEvent(new Event('change'));")
        self.assertEqual(self.report("0"), "Biologie heet in de quiz Cellen.\n")
        self.click("in-2")
        self.assertEqual(self.report("2"), "Programmeren staat niet in de quiz.\n")
        self.click("schud")
        self.js("document.getElementById('naam').value = 'Eigen quiz';")
        self.click("bewaar")
        page = self.downloaded("Eigen quiz.html")
        orders = []
        for _ in range(4):
            self.open(page)
            self.assertEqual([self.text("Panel1"), self.text("Panel2")],
                             ["Cellen", "Psychopathologie"])
            self.assertFalse(self.shown("Panel3"))
            self.assertEqual(self.text("Label6"), "Kies één van de 2  spelletjes door op één van "
                                                  "de 2 buttons te klikken!")
            self.click("Panel1")
            order = []
            while True:
                self.wait(lambda: self.text("Label1") not in order[-1:] + [""],
                          "the next question")
                question = self.text("Label1")
                order.append(question)
                self.answer(keys[question])
                if len(order) == len(questions):
                    break
                self.assertEqual(self.close_box(), "Dat is juist!")
            self.assertEqual(self.boxes_until(lambda: self.shown("Panel1"), "the menu"),
                             ["Dat is juist!", "Jou score is 100 %!"])
            self.assertEqual(sorted(order), sorted(questions))
            orders.append(order)
            if len(set(map(tuple, orders))) > 1:
                break
        self.assertGreater(len(set(map(tuple, orders))), 1, "every run in the same order")

    def test_the_quiz_is_tried_before_it_is_saved(self):
        self.choose("bestand-0", pathlib.Path(FIXTURES) / "toets.xlsx", "0")
        self.js("document.getElementById('naam').value = 'Toets week 3';")
        maker = self.browser.tabs()
        self.click("probeer")
        self.wait(lambda: len(self.browser.tabs()) == len(maker) + 1, "a tab with the quiz")
        self.browser.switch([t for t in self.browser.tabs() if t not in maker][0])
        try:
            self.wait(lambda: self.js("return performance.getEntriesByName("
                                      "'kennisquiz-klaar').length > 0;"), "the quiz in its tab")
            self.assertEqual(self.browser.title(), "Toets week 3")
            self.click("Panel1")
            self.wait(lambda: self.text("Label1") == "Wat is één plus één?", "the first question")
            # Stopped and started again: a tab from a blob: address cannot be
            # reloaded, and the maker lets go of its address after a minute.
            self.click("Button2")
            self.assertEqual(self.boxes_until(lambda: self.shown("afgesloten"), "the end"),
                             ["Jou score is 0%"])
            self.click("#afgesloten button")
            self.wait(lambda: self.shown("Panel1") and not self.shown("afgesloten"),
                      "the game started again")
            self.assertFalse(self.shown("Label1"))
            self.click("Panel1")
            self.wait(lambda: self.text("Label1") == "Wat is één plus één?", "the first question")
        finally:
            self.browser.close_tab()
            self.browser.switch(maker[0])
        self.assertEqual(self.saved(), [])

    def test_the_habits_of_a_teachers_sheet_are_read_as_quiz_import_reads_them(self):
        sheets = pathlib.Path(FIXTURES).parent / "sheet"
        for name, count in (("gewoonten.xlsx", "3 vragen"), ("gewoonten.ods", "3 vragen"),
                            ("tekens.csv", "3 vragen")):
            with self.subTest(name):
                cli = quiz_import(self.scratch / name, sheets / name)
                self.assertEqual(cli.returncode, 0, cli.stderr)
                found = page_report(cli.stdout.split("Biologie: ")[0])
                self.assertTrue(found.startswith("In " + name + ":\n  r"), found)
                self.assertEqual(self.choose("bestand-0", sheets / name, "0"),
                                 found + "Biologie: " + count + " uit " + name +
                                 cli.stdout.split(" geschreven in ")[1].split("\n")[0]
                                 .split(str(self.scratch / name))[1] + "\n")
        self.choose("bestand-0", sheets / "gewoonten.xlsx", "0")
        self.js("document.getElementById('verslag-0').textContent = '';")
        self.js("""const sheet = document.getElementById('blad-0');
                   sheet.value = 'Samengevoegd';
                   sheet.dispatchEvent(new Event('change'));""")
        self.wait(lambda: self.report("0"), "the report of the sheet Samengevoegd")
        cli = quiz_import(self.scratch / "samengevoegd", sheets / "gewoonten.xlsx", "--blad",
                          "Samengevoegd")
        self.assertEqual(self.report("0"), page_report(cli.stderr))
        self.assertIn("E3:E4 zijn samengevoegd", self.report("0"))
        page = pathlib.Path(MAKER).parent / "kennisquiz-leeg.html"
        self.assertEqual(self.choose("bestand-1", page, "1"),
                         "kennisquiz-leeg.html is een quizpagina; kies haar onder Verder met een "
                         "quizpagina\n")


    def play_for_a_code(self, answers, end, name=""):
        """Plays the first category of the open page: `answers` one by one
        (each box closed), then `end` (None after the last question,
        "Button3" or "Button2"); returns the code the page shows, with
        `name` typed."""
        self.click("Panel1")
        self.wait(lambda: self.shown("Edit1"), "a question")
        for answer in answers:
            question = self.text("Label1")
            self.answer(answer)
            self.close_box()
            if end or answer is not answers[-1]:
                self.wait(lambda: self.text("Label1") != question, "the next question")
        if end:
            self.click(end)
        self.close_box()  # the score
        self.wait(lambda: self.shown("resultaat"), "the result code")
        code = self.js("return document.getElementById('resultaatcode').value;")
        if not name:
            return code
        self.js("const field = document.getElementById('resultaatnaam'); field.value = args[0];"
                "field.dispatchEvent(new Event('input'));", name)
        self.wait(lambda: self.js("return document.getElementById('resultaatcode').value;")
                  != code, "the code with the name")
        return self.js("return document.getElementById('resultaatcode').value;")

    def test_the_class_results_come_back_as_tables_and_a_workbook(self):
        sheet = pathlib.Path(FIXTURES) / "toets.xlsx"
        cli = quiz_import(self.scratch / "klas", sheet)
        self.assertEqual(cli.returncode, 0, cli.stderr)
        keys = (self.scratch / "klas" / "antwoordsleutel.txt").read_text().split()
        wrong = ["a" if key != "a" else "b" for key in keys]
        self.choose("bestand-0", sheet, "0")
        self.js("document.getElementById('naam').value = 'Klas 2b';")
        self.click("bewaar")
        page = self.downloaded("Klas 2b.html")
        # Another quiz: the same questions on a panel of another name.
        self.js("const name = document.getElementById('naam-0'); name.value = 'Planten';"
                "name.dispatchEvent(new Event('change'));")
        self.js("document.getElementById('naam').value = 'Andere quiz';")
        self.click("bewaar")
        other = self.downloaded("Andere quiz.html")

        self.open(page)
        codes = [self.play_for_a_code(keys, None, "Sem"),
                 self.play_for_a_code([keys[0], wrong[1]], "Button3", "Zoë")]
        codes.append(self.play_for_a_code([wrong[0]], "Button2"))
        self.open(other)
        foreign = self.play_for_a_code([], "Button3")
        changed = codes[1][:-1] + ("0" if codes[1][-1] != "0" else "1")

        self.leave()
        self.browser.open(pathlib.Path(MAKER).resolve().as_uri())
        self.wait(lambda: self.js("return document.documentElement.dataset.klaar || null;"),
                  "the maker to start again")
        self.choose("pagina", page, "openen")
        pasted = "\n".join([codes[0], "Zoë;" + codes[1], codes[2].lower(), foreign,
                            codes[0][:-6], changed, codes[0]])
        self.js("const area = document.getElementById('codes'); area.value = args[0];"
                "area.dispatchEvent(new Event('input'));", pasted)
        self.assertEqual(self.settled(lambda: self.report("resultaten"), "x", 1),
                         "3 goede codes; 4 regels zonder goede code:\n"
                         "regel 4: van een andere quiz\n"
                         "regel 5: niet compleet: er ontbreken tekens\n"
                         "regel 6: verkeerd overgenomen: een teken klopt niet\n"
                         "regel 7: dezelfde code als regel 1.\n")
        tables = self.js("""return [...document.querySelectorAll('#tabellen table')].map(t =>
            [...t.rows].map(r => [...r.cells].map(c => c.getAttribute('aria-label') ||
                                                       c.textContent)));""")
        pupils, questions = tables
        self.assertEqual(pupils[0], ["Naam", "Categorie", "Score", "Moment", "Vraag 1", "Vraag 2",
                                     "Vraag 3", "Vraag 4", "Vraag 5"])
        self.assertEqual([row[:3] for row in pupils[1:]],
                         [["Sem", "Biologie", "100%"], ["Zoë", "Biologie", "50%"],
                          ["(geen naam)", "Biologie", "0%"]])
        for row in pupils[1:]:
            self.assertRegex(row[3], r"^\d{4}-\d\d-\d\d \d\d:\d\d$")
        self.assertEqual([row[4:] for row in pupils[1:]],
                         [[key + ", goed" for key in keys],
                          [keys[0] + ", goed", wrong[1] + ", fout"] + ["niet beantwoord"] * 3,
                          [wrong[0] + ", fout"] + ["niet beantwoord"] * 4])
        self.assertEqual([row[:2] + row[3:] for row in questions[1:3]],
                         [["Biologie", "1", "2 van 3 (67%)", wrong[0]],
                          ["Biologie", "2", "1 van 2 (50%)", wrong[1]]])
        self.assertEqual(questions[1][2],
                         (self.scratch / "klas" / "vragen.txt").read_bytes()
                         .decode("cp1252").splitlines()[0])
        # Both tables in a workbook, each name and score in cells of their own.
        self.click("bewaar-resultaten")
        workbook = self.downloaded("Klas 2b - resultaten.xlsx")
        rows = xlsx_rows(workbook)
        self.assertEqual(rows[0][:4], ["Naam", "Categorie", "Score (%)", "Moment"])
        self.assertEqual([row[:3] for row in rows[1:4]],
                         [["Sem", "Biologie", "100"], ["Zoë", "Biologie", "50"],
                          ["", "Biologie", "0"]])
        self.assertEqual(rows[5][:2], ["Categorie", "Vraag"])

    def test_the_scorm_package_reports_each_run_to_a_learning_environment(self):
        self.js("document.getElementById('naam').value = 'Toets 2b';")
        self.click("scorm")
        package = self.downloaded("Toets 2b (SCORM).zip")
        self.assertEqual(self.report("pagina"),
                         "De quizpagina is gemaakt, met Biologie (22 vragen), Psychopathologie "
                         "(21 vragen) en Programmeren (21 vragen).\nDe browser zet het pakket in "
                         "zijn map voor downloads als Toets 2b (SCORM).zip: voeg het in de "
                         "leeromgeving toe als SCORM-pakket. De quiz geeft daar na elke ronde de "
                         "score en de antwoorden door.")
        # What a learning environment reads of the manifest.
        content = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
        adlcp = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"
        folder = self.scratch / "pakket"
        with zipfile.ZipFile(package) as zipped:
            self.assertEqual(sorted(zipped.namelist()), ["Toets 2b.html", "imsmanifest.xml"])
            zipped.extractall(folder)
        manifest = ElementTree.parse(folder / "imsmanifest.xml").getroot()
        self.assertEqual(manifest.tag, content + "manifest")
        self.assertEqual(manifest.find(f"{content}metadata/{content}schemaversion").text, "1.2")
        organizations = manifest.find(content + "organizations")
        organization = organizations.find(content + "organization")
        self.assertEqual(organizations.get("default"), organization.get("identifier"))
        self.assertEqual(organization.find(content + "title").text, "Toets 2b")
        item = organization.find(content + "item")
        resources = manifest.findall(f"{content}resources/{content}resource")
        self.assertEqual(len(resources), 1)
        resource = resources[0]
        self.assertEqual(item.get("identifierref"), resource.get("identifier"))
        self.assertEqual(resource.get(adlcp + "scormtype"), "sco")
        self.assertEqual(urllib.parse.unquote(resource.get("href")), "Toets 2b.html")
        self.assertEqual(resource.find(content + "file").get("href"), resource.get("href"))

        # The page in a learning environment: a run of two answers and
        # "Ander quiz kiezen", then "Stop".
        shutil.copy(SCORM_AGAIN, folder / "scorm12.js")
        (folder / "leeromgeving.html").write_text(
            SCORM_HOST.replace("PAGE", resource.get("href")), encoding="utf-8")
        served = Served(folder)
        self.addCleanup(served.close)
        self.browser.open(served.address + "leeromgeving.html")
        quiz = "const quiz = document.getElementById('quiz').contentDocument;"
        self.wait(lambda: self.js("const w = document.getElementById('quiz').contentWindow;"
                                  "return !!w && !!w.performance && w.performance"
                                  ".getEntriesByName('kennisquiz-klaar').length > 0;"),
                  "the quiz in its frame")
        self.assertEqual(self.js("return document.getElementById('quiz').contentDocument.title;"),
                         "Toets 2b")

        def frame_click(control):
            # A click while the game still works on the last one is not
            # taken, as on the desktop.
            self.wait(lambda: self.js("return !document.getElementById('quiz').contentWindow"
                                      ".Module.kennisquizBusy;"), "the game in the frame")
            self.js(quiz + "quiz.getElementById(args[0]).click();", control)

        def frame_box():
            self.wait(lambda: self.js(quiz + "return !!quiz.querySelector('dialog.box[open]');"),
                      "a box in the frame")
            text = self.js(quiz + "return quiz.querySelector('dialog.box[open] .text').textContent;")
            self.js(quiz + "quiz.querySelector('dialog.box[open] .ok').click();")
            self.wait(lambda: self.js(quiz + "return !quiz.querySelector('dialog.box[open]');"),
                      "the box in the frame to close")
            return text

        keys = (BUNDLED / "antwoordsleutel.txt").read_text(encoding="cp1252").split()
        wrong = "a" if keys[1] != "a" else "b"
        frame_click("Panel1")
        self.wait(lambda: self.js(quiz + "return !quiz.getElementById('Edit1').hidden;"),
                  "a question in the frame")
        for answer in (keys[0], wrong):
            self.js(quiz + "quiz.getElementById('Edit1').value = args[0];", answer)
            frame_click("Button1")
            frame_box()
        frame_click("Button3")
        self.assertEqual(frame_box(), "Jou score is 50%!")
        self.wait(lambda: ["LMSCommit"] in self.js("return received;"), "the commit")
        self.assertEqual(self.js("return received;"), [
            ["LMSInitialize"],
            ["cmi.core.score.min", "0"], ["cmi.core.score.max", "100"],
            ["cmi.core.score.raw", "50"], ["cmi.core.lesson_status", "completed"],
            ["cmi.interactions.0.id", "categorie1-vraag1"], ["cmi.interactions.0.type", "choice"],
            ["cmi.interactions.0.student_response", keys[0]],
            ["cmi.interactions.0.correct_responses.0.pattern", keys[0]],
            ["cmi.interactions.0.result", "correct"],
            ["cmi.interactions.1.id", "categorie1-vraag2"], ["cmi.interactions.1.type", "choice"],
            ["cmi.interactions.1.student_response", wrong],
            ["cmi.interactions.1.correct_responses.0.pattern", keys[1]],
            ["cmi.interactions.1.result", "wrong"],
            ["LMSCommit"]])
        self.assertEqual(self.js("return [API.cmi.core.score.raw, API.cmi.core.lesson_status,"
                                 "API.cmi.interactions._count, API.LMSGetLastError()];"),
                         ["50", "completed", 2, "0"])
        frame_click("Button2")
        self.assertEqual(frame_box(), "Jou score is 50%")
        self.wait(lambda: ["LMSFinish"] in self.js("return received;"), "the end of the session")
        self.assertEqual(self.js("return received.slice(-2);"), [["LMSCommit"], ["LMSFinish"]])

class ChromiumMaker(MakerFlows, unittest.TestCase):
    ENGINE = engines.Chromium

    def test_the_page_fetches_nothing_and_names_its_controls(self):
        self.assertLessEqual(pathlib.Path(MAKER).stat().st_size, 2 << 20)
        self.assertEqual(self.browser.requests(), [pathlib.Path(MAKER).resolve().as_uri()])
        self.assertEqual(self.browser.errors(), [])
        for i, caption in enumerate(("Biologie", "Psychopathologie", "Programmeren")):
            self.assertEqual(self.browser.accessible(f"bestand-{i}")[1], caption)
            self.assertEqual(self.browser.accessible(f"verslag-{i}")[0], "status")
        self.assertIn("quizpagina", self.browser.accessible("bewaar")[1])

    def test_a_saved_page_comes_back_and_a_category_becomes_a_workbook_again(self):
        sheet = pathlib.Path(FIXTURES) / "toets.xlsx"
        self.choose("bestand-0", sheet, "0")
        self.click("bewaar")
        page = self.downloaded("kennisquiz.html")
        shutil.move(page, self.scratch / "vorig jaar.html")
        self.browser.open(pathlib.Path(MAKER).resolve().as_uri())
        self.wait(lambda: self.js("return document.documentElement.dataset.klaar || null;"),
                  "the maker to start again")
        self.assertEqual(self.text("bron-0"), "meegeleverd")
        report = self.choose("pagina", self.scratch / "vorig jaar.html", "openen")
        self.assertRegex(report, r"^vorig jaar\.html is gemaakt op \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\n"
                                 r"Biologie: 5 vragen uit toets\.xlsx \(via vorig jaar\.html\)\n"
                                 r"Psychopathologie: 21 meegeleverde vragen \(via vorig jaar"
                                 r"\.html\)\nProgrammeren: 21 meegeleverde vragen")
        self.assertEqual(self.text("bron-0"), "toets.xlsx (via vorig jaar.html)")
        self.assertEqual(self.js("return document.getElementById('naam').value;"), "vorig jaar")
        self.click("werkmap-0")
        workbook = self.downloaded("vorig jaar - Biologie.xlsx")
        again = quiz_import(self.scratch / "weer", workbook)
        self.assertEqual(again.returncode, 0, again.stderr)
        direct = quiz_import(self.scratch / "direct", sheet)
        self.assertEqual(direct.returncode, 0, direct.stderr)
        for file in BIOLOGIE:
            self.assertEqual((self.scratch / "weer" / file).read_bytes(),
                             (self.scratch / "direct" / file).read_bytes(), file)

    def test_a_phone_or_a_tablet_shows_the_maker_for_a_finger(self):
        """No sideways scrolling; every control at least 44 by 44 CSS px;
        the report in the page's own font, the file named once above it."""
        for width, height in ((360, 740), (820, 1180)):
            with self.subTest(screen=f"{width}x{height}"):
                self.viewport(width, height, mobile=True)
                self.choose("bestand-1", pathlib.Path(FIXTURES) / "fouten.xlsx", "1")
                self.assertEqual(self.js("""
                    const broken = [];
                    if (document.documentElement.scrollWidth > innerWidth) broken.push('sideways');
                    for (const e of document.querySelectorAll('main *')) {
                      const box = e.getBoundingClientRect();
                      if (box.width && box.right > innerWidth + 0.5) broken.push(e.id || e.tagName);
                      if (box.width && e.matches('button, input, select, .keuze label') &&
                          (box.height < 44 || box.width < 44)) {
                        broken.push((e.id || e.htmlFor) + ' ' + box.width + 'x' + box.height);
                      }
                    }
                    return broken;"""), [])
                self.assertEqual(self.js(
                    "return getComputedStyle(document.getElementById('verslag-1')).fontFamily"
                    " === getComputedStyle(document.body).fontFamily;"), True)
                self.assertTrue(self.report("1").startswith("In fouten.xlsx:\n  rij "))

    def test_a_workbook_of_several_sheets_is_read_by_the_sheet_chosen(self):
        workbook = pathlib.Path(FIXTURES).parent / "workbook" / "werkmap.xlsx"
        self.assertEqual(self.choose("bestand-0", workbook, "0"),
                         'In werkmap.xlsx:\n  rij 1: de kolom F (Opmerking) wordt niet '
                         'gebruikt; de quiz leest alleen vraag, a, b, c en sleutel\n'
                         '  rij 3, kolom E (Sleutel): sleutel " A " '
                         'gelezen als "a"\nBiologie: 3 vragen uit werkmap.xlsx\n')
        self.assertTrue(self.shown("bladregel-0"))
        self.assertEqual(self.js("return [...document.getElementById('blad-0').options]"
                                 ".map(o => o.textContent);"), ["Vragen", "Fout"])
        self.js("document.getElementById('verslag-0').textContent = '';")
        Select(self.browser.driver.find_element("id", "blad-0")).select_by_visible_text("Fout")
        self.wait(lambda: self.report("0"), "the report of the sheet Fout")
        cli = quiz_import(self.scratch / "blad", workbook, "--blad", "Fout")
        self.assertEqual(self.report("0"), page_report(cli.stderr))
        # A CSV file has no sheets to choose from.
        self.choose("bestand-0", pathlib.Path(FIXTURES).parent / "sheet" / "toets-utf8-komma.csv",
                    "0")
        self.assertFalse(self.shown("bladregel-0"))

    def test_leaving_asks_while_something_chosen_is_not_saved(self):
        self.browser.errors()  # what came before
        self.choose("bestand-0", pathlib.Path(FIXTURES) / "toets.xlsx", "0")
        self.browser.open("about:blank")
        # Asked: headless Chromium shows no panel without a gesture, and says so.
        self.assertTrue(any("beforeunload" in error for error in self.browser.errors()))
        self.browser.open(pathlib.Path(MAKER).resolve().as_uri())
        self.wait(lambda: self.js("return document.documentElement.dataset.klaar || null;"),
                  "the maker to start again")
        self.choose("bestand-0", pathlib.Path(FIXTURES) / "toets.xlsx", "0")
        self.click("bewaar")
        self.downloaded("kennisquiz.html")
        self.browser.open("about:blank")
        self.assertEqual(self.browser.errors(), [])

    def test_a_name_is_saved_as_given_or_said_otherwise(self):
        # Names a file system refuses, or Windows gives to a device, are made
        # fit; a browser saves them as they are then.
        for typed, saved in (("é" * 200, "é" * 50 + ".html"),
                             ("CON", "quiz-CON.html"),
                             ("toets\u202elmth.exe", "toetslmth.exe.html")):
            self.js("document.getElementById('naam').value = args[0];", typed)
            self.click("bewaar")
            self.downloaded(saved)
            self.assertIn(f"in zijn map voor downloads als {saved}:", self.report("pagina"))
        # The same name twice: the browser may change it, and the maker says so.
        self.click("bewaar")
        self.wait(lambda: "(1)" in self.report("pagina"), "the word on a second page")
        self.assertIn('Er is hier al een pagina toetslmth.exe.html bewaard: de browser kan deze '
                      '"toetslmth.exe (1).html" noemen', self.report("pagina"))

    def test_a_page_over_16_mib_is_refused_unread(self):
        large = self.scratch / "groot.html"
        with open(large, "wb") as file:
            file.truncate((16 << 20) + 1)
        self.assertEqual(self.choose("pagina", large, "openen"),
                         "groot.html is geen quizpagina van Kennisquiz (een andere pagina, een "
                         "veranderde, of een die niet af is); er is niets overgenomen\n")

    def test_a_file_over_64_mib_is_refused_unread(self):
        large = self.scratch / "groot.csv"
        with open(large, "wb") as file:
            file.truncate((64 << 20) + 1)
        self.assertEqual(self.choose("bestand-2", large, "2"),
                         "groot.csv is groter dan 64 MiB; zo groot is geen blad met vragen. Er is "
                         "niets geschreven\n")
        self.assertEqual(self.text("bron-2"), "meegeleverd")

    def test_a_page_that_is_no_quiz_page_changes_nothing(self):
        other = self.scratch / "brief.html"
        other.write_text("<!DOCTYPE html><title>Brief</title><p>Beste ouders,</p>")
        self.assertEqual(self.choose("pagina", other, "openen"),
                         "brief.html is geen quizpagina van Kennisquiz (een andere pagina, een "
                         "veranderde, of een die niet af is); er is niets overgenomen\n")
        self.assertEqual([self.text(f"bron-{i}") for i in range(3)], ["meegeleverd"] * 3)


class FirefoxMaker(MakerFlows, unittest.TestCase):
    ENGINE = engines.Firefox


class WebKitMaker(MakerFlows, unittest.TestCase):
    ENGINE = engines.WebKit


CLASSES = {"chromium": ChromiumMaker, "firefox": FirefoxMaker, "webkit": WebKitMaker}

if __name__ == "__main__":
    if MAKER is None:
        sys.exit(__doc__)
    rest = sys.argv[4:]
    names = list(CLASSES)
    if rest and not rest[0].startswith("-") and all(n in CLASSES for n in rest[0].split(",")):
        names, rest = rest[0].split(","), rest[1:]
    loader = unittest.TestLoader()
    if "-k" in rest:
        loader.testNamePatterns = ["*" + rest[rest.index("-k") + 1] + "*"]
    suite = unittest.TestSuite()
    for name in names:
        suite.addTests(loader.loadTestsFromTestCase(CLASSES[name]))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
