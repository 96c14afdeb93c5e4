#!/usr/bin/env python3
"""Makes the game page without categories: the template with the program's
style, script and WebAssembly (as base64) inline, the style's and script's
hashes in the page's Content-Security-Policy, so that nothing else may run
and nothing may be fetched, and the licences of what it holds in a comment.

    assemble_page.py TEMPLATE STYLE GLUE PROGRAM WASM LICENCE NOTICE OUT
"""
import base64
import hashlib
import pathlib
import sys


def digest(text):
    return "sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()


def main(template, style, glue, program, wasm, licence, notice, out):
    page = pathlib.Path(template).read_text(encoding="utf-8")
    style_text = pathlib.Path(style).read_text(encoding="utf-8")
    script = pathlib.Path(glue).read_text(encoding="utf-8") + pathlib.Path(program).read_text(
        encoding="utf-8")
    # The script sits inside <script>; it must not end it early.
    if "</script" in script.lower():
        sys.exit("the program's script holds </script")
    page = (page.replace("@STYLE_HASH@", digest(style_text))
                .replace("@SCRIPT_HASH@", digest(script))
                .replace("@STYLE@", style_text)
                .replace("@SCRIPT@", script)
                .replace("@PROGRAM@", base64.b64encode(pathlib.Path(wasm).read_bytes()).decode()))
    notices = (pathlib.Path(licence).read_text(encoding="utf-8") + "\n"
               + pathlib.Path(notice).read_text(encoding="utf-8"))
    # An HTML comment ends at the first "--".
    if "--" in notices:
        sys.exit("a licence text holds --")
    page = page.replace("@LICENCES@", notices.strip())
    pathlib.Path(out).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    main(*sys.argv[1:])
