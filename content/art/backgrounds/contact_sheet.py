#!/usr/bin/env python3
"""Draws a contact sheet of every background picture and object for review.

Needs rsvg-convert and python3-pil; not part of the build.
Usage: contact_sheet.py [CELL_PX] [OUTPUT_PNG]   (default 100 px, docs/art/backgrounds_sheet.png)
Letters are shown multiplied by a sample tint, as the app colours them. A last row shows every
text box twice, tinted light with black text and tinted dark with white text, as the app picks
the text colour by the box colour's brightness.
"""

import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from PIL import Image, ImageChops, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
COLUMNS = 10
LETTER_TINT = (120, 190, 235, 255)
# Text-box tints: a light one (black text) and a dark one (white text).
BOX_TINTS = (((255, 236, 170, 255), (0, 0, 0)), ((70, 80, 160, 255), (255, 255, 255)))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def render(svg, width, folder):
    out = os.path.join(folder, os.path.basename(svg)[:-4] + ".png")
    subprocess.run(["rsvg-convert", "-w", str(width), "-o", out, svg], check=True)
    return out


def main():
    cell = int(sys.argv[1]) if len(sys.argv) > 1 else 100
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "art", "backgrounds_sheet.png")
    images = [os.path.join(HERE, "images", f) for f in sorted(os.listdir(os.path.join(HERE, "images")))]
    objects = [os.path.join(HERE, "objects", f) for f in sorted(os.listdir(os.path.join(HERE, "objects")))]
    wide, high = cell * 2, cell * 2 * 1080 // 1920
    image_rows = (len(images) + 4) // 5
    object_rows = (len(objects) + COLUMNS - 1) // COLUMNS
    boxes = [o for o in objects if os.path.basename(o).startswith("textbox_")]
    box_rows = (len(boxes) * 2 + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * cell, image_rows * high + (object_rows + box_rows) * cell), (236, 226, 240))
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(8) as pool:
        image_pngs = list(pool.map(lambda s: render(s, wide, folder), images))
        object_pngs = list(pool.map(lambda s: render(s, cell, folder), objects))
        for i, png in enumerate(image_pngs):
            picture = Image.open(png).convert("RGBA")
            sheet.paste(picture, ((i % 5) * wide, (i // 5) * high), picture)
        for i, png in enumerate(object_pngs):
            picture = Image.open(png).convert("RGBA")
            picture.thumbnail((cell - 6, cell - 6))
            if os.path.basename(png).startswith("letter_"):
                picture = ImageChops.multiply(picture, Image.new("RGBA", picture.size, LETTER_TINT))
            x = (i % COLUMNS) * cell + (cell - picture.width) // 2
            y = image_rows * high + (i // COLUMNS) * cell + (cell - picture.height) // 2
            sheet.paste(picture, (x, y), picture)
        font = ImageFont.truetype(FONT, max(10, cell // 7))
        top = image_rows * high + object_rows * cell
        box_pngs = [p for p in object_pngs if os.path.basename(p).startswith("textbox_")]
        for i, (png, (tint, ink)) in enumerate((p, t) for p in box_pngs for t in BOX_TINTS):
            picture = Image.open(png).convert("RGBA")
            picture.thumbnail((cell - 6, cell - 6))
            picture = ImageChops.multiply(picture, Image.new("RGBA", picture.size, tint))
            x = (i % COLUMNS) * cell + (cell - picture.width) // 2
            y = top + (i // COLUMNS) * cell + (cell - picture.height) // 2
            sheet.paste(picture, (x, y), picture)
            ImageDraw.Draw(sheet).text((x + picture.width // 2, y + picture.height // 2), "Hello!", fill=ink,
                                       font=font, anchor="mm")
    sheet.quantize(256).save(target, optimize=True)
    print(f"wrote {target}")


if __name__ == "__main__":
    main()
