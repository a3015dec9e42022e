#!/usr/bin/env python3
"""Writes every character part picture (SVG) of content/art/parts and the two part tables
content/tables/PartsData.csv and ColorVariationData.csv from the catalogue in catalogue.py.

Run from anywhere: python3 content/art/parts/generate.py
Generated files are committed; the content builder rasterises the SVGs.
"""

import glob
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import body  # noqa: E402
import catalogue  # noqa: E402
from svgkit import render_base, render_own, render_sub  # noqa: E402

TABLES = os.path.normpath(os.path.join(HERE, "..", "..", "tables"))


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    pictures = {}
    for part in body.fixed_layers() + catalogue.pictures():
        if part.name in pictures:
            raise SystemExit("picture %s is made twice" % part.name)
        pictures[part.name] = render_own(part)
        if part.has_fixed():
            pictures[part.name + "_base"] = render_base(part)
        if part.has_regions():
            pictures[part.name + "_sub"] = render_sub(part)

    for old in glob.glob(os.path.join(HERE, "*.svg")):
        if os.path.basename(old)[:-4] not in pictures:
            os.remove(old)
    for name, text in sorted(pictures.items()):
        write(os.path.join(HERE, name + ".svg"), text)

    parts_rows, variation_rows = catalogue.tables(set(pictures))
    write(os.path.join(TABLES, "PartsData.csv"), "".join(",".join(map(str, r)) + "\n" for r in parts_rows))
    write(os.path.join(TABLES, "ColorVariationData.csv"),
          "".join(",".join(map(str, r)) + "\n" for r in variation_rows))
    print("%d pictures, %d parts, %d colour variations" % (len(pictures), len(parts_rows), len(variation_rows)))


if __name__ == "__main__":
    main()
