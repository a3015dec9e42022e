#!/usr/bin/python3
"""Review renders of the character art: dresses the paper doll from the part tables, applies the
colour conventions of content/README.md (skin tint, hair gradient, colour variations with
"_base"/"_sub" pictures, multiply decorations) and writes small PNGs into docs/art.

Needs rsvg-convert (librsvg2-bin), python3-numpy and python3-pil; review only, not part of the build.
Usage: python3 docs/art/render_review.py
"""

import csv
import json
import os
import subprocess
import tempfile

import numpy as np
from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PARTS = os.path.join(ROOT, "content", "art", "parts")
TABLES = os.path.join(ROOT, "content", "tables")
LAYOUT = os.path.join(ROOT, "content", "layouts", "entities", "Character.json")
OUT = os.path.join(ROOT, "docs", "art")
WIDTH, HEIGHT = 400, 680  # the SD figure canvas: 80 px of hat head-room above the figure area
HEAD_ROOM = 80
HAIR_BAND = (0.19, 0.56)  # the hair gradient band of the figure canvas, as the kernel runs it
CACHE = os.path.join(tempfile.gettempdir(), "mimbrel_art_review")

PART_TYPES = ["Skin", "Eye", "Brow", "Mouth", "Deco", "HairFront", "HairBack", "Top", "Outer", "Bottom",
              "Hat", "Shoe", "Accessory", "Back"]


_PICTURES = {}
_VARIED = {}


def picture(name):
    """The picture as float RGBA (straight alpha), or None when it does not exist."""
    if name not in _PICTURES:
        _PICTURES[name] = _load(name)
    return _PICTURES[name]


def _load(name):
    svg = os.path.join(PARTS, name + ".svg")
    if not os.path.exists(svg):
        return None
    os.makedirs(CACHE, exist_ok=True)
    png = os.path.join(CACHE, name + ".png")
    if not os.path.exists(png) or os.path.getmtime(png) < os.path.getmtime(svg):
        subprocess.run(["rsvg-convert", "-w", str(WIDTH), "-h", str(HEIGHT), "-o", png, svg], check=True)
    return np.asarray(Image.open(png).convert("RGBA"), dtype=np.float32) / 255.0


def colour(text):
    text = text.strip()
    if not text:
        return None
    return np.array([int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4)], dtype=np.float32)


def luminance(rgb):
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


def smoothstep(a, b, x):
    t = np.clip((x - a) / (b - a), 0, 1)
    return t * t * (3 - 2 * t)


def shade(painted, C):
    """Recolour to C keeping shading (luminance / 0.80) and dark line art."""
    l = luminance(painted[..., :3])[..., None]
    s = l / 0.80
    lo = C * s
    hi = C + (1 - C) * (s - 1) / (1 / 0.80 - 1)
    rec = np.where(s <= 1, lo, np.clip(hi, 0, 1))
    w = smoothstep(0.18, 0.38, l)
    out = painted.copy()
    out[..., :3] = painted[..., :3] * (1 - w) + rec * w
    return out


def over(top, bottom):
    a = top[..., 3:4] + bottom[..., 3:4] * (1 - top[..., 3:4])
    rgb = (top[..., :3] * top[..., 3:4] + bottom[..., :3] * bottom[..., 3:4] * (1 - top[..., 3:4]))
    rgb = np.where(a > 0, rgb / np.maximum(a, 1e-6), 0)
    return np.concatenate([rgb, a], axis=-1)


def variation(name, colours):
    mask1 = picture(name)
    C = np.broadcast_to(colours[0], mask1.shape[:2] + (3,)).copy()
    sub = picture(name + "_sub")
    if sub is not None:
        keys = {2: (1, 0, 0), 3: (0, 1, 0), 4: (0, 0, 1), 5: (1, 1, 0), 6: (0, 1, 1)}
        bits = (sub[..., :3] > 0.5)
        for region, key in keys.items():
            c = colours[region - 1]
            if c is None:
                continue
            hit = np.all(bits == np.array(key, dtype=bool), axis=-1) & (sub[..., 3] > 0)
            wgt = np.where(hit, sub[..., 3], 0)[..., None]
            C = C * (1 - wgt) + c * wgt
    rec = shade(mask1, C)
    base = picture(name + "_base")
    return over(base, rec) if base is not None else rec


def hair(name, c1, c2):
    pic = picture(name)
    rows = (np.arange(pic.shape[0], dtype=np.float32) + 0.5) / pic.shape[0]
    t = np.clip((rows - HAIR_BAND[0]) / (HAIR_BAND[1] - HAIR_BAND[0]), 0, 1)[:, None, None]
    C = c1 * (1 - t) + c2 * t
    return shade(pic, np.broadcast_to(C, pic.shape[:2] + (3,)))


def load_tables():
    parts = {}
    with open(os.path.join(TABLES, "PartsData.csv"), newline="") as f:
        for r in csv.reader(f):
            parts[int(r[0])] = {"icon": r[1], "res": r[2], "type": r[3], "arms": int(r[4]),
                                "shop": int(r[5]), "set": int(r[6]), "grad": int(r[10]),
                                "multiply": int(r[13])}
    variations = {}
    with open(os.path.join(TABLES, "ColorVariationData.csv"), newline="") as f:
        for r in csv.reader(f):
            variations[int(r[0])] = [colour(c) for c in r[4:10]]
    return parts, variations


def layer_order():
    with open(LAYOUT) as f:
        tree = json.load(f)
    return [c for c in tree["children"]]


def dress(parts, variations, items, body_colour, hair1, hair2, file_name):
    """Compose a figure wearing `items` [(part id, variation id)] and write it into docs/art."""
    worn = {}
    multi = {}
    for pid, vid in items:
        p = parts[pid]
        if p["type"] in ("Deco", "Accessory", "Back"):
            multi.setdefault(p["type"], []).append((p, vid))
        else:
            worn[p["type"]] = (p, vid)
    outer = worn.get("Outer")
    top = worn.get("Top")
    canvas = np.zeros((HEIGHT, WIDTH, 4), dtype=np.float32)
    skin = np.array(body_colour, dtype=np.float32)
    h1 = np.array(hair1, dtype=np.float32)

    def draw(img, multiply=False):
        nonlocal canvas
        if img is None:
            return
        if multiply:
            a = img[..., 3:4]
            canvas[..., :3] = canvas[..., :3] * (1 - a + a * img[..., :3])
        else:
            canvas = over(img, canvas)

    def tinted(name):
        pic = picture(name)
        if pic is None:
            return None
        pic = pic.copy()
        pic[..., :3] *= skin
        return pic

    def coloured(p, vid, name):
        if vid and vid in variations:
            if (name, vid) not in _VARIED:
                _VARIED[(name, vid)] = variation(name, variations[vid])
            return _VARIED[(name, vid)]
        return picture(name)

    for node in layer_order():
        name = node["name"]
        comps = {c["type"]: c for c in node.get("components", [])}
        parts_comp = comps.get("SingleParts") or comps.get("MultiParts") or {}
        if parts_comp.get("isBodyColor"):
            if parts_comp.get("isArms") and outer and outer[0]["arms"] > 0:
                continue
            draw(tinted(comps["Image"]["sprite"]))
        elif name == "Underwear":
            if "Bottom" not in worn:
                draw(picture("underwear_001"))
        elif name == "TopArm":
            if top and top[0]["arms"] > 0 and not outer:
                draw(coloured(top[0], top[1], top[0]["res"] + "_arm"))
        elif name == "OuterArm":
            if outer and outer[0]["arms"] > 0:
                draw(tinted("arm_outer_%03d" % outer[0]["arms"]))
        elif name in ("Deco", "Accessory", "Back"):
            for p, vid in multi.get(name, []):
                if vid:
                    draw(coloured(p, vid, p["res"]))
                else:
                    draw(picture(p["res"]), multiply=bool(p["multiply"]))
        elif name in worn:
            p, vid = worn[name]
            if name in ("HairFront", "HairBack"):
                gradient = p["grad"] or p["shop"] > 0 or p["set"] > 0
                draw(hair(p["res"], h1, np.array(hair2 if gradient else hair1, dtype=np.float32)))
            else:
                draw(coloured(p, vid, p["res"]))
    img = Image.fromarray((np.clip(canvas, 0, 1) * 255).astype(np.uint8), "RGBA")
    bg = Image.new("RGBA", img.size, (250, 246, 240, 255))
    bg.alpha_composite(img)
    if file_name:
        bg.convert("RGB").quantize(colors=192).save(os.path.join(OUT, file_name), optimize=True)
    return bg


def sheet(images, file_name, cols):
    w, h = images[0].size
    rows = (len(images) + cols - 1) // cols
    out = Image.new("RGB", (w * cols, h * rows), (250, 246, 240))
    for i, im in enumerate(images):
        out.paste(im.convert("RGB"), ((i % cols) * w, (i // cols) * h))
    out.quantize(colors=192).save(os.path.join(OUT, file_name), optimize=True)


def main():
    import review_figures
    parts, variations = load_tables()
    review_figures.render(parts, variations, dress, sheet)


if __name__ == "__main__":
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main()
