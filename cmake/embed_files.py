#!/usr/bin/env python3
"""Writes a C++ source that holds files byte for byte: the game page and the
bundled categories inside the maker page's program, the game page inside
quiz-export.

    embed_files.py OUT HEADER NAMESPACE NAME=FILE...

HEADER declares `const std::vector<tools::TEmbedded>& Embedded()` in
NAMESPACE, which the source defines.
"""
import pathlib
import sys


def main(out, header, namespace, pairs):
    lines = ['#include "%s"' % header, "", "namespace %s {" % namespace, "", "namespace {", ""]
    entries = []
    for number, pair in enumerate(pairs):
        name, path = pair.split("=", 1)
        data = pathlib.Path(path).read_bytes()
        lines.append("const unsigned char kFile%d[] = {" % number)
        for start in range(0, len(data), 24):
            lines.append("  " + ",".join(str(byte) for byte in data[start:start + 24]) + ",")
        lines.append("  0};")
        entries.append('  {"%s", kFile%d, %d},' % (name, number, len(data)))
    lines += ["", "}  // namespace", "",
              "const std::vector<tools::TEmbedded>& Embedded() {",
              "  static const std::vector<tools::TEmbedded> files = {"]
    lines += ["  " + entry for entry in entries]
    lines += ["  };", "  return files;", "}", "", "}  // namespace %s" % namespace, ""]
    pathlib.Path(out).write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
