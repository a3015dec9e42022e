"""The paper doll's fixed anatomy on the 800 x 1200 canvas; every part is fitted to these lines."""

from svgkit import CX, mx, sym

# Head: face from the crown (y 150) to the chin (y 527), ears at the sides.
FACE_HALF = [(400, 150), (282, 168), (231, 258), (228, 345), (250, 438), (308, 503), (400, 527)]
FACE = sym(FACE_HALF)
EAR_L = [(244, 322), (222, 326), (208, 352), (212, 388), (230, 408), (250, 402)]
EYE_L = (318, 392)  # centre of the viewer's left eye
EYE_R = (482, 392)
BROW_Y = 318
MOUTH = (400, 470)
CHEEK_L = (292, 450)
CHEEK_R = (508, 450)

# Torso from the neck down to the crotch.
TORSO_HALF = [(382, 470, 1), (380, 566), (348, 582), (323, 604), (322, 648), (339, 728),
              (327, 798), (331, 850), (366, 872), (400, 877)]
TORSO = sym(TORSO_HALF)
NECK_Y = 566
SHOULDER_Y = 590
WAIST_Y = 735
HIP_Y = 805
CROTCH_Y = 876

# Legs: centre lines and half widths, viewer's left leg.
LEG_L = [(362, 828), (364, 960), (368, 1108)]
LEG_W = [39, 29, 18]
KNEE_Y = 960
ANKLE_Y = 1108
FOOT_L = [(350, 1100), (384, 1100), (392, 1130), (388, 1160), (362, 1168), (338, 1162), (332, 1142),
          (338, 1116)]

# Arms: centre lines and half widths, viewer's left arm hanging beside the body.
ARM_L = [(327, 604), (305, 690), (291, 775), (285, 815)]
ARM_W = [21, 18, 15, 13]
HAND_L = [(270, 810), (300, 810), (307, 836), (300, 861), (283, 870), (266, 862), (259, 840)]
WRIST_Y = 815


def right(pts):
    return mx(pts)
