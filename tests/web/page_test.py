#!/usr/bin/python3
"""The game as one web page in the three engines a pupil's device runs
(Chromium, Firefox ESR and WebKit, see engines.py), played by clicks, taps
and keys as a pupil plays it: every flow of the desktop window, pages made
by quiz-export from folders with a missing file, an empty category and the
caps, accents, the title from any address, the boxes, the keyboard and a
screen reader, no request beyond the page, the form at its design size
where it fits and in one column on phones and tablets. One table of flows
for every engine; what only one engine's driver can show is said where it
is tested.

    page_test.py QUIZ-EXPORT GAME-PAGE BUNDLED-FOLDER [ENGINE[,ENGINE]] [unittest arguments]

ENGINE is chromium, firefox or webkit (default: all three; WebKit needs an
X display).
"""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import engines  # noqa: E402

QUIZ_EXPORT, GAME_PAGE, BUNDLED = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
FILES = {
    "Biologie": ("vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"),
    "Psychopathologie": ("vragenpsy.txt", "antwoordenpsy.txt", "antwoordsleutelpsy.txt"),
    "Programmeren": ("vragenpro.txt", "antwoordenpro.txt", "antwoordsleutelpro.txt"),
}
# The form's client size in the design, which the page keeps where it fits.
FORM_WIDTH, FORM_HEIGHT = 854, 461
# Phones and tablets: by touch in Chromium at each, at a phone's size in
# the other engines.
SMALL_SCREENS = ((360, 640), (390, 844), (768, 1024), (844, 390), (568, 320), (1280, 400))

# Whether the question's label has its top on screen, below any toolbar.
QUESTION_TOP_IN_VIEW = """
    const view = window.visualViewport, top = view ? view.offsetTop : 0;
    const bottom = top + (view ? view.height : innerHeight);
    const at = document.getElementById('Label1').getBoundingClientRect().top;
    return at >= top - 0.5 && at < bottom - 20;"""

# What breaks the small screens' rules, measured as drawn: each visible
# control inside the screen's width, no sideways scrolling, every target at
# least 44 by 44, the question, the options, the prompt and the entry at
# 16 px or more, every other text at 12 or more (args[0] when given: a
# touch screen's form keeps its captions' design size).
SMALL_SCREEN_RULES = """
    const width = innerWidth, broken = [], least = args.length ? args[0] : 12;
    if (document.documentElement.scrollWidth > width) broken.push('sideways scrolling');
    for (const control of document.querySelectorAll('#kennisquiz > [id]')) {
      if (control.hidden) continue;
      const box = control.getBoundingClientRect();
      const scale = box.width / control.offsetWidth;
      const size = parseFloat(getComputedStyle(control).fontSize) * scale;
      if (box.left < -0.5 || box.right > width + 0.5) broken.push(control.id + ' outside');
      if (control.matches('button, input') && (box.width < 44 || box.height < 44))
        broken.push(control.id + ' ' + box.width + 'x' + box.height);
      const read = ['Label1', 'Label2', 'Label4', 'Label5', 'Label3', 'Edit1'];
      // offsetWidth is rounded: a scale of 0.9996 is none.
      if (size + 0.05 < (read.includes(control.id) ? 16 : least))
        broken.push(control.id + ' ' + size + 'px');
    }
    return broken;"""


def answers_line(a, b, c):
    return f"{a:<30}{b:<30}{c}"


def write_category(folder, caption, questions, options, keys):
    vragen, antwoorden, sleutel = FILES[caption]
    (folder / vragen).write_bytes("".join(q + "\r\n" for q in questions).encode("cp1252"))
    (folder / antwoorden).write_bytes(
        "".join(answers_line(*o) + "\r\n" for o in options).encode("cp1252"))
    (folder / sleutel).write_bytes("".join(k + "\r\n" for k in keys).encode("cp1252"))


# Answers args[0] questions with args[1] as the page's own events do (the
# entry's value, a click on "Volgende vraag", OK on the verdict), each once
# the one before is done; the question shown after the last.
ANSWER_BY_SCRIPT = """
    const [count, answer] = args;
    const box = () => document.querySelector('dialog.box[open]');
    const label = () => document.getElementById('Label1').textContent;
    const until = async (done) => {
      while (!done()) await new Promise(resolve => setTimeout(resolve, 2));
    };
    for (let i = 0; i < count; ++i) {
      const question = label();
      document.getElementById('Edit1').value = answer;
      document.getElementById('Button1').click();
      await until(box);
      box().querySelector('.ok').click();
      await until(() => !box() && label() !== question);
    }
    return label();"""

# axe-core, from the npm registry (tests/web/package.json, which the test
# command installs), and the rules it holds a page to: WCAG 2.1 A and AA.
AXE = pathlib.Path(__file__).resolve().parent / "node_modules" / "axe-core" / "axe.min.js"
AXE_RULES = """
    const result = await axe.run(document, {runOnly: {type: 'tag',
        values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}});
    return result.violations.map(v => v.id + ': ' +
        v.nodes.map(n => n.target.join(' ')).join(', '));"""


def flow_table():
    """The table of flows every front end runs (tests/flows/flows.txt), as
    its one parser reads it: flow_table_json, named by QUIZ_FLOW_TABLE or
    beside the build's quiz-export."""
    program = os.environ.get("QUIZ_FLOW_TABLE") or str(
        pathlib.Path(QUIZ_EXPORT).resolve().parents[2] / "tests" / "flow_table_json")
    return json.loads(subprocess.run([program], capture_output=True, text=True,
                                     check=True).stdout)


class PageDriver:
    """Driving a page as a pupil or a teacher does, in one engine (ENGINE,
    started once for its class)."""
    ENGINE = None

    @classmethod
    def setUpClass(cls):
        cls.scratch = pathlib.Path(tempfile.mkdtemp(prefix="kennisquiz-web-"))
        cls.browser = cls.ENGINE()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def setUp(self):
        self.viewport(1280, 800)

    # Making pages, as a teacher does: quiz-export from a folder.
    def folder(self, name):
        folder = pathlib.Path(tempfile.mkdtemp(prefix=name + "-", dir=self.scratch)) / "bestanden"
        folder.mkdir()
        for caption, files in FILES.items():
            for file in files:
                shutil.copy(pathlib.Path(BUNDLED) / file, folder / file)
        return folder

    def make_page(self, folder, name, *options):
        page = folder.parent / name
        run = subprocess.run([QUIZ_EXPORT, "--map", str(folder), "--spel", GAME_PAGE, *options,
                              str(page)], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        return page

    def three_questions(self, name="KennisQuiz.toets.html"):
        folder = self.folder(name.replace(".", "-"))
        write_category(folder, "Biologie",
                       ["Wat is een cel?", "Waar zit DNA?", "Wat doet een enzym?"],
                       [(" Een atoom", "De kleinste eenheid", "Een orgaan"),
                        ("In de kern", "In het bloed", "In de huid"),
                        ("Niets", "Het remt", "Het versnelt")],
                       ["b", "a", "c"])
        return self.make_page(folder, name)

    # Driving the page.
    def viewport(self, width, height, mobile=False):
        self.browser.viewport(width, height, mobile)

    def open(self, page, address=None):
        self.browser.open(address or page.as_uri())
        self.wait(lambda: self.shown("Button2") and self.focused() == "Button2",
                  "the form with Stop focused")

    def wait(self, condition, what, timeout=10):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                self.fail(f"waited in vain for {what} in {self.browser.name}")
            time.sleep(0.02)

    def js(self, body, *args):
        return self.browser.js(body, *args)

    def shown(self, control):
        return self.js("const e = document.getElementById(args[0]);"
                       "return !!e && e.getClientRects().length > 0;", control)

    def text(self, control):
        return self.js("return document.querySelector(args[0]).textContent;",
                       engines.selector(control))

    def focused(self):
        return self.js("return document.activeElement && document.activeElement.id || '';")

    def click(self, control):
        self.browser.click(control)

    def tap(self, control):
        self.browser.tap(control)

    def keys(self, *keys):
        self.browser.keys(*keys)

    def press_focused(self):
        """Enter on the focused button; Firefox's key actions press no
        button, so there the pointer presses it."""
        if self.browser.enter_presses_buttons:
            self.keys("Enter")
        else:
            self.click(self.focused())

    def answer(self, text):
        """Types the answer into the entry box and clicks "Volgende vraag"."""
        self.click("Edit1")
        self.keys(text)
        self.click("Button1")

    def box_open(self):
        return self.js("return !!document.querySelector('dialog.box[open]');")

    def box(self):
        """The open box's caption and text, once it is open."""
        self.wait(self.box_open, "a box")
        return tuple(self.js("""const box = document.querySelector('dialog.box[open]');
            return [box.querySelector('.caption .title').textContent,
                    box.querySelector('.text').textContent];"""))

    def wait_for_the_box_to_close(self, what="the box to close"):
        # Each box is marked, so that the next one is not taken for it.
        self.js("document.querySelector('dialog.box[open]').dataset.gesloten = 'ja';")
        self.wait(lambda: self.js(
            "return !document.querySelector('dialog.box[data-gesloten]');"), what)

    def close_box(self, how="enter"):
        """Closes the open box as a pupil would; returns its text."""
        caption, text = self.box()
        self.assertTrue(self.js("return document.activeElement === "
                                "document.querySelector('dialog.box[open] .ok');"),
                        "OK has the focus")
        self.js("document.querySelector('dialog.box[open]').dataset.gezien = 'ja';")
        if how == "enter":
            self.keys("Enter")
        elif how == "escape":
            self.keys("Escape")
        else:
            self.click("dialog.box[open] .ok")
        self.wait(lambda: self.js("return !document.querySelector('dialog.box[data-gezien]');"),
                  "the box to close")
        return text

    def boxes_until(self, condition, what, how="enter"):
        texts = []
        while True:
            self.wait(lambda: condition() or self.box_open(), what)
            if not self.box_open():
                return texts
            texts.append(self.close_box(how))


    # The table of flows, as every front end runs it.
    def flow_page(self):
        folder = self.folder("flows")
        records = flow_table()["folder"]
        for caption, files in FILES.items():
            mine = [r for r in records if r["category"] == caption]
            if mine:
                write_category(folder, caption, [r["question"] for r in mine],
                               [(r["a"], r["b"], r["c"]) for r in mine], [r["key"] for r in mine])
            else:
                for file in files:
                    (folder / file).unlink()
        return self.make_page(folder, "flows.html", "--onvolledig")

    def wcag_violations(self):
        """What axe-core finds against WCAG 2.1 A and AA in the page as it
        stands, injected by the driver (the page's policy lets no script in)."""
        if not self.js("return typeof axe === 'object';"):
            self.js(AXE.read_text(encoding="utf-8") + "; return 0;")
        return self.browser.js_async(AXE_RULES)

    def settled(self, read, expected, timeout=5):
        """What `read` gives once it gives `expected`, or after `timeout`:
        a click reaches the game a moment after the browser takes it."""
        deadline = time.monotonic() + timeout
        while (value := read()) != expected and time.monotonic() < deadline:
            time.sleep(0.02)
        return value

    def run_flow(self, steps):
        self.open(self.flow_page())
        for step in steps:
            verb, controls, text = step["verb"], step["controls"], step["text"]
            with self.subTest(line=f"flows.txt:{step['line']}: {verb} {' '.join(controls)} {text}"):
                if verb == "click":
                    self.click(controls[0])
                elif verb == "answer":
                    self.answer(text)
                elif verb == "text":
                    control = controls[0]
                    read = ((lambda: self.js("return document.getElementById('Edit1').value;"))
                            if control == "Edit1" else (lambda: self.text(control)))
                    self.assertEqual(self.settled(read, text), text)
                elif verb in ("shown", "hidden"):
                    for control in controls:
                        self.assertEqual(self.settled(lambda: self.shown(control), verb == "shown"),
                                         verb == "shown", control)
                elif verb == "focus":
                    self.assertEqual(self.settled(self.focused, controls[0]), controls[0])
                elif verb in ("box", "error"):
                    self.wait(self.box_open, "a box")
                    stop = self.js("return !!document.querySelector('dialog.box[open] .stop');")
                    self.assertEqual(stop, verb == "error")
                    self.assertEqual(self.close_box("click"), text)
                elif verb == "ended":
                    self.wait(lambda: self.shown("afgesloten"), "the end")
                else:
                    self.fail(f"flows.txt:{step['line']}: no step {verb}")
        self.assertFalse(self.box_open(), "a box the flow did not expect")


class PageFlows(PageDriver):
    """The table of flows, the flows of the desktop window the table does
    not hold, and the page's own."""

    def test_after_another_quiz_the_focus_is_on_a_category_and_the_end_offers_a_new_game(self):
        # What only the page has; the runs themselves are the table's.
        self.open(self.three_questions())
        self.click("Panel1")
        self.wait(lambda: self.shown("Button3"), "a question")
        self.click("Button3")
        self.assertEqual(self.close_box(), "Jou score is 0%!")
        self.wait(lambda: self.shown("Panel1"), "the menu")
        # "Ander quiz kiezen" had the focus and is gone: the focus is on the
        # first category, where the pupil goes on.
        self.assertEqual(self.settled(self.focused, "Panel3"), "Panel3")
        self.click("Button2")
        self.assertEqual(self.boxes_until(lambda: self.shown("afgesloten"), "the end"),
                         ["Jou score is 0%"])
        self.assertFalse(self.shown("kennisquiz"))
        self.assertEqual(self.js("return document.activeElement.textContent;"), "Opnieuw spelen")
        again = self.js("return document.querySelector('#afgesloten button')"
                        ".getBoundingClientRect().toJSON();")
        self.assertGreaterEqual(min(again["width"], again["height"]), 44)
        # A new game, as at the start: the menu, Stop focused, no score.
        self.click("#afgesloten button")
        self.wait(lambda: self.shown("Panel1") and self.focused() == "Button2", "a new start")
        self.assertFalse(self.shown("Label1"))
        self.click("Button2")
        self.wait(lambda: self.shown("afgesloten"), "the end")
        self.assertFalse(self.box_open())

    def result_code(self):
        return self.js("return document.querySelector('[aria-label=\"Resultaatcode\"]').value;")

    def test_a_run_ends_in_a_result_code_with_a_name_a_qr_code_and_a_copy(self):
        page = self.three_questions()
        self.open(page)
        self.assertFalse(self.shown("resultaat"))
        self.click("Panel1")
        self.answer("b")
        self.assertEqual(self.close_box(), "Dat is juist!")
        self.answer("c")
        self.assertEqual(self.close_box(), "Dit is helaas niet juist! Antwoord a is juist!")
        self.assertFalse(self.shown("resultaat"), "a code before the run ended")
        self.click("Button3")
        self.assertEqual(self.close_box(), "Jou score is 50%!")
        self.wait(lambda: self.shown("resultaat"), "the result code")
        code = self.result_code()
        # Groups of four of Crockford's base 32: 3 questions, no name.
        self.assertRegex(code, r"^[4-7][0-9A-HJKMNP-TV-Z]{3}(-[0-9A-HJKMNP-TV-Z]{4}){4}"
                               r"-[0-9A-HJKMNP-TV-Z]{1,4}$")
        self.assertEqual(self.settled(lambda: self.text("resultaat-melding"),
                                      f"Je resultaatcode is {code}."),
                         f"Je resultaatcode is {code}.")
        # The form keeps its design size, whole above the code.
        form = self.js("return document.getElementById('kennisquiz')"
                       ".getBoundingClientRect().toJSON();")
        region = self.js("return document.getElementById('resultaat')"
                         ".getBoundingClientRect().toJSON();")
        self.assertEqual((form["width"], form["height"]), (FORM_WIDTH, FORM_HEIGHT))
        self.assertLessEqual(form["bottom"], region["top"])
        self.assertFalse(self.js("return document.documentElement.classList.contains('klein');"))
        # The QR code is drawn in the page: a square of modules.
        self.assertTrue(self.js("const path = document.querySelector('#qr svg path');"
                                "return !!path && path.getAttribute('d').length > 100;"))
        # A name makes the code longer, and the name goes in it; a name
        # emptied again gives the code without one.
        self.click("resultaatnaam")
        self.keys("Zoë 2B")
        self.wait(lambda: len(self.result_code()) > len(code) + 10, "the code with the name")
        named = self.result_code()
        # Six characters of Windows-1252, eight bits each.
        self.assertEqual(len(named.replace("-", "")), len(code.replace("-", "")) + 9)
        self.js("const name = document.getElementById('resultaatnaam'); name.value = '';"
                "name.dispatchEvent(new Event('input'));")
        self.assertEqual(self.settled(self.result_code, code), code)
        self.click("kopieer")
        self.assertIn(self.settled(lambda: self.text("resultaat-melding"), "De code is gekopieerd."),
                      ("De code is gekopieerd.", "Kopiëren lukte niet: de code is geselecteerd."))
        self.assertEqual(self.wcag_violations(), [], "the result code")
        # A new run: no code of the last one while it goes on; Stop after it
        # shows the new run's code on the closed screen.
        self.click("resultaatnaam")
        self.keys("Sem")
        self.wait(lambda: self.result_code() != code, "the code with the name")
        self.click("Panel1")
        self.wait(lambda: not self.shown("resultaat"), "the code to go")
        self.assertEqual(self.js("return document.getElementById('resultaatnaam').value;"), "")
        self.click("Button2")
        self.assertEqual(self.boxes_until(lambda: self.shown("afgesloten"), "the end"),
                         ["Jou score is 0%"])
        self.wait(lambda: self.shown("resultaat"), "the code after Stop")
        self.assertNotEqual(self.result_code(), code)

    def test_accents_are_shown_as_their_windows_1252_bytes_mean(self):
        # Every byte above 0x7F as the desktop shows it: the page's decoder
        # keeps the whole byte.
        folder = self.folder("accenten")
        question = "Wat is één cel? \u2013 \u201cja\u201d \u20ac \u00ff"
        write_category(folder, "Biologie", [question], [("Café", "Naïef", "Über")], ["a"])
        self.open(self.make_page(folder, "accenten.html"))
        self.click("Panel1")
        self.wait(lambda: self.text("Label1") == question, "the question with its accents")
        self.assertEqual([self.text(l) for l in ("Label2", "Label4", "Label5")],
                         ["Café", "Naïef", "Über"])

    def test_the_focus_comes_back_after_a_box_and_tab_keeps_the_desktop_order(self):
        self.open(self.three_questions())
        self.click("Panel1")
        self.wait(lambda: self.shown("Edit1"), "a question")
        self.answer("q")
        self.close_box()
        self.assertEqual(self.focused(), "Button1")
        # Enter in the entry box answers nothing.
        self.click("Edit1")
        self.keys("b", "Enter")
        self.assertFalse(self.box_open())
        self.assertEqual(self.text("Label1"), "Wat is een cel?")
        # Tab from Volgende vraag: Stop, the entry box, Ander quiz kiezen.
        self.click("Edit1")
        self.keys("Shift+Tab", "Shift+Tab")
        self.assertEqual(self.focused(), "Button1")
        order = []
        for _ in range(3):
            self.keys("Tab")
            order.append(self.focused())
        self.assertEqual(order, ["Button2", "Edit1", "Button3"])
        # Enter on a focused button clicks it.
        self.press_focused()
        self.assertEqual(self.close_box(), "Jou score is 0%!")

    def test_a_pupil_starts_a_category_by_keyboard_or_click_and_hears_the_question(self):
        page = self.three_questions()
        # A click on a panel leaves the focus where it was, on Stop.
        self.open(page)
        self.js("""const label = document.getElementById('Label1');
            window.readOut = [];
            new MutationObserver(() => {
              if (!label.hidden && label.textContent) window.readOut.push(label.textContent);
            }).observe(label, {childList: true, subtree: true, characterData: true});""")
        self.click("Panel1")
        self.wait(lambda: self.text("Label1") == "Wat is een cel?", "the first question")
        self.assertEqual(self.focused(), "Button2")
        # The first question changes its live label once it shows, as every
        # later one does, so a screen reader reads it out.
        self.wait(lambda: "Wat is een cel?" in self.js("return window.readOut;"),
                  "the first question read out")
        # Without a mouse: Tab from Stop to the panels, Enter starts one.
        self.open(page)
        self.keys("Tab")
        self.assertEqual(self.focused(), "Panel3")
        self.keys("Tab")
        self.assertEqual(self.focused(), "Panel2")
        self.keys("Shift+Tab")
        self.press_focused()
        self.wait(lambda: self.shown("Edit1") and self.text("Label1") != "", "Programmeren")
        self.assertFalse(self.shown("Panel3"))
        # The panel that had the focus is gone: the focus is where the pupil
        # goes on, the entry box, not off the page.
        self.assertEqual(self.settled(self.focused, "Edit1"), "Edit1")

    def test_boxes_are_as_on_the_desktop(self):
        folder = self.folder("dozen")
        (folder / "antwoordenpro.txt").unlink()
        # A key with "&", which the verdict shows as labels show it.
        write_category(folder, "Biologie", ["Eén?", "Twee?"], [("x", "y", "z")] * 2, ["&b", "a"])
        self.open(self.make_page(folder, "dozen.html", "--onvolledig"))
        # An error box has the stop sign; a message has none.
        self.click("Panel3")
        self.box()
        self.assertEqual(self.js("return document.querySelectorAll("
                                 "'dialog.box[open] svg.stop').length;"), 1)
        # The close button in its caption closes it as OK does.
        self.assertEqual(self.js("""const close = document.querySelector(
            'dialog.box[open] .caption button.close');
            return [close.textContent, close.getAttribute('aria-label')];"""),
                         ["\u00d7", "Sluiten"])
        self.js("document.querySelector('dialog.box[open]').dataset.gezien = 'ja';")
        self.click("dialog.box[open] .caption button.close")
        self.wait(lambda: self.js("return !document.querySelector('dialog.box[data-gezien]');"),
                  "the box to close")
        self.click("Panel1")
        self.wait(lambda: self.text("Label1") == "Eén?", "the first question")
        self.answer("a")
        caption, text = self.box()
        self.assertEqual(text, "Dit is helaas niet juist! Antwoord b is juist!")
        self.assertEqual(self.js("return [...document.querySelectorAll("
                                 "'dialog.box[open] .text u')].map(u => u.textContent);"), ["b"])
        self.assertEqual(self.js("return document.querySelectorAll("
                                 "'dialog.box[open] svg.stop').length;"), 0)
        # Enter closes it, OK being the default, after a click on its text.
        self.js("document.querySelector('dialog.box[open]').dataset.gezien = 'ja';")
        self.click("dialog.box[open] .text")
        self.keys("Enter")
        self.wait(lambda: self.js("return !document.querySelector('dialog.box[data-gezien]');"),
                  "the box to close after Enter")
        self.wait(lambda: self.text("Label1") == "Twee?", "the second question")

    # Pages from other folders.
    def test_a_missing_file_an_empty_category_and_the_caps(self):
        folder = self.folder("onvolledig")
        (folder / "antwoordenpro.txt").unlink()
        for file in FILES["Psychopathologie"]:
            (folder / file).write_bytes(b"")
        write_category(folder, "Biologie", [f"Vraag {n}?" for n in range(1, 102)],
                       [("Ja", "Nee", "Misschien")] * 101, ["a"] * 101)
        page = self.make_page(folder, "onvolledig.html", "--onvolledig")
        self.open(page)
        self.click("Panel3")
        self.assertEqual(self.close_box(), "File not found.")
        self.assertTrue(self.shown("Panel3"))
        self.click("Panel2")
        self.assertEqual(self.close_box(), "Deze categorie bevat geen vragen.")
        # At most 100 questions: the score follows the hundredth. The first
        # 99 are answered by a script in the page (the pointer's way costs
        # a minute here, and every other test answers by it).
        self.click("Panel1")
        self.wait(lambda: self.text("Label1") == "Vraag 1?", "the first question")
        self.assertEqual(self.browser.js_async(ANSWER_BY_SCRIPT, 99, "a"), "Vraag 100?")
        self.answer("a")
        self.assertEqual(self.boxes_until(lambda: self.shown("Panel1"), "the menu"),
                         ["Dat is juist!", "Jou score is 100 %!"])

    def test_a_long_question_shows_its_first_65536_characters(self):
        folder = self.folder("lang")
        write_category(folder, "Biologie", ["x" * 70000], [("Ja", "Nee", "")], ["a"])
        self.open(self.make_page(folder, "lang.html"))
        self.click("Panel1")
        self.wait(lambda: len(self.text("Label1")) == 65536, "the question's 65536 characters")
        # The form scrolls to the end of it.
        self.assertGreater(self.js(
            "return document.getElementById('kennisquiz').scrollWidth;"), 65536)
        # On a phone it wraps, and the page scrolls down to the end of it.
        self.viewport(390, 844, True)
        self.wait(lambda: self.js(SMALL_SCREEN_RULES) == [], "the small screen")
        self.assertGreater(self.js("return document.documentElement.scrollHeight;"), 844)

    # What the page is.
    def test_the_title_comes_from_the_file_name(self):
        for name, title in (("KennisQuiz.toets.html", "Kennisquiz"),
                            ("MIJN%QUIZ.html", "Mijn%quiz"),
                            ("Ελληνικά.html", "Ελληνικά"),
                            # A copy kept by quiz-export is still its quiz.
                            ("TOETS (reservekopie 2026-12-16 03.55.07).html", "Toets")):
            with self.subTest(name=name):
                folder = self.folder("titel")
                for file in FILES["Programmeren"]:
                    (folder / file).unlink()
                page = self.make_page(folder, name, "--onvolledig")
                self.open(page)
                self.assertEqual(self.browser.title(), title)
                self.click("Panel3")
                self.assertEqual(self.box(), (title, "File not found."))
                self.close_box()

    def test_any_address_starts_the_page(self):
        # Opened as a pupil opens them, not through an escaped address: a
        # bare "%", spaces, and the escape of a Latin-1 file name, which is
        # no UTF-8 and gives the title of the name as it stands.
        for name, address, title in (("100%.html", "100%.html", "100%"),
                                     ("met spaties.html", "met spaties.html", "met spaties"),
                                     (os.fsdecode(b"caf\xe9.html"), "caf%E9.html", "caf%e9")):
            if self.browser.name == "WebKit" and "%E9" in address:
                # WebKitGTK opens no file whose name is no UTF-8 at all ("Operation not
                # supported", for any page), and its page process may crash on it.
                continue
            with self.subTest(name=address):
                folder = self.folder("adres")
                page = self.make_page(folder, "pagina.html")
                page = page.rename(page.parent / name)
                self.open(page, "file://" + str(page.parent) + "/" + address)
                self.assertEqual(self.browser.title(), title)

    def test_nothing_is_fetched_and_no_connection_is_allowed(self):
        page = self.three_questions("alleen.html")
        self.open(page)
        self.click("Panel1")
        self.answer("b")
        self.close_box()
        # Nothing loaded beside the page, in every engine; what was asked for
        # at all, and any error in the console, where the engine's driver
        # tells (not WebKitGTK's).
        self.assertEqual(self.js("return performance.getEntriesByType('resource').length;"), 0)
        requests = self.browser.requests()
        if requests is not None:
            # The page itself, which Firefox does not report from file://.
            self.assertEqual([r for r in requests if r != page.as_uri()], [])
        policy = self.js("return document.querySelector("
                         "'meta[http-equiv=\"Content-Security-Policy\"]').content;")
        self.assertIn("default-src 'none'", policy)
        self.assertNotIn("connect-src", policy)
        errors = self.browser.errors()
        if errors is not None:
            self.assertEqual(errors, [])

    def test_every_control_has_its_accessible_name_and_role(self):
        self.open(self.three_questions())
        # The accessibility tree as a screen reader gets it, where the
        # engine's driver reads it (Chromium's); the markup it comes from in
        # every engine.
        accessible = self.browser.accessible
        for panel, name in (("Panel1", "Biologie"), ("Panel2", "Psychopathologie"),
                            ("Panel3", "Programmeren")):
            self.assertEqual(self.js("return document.getElementById(args[0]).tagName;", panel),
                             "BUTTON")
            if accessible("Panel1") is not None:
                self.assertEqual(accessible(panel), ("button", name))
        if accessible("Button2") is not None:
            self.assertEqual(accessible("Button2")[1], "Stop")
        self.click("Panel1")
        self.wait(lambda: self.shown("Edit1"), "a question")
        self.assertEqual(self.js("return document.getElementById('Edit1')"
                                 ".getAttribute('aria-labelledby');"), "Label3")
        if accessible("Edit1") is not None:
            self.assertEqual(accessible("Edit1"), ("textbox", "Typ hier je antwoord in!!!"))
        # Reading order: the question, its options, the prompt, the box.
        self.assertEqual(self.js("""return [...document.getElementById('kennisquiz').children]
            .filter(c => !c.hidden).map(c => c.id);"""),
                         ["Label1", "Label2", "Label4", "Label5", "Label3", "Edit1", "Button1",
                          "Button3", "Button2"])
        # The question and its options are read out when they change, as on
        # the desktop.
        self.assertEqual(self.js("""return [...document.querySelectorAll('[aria-live]')]
            .map(e => e.id + ' ' + e.getAttribute('aria-live'));"""),
                         ["Label1 polite", "Label2 polite", "Label4 polite", "Label5 polite"])
        self.answer("b")
        self.box()
        self.assertEqual(self.js("""const box = document.querySelector('dialog.box[open]');
            return [box.getAttribute('role'),
                    document.getElementById(box.getAttribute('aria-labelledby')).textContent];"""),
                         ["alertdialog", "Kennisquiz"])
        if accessible("dialog.box[open]") is not None:
            self.assertEqual(accessible("dialog.box[open]"), ("alertdialog", "Kennisquiz"))
        self.close_box()

    def test_the_form_is_whole_at_its_design_size_where_it_fits(self):
        page = self.three_questions()
        # A desktop, and tablets held sideways (an iPad's three sizes) and a
        # touch Chromebook, by touch where the engine's driver can give one.
        screens = ((1280, 800, False), (1024, 768, True), (1080, 810, True), (1180, 820, True),
                   (1366, 1024, True))
        for width, height, mobile in screens:
            coarse = mobile and self.browser.touch
            with self.subTest(screen=f"{width}x{height}", touch=coarse):
                self.viewport(width, height, mobile)
                self.open(page)
                rect = self.js("return document.getElementById('kennisquiz')"
                               ".getBoundingClientRect().toJSON();")
                # Centred, every control at the design's place and size; by
                # touch each target at least 44 by 44 from its place.
                self.assertAlmostEqual(rect["left"], (width - FORM_WIDTH) / 2, delta=0.5)
                self.assertAlmostEqual(rect["top"], (height - FORM_HEIGHT) / 2, delta=0.5)
                self.assertEqual((rect["width"], rect["height"]), (FORM_WIDTH, FORM_HEIGHT))
                stop = self.js("return document.getElementById('Button2')"
                               ".getBoundingClientRect().toJSON();")
                self.assertEqual((stop["x"] - rect["left"], stop["y"] - rect["top"],
                                  stop["width"], stop["height"]),
                                 (640, 392, 177, 44 if coarse else 41))
                if mobile:
                    # A tap on a panel, as on a tablet.
                    self.tap("Panel1")
                    self.wait(lambda: self.text("Label1") == "Wat is een cel?", "the question")
                    if coarse:
                        self.assertEqual(self.js(SMALL_SCREEN_RULES, 0), [])
                        self.answer("b")
                        self.box()
                        self.assertEqual(self.js("""return [...document.querySelectorAll(
                            'dialog.box[open] button')].filter(b => {
                              const box = b.getBoundingClientRect();
                              return box.width < 44 || box.height < 44; }).length;"""), 0)
                        self.close_box()

    def test_axe_finds_no_wcag_violation_in_any_state(self):
        # The menu, a question, each kind of box, the score and the closed
        # screen, in every engine.
        self.open(self.flow_page())
        self.assertEqual(self.wcag_violations(), [], "the menu")
        self.click("Panel1")
        self.wait(lambda: self.shown("Edit1"), "a question")
        self.assertEqual(self.wcag_violations(), [], "a question")
        for answer, state in (("d", "the box that asks for a, b or c"),
                              ("a", "a verdict"), ("c", "a verdict")):
            self.answer(answer)
            self.box()
            self.assertEqual(self.wcag_violations(), [], state)
            self.close_box()
        self.click("Button3")
        self.box()
        self.assertEqual(self.wcag_violations(), [], "the score")
        self.close_box()
        self.click("Panel3")
        self.box()
        self.assertEqual(self.wcag_violations(), [], "an error box")
        self.close_box()
        self.click("Button2")
        self.boxes_until(lambda: self.shown("afgesloten"), "the end")
        self.assertEqual(self.wcag_violations(), [], "the closed screen")

    def test_a_click_before_the_program_is_ready_is_acted_on(self):
        if type(self.browser) is not engines.Chromium:
            self.skipTest("only Chromium's driver runs a script of its own in a new page")
        page = self.three_questions()
        # A pupil clicks Biologie as soon as the menu shows, before the
        # program has started: the click is kept and acted on.
        script = self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": """document.addEventListener('DOMContentLoaded', () => {
                window.clickedEarly = !performance.getEntriesByName('kennisquiz-klaar').length;
                document.getElementById('Panel1').click();
            });"""})
        try:
            self.browser.open(page.as_uri())
        finally:
            self.browser.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                                {"identifier": script["identifier"]})
        self.assertTrue(self.js("return window.clickedEarly;"), "the click came before the program")
        self.wait(lambda: self.text("Label1") == "Wat is een cel?", "the category started")
        self.assertFalse(self.shown("Panel1"))

    def test_a_print_shows_the_whole_form_on_the_sheet(self):
        if type(self.browser) is not engines.Chromium:
            self.skipTest("only Chromium's driver prints to the screen")
        # An A4 sheet's printable width at 96 dots an inch.
        sheet = 696
        self.open(self.three_questions())
        for state in ("menu", "question"):
            with self.subTest(state=state):
                if state == "question":
                    self.click("Panel1")
                    self.wait(lambda: self.shown("Edit1"), "a question")
                self.browser.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                                    {"media": "print"})
                try:
                    right = self.js("""return Math.max(...[...document.querySelectorAll(
                        '#kennisquiz > *')].filter(c => !c.hidden)
                        .map(c => c.getBoundingClientRect().right));""")
                    self.assertLessEqual(right, sheet)
                finally:
                    self.browser.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                                        {"media": ""})

    def test_small_screens_get_the_controls_in_one_column(self):
        page = self.three_questions()
        screens = SMALL_SCREENS if self.browser.touch else ((390, 844),)
        for width, height in screens:
            with self.subTest(screen=f"{width}x{height}"):
                self.viewport(width, height, True)
                self.open(page)
                self.assertEqual(self.js(SMALL_SCREEN_RULES), [])
                # The page opens on the form from its top, Stop focused
                # wherever it stands.
                self.assertEqual(self.js("return Math.round(scrollY);"), 0)
                # In reading order, top to bottom.
                tops = [self.js("return document.getElementById(args[0])"
                                ".getBoundingClientRect().top;", c)
                        for c in ("Label6", "Panel3", "Panel2", "Panel1", "Button2")]
                self.assertEqual(tops, sorted(tops))
                self.tap("Panel1")
                self.wait(lambda: self.text("Label1") == "Wat is een cel?", "the question")
                self.assertEqual(self.js(SMALL_SCREEN_RULES), [])
                self.assertTrue(self.settled(lambda: self.js(QUESTION_TOP_IN_VIEW), True),
                                "the question's top in view after the start")
                # The on-screen keyboard takes half the screen: the entry box
                # and "Volgende vraag" stay in view.
                self.tap("Edit1")
                self.assertEqual(self.focused(), "Edit1")
                self.viewport(width, height // 2, True)
                self.wait(lambda: self.js("""return ['Edit1', 'Button1'].every(id => {
                    const box = document.getElementById(id).getBoundingClientRect();
                    return box.top >= 0 && box.bottom <= innerHeight; });"""),
                          "the entry box and Volgende vraag in view")
                self.keys("b")
                self.tap("Button1")
                self.box()
                self.assertEqual(self.js("""return [...document.querySelectorAll(
                    'dialog.box[open] button')].filter(b => {
                      const box = b.getBoundingClientRect();
                      return box.width < 44 || box.height < 44; }).map(b => b.className);"""), [])
                # The box's text as large as the options'.
                self.assertGreaterEqual(
                    self.js("return parseFloat(getComputedStyle(document.querySelector("
                            "'dialog.box[open] .text')).fontSize);"),
                    self.js("return parseFloat(getComputedStyle("
                            "document.getElementById('Label2')).fontSize);"))
                self.assertEqual(self.close_box(), "Dat is juist!")
                # The next question from its top, the keyboard still up.
                self.wait(lambda: self.text("Label1") == "Waar zit DNA?", "the next question")
                self.assertTrue(self.settled(lambda: self.js(QUESTION_TOP_IN_VIEW), True),
                                "the next question's top in view after the box")
                # The keyboard closes: what was at the top of the screen stays.
                top = self.js("return document.getElementById('Label1')"
                              ".getBoundingClientRect().top;")
                self.viewport(width, height, True)
                self.assertAlmostEqual(self.js("return document.getElementById('Label1')"
                                               ".getBoundingClientRect().top;"), top, delta=1)
                self.answer("a")
                self.assertEqual(self.close_box(), "Dat is juist!")
                self.wait(lambda: self.text("Label1") == "Wat doet een enzym?", "the third")
                self.assertTrue(self.settled(lambda: self.js(QUESTION_TOP_IN_VIEW), True),
                                "the third question's top in view after the box")


class ChromiumOnly(unittest.TestCase):
    """What only Chromium's driver can set: the browser's zoom and a
    reader's minimum font size."""

    def test_zoom_and_a_large_minimum_font_size_reflow_the_form_and_cut_no_caption(self):
        flows = engine_tests(engines.Chromium)("run_flow")  # its helpers, not a test
        flows.setUpClass()
        try:
            page = flows.three_questions()
            # 1280 by 800 at 150, 200 and 400 %: the form reflows, its
            # texts keep growing.
            for zoom in (1.5, 2, 4):
                with self.subTest(zoom=zoom):
                    flows.browser.viewport(round(1280 / zoom), round(800 / zoom), zoom=zoom)
                    flows.open(page)
                    self.assertEqual(flows.js(SMALL_SCREEN_RULES), [])
                    self.assertTrue(flows.js(
                        "return document.documentElement.classList.contains('klein');"))
        finally:
            flows.tearDownClass()
        CUT = """return [...document.querySelectorAll('.button, .panel')]
            .filter(c => !c.hidden && (c.scrollWidth > c.clientWidth + 1 ||
                                       c.scrollHeight > c.clientHeight + 1))
            .map(c => c.id);"""
        large = type("LargeFontPage", (PageFlows, unittest.TestCase),
                     {"ENGINE": lambda: engines.Chromium(minimum_font_size=24)})
        flows = large("run_flow")  # its helpers, not a test
        flows.setUpClass()
        try:
            flows.viewport(1280, 800)
            flows.open(flows.three_questions())
            self.assertTrue(flows.js(
                "return document.documentElement.classList.contains('klein');"))
            self.assertEqual(flows.js(CUT), [])
            flows.click("Panel1")
            flows.wait(lambda: flows.shown("Button3"), "a question")
            self.assertEqual(flows.js(CUT), [])
        finally:
            flows.tearDownClass()


def flow_tests():
    """A test for each flow of the table."""
    tests = {}
    for flow in flow_table()["flows"]:
        name, steps = flow["name"], flow["steps"]
        method = "test_flow_" + "_".join("".join(c for c in word if c.isalnum())
                                         for word in name.lower().split())
        tests[method] = lambda self, steps=steps: self.run_flow(steps)
    return tests


def engine_tests(engine):
    return type(engine.name + "Page", (PageFlows, unittest.TestCase),
                {"ENGINE": engine, **flow_tests()})


if __name__ == "__main__":
    if QUIZ_EXPORT is None:
        sys.exit(__doc__)
    rest = sys.argv[4:]
    names = ["chromium", "firefox", "webkit"]
    if rest and not rest[0].startswith("-") and all(
            n in engines.ENGINES for n in rest[0].split(",")):
        names, rest = rest[0].split(","), rest[1:]
    suite = unittest.TestSuite()
    loader = unittest.TestLoader()
    if "-k" in rest:
        loader.testNamePatterns = ["*" + rest[rest.index("-k") + 1] + "*"]
    for name in names:
        suite.addTests(loader.loadTestsFromTestCase(engine_tests(engines.ENGINES[name])))
    if "chromium" in names:
        suite.addTests(loader.loadTestsFromTestCase(ChromiumOnly))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
