"""Hats, shoes, accessories and back items."""

import math

from anatomy import FOOT_L, LEG_L
from svgkit import Layer, Part, Piece, ellipse, limb, mx, poly, smooth, sym, tone, tones

WHITE = "#ffffff"
GOLD = "#f2c96b"


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot) + i * math.pi / n
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a), 1))
    return pts


def heart_pts(cx, cy, r):
    return [(cx, cy - r * 0.3, 1), (cx + r * 0.5, cy - r * 0.95), (cx + r, cy - r * 0.25), (cx, cy + r * 0.9, 1),
            (cx - r, cy - r * 0.25), (cx - r * 0.5, cy - r * 0.95)]


def bow_pieces(cx, cy, size, T, region=1, fixed=False):
    m, s, d, h = T
    k = size
    left = smooth([(cx, cy, 1), (cx - k * 1.1, cy - k * 0.8), (cx - k * 1.2, cy + k * 0.7)])
    right = smooth([(cx, cy, 1), (cx + k * 1.1, cy - k * 0.8), (cx + k * 1.2, cy + k * 0.7)])
    tails = smooth([(cx - 4, cy + 4, 1), (cx - k * 0.6, cy + k * 1.4, 1), (cx - k * 0.3, cy + k * 1.5, 1),
                    (cx, cy + k * 0.4, 1), (cx + k * 0.3, cy + k * 1.5, 1), (cx + k * 0.6, cy + k * 1.4, 1),
                    (cx + 4, cy + 4, 1)])
    return [Layer([Piece(tails, s, region=region, fixed=fixed)]),
            Layer([Piece(left, m, region=region, fixed=fixed, shades=[(ellipse(cx - k * 0.3, cy + k * 0.05, k * 0.28, k * 0.4), s)]),
                   Piece(right, m, region=region, fixed=fixed, shades=[(ellipse(cx + k * 0.3, cy + k * 0.05, k * 0.28, k * 0.4), s)])]),
            Layer([Piece(ellipse(cx, cy, k * 0.28, k * 0.3), d, region=region, fixed=fixed)])]


# ---------------------------------------------------------------- hats

def hat(name, kind, colour, band=None, extra=None):
    T = tones(colour)
    m, s, d, h = T
    layers = []
    if kind == "beret":
        layers.append(Layer([Piece(smooth([(226, 206), (250, 140), (340, 100), (460, 96), (570, 128), (610, 190),
                                           (560, 214), (400, 204)]), m,
                                   shades=[(smooth([(226, 206), (400, 190), (560, 200), (560, 214), (400, 212)]), s),
                                           (ellipse(420, 122, 90, 16), h)])]))
        layers.append(Layer([Piece(smooth([(438, 100, 1), (444, 80), (456, 80), (460, 100, 1)]), d)]))
    elif kind == "cap":
        layers.append(Layer([Piece(smooth([(226, 240), (236, 160), (300, 112), (400, 100), (500, 112), (564, 160),
                                           (574, 240, 1), (226, 240, 1)]), m,
                                   shades=[(smooth([(226, 240), (574, 240), (570, 214), (230, 214)]), s)])],
                            [("M400 100 L400 236", 2.5), ("M310 120 Q290 180 296 236", 2.5),
                             ("M490 120 Q510 180 504 236", 2.5)]))
        bt = tones(band or colour)
        layers.append(Layer([Piece(smooth([(226, 236, 1), (574, 236, 1), (600, 262), (400, 280), (200, 262)]), bt[0],
                                   region=2 if band else 1, shades=[(ellipse(400, 270, 170, 8), bt[1])])]))
        layers.append(Layer([Piece(ellipse(400, 102, 14, 8), bt[1], region=2 if band else 1)]))
    elif kind == "witch":
        layers.append(Layer([Piece(smooth([(130, 208), (400, 166), (670, 208), (640, 232), (400, 246), (160, 232)]), m,
                                   shades=[(ellipse(400, 232, 240, 10), s)])]))
        layers.append(Layer([Piece(smooth([(280, 208, 1), (318, 110), (372, 20), (440, -56), (522, -112, 1),
                                           (486, -40), (478, 40), (494, 130), (520, 208, 1), (400, 220)]), m,
                                   shades=[(smooth([(522, -112), (486, -40), (478, 40), (494, 130), (520, 208),
                                                    (470, 214), (452, 120), (448, 30), (470, -50)]), s),
                                           (smooth([(330, 110), (380, 30), (396, 40), (352, 120)]), h)])]))
        bt = tones(band or "#b89af0")
        layers.append(Layer([Piece(smooth([(292, 176, 1), (508, 176, 1), (518, 208, 1), (282, 208, 1)]), bt[0],
                                   region=2)]))
        layers.append(Layer([Piece(smooth(star_pts(470, 192, 18, 8)), GOLD, fixed=True)], width=3))
    elif kind == "straw":
        layers.append(Layer([Piece(ellipse(400, 214, 270, 56), m, shades=[(ellipse(400, 236, 250, 26), s)])],
                            [("M170 214 Q400 280 630 214", 2)]))
        layers.append(Layer([Piece(smooth([(262, 214, 1), (270, 140), (330, 100), (400, 92), (470, 100), (530, 140),
                                           (538, 214, 1), (400, 228)]), m,
                                   shades=[(ellipse(400, 110, 90, 14), h)])]))
        bt = tones(band or "#f59ab0")
        layers.append(Layer([Piece(smooth([(264, 180, 1), (536, 180, 1), (538, 212, 1), (400, 224), (262, 212, 1)]),
                                   bt[0], region=2)]))
        layers += [Layer(l.pieces) for l in bow_pieces(520, 196, 26, bt, region=2)]
    elif kind == "beanie":
        layers.append(Layer([Piece(smooth([(214, 250), (224, 160), (300, 104), (400, 90), (500, 104), (576, 160),
                                           (586, 250, 1), (214, 250, 1)]), m,
                                   shades=[(smooth([(214, 250), (224, 160), (260, 130), (250, 250)]), s),
                                           (smooth([(586, 250), (576, 160), (540, 130), (550, 250)]), s)])],
                            [("M%d 110 Q%d 180 %d 226" % (x, x + (x - 400) * 0.1, x + (x - 400) * 0.15), 2)
                             for x in (300, 350, 400, 450, 500)]))
        bt = tones(band or colour)
        layers.append(Layer([Piece(smooth([(206, 222, 1), (594, 222, 1), (598, 268, 1), (400, 276), (202, 268, 1)]),
                                   bt[0], region=2 if band else 1, shades=[(ellipse(400, 268, 200, 8), bt[1])])]))
        layers.append(Layer([Piece(ellipse(400, 80, 34, 30), tone(extra or "#ffffff", 0.95), region=3,
                                   shades=[(ellipse(410, 92, 22, 14), tone(extra or "#ffffff", 0.8))])]))
    elif kind == "bunny":
        for flip in (False, True):
            c = [(342, 150), (320, 40), (314, -50), (298, -98)]
            if flip:
                c = mx(c)
            layers.append(Layer([Piece(limb(c, [22, 30, 30, 22]), m,
                                       shades=[(limb(c[1:], [13, 14, 9]), tone("#f7b8c8", 0.82))])]))
        layers.append(Layer([Piece(limb([(222, 240), (260, 150), (400, 118), (540, 150), (578, 240)], [10, 11, 12, 11, 10]),
                                   tones(band or colour)[1], region=2 if band else 1)]))
    elif kind == "cat":
        for flip in (False, True):
            pts = [(262, 168, 1), (266, 60, 1), (350, 130, 1)]
            inner = [(276, 150, 1), (278, 88, 1), (330, 134, 1)]
            if flip:
                pts, inner = mx(pts), mx(inner)
            layers.append(Layer([Piece(smooth(pts), m, shades=[(smooth(inner), tone("#f7b8c8", 0.82))])]))
        layers.append(Layer([Piece(limb([(222, 240), (260, 150), (400, 118), (540, 150), (578, 240)], [10, 11, 12, 11, 10]),
                                   s)]))
    elif kind == "crown":
        pts = [(320, 170, 1), (316, 90, 1), (350, 124, 1), (380, 70, 1), (400, 110, 1), (420, 70, 1), (450, 124, 1),
               (484, 90, 1), (480, 170, 1), (400, 180)]
        layers.append(Layer([Piece(smooth(pts), m, shades=[(poly([(310, 150), (490, 150), (490, 180), (310, 180)]), s)])]))
        for x, c in ((350, "#f26b8a"), (400, "#7ec8f0"), (450, "#9be08a")):
            layers.append(Layer([Piece(ellipse(x, 152, 9, 9), c, fixed=True, shades=[(ellipse(x - 3, 149, 3, 3), WHITE)])],
                                width=2.5))
    elif kind == "flowers":
        layers.append(Layer([Piece(limb([(226, 250), (260, 168), (400, 138), (540, 168), (574, 250)], [8, 8, 8, 8, 8]),
                                   "#8fcf8a", fixed=True)]))
        pts = [(236, 226), (268, 172), (318, 146), (372, 134), (428, 134), (482, 146), (532, 172), (564, 226)]
        for i, (x, y) in enumerate(pts):
            petals = []
            for k in range(5):
                a = math.radians(k * 72 - 90)
                petals.append(Piece(ellipse(x + 15 * math.cos(a), y + 15 * math.sin(a), 12, 12), m if i % 2 == 0 else
                                    tone(band or "#f6e08a", 0.86), region=1 if i % 2 == 0 else 2))
            layers.append(Layer(petals, width=3))
            layers.append(Layer([Piece(ellipse(x, y, 8, 8), "#ffd25e", fixed=True)], width=2.5))
    elif kind == "headband":
        layers.append(Layer([Piece(limb([(220, 250), (250, 160), (400, 122), (550, 160), (580, 250)], [12, 13, 14, 13, 12]),
                                   m, shades=[(limb([(250, 168), (400, 132), (550, 168)], [4, 4, 4]), h)])]))
        layers += bow_pieces(520, 150, 42, tones(band or colour), region=2 if band else 1)
    elif kind == "bucket":
        layers.append(Layer([Piece(smooth([(190, 250), (240, 210), (560, 210), (610, 250), (400, 270)]), m,
                                   shades=[(ellipse(400, 256, 180, 10), s)])]))
        layers.append(Layer([Piece(smooth([(244, 220, 1), (262, 130), (330, 100), (400, 94), (470, 100), (538, 130),
                                           (556, 220, 1), (400, 232)]), m, shades=[(ellipse(400, 200, 150, 18), s)])],
                            [("M252 190 Q400 214 548 190", 2)]))
    elif kind == "tophat":
        layers.append(Layer([Piece(ellipse(440, 146, 130, 22, -6), m, shades=[(ellipse(440, 156, 116, 9, -6), s)])]))
        layers.append(Layer([Piece(smooth([(364, 144, 1), (362, -36, 1), (400, -48), (470, -52), (508, -48, 1),
                                           (510, 130, 1), (440, 150)]), m,
                                   shades=[(poly([(476, -60), (510, -60), (512, 140), (478, 146)]), s),
                                           (poly([(378, -30), (392, -32), (392, 130), (378, 132)]), h)])]))
        bt = tones(band or "#f59ab0")
        layers.append(Layer([Piece(smooth([(363, 96, 1), (509, 88, 1), (510, 124, 1), (440, 134), (363, 132, 1)]),
                                   bt[0], region=2)]))
    elif kind == "horn":
        layers.append(Layer([Piece(limb([(222, 240), (260, 150), (400, 118), (540, 150), (578, 240)], [9, 10, 11, 10, 9]),
                                   s)]))
        layers.append(Layer([Piece(smooth([(372, 130, 1), (400, 10, 1), (428, 130, 1), (400, 140)]), m,
                                   shades=[(poly([(378, 100), (422, 92), (424, 104), (376, 112)]), h),
                                           (poly([(386, 60), (414, 54), (416, 66), (384, 72)]), h)])]))
        for x in (330, 470):
            layers.append(Layer([Piece(ellipse(x, 134, 18, 18), tone("#f7b8d8", 0.85), fixed=True)], width=3))
    return [Part(name, layers)]


# ---------------------------------------------------------------- shoes

def shoe(name, kind, colour, strap=None, sock=None, sock_top=1040):
    T = tones(colour)
    m, s, d, h = T
    layers = []
    for flip in (False, True):
        foot = mx(FOOT_L) if flip else FOOT_L
        X = (lambda x: 800 - x) if flip else (lambda x: x)
        leg = mx(LEG_L) if flip else LEG_L
        if sock:
            st = tones(sock, 0.95)
            c = [(leg[1][0] + (leg[2][0] - leg[1][0]) * (sock_top - 960) / 148, sock_top), leg[2]]
            layers.append(Layer([Piece(limb(c, [24 - (sock_top - 960) * 0.04, 19], "flat", "flat"), st[0], fixed=True,
                                       shades=[(limb([(p[0] + (6 if flip else -6), p[1]) for p in c], [6, 5], "flat", "flat"),
                                                st[1])])],
                                [("M%.1f %d L%.1f %d" % (c[0][0] - 22, sock_top + 12, c[0][0] + 22, sock_top + 12), 2)]))
        if kind in ("mary", "flat", "loafer", "sneaker", "slipper"):
            grow = 8 if kind == "sneaker" else 4
            pts = [(X(346 - grow), 1098), (X(388 + grow * 0.5), 1098), (X(398 + grow), 1130), (X(394 + grow), 1172, 1),
                   (X(332 - grow), 1172, 1), (X(328 - grow), 1140)]
            if kind in ("mary", "flat"):
                pts = [(X(342), 1118), (X(390), 1116), (X(398), 1140), (X(394), 1172, 1), (X(332), 1172, 1), (X(330), 1140)]
            sole = 8 if kind != "sneaker" else 16
            layers.append(Layer([Piece(smooth(pts), m, shades=[(poly([(X(320), 1172 - sole), (X(410), 1172 - sole),
                                                                      (X(410), 1180), (X(320), 1180)]),
                                                                 WHITE if kind == "sneaker" else d),
                                                                (ellipse(X(352), 1132, 12, 6), h)])]))
            if kind == "sneaker":
                lt = tones(strap or "#ffffff", 0.95)
                layers.append(Layer([], [("M%.1f 1112 L%.1f 1118 M%.1f 1124 L%.1f 1130" % (X(352), X(382), X(350), X(384)),
                                          3)]))
                layers.append(Layer([Piece(ellipse(X(360), 1150, 6, 6), lt[0], region=2)], width=2))
            if kind == "mary":
                stt = tones(strap or colour)
                layers.append(Layer([Piece(poly([(X(340), 1112), (X(392), 1110), (X(392), 1124), (X(340), 1126)]), stt[0],
                                           region=2 if strap else 1)]))
                layers.append(Layer([Piece(ellipse(X(384), 1118, 5, 5), GOLD, fixed=True)], width=2))
            if kind == "flat":
                bt = tones(strap or "#f59ab0")
                layers += [Layer(l.pieces, width=3) for l in bow_pieces(X(364), 1122, 14, bt, region=2)]
            if kind == "loafer":
                layers.append(Layer([Piece(poly([(X(346), 1114), (X(386), 1114), (X(386), 1126), (X(346), 1126)]), d)]))
            if kind == "slipper":
                et = tones("#ffffff", 0.95)
                for dx in (-14, 14):
                    layers.append(Layer([Piece(limb([(X(364 + dx), 1110), (X(364 + dx * 1.6), 1064)], [9, 8]), m,
                                               shades=[(limb([(X(364 + dx), 1104), (X(364 + dx * 1.6), 1070)], [4, 3]),
                                                        tone("#f7b8c8", 0.82))])]))
                layers.append(Layer([Piece(ellipse(X(356), 1134, 3, 3), "#3b2f3a", fixed=True),
                                     Piece(ellipse(X(374), 1134, 3, 3), "#3b2f3a", fixed=True),
                                     Piece(ellipse(X(365), 1146, 5, 4), "#f59ab0", fixed=True)], width=1))
        elif kind in ("boot", "rain", "knee"):
            top = {"boot": 1010, "rain": 1030, "knee": 960}[kind]
            c = [(leg[1][0] + (leg[2][0] - leg[1][0]) * (top - 960) / 148, top), (leg[2][0], 1100)]
            wtop = 31 if kind != "knee" else 36
            layers.append(Layer([Piece(limb(c, [wtop, 24], "flat", "flat"), m,
                                       shades=[(limb([(p[0] + (8 if flip else -8), p[1]) for p in c], [8, 6], "flat", "flat"),
                                                s)]),
                                 Piece(smooth([(X(340), 1086), (X(392), 1086), (X(402), 1130), (X(398), 1174, 1),
                                               (X(330), 1174, 1), (X(326), 1140)]), m,
                                       shades=[(poly([(X(320), 1162), (X(410), 1162), (X(410), 1180), (X(320), 1180)]), d),
                                               (ellipse(X(354), 1124, 12, 6), h)])]))
            if kind == "rain":
                layers[-1].pieces[0].shades.append((limb([(c[0][0] - 12 * (1 if not flip else -1), top + 20),
                                                          (c[1][0] - 10 * (1 if not flip else -1), 1080)], [5, 4]), h))
            bt = tones(strap or colour)
            layers.append(Layer([Piece(limb([(c[0][0], top - 4), (c[0][0] + (c[1][0] - c[0][0]) * 0.12, top + 18)],
                                            [wtop + 2, wtop + 2], "flat", "flat"), bt[0], region=2 if strap else 1)]))
        elif kind == "sandal":
            layers.append(Layer([Piece(smooth([(X(330), 1160), (X(396), 1160), (X(400), 1176, 1), (X(326), 1176, 1)]), d)]))
            st = tones(strap or colour)
            layers.append(Layer([Piece(poly([(X(340), 1120), (X(394), 1118), (X(396), 1132), (X(338), 1134)]), st[0],
                                       region=2 if strap else 1),
                                 Piece(poly([(X(350), 1096), (X(386), 1096), (X(386), 1106), (X(350), 1106)]), st[0],
                                       region=2 if strap else 1)]))
            layers.append(Layer([Piece(ellipse(X(360), 1126, 8, 8), tone("#f6e08a", 0.85), fixed=True)], width=2.5))
    return [Part(name, layers)]


# ---------------------------------------------------------------- accessories

def accessory(name, kind, colour, extra=None):
    T = tones(colour)
    m, s, d, h = T
    layers = []
    if kind == "bow":
        layers = bow_pieces(540, 170, 46, T)
    elif kind == "bow_small":
        layers = bow_pieces(256, 250, 28, T)
    elif kind == "necklace":
        layers.append(Layer([], [("M364 560 Q400 640 436 560", 3)]))
        layers.append(Layer([Piece(smooth(heart_pts(400, 614, 18)), m, shades=[(ellipse(394, 606, 5, 4), h)])], width=3))
    elif kind == "pearls":
        m = tone(colour, 0.93)
        pieces = []
        for i in range(11):
            a = math.pi * (0.12 + 0.76 * i / 10)
            pieces.append(Piece(ellipse(400 - 48 * math.cos(a), 560 + 44 * math.sin(a), 7, 7), m,
                                shades=[(ellipse(400 - 48 * math.cos(a) - 2, 558 + 44 * math.sin(a), 2.5, 2.5), WHITE)]))
        layers.append(Layer(pieces, width=2))
    elif kind == "bag":
        layers.append(Layer([Piece(limb([(352, 584), (420, 700), (478, 806)], [5, 5, 5]), d)]))
        layers.append(Layer([Piece(smooth([(410, 800, 1), (490, 800, 1), (496, 850), (480, 872), (420, 872), (404, 850)]), m,
                                   shades=[(poly([(400, 860), (500, 860), (500, 880), (400, 880)]), s)])],
                            [("M410 818 Q450 836 490 818", 2.5)]))
        layers.append(Layer([Piece(ellipse(450, 830, 8, 8), tone(extra or "#f6d27a", 0.85), fixed=True)], width=2.5))
    elif kind == "bracelet":
        for x, y in ((515, 806),):
            layers.append(Layer([Piece(smooth([(x - 18, y - 6), (x + 16, y - 8), (x + 18, y + 4), (x - 16, y + 8)]), m,
                                       shades=[(ellipse(x, y - 4, 10, 2), h)])], width=3))
            layers.append(Layer([Piece(ellipse(x, y + 6, 6, 6), tone(extra or "#f59ab0", 0.8), fixed=True)], width=2))
    elif kind == "glasses":
        layers.append(Layer([], [("M%d %d m-46 0 a46 42 0 1 0 92 0 a46 42 0 1 0 -92 0" % (x, 396), 6) for x in (318, 482)] +
                            [("M364 392 Q400 376 436 392", 5), ("M272 390 L232 376", 5), ("M528 390 L568 376", 5)]))
    elif kind == "sunglasses":
        for cx in (318, 482):
            layers.append(Layer([Piece(smooth(heart_pts(cx, 396, 50)), m, opacity=0.85,
                                       shades=[(ellipse(cx - 16, 380, 10, 6), h)])], width=4))
        layers.append(Layer([], [("M360 384 Q400 370 440 384", 5)]))
    elif kind == "headphones":
        layers.append(Layer([Piece(limb([(214, 330), (236, 180), (400, 104), (564, 180), (586, 330)], [10, 12, 13, 12, 10]),
                                   m)]))
        for cx in (214, 586):
            layers.append(Layer([Piece(ellipse(cx, 364, 30, 44), m, shades=[(ellipse(cx, 380, 22, 22), s)]),
                                 Piece(ellipse(cx, 364, 14, 22), tone(extra or "#f59ab0", 0.8), region=2)]))
    elif kind == "scarf":
        layers.append(Layer([Piece(smooth([(348, 540), (452, 540), (470, 580), (400, 606), (330, 580)]), m,
                                   shades=[(ellipse(400, 590, 60, 12), s)])],
                            [("M350 560 Q400 580 450 560", 2.5)]))
        layers.append(Layer([Piece(smooth([(420, 580, 1), (456, 586), (470, 700, 1), (438, 704, 1), (420, 620)]), m,
                                   shades=[(poly([(436, 680), (472, 680), (472, 704), (436, 704)]), tone(extra or colour, 0.6))])],
                            [("M440 690 L440 712 M452 690 L452 712 M464 690 L464 712", 2.5)]))
    elif kind == "star_pin":
        layers.append(Layer([Piece(smooth(star_pts(262, 236, 26, 12)), m, shades=[(ellipse(256, 228, 6, 4), h)])], width=3))
        layers.append(Layer([Piece(smooth(star_pts(290, 272, 14, 6)), tone(extra or "#9fd3f0", 0.8), region=2)], width=2.5))
    elif kind == "flower_pin":
        cx, cy = 250, 240
        pet = [Piece(ellipse(cx + 20 * math.cos(math.radians(k * 72 - 90)), cy + 20 * math.sin(math.radians(k * 72 - 90)),
                             15, 15), m) for k in range(5)]
        layers.append(Layer(pet, width=3))
        layers.append(Layer([Piece(ellipse(cx, cy, 10, 10), tone(extra or "#ffd25e", 0.85), fixed=True)], width=3))
    elif kind == "choker":
        layers.append(Layer([Piece(limb([(380, 540), (400, 546), (420, 540)], [6, 6, 6]), m)]))
        layers.append(Layer([Piece(smooth(heart_pts(400, 560, 10)), tone(extra or "#f6d27a", 0.85), fixed=True)], width=2.5))
    elif kind == "wand":
        layers.append(Layer([Piece(limb([(300, 850), (230, 720)], [5, 5]), tone("#ffffff", 0.95), fixed=True)]))
        layers.append(Layer([Piece(smooth(star_pts(226, 706, 30, 13)), m, shades=[(ellipse(218, 698, 7, 5), h)])], width=3))
    elif kind == "earrings":
        for cx in (226, 574):
            layers.append(Layer([Piece(ellipse(cx, 420, 8, 8), m)], [("M%d 404 L%d 414" % (cx, cx), 2.5)], width=2.5))
    elif kind == "tie_ribbon":
        layers = bow_pieces(400, 580, 30, T)
    elif kind == "ribbons":
        layers = bow_pieces(222, 300, 32, T) + bow_pieces(578, 300, 32, T)
    return [Part(name, layers)]


# ---------------------------------------------------------------- back items

def back(name, kind, colour, extra=None):
    T = tones(colour)
    m, s, d, h = T
    layers = []
    if kind == "angel":
        for flip in (False, True):
            pts = [(360, 640, 1), (300, 560), (200, 500), (110, 480), (120, 540), (150, 600), (130, 640), (170, 690),
                   (160, 740), (240, 740), (330, 700)]
            if flip:
                pts = mx(pts)
            layers.append(Layer([Piece(smooth(pts), m, shades=[(smooth(mx([(160, 740), (240, 740), (300, 700), (200, 690)])
                                                                       if flip else [(160, 740), (240, 740), (300, 700),
                                                                                     (200, 690)]), s)])],
                                [("M%d 600 Q%d 620 %d 650" % ((800 - 180, 800 - 220, 800 - 270) if flip else (180, 220, 270)),
                                  2.5)]))
    elif kind == "bat":
        for flip in (False, True):
            pts = [(360, 640, 1), (260, 540), (120, 500, 1), (150, 560), (120, 620, 1), (180, 630), (170, 700, 1),
                   (240, 680), (280, 740, 1), (330, 690)]
            if flip:
                pts = mx(pts)
            layers.append(Layer([Piece(smooth(pts), m, shades=[(ellipse(800 - 220 if flip else 220, 620, 50, 30), s)])]))
    elif kind == "fairy":
        for flip in (False, True):
            up = [(380, 640, 1), (300, 520), (180, 440), (140, 500), (200, 600), (340, 650)]
            lo = [(380, 660, 1), (300, 700), (220, 800), (260, 830), (330, 760)]
            if flip:
                up, lo = mx(up), mx(lo)
            for pts in (up, lo):
                layers.append(Layer([Piece(smooth(pts), m, opacity=0.85,
                                           shades=[(ellipse(pts[2][0], pts[2][1] + 20, 30, 20), h)])], width=3))
    elif kind == "backpack":
        layers.append(Layer([Piece(smooth([(262, 590), (400, 556), (538, 590), (552, 800), (400, 822), (248, 800)]), m,
                                   shades=[(poly([(240, 770), (560, 770), (560, 830), (240, 830)]), s)])]))
        for x in (252, 548):
            layers.append(Layer([Piece(smooth([(x - 14, 690), (x + 14, 690), (x + 16, 770), (x - 16, 770)]), s)]))
    elif kind == "cape":
        layers.append(Layer([Piece(smooth(sym([(380, 570, 1), (300, 600), (240, 760), (200, 1000), (220, 1040, 1),
                                               (400, 1050)])), m,
                                   shades=[(smooth([(200, 1000), (600, 1000), (600, 1060), (200, 1060)]), s)])]))
    elif kind == "big_bow":
        layers = [Layer(l.pieces, width=4) for l in bow_pieces(400, 700, 165, T)]
    elif kind == "tail":
        c = [(430, 850), (520, 900), (570, 980), (560, 1040), (600, 1060)]
        layers.append(Layer([Piece(limb(c, [14, 15, 15, 14, 12]), m,
                                   shades=[(limb(c[3:], [10, 9]), tone(extra or colour, 0.95))])]))
    elif kind == "stars":
        for cx, cy, r in ((250, 120, 40), (560, 90, 30), (610, 200, 22), (190, 230, 20)):
            layers.append(Layer([Piece(smooth(star_pts(cx, cy, r, r * 0.45)), m,
                                       shades=[(ellipse(cx - r * 0.2, cy - r * 0.2, r * 0.25, r * 0.18), h)])], width=3))
    elif kind == "balloon":
        layers.append(Layer([], [("M522 836 Q600 560 640 300", 2.5)]))
        layers.append(Layer([Piece(smooth(heart_pts(650, 220, 80)), m, shades=[(ellipse(616, 176, 16, 11), h)])]))
    elif kind == "parasol":
        layers.append(Layer([Piece(limb([(270, 830), (160, 360)], [5, 5]), tone("#ffffff", 0.9), fixed=True)]))
        pts = [(20, 420, 1)]
        for i in range(7):
            x = 20 + i * 47
            pts.append((x + 23, 440, 0))
            pts.append((x + 47, 420, 1))
        layers.append(Layer([Piece(smooth([(20, 420, 1), (60, 300), (160, 250), (260, 300), (349, 420, 1)] +
                                          list(reversed(pts[1:-1]))), m,
                                   shades=[(smooth([(160, 250), (200, 300), (200, 430), (120, 430), (120, 300)]), h)])],
                            [("M160 252 Q120 330 112 430 M160 252 Q200 330 208 430", 2.5)]))
    return [Part(name, layers)]
