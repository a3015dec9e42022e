"""The part catalogue: every part's id, picture, table flags and colour variations.

Part ids are the part type's number times 100000 plus a serial. A few rows carry ids that the
story character and older saves name directly; they are kept exactly as named.
"""

import clothes
import extras
import face
import hair

TYPES = ["Skin", "Eye", "Brow", "Mouth", "Deco", "HairFront", "HairBack", "Top", "Outer", "Bottom", "Hat", "Shoe",
         "Accessory", "Back"]

# Paints for colour variations (Color1 .. Color6 texts are written without "#").
C = {
    "pink": "f7a8bf", "rose": "ee7f9c", "coral": "f49582", "peach": "f8c29c", "butter": "f7dc8a", "lemon": "f4ea9a",
    "mint": "a9dfbf", "sage": "b5c99a", "sky": "a7d3f2", "blue": "7fa6e0", "navy": "4a5a86", "lavender": "c6b2ee",
    "lilac": "dcb8e8", "grape": "9a7cc8", "white": "f6f4f0", "cream": "f3e8d2", "grey": "b8b8c0", "charcoal": "5a5660",
    "brown": "a47a5a", "cocoa": "7a5a48", "red": "e25a5a", "teal": "6cbcb8", "orange": "f4a25a", "black": "44404a",
    "gold": "eec470", "green": "7cc48a", "amber": "d49a4a", "wine": "a04a66",
}

ITEMS = []

# Colour variations one part may have: the colour selector shows this many.
MAX_VARIATIONS = 16


def item(type_id, part_type, res, art, price=0, new=0, arms=0, shop=0, package=0, set_=(0, 0), grad=0, rbox=0,
         rare=0, multiply=0, friend=0, variations=(), rbox_variations=(), same_art=False):
    """One parts row. `variations` lists colour tuples (names of C or hex); the indexes in
    `rbox_variations` (1-based) are random-box variations; a random-box part's are all."""
    ITEMS.append(dict(id=type_id, type=part_type, res=res, art=art, price=price, new=new, arms=arms, shop=shop,
                      package=package, set=set_, grad=grad, rbox=rbox, rare=rare, multiply=multiply, friend=friend,
                      variations=list(variations), rbox_variations=set(rbox_variations), same_art=same_art))


def V(*names):
    return tuple(names)


# The sixteen plain colours of the basic tee: as many as the colour selector shows.
SINGLES = ["pink", "sky", "mint", "butter", "lavender", "peach", "coral", "navy", "cream", "grey", "teal", "rose",
           "brown", "white", "lilac", "green"]


def singles(*names):
    return [V(n) for n in names]


IRIS = ["brown", "blue", "green", "grape", "rose", "amber"]

# ---------------------------------------------------------------- eyes
item(100010, "Eye", "eye_010", lambda n: [face.eye(n)], variations=singles("amber", "blue", "green", "grape", "rose", "cocoa"))
item(100020, "Eye", "eye_020", lambda n: [face.eye(n, iris="#5f86c8", w=90, h=106, sparkle=2, lashes=3)], price=50,
     variations=singles("blue", "teal", "grape", "rose"))
item(100030, "Eye", "eye_030", lambda n: [face.eye(n, iris="#7a9a5a", lid=0.62, lashes=1)],
     variations=singles("green", "brown", "blue"))
item(100040, "Eye", "eye_040", lambda n: [face.eye(n, iris="#8ab04a", tilt=14, pupil="slit", iris_r=0.38)], price=50,
     variations=singles("green", "amber", "blue", "red"))
item(100050, "Eye", "eye_050", lambda n: [face.eye(n, iris="#a0703c", droop=12, tilt=-6)],
     variations=singles("brown", "sky", "lavender"))
item(100060, "Eye", "eye_060", lambda n: [face.eye(n, iris="#c07ad0", pupil="star", w=88, h=104)], rbox=1, rare=1,
     variations=singles("grape", "sky", "pink"))
item(100070, "Eye", "eye_070", lambda n: [face.eye(n, iris="#e0708a", pupil="heart")], price=80, new=1,
     variations=singles("rose", "red", "lavender"))
item(100080, "Eye", "eye_080", lambda n: [face.eye_wink(n, "#6a8ed0")], price=50, variations=singles("blue", "brown", "green"))
item(100900, "Eye", "eye_900", lambda n: [face.eye(n, iris="#8a5a3c", lashes=2)])
item(100901, "Eye", "eye_901", lambda n: [face.eye_closed(n, "smile")])
item(100902, "Eye", "eye_902", lambda n: [face.eye(n, iris="#8a5a3c", iris_r=0.30, w=90, h=106, sparkle=1)])
item(100903, "Eye", "eye_903", lambda n: [face.eye(n, iris="#8a5a3c", lid=0.72, droop=10, tilt=-8)])
item(100904, "Eye", "eye_904", lambda n: [face.eye_closed(n, "blink")])

# ---------------------------------------------------------------- brows
for tid, kind, col, thick, price in (
        (200010, "soft", "#7a5440", 1.0, 0), (200020, "happy", "#7a5440", 1.0, 0), (200030, "worried", "#7a5440", 1.0, 0),
        (200040, "angry", "#5a3e34", 1.2, 50), (200050, "short", "#7a5440", 1.0, 50), (200060, "straight", "#4a3a3a", 1.4, 0),
        (200070, "soft", "#c89a62", 1.0, 0), (200090, "soft", "#8a6448", 0.8, 0), (200900, "soft", "#6b4a3a", 1.0, 0),
        (200901, "happy", "#6b4a3a", 1.0, 0), (200902, "worried", "#6b4a3a", 1.0, 0),
        (200903, "surprised", "#6b4a3a", 1.0, 0)):
    item(tid, "Brow", "brow_%03d" % (tid % 1000), (lambda k, c, t: lambda n: [face.brow(n, k, c, t)])(kind, col, thick),
         price=price)

# ---------------------------------------------------------------- mouths
for tid, kind, price in ((300010, "smile", 0), (300020, "small", 0), (300030, "cat", 0), (300040, "open", 0),
                         (300050, "laugh", 50), (300060, "pout", 0), (300070, "tongue", 50), (300080, "fang", 50),
                         (300370, "smile", 0), (300900, "small", 0), (300901, "talk", 0), (300902, "cat", 0),
                         (300903, "laugh", 0), (300904, "o", 0), (300905, "O", 0), (300906, "wavy", 0),
                         (300907, "worried", 0)):
    item(tid, "Mouth", "mouth_%03d" % (tid % 1000), (lambda k: lambda n: [face.mouth(n, k)])(kind), price=price)
item(300090, "Mouth", "mouth_090", lambda n: [face.mouth(n, "lips")], price=50, new=1,
     variations=singles("rose", "coral", "wine", "peach"))

# ---------------------------------------------------------------- face decorations
item(400010, "Deco", "deco_010", lambda n: [face.blush(n)], multiply=1)
item(400020, "Deco", "deco_020", lambda n: [face.blush(n, "#f39aae", 36, 18, lines=True)], multiply=1)
item(400030, "Deco", "deco_030", lambda n: [face.freckles(n)], multiply=1)
item(400040, "Deco", "deco_040", lambda n: [face.eyeshadow(n)], multiply=1, price=50)
item(400050, "Deco", "deco_050", lambda n: [face.cheek_hearts(n)], multiply=1)
item(400060, "Deco", "deco_060", lambda n: [face.sticker(n, "heart")], price=50, variations=singles("pink", "red", "sky", "butter"))
item(400070, "Deco", "deco_070", lambda n: [face.sticker(n, "star", "#f7d26a", "eye")], price=50, new=1,
     variations=singles("butter", "sky", "lavender", "mint"))
item(400080, "Deco", "deco_080", lambda n: [face.plaster(n)], variations=singles("peach", "pink", "sky"))
item(400090, "Deco", "deco_090", lambda n: [face.whiskers(n)])
item(400100, "Deco", "deco_100", lambda n: [face.sparkles(n)], price=80, variations=singles("butter", "pink", "sky"))
item(400110, "Deco", "deco_110", lambda n: [face.tears(n)])
item(400120, "Deco", "deco_120", lambda n: [face.face_paint(n)], rbox=1, variations=singles("sky", "pink", "mint"))

# ---------------------------------------------------------------- front hair
item(500010, "HairFront", "hair_front_010", lambda n: [hair.hair_front(n, "wispy", 430)])
item(500020, "HairFront", "hair_front_020", lambda n: [hair.hair_front(n, "straight", 480, lock_w=38)], price=50)
item(500030, "HairFront", "hair_front_030", lambda n: [hair.hair_front(n, "side", 400)])
item(500040, "HairFront", "hair_front_040", lambda n: [hair.hair_front(n, "parted", 520, lock_w=40)], price=50)
item(500050, "HairFront", "hair_front_050", lambda n: [hair.hair_front(n, "short", 350, lock_w=28)])
item(500060, "HairFront", "hair_front_060", lambda n: [hair.hair_front(n, "curly", 450, volume=10, ahoge=True)], price=80)
item(500070, "HairFront", "hair_front_070", lambda n: [hair.hair_front(n, "wispy", 420, braid=True)], price=100, new=1)
item(500080, "HairFront", "hair_front_080", lambda n: [hair.hair_front(n, "swept", 440, ahoge=True)], price=120, grad=1)
item(500090, "HairFront", "hair_front_090", lambda n: [hair.hair_front(n, "straight", 440)], set_=(1, 3))
item(500100, "HairFront", "hair_front_100", lambda n: [hair.hair_front(n, "curly", 470, volume=14)], shop=1)
item(500110, "HairFront", "hair_front_110", lambda n: [hair.hair_front(n, "side", 500, lock_w=40, ahoge=True)],
     price=80, rare=1)
item(500140, "HairFront", "hair_front_140", lambda n: [hair.hair_front(n, "wispy", 470, lock_w=36)])
item(500150, "HairFront", "hair_front_150", lambda n: [hair.hair_front(n, "parted", 480)], set_=(2, 3))
item(500170, "HairFront", "hair_front_170", lambda n: [hair.hair_front(n, "curly", 430, volume=12, ahoge=True)], set_=(3, 3))
item(500160, "HairFront", "hair_front_160", lambda n: [hair.hair_front(n, "swept", 380)], shop=3, package=1)
item(30500040, "HairFront", "hair_front_040", None, grad=1, friend=1, same_art=True)

# ---------------------------------------------------------------- back hair
item(600010, "HairBack", "hair_back_010", lambda n: [hair.hair_back(n, "bob", 540)])
item(600020, "HairBack", "hair_back_020", lambda n: [hair.hair_back(n, "long", 840)], price=50)
item(600030, "HairBack", "hair_back_030", lambda n: [hair.hair_back(n, "wavy", 760)], price=50)
item(600040, "HairBack", "hair_back_040", lambda n: [hair.hair_back(n, "twintails")], price=80)
item(600050, "HairBack", "hair_back_050", lambda n: [hair.hair_back(n, "ponytail")], price=50)
item(600060, "HairBack", "hair_back_060", lambda n: [hair.hair_back(n, "buns")], price=50, new=1)
item(600070, "HairBack", "hair_back_070", lambda n: [hair.hair_back(n, "fluffy")], price=120, grad=1)
item(600080, "HairBack", "hair_back_080", lambda n: [hair.hair_back(n, "hime")], price=80)
item(600090, "HairBack", "hair_back_090", lambda n: [hair.hair_back(n, "twintails")], set_=(1, 3), same_art=False)
item(600100, "HairBack", "hair_back_100", lambda n: [hair.hair_back(n, "fluffy")], shop=1)
item(600120, "HairBack", "hair_back_120", lambda n: [hair.hair_back(n, "wavy", 700)])
item(600130, "HairBack", "hair_back_130", lambda n: [hair.hair_back(n, "short")])
item(600150, "HairBack", "hair_back_150", lambda n: [hair.hair_back(n, "long", 760)], set_=(2, 3))
item(600170, "HairBack", "hair_back_170", lambda n: [hair.hair_back(n, "buns")], set_=(3, 3))
item(600160, "HairBack", "hair_back_160", lambda n: [hair.hair_back(n, "bob", 500)], shop=3, package=1)

# ---------------------------------------------------------------- tops
SHORT = (0.30, [27, 25, 24])
PUFF = (0.26, [30, 36, 26], "round")
LONG = (1.0, [27, 24, 21, 20])
item(700010, "Top", "top_010", lambda n: clothes.top(n, "#f7a8bf", sleeve=SHORT), arms=1,
     variations=singles(*SINGLES), rbox_variations=(13, 14, 15, 16))
item(700020, "Top", "top_020", lambda n: clothes.top(n, "#f7dc8a", sleeve=PUFF, collar="peter"), arms=1, price=50,
     variations=[V("cream", "white"), V("pink", "white"), V("sky", "white"), V("lavender", "cream")])
item(700030, "Top", "top_030", lambda n: clothes.top(n, "#bfe6d0", sleeve=SHORT, collar="sailor"), arms=1, price=80,
     variations=[V("white", "navy", "red"), V("white", "sky", "pink"), V("pink", "white", "sky"), V("cream", "green", "butter")])
item(700040, "Top", "top_040", lambda n: clothes.top(n, "#f7dc8a", sleeve=LONG, stripes="#9bb7e8"), arms=1, price=50,
     variations=[V("white", "blue"), V("white", "red"), V("cream", "green"), V("butter", "orange")])
item(700050, "Top", "top_050", lambda n: clothes.top(n, "#f3e8d2", sleeve=LONG, collar="turtle", hem=830), arms=1,
     price=50, variations=singles("cream", "sage", "wine", "grey"))
item(700060, "Top", "top_060", lambda n: clothes.top(n, "#a9dfbf", neck="v", neck_depth=30, hem=790),
     variations=singles("mint", "butter", "white", "black"))
item(700070, "Top", "top_070", lambda n: clothes.top(n, "#a7d3f2", sleeve=SHORT, motif="heart"), arms=1, price=50, new=1,
     variations=singles("white", "sky", "butter"))
item(700080, "Top", "top_080", lambda n: clothes.dress(n, "#c6b2ee", sleeve=PUFF, waist="#f7a8bf", collar="peter"),
     arms=1, price=120, variations=[V("lavender", "pink", "white"), V("sky", "navy", "white"), V("pink", "rose", "cream"),
                                    V("butter", "orange", "white")])
item(700090, "Top", "top_090", lambda n: clothes.dress(n, "#a7d3f2", hem=930, sleeve=SHORT, apron=True), arms=1,
     set_=(1, 1), variations=singles("sky", "pink", "mint"))
item(700100, "Top", "top_100", lambda n: clothes.dress(n, "#f7a8bf", hem=920, sleeve=PUFF, waist="#ee7f9c",
                                                        frills="#f6f4f0"), arms=1, shop=1,
     variations=[V("pink", "rose", "white"), V("mint", "pink", "white"), V("butter", "brown", "cream")])
item(700190, "Top", "top_190", lambda n: clothes.dress(n, "#f8c29c", hem=900, sleeve=PUFF, waist="#ee7f9c",
                                                        collar="peter"), arms=1,
     set_=(3, 1), variations=[V("peach", "rose", "white"), V("lavender", "pink", "white")])
item(700110, "Top", "top_110", lambda n: clothes.top(n, "#f7a8bf", sleeve=SHORT, motif="strawberry"), arms=1, rbox=1,
     rare=1, variations=singles("white", "pink", "mint"))
item(700170, "Top", "top_170", lambda n: clothes.top(n, "#a7d3f2", sleeve=LONG, collar="shirt", motif="buttons"),
     arms=1, price=50, variations=singles("sky", "white", "pink", "butter", "mint", "lavender"))
item(700180, "Top", "top_180", lambda n: clothes.top(n, "#f8c29c", hem=760, bow="#ee7f9c", sleeve=PUFF), arms=1,
     price=50, variations=[V("peach", "rose"), V("sky", "navy"), V("white", "red")])

item(700210, "Top", "top_210", lambda n: clothes.top(n, "#c6b2ee", sleeve=LONG, collar="peter", trim="#f6f4f0"),
     arms=1, price=50, variations=[V("lavender", "white", "white"), V("pink", "white", "rose"),
                                   V("mint", "cream", "white")])

# ---------------------------------------------------------------- outer wear
item(800010, "Outer", "outer_010", lambda n: clothes.outer(n, "#f3e8d2", "cardigan", hem=830, collar="round"), arms=1,
     variations=singles("cream", "pink", "sage"))
item(800020, "Outer", "outer_020", lambda n: clothes.outer(n, "#b8b8c0", "cardigan", hem=840, hood=True, collar="round",
                                                         fixed_buttons=False), arms=1, price=50,
     variations=singles("grey", "pink", "sky", "black"))
item(800030, "Outer", "outer_030", lambda n: clothes.outer(n, "#c8a47a", "vest", hem=800, arms=False), price=50,
     variations=singles("brown", "navy", "cream"))
item(800040, "Outer", "outer_040", lambda n: clothes.outer(n, "#9a7cc8", "cape", hem=760, arms=False, trim="#f2c96b"),
     shop=2, variations=[V("grape", "gold"), V("navy", "butter"), V("wine", "gold")])
item(800041, "Outer", "outer_041", lambda n: clothes.outer(n, "#f7dc8a", "cardigan", hem=850, collar="round",
                                                         trim="#f6f4f0", sleeve_w=(32, 30, 29, 28)), arms=2,
     variations=[V("butter", "white"), V("pink", "white"), V("mint", "cream"), V("lavender", "white")])
item(800050, "Outer", "outer_050", lambda n: clothes.outer(n, "#a47a5a", "coat", hem=960, collar="lapel"), arms=1,
     price=150, variations=singles("brown", "navy", "wine"))
item(800060, "Outer", "outer_060", lambda n: clothes.outer(n, "#7fa6e0", "jacket", hem=800, trim="#f6f4f0"), arms=1,
     set_=(2, 1), variations=[V("blue", "white"), V("pink", "white"), V("black", "gold")])
item(800070, "Outer", "outer_070", lambda n: clothes.outer(n, "#4a5a86", "jacket", hem=820, trim="#f7dc8a"), arms=1,
     rbox=1, variations=[V("navy", "butter"), V("grape", "pink"), V("teal", "white")])
item(800150, "Outer", "outer_150", lambda n: clothes.outer(n, "#ee7f9c", "jacket", hem=810, trim="#f6f4f0"), arms=1,
     price=80, variations=[V("rose", "white"), V("sky", "white"), V("mint", "white"), V("black", "pink"),
                           V("butter", "brown")])
item(800580, "Outer", "outer_580", lambda n: clothes.outer(n, "#f8c29c", "coat", hem=900, collar="fur", trim="#f6f4f0"),
     arms=1, friend=1,
     variations=[V(a, b) for a, b in (("peach", "cream"), ("pink", "white"), ("sky", "white"), ("mint", "cream"),
                                      ("lavender", "white"), ("butter", "cream"), ("coral", "white"), ("teal", "cream"),
                                      ("navy", "white"), ("wine", "cream"), ("brown", "cream"), ("grey", "white"),
                                      ("black", "grey"), ("rose", "cream"), ("grape", "lilac"), ("red", "white"))])

# ---------------------------------------------------------------- bottoms
item(900010, "Bottom", "bottom_010", lambda n: clothes.skirt(n, "#7fa6e0", hem=940, flare=30, pleats=6),
     variations=singles("blue", "navy", "pink", "grey", "red"), rbox_variations=(5,))
item(900020, "Bottom", "bottom_020", lambda n: clothes.trousers(n, "#b5c99a", shorts=True, width=(42, 0, 0)),
     variations=singles("sage", "blue", "pink", "cream"))
item(900030, "Bottom", "bottom_030", lambda n: clothes.trousers(n, "#7fa6e0", length=1096, width=(46, 38, 33), belt="#a47a5a"), price=50,
     variations=[V("blue", "brown"), V("navy", "cocoa"), V("cream", "brown")])
item(900040, "Bottom", "bottom_040", lambda n: clothes.skirt(n, "#f7dc8a", hem=980, flare=50, tiers=2), price=80,
     variations=singles("butter", "pink", "mint", "white"))
item(900050, "Bottom", "bottom_050", lambda n: clothes.skirt(n, "#c6b2ee", hem=930, flare=36, frill="#f6f4f0"), price=50,
     variations=[V("lavender", "white", "white"), V("pink", "white", "white"), V("navy", "white", "white")])
item(900060, "Bottom", "bottom_060", lambda n: clothes.skirt(n, "#f7a8bf", hem=950, flare=44, band="#f6f4f0"),
     variations=[V("pink", "white"), V("sky", "white"), V("navy", "pink"), V("mint", "white"), V("brown", "cream")])
item(900070, "Bottom", "bottom_070", lambda n: clothes.skirt(n, "#ee7f9c", hem=930, flare=30, check="#ee7f9c",
                                                          band="#4a5a86", suspenders=True), price=80, new=1,
     variations=[V("rose", "navy"), V("green", "brown"), V("blue", "white")])
item(900080, "Bottom", "bottom_080", lambda n: clothes.trousers(n, "#f3e8d2", length=1070, width=(46, 40, 36),
                                                             cuff="#a47a5a", seam=False), price=50,
     variations=[V("cream", "brown"), V("charcoal", "grey"), V("pink", "rose")])
item(900090, "Bottom", "bottom_090", lambda n: clothes.skirt(n, "#a9dfbf", hem=930, flare=40, pleats=4, band="#f6f4f0"),
     set_=(1, 2), variations=[V("mint", "white"), V("sky", "white")])
item(900100, "Bottom", "bottom_100", lambda n: clothes.skirt(n, "#f7a8bf", hem=950, flare=48, tiers=1, frill="#f6f4f0"),
     shop=1, variations=[V("white", "white", "pink"), V("pink", "white", "rose"), V("cream", "cream", "brown")])
item(900110, "Bottom", "bottom_110", lambda n: clothes.skirt(n, "#f7dc8a", hem=940, flare=46, tiers=1, band="#f6f4f0"),
     set_=(3, 2), variations=[V("butter", "white"), V("peach", "white")])
item(10900050, "Bottom", "bottom_050", None, friend=1, same_art=True)

# ---------------------------------------------------------------- hats
item(1000010, "Hat", "hat_010", lambda n: extras.hat(n, "beret", "#e25a5a"), price=50,
     variations=singles("red", "navy", "cream", "pink", "black"))
item(1000020, "Hat", "hat_020", lambda n: extras.hat(n, "cap", "#f7a8bf", band="#7fa6e0"),
     variations=[V("white", "blue"), V("pink", "white"), V("black", "red"), V("mint", "white")])
item(1000030, "Hat", "hat_030", lambda n: extras.hat(n, "witch", "#5a5070", band="#c6b2ee"), shop=2,
     variations=[V("charcoal", "lavender"), V("grape", "gold"), V("navy", "sky")])
item(1000040, "Hat", "hat_040", lambda n: extras.hat(n, "straw", "#f3dca0", band="#f7a8bf"), price=80,
     variations=[V("butter", "pink"), V("cream", "sky"), V("butter", "red")])
item(1000050, "Hat", "hat_050", lambda n: extras.hat(n, "beanie", "#a7d3f2", band="#a7d3f2", extra="#ffffff"), price=50,
     variations=[V("sky", "sky", "white"), V("pink", "rose", "white"), V("butter", "orange", "cream"), V("grey", "charcoal", "pink")])
item(1000060, "Hat", "hat_060", lambda n: extras.hat(n, "bunny", "#f3cfe0", band="#f7a8bf"), price=50,
     variations=[V("white", "pink"), V("brown", "cream"), V("black", "red")])
item(1000070, "Hat", "hat_070", lambda n: extras.hat(n, "cat", "#5a5660"), price=50, new=1,
     variations=singles("charcoal", "orange", "white"))
item(1000080, "Hat", "hat_080", lambda n: extras.hat(n, "crown", "#eec470"), rbox=1, rare=1,
     variations=singles("gold", "lilac", "sky"))
item(1000090, "Hat", "hat_090", lambda n: extras.hat(n, "flowers", "#f7a8bf", band="#f7dc8a"), price=80,
     variations=[V("pink", "butter"), V("white", "lavender"), V("sky", "white")])
item(1000100, "Hat", "hat_100", lambda n: extras.hat(n, "headband", "#ee7f9c", band="#ee7f9c"),
     variations=[V("rose", "rose"), V("black", "white"), V("sky", "navy"), V("butter", "pink")])
item(1000110, "Hat", "hat_110", lambda n: extras.hat(n, "bucket", "#b5c99a"), price=50,
     variations=singles("sage", "cream", "blue"))
item(1000120, "Hat", "hat_120", lambda n: extras.hat(n, "tophat", "#4a4452", band="#f7a8bf"), set_=(1, 5),
     variations=[V("black", "pink"), V("navy", "gold")])
item(1000130, "Hat", "hat_130", lambda n: extras.hat(n, "horn", "#dcc8f4"), rbox=1, rare=1,
     variations=singles("white", "lilac", "pink"))
item(1000140, "Hat", "hat_140", lambda n: extras.hat(n, "witch", "#7fa6e0", band="#f7dc8a"), set_=(2, 5),
     variations=[V("blue", "butter"), V("black", "lavender")])
item(1000150, "Hat", "hat_150", lambda n: extras.hat(n, "flowers", "#f8c29c", band="#a9dfbf"), set_=(3, 5),
     variations=[V("peach", "mint"), V("white", "pink")])
item(1000350, "Hat", "hat_350", lambda n: extras.hat(n, "beret", "#c6b2ee"), price=50,
     variations=singles("lavender", "butter", "mint"))
item(11000050, "Hat", "hat_050", None, friend=1, same_art=True)

# ---------------------------------------------------------------- shoes
item(1100010, "Shoe", "shoe_010", lambda n: extras.shoe(n, "sneaker", "#f7a8bf", strap="#ffffff"),
     variations=[V("pink", "white"), V("sky", "white"), V("black", "white"), V("mint", "pink")])
item(1100020, "Shoe", "shoe_020", lambda n: extras.shoe(n, "boot", "#a47a5a", strap="#f3e8d2"), price=80,
     variations=[V("brown", "cream"), V("black", "grey"), V("cream", "brown")])
item(1100030, "Shoe", "shoe_030", lambda n: extras.shoe(n, "rain", "#f7dc8a"), price=50,
     variations=singles("butter", "red", "sky", "pink"))
item(1100040, "Shoe", "shoe_040", lambda n: extras.shoe(n, "sandal", "#c8a47a", strap="#f7a8bf"),
     variations=[V("brown", "pink"), V("cream", "sky"), V("brown", "white")])
item(1100050, "Shoe", "shoe_050", lambda n: extras.shoe(n, "loafer", "#7a5a48", sock="#ffffff", sock_top=1050), price=50,
     variations=singles("cocoa", "black", "wine"))
item(1100060, "Shoe", "shoe_060", lambda n: extras.shoe(n, "flat", "#f7a8bf", strap="#ee7f9c"), price=50,
     variations=[V("pink", "rose"), V("white", "sky"), V("black", "red")])
item(1100070, "Shoe", "shoe_070", lambda n: extras.shoe(n, "slipper", "#f3cfe0"), price=80, new=1,
     variations=singles("white", "pink", "brown"))
item(1100080, "Shoe", "shoe_080", lambda n: extras.shoe(n, "knee", "#44404a", strap="#44404a"), price=120,
     variations=[V("black", "black"), V("cream", "brown"), V("wine", "wine")])
item(1100090, "Shoe", "shoe_090", lambda n: extras.shoe(n, "mary", "#a7d3f2", strap="#a7d3f2", sock="#ffffff",
                                                      sock_top=1000), set_=(1, 4),
     variations=[V("sky", "sky"), V("pink", "pink")])
item(1100116, "Shoe", "shoe_116", lambda n: extras.shoe(n, "mary", "#ee7f9c", strap="#ee7f9c", sock="#ffffff",
                                                      sock_top=1020),
     variations=[V("rose", "rose"), V("black", "black"), V("brown", "brown"), V("sky", "navy")])
item(1100120, "Shoe", "shoe_120", lambda n: extras.shoe(n, "flat", "#f8c29c", strap="#ee7f9c"), set_=(3, 4),
     variations=[V("peach", "rose"), V("butter", "pink")])
item(1100400, "Shoe", "shoe_400", lambda n: extras.shoe(n, "boot", "#c89a72", strap="#f6f0e6"), price=50,
     variations=[V("brown", "cream"), V("white", "pink")])

# ---------------------------------------------------------------- accessories
item(1200010, "Accessory", "acc_010", lambda n: extras.accessory(n, "glasses", "#3b2f3a"), price=50)
item(1200014, "Accessory", "acc_014", lambda n: extras.accessory(n, "bow", "#ee7f9c"),
     variations=singles("rose", "red", "sky", "butter", "lavender", "white"), rbox_variations=(5, 6))
item(1200020, "Accessory", "acc_020", lambda n: extras.accessory(n, "sunglasses", "#ee7f9c"), price=80,
     variations=singles("rose", "black", "sky"))
item(1200025, "Accessory", "acc_025", lambda n: extras.accessory(n, "necklace", "#eec470"),
     variations=singles("gold", "pink", "sky"))
item(1200030, "Accessory", "acc_030", lambda n: extras.accessory(n, "headphones", "#a9dfbf", extra="#f7a8bf"), price=80,
     variations=[V("white", "pink"), V("black", "red"), V("sky", "white")])
item(1200040, "Accessory", "acc_040", lambda n: extras.accessory(n, "scarf", "#e25a5a"), price=50,
     variations=singles("red", "cream", "green", "navy"))
item(1200053, "Accessory", "acc_053", lambda n: extras.accessory(n, "bag", "#c8a47a"), price=50,
     variations=singles("brown", "pink", "sky", "cream"))
item(1200056, "Accessory", "acc_056", lambda n: extras.accessory(n, "bracelet", "#eec470"),
     variations=singles("gold", "white", "sky"))
item(1200060, "Accessory", "acc_060", lambda n: extras.accessory(n, "star_pin", "#f7dc8a", extra="#a7d3f2"), set_=(2, 2),
     variations=[V("butter", "sky"), V("pink", "butter")])
item(1200070, "Accessory", "acc_070", lambda n: extras.accessory(n, "flower_pin", "#f7a8bf"),
     variations=singles("white", "pink", "sky"))
item(1200080, "Accessory", "acc_080", lambda n: extras.accessory(n, "pearls", "#f6f0ea"), price=80)
item(1200090, "Accessory", "acc_090", lambda n: extras.accessory(n, "choker", "#44404a"), price=50,
     variations=singles("black", "pink", "white"))
item(1200100, "Accessory", "acc_100", lambda n: extras.accessory(n, "wand", "#f7dc8a"), shop=2,
     variations=singles("butter", "pink", "sky"))
item(1200110, "Accessory", "acc_110", lambda n: extras.accessory(n, "ribbons", "#a7d3f2"),
     variations=singles("sky", "pink", "red", "white"))
item(1200120, "Accessory", "acc_120", lambda n: extras.accessory(n, "earrings", "#a7d3f2"), price=50, new=1,
     variations=singles("sky", "gold", "pink"))
item(1200136, "Accessory", "acc_136", lambda n: extras.accessory(n, "tie_ribbon", "#e25a5a"), price=50,
     variations=singles("red", "navy", "butter"))

# ---------------------------------------------------------------- back items
item(1300010, "Back", "back_010", lambda n: extras.back(n, "angel", "#c8e2f8"), price=80,
     variations=singles("sky", "white", "pink"))
item(1300020, "Back", "back_020", lambda n: extras.back(n, "bat", "#5a5070"), price=80,
     variations=singles("charcoal", "grape", "wine"))
item(1300030, "Back", "back_030", lambda n: extras.back(n, "fairy", "#b8e4f4"), rbox=1, rare=1,
     variations=singles("sky", "pink", "lemon"))
item(1300040, "Back", "back_040", lambda n: extras.back(n, "backpack", "#f49582"), price=50,
     variations=singles("coral", "navy", "butter", "mint"))
item(1300050, "Back", "back_050", lambda n: extras.back(n, "cape", "#e25a5a"), price=50,
     variations=singles("red", "navy", "grape"))
item(1300060, "Back", "back_060", lambda n: extras.back(n, "big_bow", "#f7a8bf"),
     variations=singles("pink", "sky", "white", "red"))
item(1300070, "Back", "back_070", lambda n: extras.back(n, "tail", "#5a5660", extra="#f6f4f0"), price=50, new=1,
     variations=singles("charcoal", "orange", "white"))
item(1300080, "Back", "back_080", lambda n: extras.back(n, "balloon", "#f7a8bf"),
     variations=singles("pink", "red", "sky", "butter", "mint"))
item(1300090, "Back", "back_090", lambda n: extras.back(n, "parasol", "#f7a8bf"), price=120,
     variations=singles("pink", "white", "lavender"))
item(1300100, "Back", "back_100", lambda n: extras.back(n, "stars", "#f7dc8a"), set_=(2, 4),
     variations=singles("butter", "sky"))
item(1300110, "Back", "back_110", lambda n: extras.back(n, "big_bow", "#a9dfbf"), shop=1,
     variations=singles("white", "pink", "mint"))
item(1300130, "Back", "back_130", lambda n: extras.back(n, "backpack", "#c8a47a"), price=50,
     variations=singles("brown", "red", "navy"))
item(11300130, "Back", "back_130", None, friend=1, same_art=True)


def pictures():
    out = []
    for it in ITEMS:
        if it["art"] is None:
            continue
        for p in it["art"](it["res"]):
            out.append(p)
    return out


def _hex(name):
    return C.get(name, name).upper()


def tables(picture_names):
    parts, variations = [], []
    ids = set()
    for it in ITEMS:
        if it["id"] in ids:
            raise SystemExit("part id %d is used twice" % it["id"])
        ids.add(it["id"])
        if it["res"] not in picture_names:
            raise SystemExit("part %d has no picture %s" % (it["id"], it["res"]))
        if it["arms"] and it["type"] == "Top" and it["res"] + "_arm" not in picture_names:
            raise SystemExit("top %d has no sleeve picture" % it["id"])
        if it["arms"] and it["type"] == "Outer" and "arm_outer_%03d" % it["arms"] not in picture_names:
            raise SystemExit("outer %d has no arm picture" % it["id"])
        set_id, set_index = it["set"]
        parts.append([it["id"], "icon_" + it["res"], it["res"], it["type"], it["arms"], it["shop"], set_id, set_index,
                      it["price"], it["new"], it["grad"], it["rbox"], it["rare"], it["multiply"], it["friend"],
                      it["package"]])
        if len(it["variations"]) > MAX_VARIATIONS:
            raise SystemExit("part %d has %d colour variations, the selector shows at most %d"
                             % (it["id"], len(it["variations"]), MAX_VARIATIONS))
        for k, cols in enumerate(it["variations"], start=1):
            if k * 100000000 + it["id"] > 2 ** 31 - 1:
                raise SystemExit("variation %d of %d leaves the id range" % (k, it["id"]))
            colours = [_hex(c) for c in cols] + [""] * (6 - len(cols))
            rb = 1 if it["rbox"] or k in it["rbox_variations"] else 0
            variations.append([k * 100000000 + it["id"], it["id"], it["res"], k] + colours + [rb])
    return parts, variations
