#!/usr/bin/env python3
"""Makes the game page without categories: the template with the program's
style, script and WebAssembly (as base64) inline, and the style's and
script's hashes in the page's Content-Security-Policy, so that nothing else
may run and nothing may be fetched.

    assemble_page.py TEMPLATE STYLE GLUE PROGRAM WASM OUT
"""
import base64
import hashlib
import pathlib
import sys


def digest(text):
    return "sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()


def main(template, style, glue, program, wasm, out):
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
    pathlib.Path(out).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    main(*sys.argv[1:])
