"""Fixed body layers: body, arms, head, underwear, and the outer-wear hands."""

import math

from anatomy import *
from svgkit import LW, SKIN, Layer, Part, Piece, curve_points, cut_outline, ellipse, limb, mx, smooth, tones

S0, S1, S2, S3 = SKIN


def skin_piece(d, shades=()):
    return Piece(d, S0, shades=shades)


def body():
    legs = []
    for flip in (False, True):
        c = mx(LEG_L) if flip else LEG_L
        foot = mx(FOOT_L) if flip else FOOT_L
        inner = 1 if flip else -1
        legs.append(skin_piece(limb(c, LEG_W), shades=[
            (limb([(c[0][0] - inner * 22, c[0][1] + 30), (c[1][0] - inner * 14, c[1][1]),
                   (c[2][0] - inner * 9, c[2][1])], [10, 8, 5]), S1)]))
        legs.append(skin_piece(smooth(foot), shades=[(ellipse(foot[4][0], 1160, 30, 8), S1)]))
    torso = skin_piece(smooth(TORSO), shades=[
        (smooth([(370, 520), (430, 520), (430, 548), (400, 560), (370, 548)]), S1),
        (smooth([(318, 600), (332, 612), (330, 650), (316, 650)]), S1),
        (smooth([(482, 600), (468, 612), (470, 650), (484, 650)]), S1),
    ])
    ink = []
    return Part("body", [Layer(legs), Layer([torso], ink)])


def arm_pieces(flip):
    c = mx(ARM_L) if flip else ARM_L
    hand = mx(HAND_L) if flip else HAND_L
    inner = 1 if flip else -1
    arm = skin_piece(limb(c, ARM_W), shades=[
        (limb([(p[0] - inner * 12, p[1]) for p in c[1:]], [7, 6, 5]), S1)])
    hand_piece = skin_piece(smooth(hand), shades=[(ellipse(hand[4][0], 866, 18, 7), S1)])
    return arm, hand_piece


# thumb line on the inner side of the viewer's left hand: start, control and end point
THUMB_L = [(300, 830), (292, 836), (294, 848)]


def thumb(flip):
    return mx(THUMB_L) if flip else THUMB_L


def hand_ink(flip):
    (x0, y0), (x1, y1), (x2, y2) = thumb(flip)
    return ("M%g %g Q%g %g %g %g" % (x0, y0, x1, y1, x2, y2), 3)


def arms():
    layers = []
    for flip in (False, True):
        arm, hand = arm_pieces(flip)
        layers.append(Layer([arm, hand], [hand_ink(flip)]))
    return Part("arms", layers)


def head():
    ears = []
    for flip in (False, True):
        e = mx(EAR_L) if flip else EAR_L
        ears.append(skin_piece(smooth(e), shades=[(ellipse(e[2][0] + (-6 if flip else 6), 368, 9, 20), S1)]))
    face = skin_piece(smooth(FACE), shades=[
        (smooth([(250, 430), (300, 500), (400, 527), (500, 500), (550, 430), (560, 470), (400, 560),
                 (240, 470)]), S1),
    ])
    ink = [("M396 440 Q400 444 404 440", 3)]
    return Part("head", [Layer(ears), Layer([face], ink)])


def underwear():
    m, s, d, h = tones("#f7c6d9", 0.86)
    shape = smooth([(330, 800, 1), (470, 800, 1), (474, 850), (462, 884), (424, 892), (400, 878),
                    (376, 892), (338, 884), (326, 850)])
    piece = Piece(shape, m, shades=[(smooth([(330, 860), (360, 866), (376, 892), (338, 884)]), s),
                                    (smooth([(470, 860), (440, 866), (424, 892), (462, 884)]), s)])
    ink = [("M338 816 Q400 826 462 816", 2.5)]
    bow = Piece(ellipse(400, 818, 12, 8), tones("#f39bb8", 0.7)[0])
    return Part("underwear_001", [Layer([piece], ink), Layer([bow])])


def outer_hands(name, under_cuff=False):
    """Hands drawn over outer-wear sleeves. By default the whole hand lies over the cuff (from the
    wrist); with `under_cuff` it is cut along the end of a wrist-length sleeve, just below the
    cuff's outline, so the fingertips come out from under the cuff with no gap."""
    layers = []
    for flip in (False, True):
        hand = mx(HAND_L) if flip else HAND_L
        ink = [hand_ink(flip)]
        if under_cuff:
            arm = mx(ARM_L) if flip else ARM_L
            (ax, ay), (bx, by) = arm[-2], arm[-1]
            ln = math.hypot(bx - ax, by - ay)
            down = ((bx - ax) / ln, (by - ay) / ln)
            edge = (bx + down[0] * LW, by + down[1] * LW)
            outline = cut_outline(curve_points(hand), edge, down)
            if any((x - edge[0]) * down[0] + (y - edge[1]) * down[1] <= 0 for x, y in thumb(flip)):
                ink = []
        else:
            outline = hand
        layers.append(Layer([skin_piece(smooth(outline), shades=[(ellipse(hand[4][0], 866, 18, 7), S1)])], ink))
    return Part(name, layers)


def fixed_layers():
    return [body(), arms(), head(), underwear(),
            outer_hands("arm_outer_001"), outer_hands("arm_outer_002", under_cuff=True)]
