#!/usr/bin/python3
"""Review render of the scene objects beside a character: the sample background picture with the
sample character at a studio-like scale (0.6 of its 800 x 1360 canvas) and objects at their
native size, as the studio places them (canvas units are picture pixels). Writes
docs/art/scene_objects.png (every object, standing in a row beside her, as many panels as needed).

Needs rsvg-convert (librsvg2-bin), python3-numpy and python3-pil; review only, not part of the build.
Usage: python3 docs/art/scene_review.py
"""

import csv
import os
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "content", "art", "backgrounds")
CHARACTER_SCALE = 0.6
sys.path.insert(0, HERE)


def svg_png(svg, folder, width=None):
    out = os.path.join(folder, os.path.basename(svg)[:-4] + ".png")
    cmd = ["rsvg-convert", "-o", out, svg]
    if width:
        cmd[1:1] = ["-w", str(width)]
    subprocess.run(cmd, check=True)
    return Image.open(out).convert("RGBA")


def main():
    import render_review
    import review_figures
    parts, variations = render_review.load_tables()
    figure = render_review.dress(parts, variations, review_figures.SAMPLE, (1.00, 0.90, 0.83), (0.77, 0.67, 0.46),
                                 (0.46, 0.33, 0.25), None)
    # The dress render is opaque; key out its backdrop so the figure stands on the picture.
    figure = figure.convert("RGBA")
    px = figure.load()
    for y in range(figure.height):
        for x in range(figure.width):
            r, g, b, _ = px[x, y]
            if (r, g, b) == (250, 246, 240):
                px[x, y] = (0, 0, 0, 0)
    size = (round(800 * CHARACTER_SCALE), round(1360 * CHARACTER_SCALE))
    figure = figure.resize(size, Image.LANCZOS)
    with open(os.path.join(ROOT, "content", "tables", "BackgroundData.csv"), newline="") as f:
        objects = [r[2] for r in csv.reader(f) if r[3] == "Object"]
    panels = []
    with tempfile.TemporaryDirectory() as folder:
        backdrop = svg_png(os.path.join(ART, "images", "bg_009.svg"), folder)
        pictures = [svg_png(os.path.join(ART, "objects", name + ".svg"), folder) for name in objects]
        scene, x = None, 0
        for pic in pictures + [None]:
            if pic is None or scene is None or x + pic.width > 1900:
                if scene is not None:
                    panels.append(scene.resize((960, 540), Image.LANCZOS))
                if pic is None:
                    break
                scene = backdrop.copy()
                scene.alpha_composite(figure, (40, 1080 - size[1] + 10))
                x = 560
            # Objects stand on the floor line beside the character's feet.
            scene.alpha_composite(pic, (x, min(1060 - pic.height, 1080 - pic.height)))
            x += pic.width + 16
    cols = 2
    rows = (len(panels) + cols - 1) // cols
    sheet = Image.new("RGB", (960 * cols, 540 * rows), (236, 226, 240))
    for i, p in enumerate(panels):
        sheet.paste(p.convert("RGB"), ((i % cols) * 960, (i // cols) * 540))
    sheet.quantize(256).save(os.path.join(HERE, "scene_objects.png"), optimize=True)


if __name__ == "__main__":
    main()
