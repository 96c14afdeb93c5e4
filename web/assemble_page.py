#!/usr/bin/env python3
"""Makes a page of the web edition (the game page without categories, or
the maker page): the template with the program's style, script and
WebAssembly (as base64) inline, the style's and script's hashes in the
page's Content-Security-Policy, so that nothing else may run and nothing
may be fetched, and the licences of what it holds in a comment.

    assemble_page.py TEMPLATE STYLE PROGRAM WASM OUT --glue JS... --notice TEXT...
                     [--allow-page PAGE] [--form MARKUP --form-style STYLE]

The glue files come before the program in the one script; the notices
follow one another after the first (the project's licence). With
--allow-page, the page's policy also lets PAGE's script and style run
(@PAGE_SCRIPT_HASH@, @PAGE_STYLE_HASH@): a page it opens from a blob: address
inherits its policy. With --form, the form's markup goes in place of
@FORM@ and its style after the page's (web/form_markup.h).
"""
import argparse
import base64
import hashlib
import pathlib
import re
import sys


def digest(text):
    return "sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()


def read(path):
    return pathlib.Path(path).read_text(encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    for name in ("template", "style", "program", "wasm", "out"):
        parser.add_argument(name)
    parser.add_argument("--glue", nargs="+", required=True)
    parser.add_argument("--notice", nargs="+", required=True)
    parser.add_argument("--allow-page")
    parser.add_argument("--form")
    parser.add_argument("--form-style")
    given = parser.parse_args()
    page = read(given.template)
    if given.allow_page:
        other = read(given.allow_page)
        for kind in ("script", "style"):
            found = re.search(kind + r"-src '(sha256-[A-Za-z0-9+/=]{44})'", other)
            if not found:
                sys.exit(f"{given.allow_page} names no {kind} hash")
            page = page.replace(f"@PAGE_{kind.upper()}_HASH@", found.group(1))
    style_text = read(given.style) + (read(given.form_style) if given.form_style else "")
    if given.form:
        form = read(given.form)
        # The form is markup alone: no script, and it ends no element it
        # sits in.
        if re.search(r"<script|</main|<!--|\son[a-z]+=", form, re.I):
            sys.exit("the form's markup holds a script, an element's end or a handler")
        page = page.replace("@FORM@", form)
    # A library written as a module says what it exports in a last line;
    # in the page's one script its name is simply there.
    script = "".join(re.sub(r"^export default \w+;\s*$", "", read(glue), flags=re.M)
                     for glue in given.glue) + read(given.program)
    # The script sits inside <script> and the style inside <style>: neither
    # may end its element early. The tools hold the page against the same
    # rules (tools/page/page_shape.cpp), which the test command checks of
    # the page made here.
    if "</script" in script.lower() or "<!--" in script:
        sys.exit("the program's script holds </script or <!--")
    if "<" in style_text:
        sys.exit("the style holds <")
    page = (page.replace("@STYLE_HASH@", digest(style_text))
                .replace("@SCRIPT_HASH@", digest(script))
                .replace("@STYLE@", style_text)
                .replace("@SCRIPT@", script)
                .replace("@PROGRAM@",
                         base64.b64encode(pathlib.Path(given.wasm).read_bytes()).decode()))
    notices = "\n".join(read(notice).strip() + "\n" for notice in given.notice)
    # An HTML comment ends at the first "--".
    if "--" in notices:
        sys.exit("a licence text holds --")
    page = page.replace("@LICENCES@", notices.strip())
    pathlib.Path(given.out).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
