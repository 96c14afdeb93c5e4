"""The three browser engines a pupil's device runs, each behind the same
small driver: open an address, run a script in the page, click or tap an
element where it is drawn, press keys, set the screen's size, and what the
page fetched and logged. Chromium (Chromebooks, Android) and WebKit (every
iPad and iPhone) through WebDriver; Firefox ESR, which Debian ships without
geckodriver, through the WebDriver BiDi it serves itself.

Every element is named by a CSS selector; a bare name is an element id."""
import asyncio
import itertools
import json
import os
import pathlib
import shutil
import socket
import subprocess
import tempfile
import time

import websockets
from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys

# Key names the tests use, as WebDriver's key codes.
KEYS = {"Enter": Keys.ENTER, "Tab": Keys.TAB, "Escape": Keys.ESCAPE, "Shift": Keys.SHIFT}


def selector(name):
    return name if any(c in name for c in "#.[ :") else "#" + name


def key_strokes(keys):
    """("Shift+Tab", "b") as (down, key) pairs: modifiers held over a key."""
    strokes = []
    for key in keys:
        if key in KEYS or "+" in key and key.split("+")[0] in KEYS:
            parts = key.split("+")
            strokes.append([KEYS[p] for p in parts])
        else:
            strokes.extend([[c] for c in key])
    return strokes


class Engine:
    """What every engine does the same way, through a script in the page."""
    # Whether Enter on a focused button presses it when the test presses
    # the key (Firefox's key actions deliver the key but press nothing).
    enter_presses_buttons = True
    touch = False

    def js(self, body, *args):
        """Runs a function body (with `return`) in the page; its value,
        through JSON. Arguments are reachable as `args`."""
        return json.loads(self._evaluate(
            "JSON.stringify((v => v === undefined ? null : v)((function(args){" + body +
            "})(" + json.dumps(list(args)) + ")))"))

    def js_async(self, body, *args):
        """The same for a body that awaits: its value once it is done."""
        return json.loads(self._evaluate(
            "(async function(args){" + body + "})(" + json.dumps(list(args)) +
            ").then(v => JSON.stringify(v === undefined ? null : v))"))

    def centre(self, name):
        box = self.js("const e = document.querySelector(args[0]);"
                      "if (e) e.scrollIntoView({block: 'nearest', inline: 'nearest'});"
                      "return e && e.getBoundingClientRect().toJSON();", selector(name))
        if box is None:
            raise AssertionError(f"no element {name}")
        return round(box["x"] + box["width"] / 2), round(box["y"] + box["height"] / 2)

    def title(self):
        return self.js("return document.title;")


class Chromium(Engine):
    name = "Chromium"
    touch = True

    def __init__(self, logging=True, minimum_font_size=None, downloads=None):
        """With `logging`, the requests and the console are logged (which
        slows every load a little: benchmarks go without); a reader's
        minimum font size, as set in the browser's settings; with
        `downloads`, a folder that what a page saves goes to."""
        self.logging = logging
        options = webdriver.ChromeOptions()
        if minimum_font_size:
            options.add_experimental_option(
                "prefs", {"webkit": {"webprefs": {"minimum_font_size": minimum_font_size}}})
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-dev-shm-usage", "--window-size=1280,800",
                         "--disable-background-networking", "--disable-component-update"):
            options.add_argument(argument)
        if logging:
            options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        self.driver = webdriver.Chrome(
            service=ChromeService(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
            options=options)
        if downloads:
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": str(downloads)})

    def _evaluate(self, expression):
        return self.driver.execute_script("return " + expression)

    def open(self, address):
        if self.logging:
            self.driver.get_log("performance")  # what came before
        self.driver.get(address)

    def _pointer(self, name, kind):
        x, y = self.centre(name)
        pointer = PointerInput(kind, "vinger" if kind == interaction.POINTER_TOUCH else "muis")
        actions = ActionBuilder(self.driver, mouse=pointer)
        actions.pointer_action.move_to_location(x, y)
        actions.pointer_action.pointer_down().pointer_up()
        actions.perform()

    def click(self, name):
        self._pointer(name, interaction.POINTER_MOUSE)

    def choose(self, name, path):
        """Chooses the file at `path` in the file input `name`."""
        self.driver.find_element("css selector", selector(name)).send_keys(str(path))

    def tabs(self):
        """The open tabs, the first opened first."""
        return list(self.driver.window_handles)

    def switch(self, tab):
        self.driver.switch_to.window(tab)

    def close_tab(self):
        self.driver.close()

    def tap(self, name):
        self._pointer(name, interaction.POINTER_TOUCH)

    def keys(self, *keys):
        actions = ActionBuilder(self.driver)
        for stroke in key_strokes(keys):
            for key in stroke:
                actions.key_action.key_down(key)
            for key in reversed(stroke):
                actions.key_action.key_up(key)
        actions.perform()

    def viewport(self, width, height, mobile=False, zoom=1):
        """The screen's size in CSS px; a zoom makes each CSS px that many
        of the screen's, as the browser's zoom does."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": zoom, "mobile": mobile})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": mobile})

    def requests(self):
        urls = []
        for entry in self.driver.get_log("performance"):
            if '"Network.requestWillBeSent"' in entry["message"]:
                urls.append(json.loads(entry["message"])["message"]["params"]["request"]["url"])
        return urls

    def errors(self):
        return [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]

    def accessible(self, name):
        element = self.driver.find_element("css selector", selector(name))
        return element.aria_role, element.accessible_name

    def quit(self):
        self.driver.quit()


class WebKit(Chromium):
    """WebKitGTK's MiniBrowser, as Safari's engine; needs an X display."""
    name = "WebKit"
    touch = False

    def __init__(self, logging=False, downloads=None):
        """With `downloads`, a folder that what a page saves goes to:
        MiniBrowser saves into the home folder, so that is what it gets."""
        options = webdriver.WebKitGTKOptions()
        options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
        options.add_argument("--automation")
        home = os.environ.get("HOME")
        if downloads:
            os.environ["HOME"] = str(downloads)
        try:
            self.driver = webdriver.WebKitGTK(
                executable_path=shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver",
                options=options)
        finally:
            if home is not None:
                os.environ["HOME"] = home
        self.width = self.height = None
        self.viewport(1280, 800)

    def open(self, address):
        self.driver.get(address)

    def tap(self, name):
        self.click(name)

    def viewport(self, width, height, mobile=False):
        # The window's outer size, so that its inner size is the screen's;
        # MiniBrowser's window is at least 447 px wide, so its phone is too.
        self.driver.set_window_size(width, height)
        inner = self.js("return [innerWidth, innerHeight];")
        self.driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])

    def requests(self):
        return None  # WebKitGTK's driver reports none; see Engine.fetched

    def errors(self):
        return None

    def accessible(self, name):
        return None


class Firefox(Engine):
    """Firefox ESR, headless, over WebDriver BiDi on a free local port."""
    name = "Firefox"
    enter_presses_buttons = False

    def __init__(self, logging=True, downloads=None):
        """With `downloads`, a folder: what a page saves goes there
        without asking."""
        self.loop = asyncio.new_event_loop()
        asyncio.set_event_loop(self.loop)
        self.profile = tempfile.mkdtemp(prefix="kennisquiz-firefox-")
        if downloads:
            prefs = {"browser.download.folderList": 2, "browser.download.dir": str(downloads),
                     "browser.download.useDownloadDir": True,
                     "browser.download.always_ask_before_handling_new_types": False,
                     "browser.download.alwaysOpenPanel": False}
            pathlib.Path(self.profile, "user.js").write_text("".join(
                f"user_pref({json.dumps(k)}, {json.dumps(v)});\n" for k, v in prefs.items()))
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        self.process = subprocess.Popen(
            [shutil.which("firefox-esr") or "/usr/bin/firefox-esr", "--headless",
             f"--remote-debugging-port={port}", "--profile", self.profile, "--no-remote"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.ids = itertools.count(1)
        self.events = []
        deadline = time.monotonic() + 60
        while True:
            try:
                self.socket = self.loop.run_until_complete(websockets.connect(
                    f"ws://127.0.0.1:{port}/session", max_size=None, open_timeout=5))
                break
            except (OSError, asyncio.TimeoutError, websockets.exceptions.InvalidStatusCode):
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        self.command("session.new", {"capabilities": {}})
        self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]
        if logging:
            self.command("session.subscribe",
                         {"events": ["log.entryAdded", "network.beforeRequestSent"]})
        self.viewport(1280, 800)

    def command(self, method, params):
        return self.loop.run_until_complete(self._command(method, params))

    async def _command(self, method, params):
        number = next(self.ids)
        await self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(await self.socket.recv())
            if message.get("type") == "event" or "method" in message and "id" not in message:
                self.events.append(message)
                continue
            if message.get("id") != number:
                continue
            if message.get("type") == "error" or "error" in message:
                raise RuntimeError(f"{method}: {message.get('error')}: {message.get('message')}")
            return message["result"]

    def _evaluate(self, expression):
        result = self.command("script.evaluate", {
            "expression": expression, "target": {"context": self.context},
            "awaitPromise": True, "resultOwnership": "none"})
        if result.get("type") == "exception":
            raise RuntimeError(result["exceptionDetails"]["text"])
        return result["result"].get("value")

    def open(self, address):
        self.events.clear()
        self.command("browsingContext.navigate",
                     {"context": self.context, "url": address, "wait": "complete"})

    def _actions(self, sources):
        self.command("input.performActions", {"context": self.context, "actions": sources})

    def click(self, name, kind="mouse"):
        x, y = self.centre(name)
        self._actions([{"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
                        "actions": [{"type": "pointerMove", "x": x, "y": y},
                                    {"type": "pointerDown", "button": 0},
                                    {"type": "pointerUp", "button": 0}]}])

    def tap(self, name):
        self.click(name, "touch")

    def keys(self, *keys):
        actions = []
        for stroke in key_strokes(keys):
            actions += [{"type": "keyDown", "value": k} for k in stroke]
            actions += [{"type": "keyUp", "value": k} for k in reversed(stroke)]
        self._actions([{"type": "key", "id": "toetsen", "actions": actions}])

    def choose(self, name, path):
        """Chooses the file at `path` in the file input `name`."""
        node = self.command("script.evaluate", {
            "expression": f"document.querySelector({json.dumps(selector(name))})",
            "target": {"context": self.context}, "awaitPromise": False,
            "resultOwnership": "root"})["result"]
        self.command("input.setFiles", {"context": self.context,
                                        "element": {"sharedId": node["sharedId"]},
                                        "files": [str(path)]})

    def tabs(self):
        return [c["context"] for c in self.command("browsingContext.getTree", {})["contexts"]]

    def switch(self, tab):
        self.context = tab

    def close_tab(self):
        self.command("browsingContext.close", {"context": self.context})

    def viewport(self, width, height, mobile=False):
        self.command("browsingContext.setViewport",
                     {"context": self.context, "viewport": {"width": width, "height": height}})

    def requests(self):
        self.js("return 0;")  # events that came meanwhile
        return [e["params"]["request"]["url"] for e in self.events
                if e.get("method") == "network.beforeRequestSent"]

    def errors(self):
        return [e["params"].get("text") for e in self.events
                if e.get("method") == "log.entryAdded" and e["params"].get("level") == "error"]

    def accessible(self, name):
        return None

    def quit(self):
        try:
            self.command("session.end", {})
        except Exception:  # the browser may be gone already
            pass
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        try:
            self.loop.run_until_complete(self.socket.close())
        except websockets.exceptions.WebSocketException:
            pass  # the browser closed it first
        self.loop.close()
        shutil.rmtree(self.profile, ignore_errors=True)


ENGINES = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}
