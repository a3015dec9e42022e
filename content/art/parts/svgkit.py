"""Drawing kit for the character part art: colours, smooth paths and layered parts.

A part is drawn as a list of layers. Each layer holds pieces (filled shapes) that share one outer
outline, plus ink details drawn over them. A piece belongs to a colour region (1 to 6) or is fixed
(never recoloured). From one description three pictures can be written on the shared canvas:

- the part's own picture (everything as painted),
- the "_base" picture (outlines, ink details and fixed pieces, transparent where fabric shows),
- the "_sub" key mask (regions 2 to 6 in pure red, green, blue, yellow, cyan).
"""

import math

W, H = 800, 1200
# Head-room above the drawing area for tall hats: the canvas starts at y = TOP, so a picture is
# W x (H - TOP) and every part keeps the same coordinates.
TOP = -160
CX = 400
INK = "#3b2f3a"
LW = 4  # visible outline width in px at HD

KEYS = {2: "#ff0000", 3: "#00ff00", 4: "#0000ff", 5: "#ffff00", 6: "#00ffff"}


# ---------------------------------------------------------------- colours

def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def hexc(c):
    return "#" + "".join("%02x" % max(0, min(255, round(v * 255))) for v in c)


def lum(c):
    r, g, b = rgb(c) if isinstance(c, str) else c
    return 0.299 * r + 0.587 * g + 0.114 * b


def tone(c, target):
    """The colour of hue `c` with luminance `target`: mixed with white to lighten, scaled to darken."""
    v = rgb(c)
    l0 = lum(v)
    if target >= l0:
        t = (target - l0) / (1.0 - l0) if l0 < 1 else 0
        return hexc(tuple(x + (1 - x) * t for x in v))
    s = target / l0 if l0 > 0 else 0
    return hexc(tuple(x * s for x in v))


def tones(c, main=0.80):
    """Main tone, shadow, deep shadow and highlight of one paint."""
    return tone(c, main), tone(c, main * 0.78), tone(c, main * 0.62), tone(c, min(0.96, main + 0.12))


GREY = tones("#808080")
SKIN = ("#ffffff", "#e6dede", "#d4caca", "#ffffff")


# ---------------------------------------------------------------- geometry

def fmt(p):
    return "%.1f %.1f" % (p[0], p[1])


def mx(pts):
    """Mirror points about the vertical centre line of the canvas."""
    return [(W - p[0],) + tuple(p[1:]) for p in pts]


def sym(half):
    """A closed outline from its left half: the half runs from the top down to a point on the
    centre line; the mirrored half is appended in reverse. Points on the centre line at either end
    are not mirrored, so the outline never passes through the same point twice."""
    def on_centre(p):
        return abs(p[0] - CX) < 0.01

    mirrored = half[1:] if on_centre(half[0]) else half
    if on_centre(half[-1]):
        mirrored = mirrored[:-1]
    return list(half) + [(W - p[0],) + tuple(p[1:]) for p in reversed(mirrored)]


def _tangents(P, S, closed, k):
    n = len(P)
    out = []
    for i in range(n):
        if S[i]:
            out.append((0.0, 0.0))
            continue
        if closed:
            a, b = P[(i - 1) % n], P[(i + 1) % n]
        else:
            a, b = P[max(i - 1, 0)], P[min(i + 1, n - 1)]
        out.append(((b[0] - a[0]) * k, (b[1] - a[1]) * k))
    return out


def segs(pts, closed, k=1 / 6):
    """Cubic segments through the points (Catmull-Rom); a point (x, y, 1) is a sharp corner."""
    P = [(p[0], p[1]) for p in pts]
    S = [len(p) > 2 and bool(p[2]) for p in pts]
    T = _tangents(P, S, closed, k)
    n = len(P)
    out = []
    for i in range(n if closed else n - 1):
        j = (i + 1) % n
        c1 = (P[i][0] + T[i][0], P[i][1] + T[i][1])
        c2 = (P[j][0] - T[j][0], P[j][1] - T[j][1])
        out.append("C%s %s %s" % (fmt(c1), fmt(c2), fmt(P[j])))
    return out


def curve_points(pts, steps=8, closed=True):
    """Points along the smooth curve through `pts` (as `smooth` draws it), `steps` per segment."""
    P = [(p[0], p[1]) for p in pts]
    S = [len(p) > 2 and bool(p[2]) for p in pts]
    T = _tangents(P, S, closed, 1 / 6)
    n = len(P)
    out = []
    for i in range(n if closed else n - 1):
        j = (i + 1) % n
        a, d = P[i], P[j]
        b = (a[0] + T[i][0], a[1] + T[i][1])
        c = (d[0] - T[j][0], d[1] - T[j][1])
        for k in range(steps):
            t = k / steps
            u = 1 - t
            w = (u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t)
            out.append((w[0] * a[0] + w[1] * b[0] + w[2] * c[0] + w[3] * d[0],
                        w[0] * a[1] + w[1] * b[1] + w[2] * c[1] + w[3] * d[1]))
    if not closed:
        out.append(P[-1])
    return out


def cut_outline(pts, origin, direction):
    """The part of a closed outline on the side of the line through `origin` that `direction`
    points to; the cut runs straight between two sharp corners."""
    def side(p):
        return (p[0] - origin[0]) * direction[0] + (p[1] - origin[1]) * direction[1]

    out = []
    n = len(pts)
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        sa, sb = side(a), side(b)
        if sa >= 0:
            out.append((a[0], a[1]))
        if (sa >= 0) != (sb >= 0):
            t = sa / (sa - sb)
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, 1))
    return out


def smooth(pts, closed=True):
    d = "M" + fmt(pts[0]) + " " + " ".join(segs(pts, closed))
    return d + (" Z" if closed else "")


def poly(pts, closed=True):
    d = "M" + " L".join(fmt(p) for p in pts)
    return d + (" Z" if closed else "")


def ellipse(cx, cy, rx, ry, rot=0):
    pts = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        x, y = rx * math.cos(a), ry * math.sin(a)
        r = math.radians(rot)
        pts.append((cx + x * math.cos(r) - y * math.sin(r), cy + x * math.sin(r) + y * math.cos(r)))
    return smooth(pts, True)


def limb(centre, widths, start="round", end="round"):
    """A tube along a centre line with a half width per point; caps "round" or "flat"."""
    n = len(centre)
    L, R = [], []
    for i in range(n):
        a = centre[max(i - 1, 0)]
        b = centre[min(i + 1, n - 1)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty) or 1
        nx, ny = -ty / ln, tx / ln
        w = widths[i]
        L.append((centre[i][0] + nx * w, centre[i][1] + ny * w))
        R.append((centre[i][0] - nx * w, centre[i][1] - ny * w))

    def cap(p_from, p_to, c, tdir, w, kind):
        if kind == "flat":
            return "L" + fmt(p_to)
        k = 1.33 * w
        c1 = (p_from[0] + tdir[0] * k, p_from[1] + tdir[1] * k)
        c2 = (p_to[0] + tdir[0] * k, p_to[1] + tdir[1] * k)
        return "C%s %s %s" % (fmt(c1), fmt(c2), fmt(p_to))

    def tdir(i, j):
        tx, ty = centre[j][0] - centre[i][0], centre[j][1] - centre[i][1]
        ln = math.hypot(tx, ty) or 1
        return (tx / ln, ty / ln)

    d = "M" + fmt(L[0]) + " " + " ".join(segs(L, False))
    d += " " + cap(L[-1], R[-1], centre[-1], tdir(n - 2, n - 1), widths[-1], end)
    d += " " + " ".join(segs(list(reversed(R)), False))
    d += " " + cap(R[0], L[0], centre[0], tdir(1, 0), widths[0], start)
    return d + " Z"


def along(centre, t):
    """The point at fraction t (0..1) of a polyline's length, with the polyline cut there."""
    lens = [math.hypot(centre[i + 1][0] - centre[i][0], centre[i + 1][1] - centre[i][1])
            for i in range(len(centre) - 1)]
    total = sum(lens)
    goal = t * total
    acc = 0
    for i, ln in enumerate(lens):
        if acc + ln >= goal or i == len(lens) - 1:
            f = (goal - acc) / ln if ln else 0
            p = (centre[i][0] + (centre[i + 1][0] - centre[i][0]) * f,
                 centre[i][1] + (centre[i + 1][1] - centre[i][1]) * f)
            return p, centre[:i + 1] + [p]
        acc += ln
    return centre[-1], centre


def lerp(a, b, t):
    return a + (b - a) * t


# ---------------------------------------------------------------- parts

class Piece:
    """One filled shape. `shades` are (path, paint) drawn clipped to the shape."""

    def __init__(self, d, fill, region=1, fixed=False, shades=(), outline=True, opacity=None):
        self.d = d
        self.fill = fill
        self.region = region
        self.fixed = fixed
        self.shades = list(shades)
        self.outline = outline
        self.opacity = opacity


class Layer:
    def __init__(self, pieces=(), ink=(), width=LW):
        self.pieces = list(pieces)
        self.ink = list(ink)  # (path, width) strokes, or (path, None) filled ink dots
        self.width = width


class Part:
    def __init__(self, name, layers=(), defs=()):
        self.name = name
        self.layers = list(layers)
        self.defs = list(defs)

    def add(self, *layers):
        self.layers.extend(layers)
        return self

    def has_fixed(self):
        return any(p.fixed for l in self.layers for p in l.pieces)

    def has_regions(self):
        return any(p.region >= 2 and not p.fixed for l in self.layers for p in l.pieces)


class _Writer:
    def __init__(self):
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    def clip(self, d):
        i = self.uid("c")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (i, d))
        return i

    def mask_out(self, paths):
        i = self.uid("m")
        inner = "".join('<path d="%s" fill="#000" stroke="#000" stroke-width="1"/>' % d for d in paths)
        self.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="%d" width="%d" height="%d">'
                         '<rect x="0" y="%d" width="%d" height="%d" fill="#fff"/>%s</mask>'
                         % (i, TOP, W, H - TOP, TOP, W, H - TOP, inner))
        return i

    def text(self, extra_defs):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 %d %d %d">\n'
                "<defs>%s%s</defs>\n%s\n</svg>\n"
                % (W, H - TOP, TOP, W, H - TOP, "".join(extra_defs), "".join(self.defs), "\n".join(self.body)))


def _fill_piece(w, p, out):
    op = ' opacity="%.2f"' % p.opacity if p.opacity is not None else ""
    out.append('<path d="%s" fill="%s"%s/>' % (p.d, p.fill, op))
    if p.shades:
        c = w.clip(p.d)
        inner = "".join('<path d="%s" fill="%s"/>' % (d, f) for d, f in p.shades)
        out.append('<g clip-path="url(#%s)">%s</g>' % (c, inner))


def _ink(layer, out):
    for d, width in layer.ink:
        if width is None:
            out.append('<path d="%s" fill="%s"/>' % (d, INK))
        else:
            out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" '
                       'stroke-linecap="round" stroke-linejoin="round"/>' % (d, INK, width))


def _strokes(layer):
    return "".join('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>'
                   % (p.d, INK, 2 * layer.width) for p in layer.pieces if p.outline)


def render_own(part):
    w = _Writer()
    for layer in part.layers:
        w.body.append(_strokes(layer))
        out = []
        for p in layer.pieces:
            _fill_piece(w, p, out)
        _ink(layer, out)
        w.body.append("".join(out))
    return w.text(part.defs)


def render_base(part):
    """Outlines, ink and fixed pieces; holes wherever a recolourable piece shows."""
    w = _Writer()
    layers = part.layers
    for i, layer in enumerate(layers):
        out = []
        m = w.mask_out([p.d for p in layer.pieces])
        out.append('<g mask="url(#%s)">%s</g>' % (m, _strokes(layer)))
        for p in layer.pieces:
            if p.fixed:
                _fill_piece(w, p, out)
        _ink(layer, out)
        later = [p.d for l in layers[i + 1:] for p in l.pieces if not p.fixed]
        if later:
            m2 = w.mask_out(later)
            w.body.append('<g mask="url(#%s)">%s</g>' % (m2, "".join(out)))
        else:
            w.body.append("".join(out))
    return w.text(part.defs)


def render_sub(part):
    """The key mask of regions 2 to 6."""
    w = _Writer()
    flat = [p for l in part.layers for p in l.pieces]
    for i, p in enumerate(flat):
        if p.fixed or p.region < 2:
            continue
        key = KEYS[p.region]
        shape = '<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (p.d, key, key)
        later = [q.d for q in flat[i + 1:] if q.region != p.region or q.fixed]
        if later:
            m = w.mask_out(later)
            shape = '<g mask="url(#%s)">%s</g>' % (m, shape)
        w.body.append(shape)
    return w.text([])
