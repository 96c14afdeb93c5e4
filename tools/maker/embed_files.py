#!/usr/bin/env python3
"""Writes a C++ source that holds files byte for byte, for the maker page,
which carries the game page and the bundled categories inside its program.

    embed_files.py OUT NAME=FILE...
"""
import pathlib
import sys


def main(out, pairs):
    lines = ['#include "tools/maker/embedded.h"', "", "namespace tools::maker {", "",
             "namespace {", ""]
    entries = []
    for number, pair in enumerate(pairs):
        name, path = pair.split("=", 1)
        data = pathlib.Path(path).read_bytes()
        lines.append("const unsigned char kFile%d[] = {" % number)
        for start in range(0, len(data), 24):
            lines.append("  " + ",".join(str(byte) for byte in data[start:start + 24]) + ",")
        lines.append("  0};")
        entries.append('  {"%s", kFile%d, %d},' % (name, number, len(data)))
    lines += ["", "}  // namespace", "", "const std::vector<TEmbedded>& Embedded() {",
              "  static const std::vector<TEmbedded> files = {"]
    lines += ["  " + entry for entry in entries]
    lines += ["  };", "  return files;", "}", "", "}  // namespace tools::maker", ""]
    pathlib.Path(out).write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
