#!/usr/bin/python3
"""The game as one web page, in headless Chromium through chromedriver,
played by clicks, taps and keys as a pupil plays it: every flow of the
desktop window, pages made by quiz-export from folders with a missing
file, an empty category and the caps, the title from the file name, the
accessible names, no request beyond the page, and the form whole on a
desktop, an iPad and a phone.

    page_test.py QUIZ-EXPORT GAME-PAGE BUNDLED-FOLDER
"""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.expected_conditions import staleness_of
from selenium.webdriver.support.ui import WebDriverWait

QUIZ_EXPORT, GAME_PAGE, BUNDLED = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
FILES = {
    "Biologie": ("vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"),
    "Psychopathologie": ("vragenpsy.txt", "antwoordenpsy.txt", "antwoordsleutelpsy.txt"),
    "Programmeren": ("vragenpro.txt", "antwoordenpro.txt", "antwoordsleutelpro.txt"),
}
# The form's client size in the design, which the page keeps.
FORM_WIDTH, FORM_HEIGHT = 854, 461


def answers_line(a, b, c):
    return f"{a:<30}{b:<30}{c}"


def write_category(folder, caption, questions, options, keys):
    vragen, antwoorden, sleutel = FILES[caption]
    (folder / vragen).write_bytes("".join(q + "\r\n" for q in questions).encode("cp1252"))
    (folder / antwoorden).write_bytes(
        "".join(answers_line(*o) + "\r\n" for o in options).encode("cp1252"))
    (folder / sleutel).write_bytes("".join(k + "\r\n" for k in keys).encode("cp1252"))


class Browser:
    """One headless Chromium for the whole run; each test opens its page."""

    def __init__(self):
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-dev-shm-usage", "--window-size=1280,800"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        self.driver = webdriver.Chrome(
            service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
            options=options)

    def quit(self):
        self.driver.quit()


BROWSER = None


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = pathlib.Path(tempfile.mkdtemp(prefix="kennisquiz-web-"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def setUp(self):
        self.driver = BROWSER.driver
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
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": mobile})

    def open(self, page):
        self.driver.get(page.as_uri())
        self.wait(lambda d: self.shown("Button2") and self.focused() == "Button2",
                  "the form with Stop focused")

    def wait(self, condition, what, timeout=10):
        try:
            WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(condition)
        except TimeoutException:
            self.fail(f"waited in vain for {what}")

    def element(self, control):
        return self.driver.find_element(By.ID, control)

    def shown(self, control):
        return self.element(control).is_displayed()

    def text(self, control):
        return self.element(control).get_attribute("textContent")

    def focused(self):
        return self.driver.switch_to.active_element.get_attribute("id")

    def click(self, control):
        self.element(control).click()

    def answer(self, text):
        """Types the answer into the entry box and clicks "Volgende vraag"."""
        self.click("Edit1")
        self.element("Edit1").send_keys(text)
        self.click("Button1")

    def box(self):
        """The open box's caption and text, once it is open."""
        self.wait(lambda d: d.find_elements(By.CSS_SELECTOR, "dialog.box[open]"), "a box")
        dialog = self.driver.find_element(By.CSS_SELECTOR, "dialog.box[open]")
        return (dialog.find_element(By.CSS_SELECTOR, ".caption .title").text,
                dialog.find_element(By.CLASS_NAME, "text").get_attribute("textContent"))

    def close_box(self, how="enter"):
        """Closes the open box as a pupil would; returns its text."""
        caption, text = self.box()
        dialog = self.driver.find_element(By.CSS_SELECTOR, "dialog.box[open]")
        ok = dialog.find_element(By.CLASS_NAME, "ok")
        self.assertEqual(self.driver.switch_to.active_element, ok, "OK has the focus")
        if how == "enter":
            ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        elif how == "escape":
            ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        else:
            ok.click()
        self.wait(staleness_of(dialog), "the box to close")
        return text

    def boxes_until(self, condition, what, how="enter"):
        texts = []
        while True:
            try:
                WebDriverWait(self.driver, 10, poll_frequency=0.02).until(
                    lambda d: condition() or d.find_elements(By.CSS_SELECTOR, "dialog.box[open]"))
            except TimeoutException:
                self.fail(f"waited in vain for {what}")
            if not self.driver.find_elements(By.CSS_SELECTOR, "dialog.box[open]"):
                return texts
            texts.append(self.close_box(how))

    # The flows of the desktop window.
    def test_opens_in_the_menu_with_stop_focused(self):
        self.open(self.three_questions())
        self.assertEqual(self.driver.title, "Kennisquiz")
        for control in ("Label6", "Panel1", "Panel2", "Panel3", "Button2"):
            self.assertTrue(self.shown(control), control)
        for control in ("Label1", "Label2", "Label3", "Label4", "Label5", "Edit1", "Button1",
                        "Button3"):
            self.assertFalse(self.shown(control), control)
        self.assertEqual(self.text("Label6"),
                         "Kies één van de 3  spelletjes door op één van de 3 buttons te klikken!")
        self.assertEqual([self.text(p) for p in ("Panel3", "Panel2", "Panel1")],
                         ["Programmeren", "Psychopathologie", "Biologie"])

    def test_plays_a_whole_run_through_the_controls(self):
        self.open(self.three_questions())
        self.click("Panel1")
        self.wait(lambda d: self.text("Label1") == "Wat is een cel?", "the first question")
        self.assertEqual([self.text(l) for l in ("Label2", "Label4", "Label5")],
                         ["Een atoom", "De kleinste eenheid", "Een orgaan"])
        for control in ("Label3", "Edit1", "Button1", "Button3", "Button2"):
            self.assertTrue(self.shown(control), control)
        for control in ("Label6", "Panel1", "Panel2", "Panel3"):
            self.assertFalse(self.shown(control), control)
        self.answer("d")
        self.assertEqual(self.close_box(), "Vul a,b of c in!")
        self.assertEqual(self.text("Label1"), "Wat is een cel?")
        self.assertEqual(self.element("Edit1").get_attribute("value"), "")
        self.answer("b")
        self.assertEqual(self.close_box("escape"), "Dat is juist!")
        self.wait(lambda d: self.text("Label1") == "Waar zit DNA?", "the second question")
        self.answer("c")
        self.assertEqual(self.close_box("click"), "Dit is helaas niet juist! Antwoord a is juist!")
        self.wait(lambda d: self.text("Label1") == "Wat doet een enzym?", "the third question")
        self.answer("c")
        texts = self.boxes_until(lambda: self.shown("Panel1"), "the menu")
        self.assertEqual(texts, ["Dat is juist!", "Jou score is 67 %!"])
        self.assertFalse(self.shown("Edit1"))
        # Stop in the menu after a run: that run's score, and the game ends.
        self.click("Button2")
        self.assertEqual(self.boxes_until(lambda: self.shown("afgesloten"), "the end"),
                         ["Jou score is 67%"])
        self.assertFalse(self.shown("kennisquiz"))
        self.assertEqual(self.driver.switch_to.active_element.text, "Opnieuw spelen")

    def test_accents_are_shown_as_their_windows_1252_bytes_mean(self):
        # Every byte above 0x7F as the desktop shows it: the page's decoder
        # keeps the whole byte.
        folder = self.folder("accenten")
        question = "Wat is één cel? – “ja” € ÿ"
        write_category(folder, "Biologie", [question], [("Café", "Naïef", "Über")], ["a"])
        self.open(self.make_page(folder, "accenten.html"))
        self.click("Panel1")
        self.wait(lambda d: self.text("Label1") == question, "the question with its accents")
        self.assertEqual([self.text(l) for l in ("Label2", "Label4", "Label5")],
                         ["Café", "Naïef", "Über"])

    def test_other_quiz_and_stop_report_the_score(self):
        self.open(self.three_questions())
        self.click("Panel1")
        self.wait(lambda d: self.shown("Button3"), "a question")
        self.click("Button3")
        self.assertEqual(self.close_box(), "Jou score is 0%!")
        self.wait(lambda d: self.shown("Panel1"), "the menu")
        # After Ander quiz kiezen the focus is on no control.
        self.assertIn(self.focused(), ("", None))
        self.click("Panel1")
        self.wait(lambda d: self.shown("Edit1"), "a question")
        self.answer("b")
        self.close_box()
        self.wait(lambda d: self.text("Label1") == "Waar zit DNA?", "the second question")
        self.click("Button2")
        self.assertEqual(self.close_box(), "Jou score is 100%")
        self.wait(lambda d: self.shown("afgesloten"), "the end")
        # And again, from the end; Stop before any run ends it with no score.
        self.driver.find_element(By.CSS_SELECTOR, "#afgesloten button").click()
        self.wait(lambda d: self.shown("Panel1") and self.focused() == "Button2", "a new start")
        self.click("Button2")
        self.wait(lambda d: self.shown("afgesloten"), "the end")
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "dialog.box"), [])

    def test_the_focus_comes_back_after_a_box_and_tab_keeps_the_desktop_order(self):
        self.open(self.three_questions())
        self.click("Panel1")
        self.wait(lambda d: self.shown("Edit1"), "a question")
        self.click("Edit1")
        self.element("Edit1").send_keys("q")
        self.click("Button1")
        self.close_box()
        self.assertEqual(self.focused(), "Button1")
        # Enter in the entry box answers nothing.
        self.click("Edit1")
        self.element("Edit1").send_keys("b", Keys.ENTER)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "dialog.box"), [])
        self.assertEqual(self.text("Label1"), "Wat is een cel?")
        # Tab from Volgende vraag: Stop, the entry box, Ander quiz kiezen.
        self.click("Edit1")
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
            Keys.SHIFT).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.focused(), "Button1")
        order = []
        for _ in range(3):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            order.append(self.focused())
        self.assertEqual(order, ["Button2", "Edit1", "Button3"])
        # Enter on a focused button clicks it.
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.close_box(), "Jou score is 0%!")

    def test_a_pupil_starts_a_category_by_keyboard_or_click_and_hears_the_question(self):
        page = self.three_questions()
        # A click on a panel leaves the focus where it was, on Stop.
        self.open(page)
        self.driver.execute_script("""
            const label = document.getElementById('Label1');
            window.readOut = [];
            new MutationObserver(() => {
              if (!label.hidden && label.textContent) window.readOut.push(label.textContent);
            }).observe(label, {childList: true, subtree: true, characterData: true});""")
        self.click("Panel1")
        self.wait(lambda d: self.text("Label1") == "Wat is een cel?", "the first question")
        self.assertEqual(self.focused(), "Button2")
        # The first question changes its live label once it shows, as every
        # later one does, so a screen reader reads it out.
        self.wait(lambda d: d.execute_script("return window.readOut").count("Wat is een cel?"),
                  "the first question read out")
        # Without a mouse: Tab from Stop to the panels, Enter starts one.
        self.open(page)
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertEqual(self.focused(), "Panel3")
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertEqual(self.focused(), "Panel2")
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
            Keys.SHIFT).perform()
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait(lambda d: self.shown("Edit1") and self.text("Label1") != "", "Programmeren")
        self.assertFalse(self.shown("Panel3"))

    def test_boxes_are_as_on_the_desktop(self):
        folder = self.folder("dozen")
        (folder / "antwoordenpro.txt").unlink()
        # A key with "&", which the verdict shows as labels show it.
        write_category(folder, "Biologie", ["Eén?", "Twee?"], [("x", "y", "z")] * 2, ["&b", "a"])
        self.open(self.make_page(folder, "dozen.html", "--onvolledig"))
        # An error box has the stop sign; a message has none.
        self.click("Panel3")
        self.box()
        dialog = self.driver.find_element(By.CSS_SELECTOR, "dialog.box[open]")
        self.assertEqual(len(dialog.find_elements(By.CSS_SELECTOR, "svg.stop")), 1)
        # The close button in its caption closes it as OK does.
        closer = dialog.find_element(By.CSS_SELECTOR, ".caption button.close")
        self.assertEqual((closer.text, closer.get_attribute("aria-label")), ("\u00d7", "Sluiten"))
        closer.click()
        self.wait(staleness_of(dialog), "the box to close")
        self.click("Panel1")
        self.wait(lambda d: self.text("Label1") == "Eén?", "the first question")
        self.answer("a")
        caption, text = self.box()
        self.assertEqual(text, "Dit is helaas niet juist! Antwoord b is juist!")
        dialog = self.driver.find_element(By.CSS_SELECTOR, "dialog.box[open]")
        self.assertEqual([u.text for u in dialog.find_elements(By.CSS_SELECTOR, ".text u")], ["b"])
        self.assertEqual(dialog.find_elements(By.CSS_SELECTOR, "svg.stop"), [])
        # Enter closes it, OK being the default, after a click on its text.
        dialog.find_element(By.CLASS_NAME, "text").click()
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait(staleness_of(dialog), "the box to close after Enter")
        self.wait(lambda d: self.text("Label1") == "Twee?", "the second question")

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
        # At most 100 questions: the score follows the hundredth.
        self.click("Panel1")
        self.wait(lambda d: self.text("Label1") == "Vraag 1?", "the first question")
        for n in range(1, 101):
            self.click("Edit1")
            self.element("Edit1").send_keys("a")
            self.click("Button1")
            texts = self.boxes_until(
                lambda: self.text("Label1") == f"Vraag {n + 1}?" or self.shown("Panel1"),
                f"the question after {n}")
        self.assertEqual(texts, ["Dat is juist!", "Jou score is 100 %!"])

    def test_a_long_question_shows_its_first_65536_characters(self):
        folder = self.folder("lang")
        write_category(folder, "Biologie", ["x" * 70000], [("Ja", "Nee", "")], ["a"])
        self.open(self.make_page(folder, "lang.html"))
        self.click("Panel1")
        self.wait(lambda d: self.shown("Label1"), "the question")
        self.assertEqual(len(self.text("Label1")), 65536)
        # The form scrolls to the end of it.
        width = self.driver.execute_script(
            "return document.getElementById('kennisquiz').scrollWidth")
        self.assertGreater(width, 65536)
        # On a phone it wraps, and the page scrolls down to the end of it.
        self.viewport(390, 844, True)
        self.wait(lambda d: d.execute_script(self.SMALL_SCREEN_RULES) == [], "the small screen")
        self.assertGreater(self.driver.execute_script(
            "return document.documentElement.scrollHeight"), 844)

    # What the page is.
    def test_the_title_comes_from_the_file_name(self):
        for name, title in (("KennisQuiz.toets.html", "Kennisquiz"),
                            ("MIJN%QUIZ.html", "Mijn%quiz"),
                            ("Ελληνικά.html", "Ελληνικά")):
            with self.subTest(name=name):
                folder = self.folder("titel")
                for file in FILES["Programmeren"]:
                    (folder / file).unlink()
                page = self.make_page(folder, name, "--onvolledig")
                self.open(page)
                self.assertEqual(self.driver.title, title)
                self.click("Panel3")
                caption, text = self.box()
                self.assertEqual((caption, text), (title, "File not found."))
                self.close_box()

    def test_any_address_starts_the_page(self):
        # Opened as a pupil opens them, not through an escaped address: a
        # bare "%", spaces, and the escape of a Latin-1 file name, which is
        # no UTF-8 and gives the title of the name as it stands.
        for name, address, title in (("100%.html", "100%.html", "100%"),
                                     ("met spaties.html", "met spaties.html", "met spaties"),
                                     (os.fsdecode(b"caf\xe9.html"), "caf%E9.html", "caf%e9")):
            with self.subTest(name=address):
                folder = self.folder("adres")
                page = self.make_page(folder, "pagina.html")
                page = page.rename(page.parent / name)
                self.driver.get("file://" + str(page.parent) + "/" + address)
                self.wait(lambda d: self.shown("Button2") and self.focused() == "Button2",
                          "the form with Stop focused")
                self.assertEqual(self.driver.title, title)

    def test_nothing_is_fetched_and_no_connection_is_allowed(self):
        page = self.three_questions("alleen.html")
        self.driver.get_log("performance")  # what came before
        self.open(page)
        self.click("Panel1")
        self.answer("b")
        self.close_box()
        requests = []
        for entry in self.driver.get_log("performance"):
            if '"Network.requestWillBeSent"' in entry["message"]:
                requests.append(json.loads(entry["message"])["message"]["params"]["request"]["url"])
        self.assertEqual(requests, [page.as_uri()])
        policy = self.driver.find_element(
            By.CSS_SELECTOR, 'meta[http-equiv="Content-Security-Policy"]').get_attribute("content")
        self.assertIn("default-src 'none'", policy)
        self.assertNotIn("connect-src", policy)
        errors = [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def test_every_control_has_its_accessible_name_and_role(self):
        self.open(self.three_questions())
        for panel, name in (("Panel1", "Biologie"), ("Panel2", "Psychopathologie"),
                            ("Panel3", "Programmeren")):
            self.assertEqual((self.element(panel).aria_role, self.element(panel).accessible_name),
                             ("button", name))
        self.assertEqual(self.element("Button2").accessible_name, "Stop")
        self.click("Panel1")
        self.wait(lambda d: self.shown("Edit1"), "a question")
        self.assertEqual((self.element("Edit1").aria_role, self.element("Edit1").accessible_name),
                         ("textbox", "Typ hier je antwoord in!!!"))
        # Reading order: the question, its options, the prompt, the box.
        texts = self.driver.find_element(By.ID, "kennisquiz").text.split("\n")
        self.assertEqual(texts[:5], ["Wat is een cel?", "Een atoom", "De kleinste eenheid",
                                     "Een orgaan", "Typ hier je antwoord in!!!"])
        self.answer("b")
        self.box()
        dialog = self.driver.find_element(By.CSS_SELECTOR, "dialog.box[open]")
        self.assertEqual((dialog.aria_role, dialog.accessible_name), ("alertdialog", "Kennisquiz"))
        self.close_box()

    def test_the_form_is_whole_at_its_design_size_where_it_fits(self):
        page = self.three_questions()
        for width, height, mobile in ((1280, 800, False), (1024, 768, True)):
            with self.subTest(screen=f"{width}x{height}"):
                self.viewport(width, height, mobile)
                self.open(page)
                rect = self.driver.execute_script(
                    "return document.getElementById('kennisquiz').getBoundingClientRect().toJSON()")
                # Centred, every control at the design's place and size.
                self.assertAlmostEqual(rect["left"], (width - FORM_WIDTH) / 2, delta=0.5)
                self.assertAlmostEqual(rect["top"], (height - FORM_HEIGHT) / 2, delta=0.5)
                self.assertEqual((rect["width"], rect["height"]), (FORM_WIDTH, FORM_HEIGHT))
                stop = self.element("Button2").rect
                self.assertEqual((stop["x"] - rect["left"], stop["y"] - rect["top"],
                                  stop["width"], stop["height"]), (640, 392, 177, 41))
                if mobile:
                    # A tap on a panel, as on a tablet.
                    self.tap("Panel1")
                    self.wait(lambda d: self.text("Label1") == "Wat is een cel?", "the question")

    # What breaks the small screens' rules, measured as drawn: each visible
    # control inside the screen's width, no sideways scrolling, every
    # target at least 44 by 44, the question, the options, the prompt and
    # the entry at 16 px or more, every other text at 12 or more.
    SMALL_SCREEN_RULES = """
        const width = innerWidth, broken = [];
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
          if (size < (read.includes(control.id) ? 16 : 12)) broken.push(control.id + ' ' + size + 'px');
        }
        return broken;"""

    def test_small_screens_get_the_controls_in_one_column(self):
        page = self.three_questions()
        for width, height in ((360, 640), (390, 844), (768, 1024), (844, 390)):
            with self.subTest(screen=f"{width}x{height}"):
                self.viewport(width, height, True)
                self.open(page)
                self.assertEqual(self.driver.execute_script(self.SMALL_SCREEN_RULES), [])
                # In reading order, top to bottom.
                tops = [self.element(c).rect["y"] for c in ("Label6", "Panel3", "Panel2",
                                                            "Panel1", "Button2")]
                self.assertEqual(tops, sorted(tops))
                self.tap("Panel1")
                self.wait(lambda d: self.text("Label1") == "Wat is een cel?", "the question")
                self.assertEqual(self.driver.execute_script(self.SMALL_SCREEN_RULES), [])
                # The on-screen keyboard takes half the screen: the entry box
                # and "Volgende vraag" stay in view.
                self.tap("Edit1")
                self.assertEqual(self.focused(), "Edit1")
                self.viewport(width, height // 2, True)
                self.wait(lambda d: all(0 <= self.element(c).rect["y"] - d.execute_script(
                    "return scrollY") and self.element(c).rect["y"] + self.element(c).rect[
                        "height"] - d.execute_script("return scrollY") <= height // 2
                                        for c in ("Edit1", "Button1")),
                          "the entry box and Volgende vraag in view")
                self.element("Edit1").send_keys("b")
                self.tap("Button1")
                self.assertEqual(self.close_box(), "Dat is juist!")

    def tap(self, control):
        # Where it is drawn now, in the scrolled view.
        rect = self.driver.execute_script(
            "return arguments[0].getBoundingClientRect().toJSON()", self.element(control))
        finger = PointerInput(interaction.POINTER_TOUCH, "vinger")
        actions = ActionBuilder(self.driver, mouse=finger)
        actions.pointer_action.move_to_location(int(rect["x"] + rect["width"] / 2),
                                                int(rect["y"] + rect["height"] / 2))
        actions.pointer_action.pointer_down().pointer_up()
        actions.perform()


if __name__ == "__main__":
    if QUIZ_EXPORT is None:
        sys.exit(__doc__)
    BROWSER = Browser()
    try:
        result = unittest.main(argv=[sys.argv[0]] + sys.argv[4:], exit=False, verbosity=2)
    finally:
        BROWSER.quit()
    sys.exit(0 if result.result.wasSuccessful() else 1)
