"""Figures rendered by render_review.py."""

BODY0 = (1.00, 0.95, 0.89)
SAMPLE = [(100010, 100100010), (200090, 0), (300370, 0), (400010, 0), (500140, 0), (600120, 0), (800041, 0),
          (900060, 300900060), (1100116, 0), (1200014, 0), (1200025, 0), (1200053, 0), (1200056, 0)]
NPC = [(1200136, 0), (11300130, 0), (10900050, 0), (400010, 0), (30500040, 0), (11000050, 0), (1100400, 0),
       (800580, 1400800580), (100900, 0), (200900, 0), (300900, 0)]


def render(parts, variations, dress, sheet):
    figs = []
    dress(parts, variations, [], BODY0, (0.72, 0.48, 0.25), (0.39, 0.28, 0.18), "figure_bare.png")
    slot_sheets(parts, variations, dress, sheet)
    variation_sheet(parts, variations, dress, sheet)
    set_sheet(parts, variations, dress, sheet)
    figs.append(dress(parts, variations, SAMPLE, (1.00, 0.90, 0.83), (0.77, 0.67, 0.46), (0.46, 0.33, 0.25),
                      "figure_sample.png"))
    figs.append(dress(parts, variations, NPC, (1.0, 0.902, 0.835), (0.42, 0.29, 0.23), (0.76, 0.55, 0.42),
                      "figure_npc.png"))

BASE = {"Eye": 100010, "Brow": 200010, "Mouth": 300010, "HairFront": 500010, "HairBack": 600010, "Top": 700010,
        "Bottom": 900010, "Shoe": 1100010}
# Crops of the 400 x 680 review canvas (80 px of hat head-room at the top) per slot, and the
# height each cell is scaled to.
FACE = (90, 140, 310, 360)
CROP = {"Eye": FACE, "Brow": FACE, "Mouth": FACE, "Deco": FACE, "Hat": (60, 0, 340, 380),
        "Shoe": (100, 500, 300, 680)}
CELL_H = {"Eye": 120, "Brow": 120, "Mouth": 120, "Deco": 120, "Hat": 163, "Shoe": 108}


def slot_sheets(parts, variations, dress, sheet):
    """Every part of every slot in its painted colours and then in each of its colour variations
    (cells labelled part id / variation number, 0 = painted), worn by the default figure (review_<slot>.png) and by the sample character
    (review_<slot>_sample.png)."""
    from PIL import Image, ImageDraw
    sample = {parts[pid]["type"]: (pid, vid) for pid, vid in SAMPLE}
    for slot in ["Eye", "Brow", "Mouth", "Deco", "HairFront", "HairBack", "Top", "Outer", "Bottom", "Hat", "Shoe",
                 "Accessory", "Back"]:
        ids = [pid for pid, p in parts.items() if p["type"] == slot]
        for who, suffix in (("default", ""), ("sample", "_sample")):
            rows = []
            for pid in ids:
                row = []
                vids = [0] + sorted(v for v in variations if v % 100000000 == pid and v > 100000000)
                for vid in vids:
                    if who == "default":
                        worn = {t: (p, 0) for t, p in BASE.items()}
                        body, h1, h2 = BODY0, (0.72, 0.48, 0.25), (0.39, 0.28, 0.18)
                    else:
                        worn = dict(sample)
                        body, h1, h2 = (1.00, 0.90, 0.83), (0.77, 0.67, 0.46), (0.46, 0.33, 0.25)
                    items = [v for t, v in worn.items() if t != slot and t not in ("Deco", "Accessory", "Back")]
                    if who == "sample":
                        items += [v for v in SAMPLE if parts[v[0]]["type"] in ("Deco", "Accessory", "Back")
                                  and parts[v[0]]["type"] != slot]
                    items.append((pid, vid))
                    im = dress(parts, variations, items, body, h1, h2, None)
                    box = CROP.get(slot)
                    if box:
                        im = im.crop(box)
                    h = CELL_H.get(slot, 204)
                    im = im.resize((round(im.width * h / im.height), h), Image.LANCZOS).convert("RGB")
                    ImageDraw.Draw(im).text((3, 2), "%d/%d" % (pid, vid // 100000000), fill=(120, 100, 110))
                    row.append(im)
                rows.append(row)
            sheet([im for row in rows for im in row], "review_%s%s.png" % (slot.lower(), suffix), 10)

OUTFIT = [100010, 200010, 300040, 500080, 600070, 700030, 900060, 1000040, 1100116, 1200014, 1300060]


def variation_sheet(parts, variations, dress, sheet):
    imgs = []
    for k in range(0, 4):
        items = []
        for pid in OUTFIT:
            vid = k * 100000000 + pid if k and (k * 100000000 + pid) in variations else 0
            items.append((pid, vid))
        hair = [((0.72, 0.48, 0.25), (0.39, 0.28, 0.18)), ((0.93, 0.70, 0.71), (0.61, 0.46, 0.72)),
                ((0.68, 0.84, 0.88), (0.22, 0.37, 0.57)), ((1.0, 0.76, 0.31), (0.89, 0.13, 0.08))][k]
        imgs.append(dress(parts, variations, items, [BODY0, (0.98, 0.85, 0.77), (0.77, 0.60, 0.47), (0.60, 0.36, 0.28)][k],
                          hair[0], hair[1], None))
    sheet(imgs, "figure_variations.png", 4)


def set_sheet(parts, variations, dress, sheet):
    """Attendance sets and boutique items as the popups show them: every part of the set in colour 0."""
    groups = []
    for set_id in (1, 2):
        groups.append([pid for pid, p in parts.items() if p["set"] == set_id])
    for shop in (1, 2, 3):
        groups.append([pid for pid, p in parts.items() if p["shop"] == shop])
    imgs = []
    for ids in groups:
        worn = {parts[p]["type"] for p in ids}
        items = [(p, 0) for p in ids] + [(BASE[t], 0) for t in BASE if t not in worn]
        imgs.append(dress(parts, variations, items, BODY0, (0.905, 0.639, 0.792), (0.525, 0.372, 0.682), None))
    sheet(imgs, "figure_sets.png", len(imgs))
