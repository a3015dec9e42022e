"""Tops with their sleeve pictures, outer wear and bottoms."""

from anatomy import ARM_L, LEG_L
from svgkit import Layer, Part, Piece, ellipse, limb, mx, poly, smooth, sym, tone, tones

WHITE = "#ffffff"


# ---------------------------------------------------------------- shared shapes

def torso_shape(margin=0, hem=815, flare=0, neck="round", neck_depth=24, shoulder=0):
    """Outline of a garment body over the torso."""
    m = margin
    half = [(374 - shoulder, 556 - m * 0.4, 1), (344 - m, 575 - m * 0.5), (316 - m, 600), (315 - m, 648),
            (333 - m * 0.6, 730), (326 - m - flare * 0.6, (730 + hem) / 2), (324 - m - flare, hem, 1),
            (400, hem + 6)]
    pts = sym(half)
    if neck == "round":
        pts += [(416 + shoulder * 0.5, 556 + neck_depth * 0.6), (400, 556 + neck_depth),
                (384 - shoulder * 0.5, 556 + neck_depth * 0.6)]
    elif neck == "v":
        pts += [(400, 556 + neck_depth, 1)]
    elif neck == "high":
        pts += [(418, 520), (400, 524), (382, 520)]
    return smooth(pts)


def sleeve_centre(length):
    """Centre line of a sleeve from the shoulder: length 0..1 of the arm down to the wrist."""
    from svgkit import along
    _, cut = along([(330, 598)] + ARM_L[1:], length)
    return cut


def sleeve_pair(length, widths, colour_tones, end="flat", region=1, cuff=None, cuff_region=1):
    """Both sleeves (viewer's left and right) as layers; cuff = (height, tones) adds a band."""
    m, s, d, h = colour_tones
    layers = []
    for flip in (False, True):
        c = sleeve_centre(length)
        n = len(c)
        w = [widths[min(i, len(widths) - 1)] for i in range(n)]
        if flip:
            c = mx(c)
        inner = 1 if flip else -1
        k0 = 1 if n > 2 else 0
        shade = limb([(p[0] - inner * (w[i] * 0.55), p[1]) for i, p in enumerate(c)][k0:],
                     [x * 0.45 for x in w[k0:]])
        pieces = [Piece(limb(c, w, "round", end), m, region=region, shades=[(shade, s)])]
        layers.append(Layer(pieces))
        if cuff:
            ch, ct = cuff
            a, b = c[-2], c[-1]
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = (dx * dx + dy * dy) ** 0.5
            ux, uy = dx / ln, dy / ln
            p0 = (b[0] - ux * ch, b[1] - uy * ch)
            cw = w[-1] + 3
            layers.append(Layer([Piece(limb([p0, b], [cw, cw], "flat", "flat"), ct[0], region=cuff_region,
                                       shades=[(limb([(p0[0] - inner * cw * 0.6, p0[1]), (b[0] - inner * cw * 0.6, b[1])],
                                                     [cw * 0.4, cw * 0.4], "flat", "flat"), ct[1])])]))
    return layers


def side_shades(s, top=600, bottom=815, x_in=10):
    return [(smooth([(300, top), (316 + x_in, top + 40), (320 + x_in, bottom), (300, bottom)]), s),
            (smooth([(500, top), (484 - x_in, top + 40), (480 - x_in, bottom), (500, bottom)]), s)]


def buttons(ys, x=400, r=7, colour="#f6d27a", fixed=True):
    return [Piece(ellipse(x, y, r, r), colour, fixed=fixed) for y in ys]


# ---------------------------------------------------------------- tops

def top(name, colour, neck="round", neck_depth=24, hem=815, flare=0, sleeve=None, collar=None, trim=None, motif=None,
        stripes=None, bow=None, pocket=False):
    """A top: body, optional collar (region 2), trim (region 3), stripes (region 2), fixed motif.

    sleeve = (length, widths) or None; with a sleeve the top also gets "<name>_arm"."""
    T = tones(colour)
    m, s, d, h = T
    body = Piece(torso_shape(hem=hem, flare=flare, neck=neck, neck_depth=neck_depth), m,
                 shades=side_shades(s, bottom=hem) + [(smooth([(330, hem - 14), (470, hem - 14), (470, hem + 10),
                                                               (330, hem + 10)]), s)])
    layers = [Layer([body])]
    if stripes:
        sc = tones(stripes)
        layers.append(Layer([Piece(_band(y0), sc[0], region=2, outline=False) for y0 in range(612, hem - 6, 44)]))
    if collar == "sailor":
        ct = tones("#9bb7e8")
        c = smooth([(372, 556, 1), (400, 640, 1), (428, 556, 1), (470, 578), (478, 628), (440, 650), (400, 668, 1),
                    (360, 650), (322, 628), (330, 578)])
        layers.append(Layer([Piece(c, ct[0], region=2, shades=[(smooth([(330, 620), (470, 620), (478, 628), (440, 650),
                                                                          (400, 668), (360, 650), (322, 628)]), ct[1])])],
                            [("M340 600 Q370 632 400 650 Q430 632 460 600", 2.5)]))
        bt = tones("#f59ab0")
        layers.append(Layer([Piece(smooth([(400, 644, 1), (366, 626), (360, 660), (400, 652, 1), (440, 660),
                                           (434, 626)]), bt[0], region=3),
                             Piece(smooth([(392, 650), (376, 700, 1), (392, 694), (400, 654)]), bt[0], region=3),
                             Piece(smooth([(408, 650), (424, 700, 1), (408, 694), (400, 654)]), bt[0], region=3),
                             Piece(ellipse(400, 648, 9, 8), bt[1], region=3)]))
    elif collar == "peter":
        ct = tones("#ffffff", 0.94)
        layers.append(Layer([Piece(smooth([(376, 556, 1), (400, 584, 1), (360, 604), (340, 584)]), ct[0], region=2),
                             Piece(smooth([(424, 556, 1), (400, 584, 1), (440, 604), (460, 584)]), ct[0], region=2)]))
    elif collar == "shirt":
        ct = tones(colour)
        layers.append(Layer([Piece(smooth([(376, 550, 1), (400, 590, 1), (380, 606, 1), (352, 572, 1)]), ct[0]),
                             Piece(smooth([(424, 550, 1), (400, 590, 1), (420, 606, 1), (448, 572, 1)]), ct[0])]))
    elif collar == "turtle":
        ct = tones(colour)
        layers.append(Layer([Piece(smooth([(374, 530, 1), (426, 530, 1), (430, 574), (400, 582), (370, 574)]), ct[0],
                                   shades=[(ellipse(400, 576, 30, 8), ct[1])])],
                            [("M384 540 L384 572 M400 540 L400 578 M416 540 L416 572", 2)]))
    if trim:
        tt = tones(trim, 0.90)
        layers.append(Layer([Piece(smooth([(322 - flare, hem - 12, 1), (478 + flare, hem - 12, 1),
                                           (478 + flare, hem + 4), (400, hem + 12), (322 - flare, hem + 4)]), tt[0],
                                   region=3)]))
    if bow:
        bt = tones(bow)
        layers.append(Layer([Piece(smooth([(400, 590, 1), (366, 572), (362, 610), (400, 598, 1), (438, 610),
                                           (434, 572)]), bt[0], region=2),
                             Piece(ellipse(400, 594, 10, 9), bt[1], region=2)]))
    if pocket:
        layers.append(Layer([Piece(smooth([(420, 640, 1), (460, 640, 1), (458, 676), (440, 684), (422, 676)]), m)],
                            [("M424 650 L456 650", 2)]))
    if motif == "heart":
        layers.append(Layer([Piece(smooth([(400, 680, 1), (420, 660), (440, 676), (400, 720, 1), (360, 676), (380, 660)]),
                                   "#f36f8f", fixed=True, shades=[(ellipse(388, 672, 7, 5), "#ffb3c4")])], width=3))
    elif motif == "star":
        import math
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            r = 30 if i % 2 == 0 else 13
            pts.append((400 + r * math.cos(a), 690 + r * math.sin(a), 1))
        layers.append(Layer([Piece(smooth(pts), "#ffd25e", fixed=True)], width=3))
    elif motif == "strawberry":
        layers.append(Layer([Piece(smooth([(400, 662), (426, 672), (420, 706), (400, 724, 1), (380, 706), (374, 672)]),
                                   "#f0506e", fixed=True, shades=[(ellipse(392, 680, 3, 3), "#ffe28a"),
                                                                  (ellipse(408, 694, 3, 3), "#ffe28a"),
                                                                  (ellipse(396, 706, 3, 3), "#ffe28a")]),
                             Piece(smooth([(384, 664, 1), (400, 652, 1), (416, 664, 1), (400, 672)]), "#6cc07a", fixed=True)],
                            width=3))
    elif motif == "buttons":
        layers.append(Layer(buttons([630, 680, 730, 780] if hem > 800 else [630, 680]), width=3))
    part = Part(name, layers)
    parts = [part]
    if sleeve:
        length, widths = sleeve[:2]
        end = sleeve[2] if len(sleeve) > 2 else "flat"
        cuff = (16, T) if length > 0.8 else None
        parts.append(Part(name + "_arm", sleeve_pair(length, widths, T, end=end, cuff=cuff)))
    return parts


def _band(y0):
    """One stripe band across the body at height y0 (inside the garment's side lines)."""
    x0 = 318 if y0 < 700 else 332
    return poly([(x0, y0), (800 - x0, y0), (800 - x0, y0 + 18), (x0, y0 + 18)])


def dress(name, colour, hem=960, sleeve=None, waist=None, collar=None, apron=False, frills=None):
    """A one-piece dress worn as a top: bodice and skirt; waist = ribbon colour (region 2)."""
    T = tones(colour)
    m, s, d, h = T
    half = [(374, 556, 1), (344, 575), (316, 600), (318, 648), (338, 728), (300, 840), (262, hem - 10),
            (268, hem, 1), (400, hem + 12)]
    pts = sym(half) + [(416, 572), (400, 582), (384, 572)]
    folds = [("M%d %d Q%d %d %d %d" % (x, 760, x - (400 - x) * 0.15, 850, x - (400 - x) * 0.3, hem - 4), 2.5)
             for x in (350, 380, 420, 450)]
    body = Piece(smooth(pts), m, shades=side_shades(s, bottom=730) +
                 [(smooth([(262, hem - 30), (538, hem - 30), (538, hem + 14), (262, hem + 14)]), s),
                  (smooth([(300, 840), (330, 760), (340, 900), (290, 950)]), s),
                  (smooth([(500, 840), (470, 760), (460, 900), (510, 950)]), s)])
    layers = [Layer([body], folds)]
    if frills:
        ft = tones(frills, 0.92)
        sc = []
        n = 9
        x0, x1 = 262, 538
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            sc.append((x, hem + (26 if i % 2 else 12)))
        layers.append(Layer([Piece(smooth([(x0 + 4, hem - 12, 1), (x1 - 4, hem - 12, 1)] + list(reversed(sc))), ft[0],
                                   region=3, shades=[(smooth([(x0, hem + 8)] + list(reversed(sc))[::-1] + [(x1, hem + 40),
                                                                                                        (x0, hem + 40)]),
                                                      ft[1])])]))
    if apron:
        at = tones("#ffffff", 0.95)
        layers.append(Layer([Piece(smooth([(352, 740, 1), (448, 740, 1), (470, 900), (400, 916), (330, 900)]), at[0],
                                   fixed=True, shades=[(ellipse(400, 910, 70, 12), at[1])])]))
    if waist:
        wt = tones(waist)
        layers.append(Layer([Piece(smooth([(336, 716, 1), (464, 716, 1), (466, 744, 1), (334, 744, 1)]), wt[0], region=2),
                             Piece(smooth([(400, 730, 1), (372, 712), (370, 750), (400, 734, 1), (430, 750),
                                           (428, 712)]), wt[0], region=2),
                             Piece(ellipse(400, 730, 9, 9), wt[1], region=2)]))
    if collar == "peter":
        layers.append(Layer([Piece(smooth([(376, 556, 1), (400, 584, 1), (360, 604), (340, 584)]), WHITE, region=3),
                             Piece(smooth([(424, 556, 1), (400, 584, 1), (440, 604), (460, 584)]), WHITE, region=3)]))
    parts = [Part(name, layers)]
    if sleeve:
        parts.append(Part(name + "_arm", sleeve_pair(sleeve[0], sleeve[1], T,
                                                     end=sleeve[2] if len(sleeve) > 2 else "flat")))
    return parts


# ---------------------------------------------------------------- outer wear

def outer(name, colour, kind="cardigan", hem=840, arms=True, trim=None, hood=False, fixed_buttons=True,
          sleeve_w=(30, 27, 25, 24), collar=None, long_sleeve=1.0):
    """Outer wear with its sleeves (to the wrist) in the same picture. kind: cardigan (closed,
    buttons), jacket (open front), coat (long, closed), vest (no sleeves), cape (no sleeves)."""
    T = tones(colour)
    m, s, d, h = T
    TT = tones(trim, 0.90) if trim else None
    layers = []
    if hood:
        layers.append(Layer([Piece(smooth([(330, 590), (322, 520), (350, 488), (400, 480), (450, 488), (478, 520),
                                           (470, 590)]), m, shades=[(ellipse(400, 520, 60, 30), s)])]))
    if kind == "cape":
        shape = smooth(sym([(370, 556, 1), (320, 574), (276, 630), (258, 700), (256, hem, 1), (400, hem + 14)]) +
                       [(400, 590)])
        layers.append(Layer([Piece(shape, m, shades=[(smooth([(256, 690), (290, 640), (300, hem), (250, hem)]), s),
                                                     (smooth([(544, 690), (510, 640), (500, hem), (550, hem)]), s)])],
                            [("M400 590 L400 %d" % (hem + 12), 3)]))
        if trim:
            tt = TT
            layers.append(Layer([Piece(smooth([(360, 556, 1), (440, 556, 1), (456, 590), (400, 612), (344, 590)]), tt[0],
                                       region=2)]))
        return [Part(name, layers)]
    if arms:
        for lay in sleeve_pair(long_sleeve, list(sleeve_w), T, cuff=(20, TT or T),
                               cuff_region=2 if trim else 1):
            layers.append(lay)
    open_front = kind in ("jacket", "vest")
    margin = 9
    flare = 14 if kind == "coat" else 4
    hem_ = hem
    if open_front:
        for flip in (False, True):
            half = [(372, 552, 1), (338, 572), (306, 600), (305, 650), (326, 732), (318, hem_ - 30),
                    (316, hem_, 1), (384, hem_ + 4, 1), (384, 640), (372, 600)]
            fold = [(313, 640), (326, hem_ - 10)]
            if kind == "vest":
                # the shoulder runs over the cap of the arm; the armhole opens below it
                half = [(374, 552, 1), (344, 566), (314, 584), (301, 604), (298, 630), (307, 660), (322, 690),
                        (332, 718), (331, hem_ - 20), (326, hem_, 1), (386, hem_ + 4, 1), (386, 650), (376, 600)]
                fold = [(352, 640), (338, hem_ - 10)]
            pts = mx(half) if flip else half
            fold = mx(fold) if flip else fold
            layers.append(Layer([Piece(smooth(pts), m, shades=[(limb(fold, [12, 12]), s)])]))
        if trim:
            tt = TT
            for flip in (False, True):
                band = [(372, 552, 1), (384, 600), (384, hem_ + 4, 1), (372, hem_ + 2, 1), (370, 610), (360, 556, 1)]
                layers.append(Layer([Piece(smooth(mx(band) if flip else band), tt[0], region=2)]))
    else:
        shape = torso_shape(margin=margin, hem=hem_, flare=flare, neck="v" if collar != "round" else "round",
                            neck_depth=60 if collar != "round" else 26)
        ink = [("M400 %d L400 %d" % (620 if collar != "round" else 582, hem_ + 6), 2.5)]
        layers.append(Layer([Piece(shape, m, shades=side_shades(s, bottom=hem_, x_in=6) +
                                   [(smooth([(300, hem_ - 16), (500, hem_ - 16), (500, hem_ + 20), (300, hem_ + 20)]),
                                     s)])], ink))
        if trim:
            tt = TT
            layers.append(Layer([Piece(smooth([(306 - flare, hem_ - 16, 1), (494 + flare, hem_ - 16, 1),
                                               (494 + flare, hem_ + 6), (400, hem_ + 14), (306 - flare, hem_ + 6)]),
                                       tt[0], region=2)]))
        ys = list(range(650, hem_ - 20, 52))
        layers.append(Layer(buttons(ys, x=410, colour="#f6d27a" if fixed_buttons else m, fixed=fixed_buttons), width=3))
    if collar == "lapel":
        ct = tones(colour)
        for flip in (False, True):
            pts = [(372, 550, 1), (398, 640, 1), (370, 620), (346, 580)]
            layers.append(Layer([Piece(smooth(mx(pts) if flip else pts), ct[1])]))
    elif collar == "fur":
        ft = tones(trim or "#f4ead8", 0.9)
        pts = []
        for i in range(13):
            import math
            a = math.pi * i / 12
            r = 86 + (8 if i % 2 else 0)
            pts.append((400 - r * math.cos(a), 560 + r * 0.42 * math.sin(a)))
        layers.append(Layer([Piece(smooth(pts + [(440, 560), (400, 590), (360, 560)]), ft[0], region=2)]))
    return [Part(name, layers)]


# ---------------------------------------------------------------- bottoms

def _check(ct, hem, flare):
    """An even plaid over the whole skirt: bands fanning out with the flare, crossed by level
    bands, darker where they cross, with a light pinstripe between bands."""
    top, bottom = 700, hem + 40
    top_half, hem_half = 62, 88 + flare

    def x_at(u, y):
        # Fan coordinate u (-1 .. 1 spans the skirt) to x at height y.
        f = (y - 726) / (hem - 726)
        return 400 + u * (top_half + (hem_half - top_half) * f)

    us = [k / 3.5 for k in range(-5, 6)]
    ys = list(range(742, bottom, 38))
    bw, hw = 0.07, 7

    def band(u, w, y0, y1):
        return poly([(x_at(u - w, y0), y0), (x_at(u + w, y0), y0), (x_at(u + w, y1), y1), (x_at(u - w, y1), y1)])

    out = []
    for u in us:
        out.append((band(u, bw, top, bottom), ct[1]))
    for y in ys:
        out.append((poly([(200, y - hw), (600, y - hw), (600, y + hw), (200, y + hw)]), ct[1]))
    for u in us:
        for y in ys:
            out.append((band(u, bw, y - hw, y + hw), ct[2]))
    for u in us:
        out.append((band(u + 0.5 / 3.5, 0.012, top, bottom), ct[3]))
    for y in ys:
        out.append((poly([(200, y + 18), (600, y + 18), (600, y + 20), (200, y + 20)]), ct[3]))
    return out


def skirt(name, colour, hem=900, flare=40, pleats=0, band=None, tiers=0, frill=None, check=None, suspenders=False):
    T = tones(colour)
    m, s, d, h = T
    half = [(338, 726, 1), (324, 790), (318 - flare * 0.5, (790 + hem) / 2), (312 - flare, hem, 1), (400, hem + 10)]
    shape = smooth(sym(half))
    shades = [(smooth([(300, hem - 24), (500, hem - 24), (520, hem + 20), (280, hem + 20)]), s),
              (smooth([(320, 760), (346, 760), (340, hem), (300, hem)]), s),
              (smooth([(480, 760), (454, 760), (460, hem), (500, hem)]), s)]
    ink = []
    for i in range(pleats):
        t = (i + 1) / (pleats + 1)
        x0 = 338 + (462 - 338) * t
        x1 = 312 - flare + (488 + flare - 312 + flare) * t
        ink.append(("M%.1f %d L%.1f %d" % (x0, 760, x1, hem + 4), 2.5))
    if check:
        shades = _check(tones(check), hem, flare)
    layers = [Layer([Piece(shape, m, shades=shades)], ink)]
    if tiers:
        for k in range(tiers):
            y = 790 + (hem - 790) * (k + 1) / (tiers + 1)
            ww = (y - 726) / (hem - 726)
            x = 338 - (338 - 312 + flare) * ww
            layers[0].ink.append(("M%.1f %.1f Q400 %.1f %.1f %.1f" % (x, y, y + 12, 800 - x, y), 3))
    if frill:
        ft = tones(frill, 0.9)
        sc = []
        n = 9
        x0, x1 = 312 - flare, 488 + flare
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            sc.append((x, hem + (22 if i % 2 else 10)))
        layers.append(Layer([Piece(smooth([(x0 + 2, hem - 10, 1), (x1 - 2, hem - 10, 1)] + list(reversed(sc))), ft[0],
                                   region=3)]))
    bt = tones(band or colour)
    layers.append(Layer([Piece(smooth([(336, 722, 1), (464, 722, 1), (466, 748, 1), (334, 748, 1)]), bt[0],
                               region=2 if band else 1, shades=[(poly([(330, 742), (470, 742), (470, 750), (330, 750)]),
                                                                 bt[1])])]))
    if suspenders:
        st = tones(band or colour)
        for flip in (False, True):
            pts = [(352, 722, 1), (342, 580, 1), (356, 578, 1), (366, 722, 1)]
            layers.append(Layer([Piece(poly(mx(pts) if flip else pts), st[0], region=2 if band else 1)]))
    return [Part(name, layers)]


def trousers(name, colour, length=1100, width=(44, 34, 26), cuff=None, shorts=False, belt=None, seam=True):
    T = tones(colour)
    m, s, d, h = T
    layers = []
    end_y = 900 if shorts else length
    hips = smooth([(336, 724, 1), (464, 724, 1), (476, 800), (470, 860), (400, 872), (330, 860), (324, 800)])
    for flip in (False, True):
        c = [(360, 800), (363, (800 + end_y) / 2), (368 if not shorts else 362, end_y)]
        w = [width[0], width[1], width[2]] if not shorts else [width[0], width[0] + 2, width[0] + 4]
        if flip:
            c = mx(c)
        inner = 1 if flip else -1
        layers.append(Layer([Piece(limb(c, w, "round", "flat"), m,
                                   shades=[(limb([(p[0] + inner * w[i] * 0.5, p[1]) for i, p in enumerate(c)],
                                                 [x * 0.35 for x in w], "round", "flat"), s)])],
                            [("M%.1f %.1f L%.1f %.1f" % (c[0][0], c[0][1] + 30, c[2][0], c[2][1] - 6), 2)] if seam else []))
    layers.append(Layer([Piece(hips, m, shades=[(smooth([(330, 846), (372, 862), (400, 872), (428, 862), (470, 846),
                                                        (470, 880), (330, 880)]), s)])],
                        [("M400 748 L400 850", 2.5)]))
    if cuff:
        ct = tones(cuff)
        for flip in (False, True):
            x = 362 if shorts else 368
            y = end_y
            ww = (width[0] + 4) if shorts else width[2]
            pts = [(x - ww - 2, y - 20, 1), (x + ww + 2, y - 20, 1), (x + ww + 2, y, 1), (x - ww - 2, y, 1)]
            layers.append(Layer([Piece(poly(mx(pts) if flip else pts), ct[0], region=2)]))
    bt = tones(belt or colour)
    layers.append(Layer([Piece(smooth([(336, 720, 1), (464, 720, 1), (466, 746, 1), (334, 746, 1)]), bt[0],
                               region=2 if belt else 1)]))
    if belt:
        layers.append(Layer([Piece(smooth([(388, 718, 1), (412, 718, 1), (412, 748, 1), (388, 748, 1)]), "#f2cf78",
                                   fixed=True)], width=3))
    return [Part(name, layers)]
