"""Writes the opponent's layered SVG art to assets/Images/Character and her animator controller
(states, transitions and the poses that say which parts to draw and how they move) to
assets/Animations/Character.json."""
# The game's SVG loader (nanosvg) draws no text, filters, masks, clip paths, CSS or <use>, so
# every shape is a plain path with explicit attributes. Shapes are kept as points here, so that
# a part's bounds (its picture is cropped to them) and the sleeping head's tilt are computed
# rather than guessed. Run it again after changing anything: it rewrites every file it owns.
import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
IMAGES = ROOT / "assets" / "Images" / "Character"
ANIMATIONS = ROOT / "assets" / "Animations"
ASSET_DIR = "Images/Character/"

# The character's frame: her upper body, in canvas units (y down here, as in SVG).
FRAME_W, FRAME_H = 540, 600
# The sleeping head turns about the neck.
NECK = (270, 345)
SLEEP_TILT = -11.0

HAIR = "#6b3f2c"
HAIR_DARK = "#4a2a1e"
HAIR_LIGHT = "#a4684a"
SKIN = "#fde6d8"
SKIN_SHADE = "#f1c4ae"
LINE = "#3a231c"
IRIS = "#3f78b5"
IRIS_DARK = "#24466f"
IRIS_LIGHT = "#8fc3ea"
MOUTH = "#a6424a"
MOUTH_IN = "#7c2630"
TONGUE = "#e67e86"
CHEEK = "#ff8f9a"
COAT = "#34406a"
COAT_DARK = "#232c4d"
COAT_LIGHT = "#4b5a8c"
BLOUSE = "#fbf8f2"
BLOUSE_SHADE = "#dcd6cc"
RIBBON = "#c8324a"
RIBBON_DARK = "#8f1f33"
TEAR = "#9fd8f7"
TEAR_EDGE = "#4aa3d6"
ANGER = "#e0324a"
ZED = "#eaf4ff"


def num(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


class Path:
    """Absolute moves, lines and cubic curves; its points bound it (the convex hull rule)."""

    def __init__(self, start=None):
        self.ops = []
        if start:
            self.M(start)

    def M(self, p):
        self.ops.append(("M", [p]))
        return self

    def L(self, *ps):
        for p in ps:
            self.ops.append(("L", [p]))
        return self

    def C(self, c1, c2, p):
        self.ops.append(("C", [c1, c2, p]))
        return self

    def Z(self):
        self.ops.append(("Z", []))
        return self

    def mapped(self, fn):
        out = Path()
        out.ops = [(op, [fn(p) for p in ps]) for op, ps in self.ops]
        return out

    def points(self):
        return [p for _, ps in self.ops for p in ps]

    def d(self):
        return " ".join(op + " ".join(f"{num(x)} {num(y)}" for x, y in ps)
                        for op, ps in self.ops)


def ellipse(cx, cy, rx, ry):
    k = 0.5523
    return (Path((cx + rx, cy))
            .C((cx + rx, cy + k * ry), (cx + k * rx, cy + ry), (cx, cy + ry))
            .C((cx - k * rx, cy + ry), (cx - rx, cy + k * ry), (cx - rx, cy))
            .C((cx - rx, cy - k * ry), (cx - k * rx, cy - ry), (cx, cy - ry))
            .C((cx + k * rx, cy - ry), (cx + rx, cy - k * ry), (cx + rx, cy)).Z())


def curve(a, b, bend):
    """A cubic from a to b bowed sideways by `bend` (positive: to the left of a->b)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    nx, ny = -dy, dx
    length = math.hypot(dx, dy) or 1.0
    nx, ny = nx / length * bend, ny / length * bend
    c1 = (a[0] + dx / 3 + nx, a[1] + dy / 3 + ny)
    c2 = (a[0] + 2 * dx / 3 + nx, a[1] + 2 * dy / 3 + ny)
    return c1, c2, b


def mirror(p):
    return (FRAME_W - p[0], p[1])


class Shape:
    def __init__(self, path, **style):
        self.path = path
        self.style = style

    def mapped(self, fn):
        style = dict(self.style)
        if style.get("gradient"):
            style["gradient"] = style["gradient"].mapped(fn)
        return Shape(self.path.mapped(fn), **style)

    def reach(self):
        """How far the paint goes beyond the path's points."""
        if self.style.get("stroke"):
            return self.style.get("width", 1.0) / 2 + 1.0
        return 1.0


class Linear:
    """A vertical or slanted linear gradient between two points, in frame units."""

    def __init__(self, p1, p2, stops):
        self.p1, self.p2, self.stops = p1, p2, stops

    def mapped(self, fn):
        return Linear(fn(self.p1), fn(self.p2), self.stops)


def fill(path, colour, opacity=1.0, gradient=None):
    return Shape(path, fill=colour, opacity=opacity, gradient=gradient)


def stroke(path, colour, width, opacity=1.0):
    return Shape(path, stroke=colour, width=width, opacity=opacity)


def rotate_about(centre, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)

    def fn(p):
        x, y = p[0] - centre[0], p[1] - centre[1]
        return (centre[0] + x * ca - y * sa, centre[1] + x * sa + y * ca)

    return fn


def shift(dx, dy):
    return lambda p: (p[0] + dx, p[1] + dy)


def svg(title, shapes):
    """The picture of `shapes`, cropped to their bounds: (text, (x, y, w, h) in the frame)."""
    xs, ys = [], []
    for s in shapes:
        r = s.reach()
        for x, y in s.path.points():
            xs += [x - r, x + r]
            ys += [y - r, y + r]
    x0, y0 = math.floor(min(xs)), math.floor(min(ys))
    w, h = math.ceil(max(xs)) - x0, math.ceil(max(ys)) - y0
    defs, body = [], []
    for i, s in enumerate(shapes):
        st = s.style
        attrs = [f'd="{s.path.d()}"']
        if st.get("stroke"):
            attrs += ['fill="none"', f'stroke="{st["stroke"]}"',
                      f'stroke-width="{num(st["width"])}"',
                      'stroke-linecap="round"', 'stroke-linejoin="round"']
            if st["opacity"] != 1:
                attrs.append(f'stroke-opacity="{num(st["opacity"])}"')
        else:
            g = st.get("gradient")
            if g:
                gid = f"g{i}"
                stops = "".join(
                    f'<stop offset="{num(o)}" stop-color="{c}"'
                    + (f' stop-opacity="{num(a)}"/>' if a != 1 else "/>")
                    for o, c, a in g.stops)
                defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                            f'x1="{num(g.p1[0])}" y1="{num(g.p1[1])}" '
                            f'x2="{num(g.p2[0])}" y2="{num(g.p2[1])}">{stops}</linearGradient>')
                attrs.append(f'fill="url(#{gid})"')
            else:
                attrs.append(f'fill="{st["fill"]}"')
            if st["opacity"] != 1:
                attrs.append(f'fill-opacity="{num(st["opacity"])}"')
        body.append(f"<path {' '.join(attrs)}/>")
    text = (f"<!-- {title} -->\n"
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{x0} {y0} {w} {h}">\n'
            + (f"<defs>{''.join(defs)}</defs>\n" if defs else "")
            + "\n".join(body) + "\n</svg>\n")
    return text, (x0, y0, w, h)


# --- The parts -------------------------------------------------------------------------------

def hair_back():
    # One mass behind the head and shoulders, ending in a few pointed locks.
    outline = (Path((270, 72))
               .C((172, 70), (118, 140), (120, 236))
               .C((122, 320), (112, 410), (94, 500))
               .C((106, 512), (112, 530), (108, 548))
               .C((130, 532), (146, 536), (160, 552))
               .C((170, 534), (186, 530), (204, 540))
               .C((206, 470), (212, 400), (230, 340))
               .L((310, 340))
               .C((328, 400), (334, 470), (336, 540))
               .C((354, 530), (370, 534), (380, 552))
               .C((394, 536), (410, 532), (432, 548))
               .C((428, 530), (434, 512), (446, 500))
               .C((428, 410), (418, 320), (420, 236))
               .C((422, 140), (368, 70), (270, 72)).Z())
    # Strands: darker grooves down the long hair behind the shoulders.
    grooves = []
    for side in (1, -1):
        def f(p):
            return p if side == 1 else mirror(p)
        grooves.append(stroke(Path(f((146, 300))).C(f((142, 380)), f((134, 450)),
                                                      f((126, 512))), HAIR_DARK, 3, 0.5))
        grooves.append(stroke(Path(f((176, 350))).C(f((174, 420)), f((168, 480)),
                                                      f((162, 530))), HAIR_DARK, 2.5, 0.4))
    return [fill(outline, HAIR)] + grooves


def body():
    coat = Linear((0, 470), (0, 600), [(0, COAT, 1), (0.7, COAT, 0.85), (1, COAT, 0)])
    coat_dark = Linear((0, 470), (0, 600), [(0, COAT_DARK, 1), (0.7, COAT_DARK, 0.8),
                                            (1, COAT_DARK, 0)])
    blouse = Linear((0, 470), (0, 600), [(0, BLOUSE, 1), (0.7, BLOUSE, 0.85),
                                         (1, BLOUSE, 0)])
    neck = (Path((248, 300)).L((292, 300))
            .C((292, 340), (294, 360), (300, 384))
            .L((240, 384))
            .C((246, 360), (248, 340), (248, 300)).Z())
    chin_shadow = (Path((248, 318)).C((262, 336), (278, 336), (292, 318))
                   .L((292, 346)).C((278, 356), (262, 356), (248, 346)).Z())
    torso = (Path((240, 372))
             .C((196, 386), (142, 392), (120, 436))
             .C((106, 470), (102, 540), (98, 600))
             .L((442, 600))
             .C((438, 540), (434, 470), (420, 436))
             .C((398, 392), (344, 386), (300, 372)).Z())
    # Only the opening between the cardigan's fronts, so that their fading hems do not let
    # the blouse show through.
    shirt = (Path((236, 378)).L((304, 378)).C((294, 420), (282, 470), (274, 600))
             .L((266, 600)).C((258, 470), (246, 420), (236, 378)).Z())
    # The cardigan's two fronts, parted down the middle, over the blouse.
    left_front = (Path((236, 376)).C((246, 420), (258, 470), (266, 600)).L((102, 600))
                  .C((104, 540), (108, 470), (120, 436)).C((142, 392), (196, 384), (236, 376))
                  .Z())
    right_front = left_front.mapped(mirror)
    collar_l = (Path((240, 372)).L((270, 402)).L((232, 418)).C((224, 400), (226, 386),
                                                              (240, 372)).Z())
    collar_r = collar_l.mapped(mirror)
    arm_l = stroke(Path((150, 470)).C((148, 510), (146, 560), (146, 600)), COAT_DARK, 3, 0.7)
    arm_r = stroke(Path((390, 470)).C((392, 510), (394, 560), (394, 600)), COAT_DARK, 3, 0.7)
    bow_l = (Path((270, 410)).C((256, 396), (240, 398), (240, 410))
             .C((240, 422), (256, 424), (270, 410)).Z())
    bow_r = bow_l.mapped(mirror)
    tail_l = Path((266, 414)).L((254, 446)).L((262, 444)).L((268, 450)).L((272, 416)).Z()
    tail_r = tail_l.mapped(mirror)
    return [
        fill(neck, SKIN),
        fill(chin_shadow, SKIN_SHADE),
        fill(torso, COAT, gradient=coat),
        fill(shirt, BLOUSE, gradient=blouse),
        fill(left_front, COAT, gradient=coat),
        fill(right_front, COAT, gradient=coat),
        stroke(Path((236, 378)).C((246, 420), (258, 470), (264, 560)), COAT_DARK, 2.5, 0.8),
        stroke(Path((304, 378)).C((294, 420), (282, 470), (276, 560)), COAT_DARK, 2.5, 0.8),
        fill(collar_l, BLOUSE),
        fill(collar_r, BLOUSE),
        stroke(collar_l, BLOUSE_SHADE, 1.5),
        stroke(collar_r, BLOUSE_SHADE, 1.5),
        arm_l, arm_r,
        fill(tail_l, RIBBON_DARK), fill(tail_r, RIBBON_DARK),
        fill(bow_l, RIBBON), fill(bow_r, RIBBON),
        fill(ellipse(270, 410, 6, 6), RIBBON_DARK),
        fill(Path((120, 436)).C((104, 470), (100, 540), (98, 600)).L((104, 600))
             .C((108, 540), (112, 480), (126, 446)).Z(), COAT_DARK, 0.6,
             gradient=coat_dark),
    ]


def face_outline(puff=0.0):
    """The face from temple to chin and back; `puff` swells the cheeks outwards."""
    left = [(174, 196), (170 - puff, 252), (180 - puff * 1.2, 290), (222 - puff * 0.4, 324),
            (244, 340), (258, 348), (270, 348)]
    right = [mirror(p) for p in reversed(left)]
    return (Path(left[0]).C(*left[1:4]).C(*left[4:7])
            .C(*right[1:4]).C(*right[4:7])
            .C((368, 100), (172, 100), left[0]).Z())


def face(puff=0.0):
    outline = face_outline(puff)
    ears = [fill(ellipse(172, 242, 11, 19), SKIN), fill(ellipse(368, 242, 11, 19), SKIN)]
    return ears + [fill(outline, SKIN), stroke(outline, SKIN_SHADE, 2.0)]


def hair_front():
    # The bangs' lower edge, strand by strand, from the left temple to the right: tips and
    # the notches between them.
    edge = [(184, 250), (196, 190), (206, 226), (222, 176), (238, 222), (252, 180),
            (268, 226), (282, 178), (298, 222), (316, 176), (334, 226), (344, 190),
            (356, 250)]
    path = Path((146, 246))
    path.C((136, 300), (142, 356), (160, 404))       # left lock, outer side down to its tip
    path.C((170, 380), (180, 340), (184, 300))       # and up its inner side
    path.C((186, 284), (186, 266), edge[0])
    for a, b in zip(edge, edge[1:]):
        path.C(*curve(a, b, 5 if b[1] < a[1] else -3))
    path.C((354, 266), (354, 284), (356, 300))
    path.C((360, 340), (370, 380), (380, 404))       # right lock, inner side down
    path.C((398, 356), (404, 300), (394, 246))       # and up its outer side
    path.C((404, 134), (352, 68), (270, 68))
    path.C((188, 68), (136, 134), (146, 246)).Z()
    # The ring of light on the crown, in three pieces following the head's curve.
    shine = []
    for a0, a1 in ((-150, -122), (-116, -64), (-58, -30)):
        outer = [art_polar((270, 196), 112, a0), art_polar((270, 196), 112, a1)]
        inner = [art_polar((270, 196), 100, a1), art_polar((270, 196), 100, a0)]
        mid_o = art_polar((270, 196), 114, (a0 + a1) / 2)
        mid_i = art_polar((270, 196), 102, (a0 + a1) / 2)
        shine.append(fill(Path(outer[0]).C(mid_o, mid_o, outer[1]).L(inner[0])
                          .C(mid_i, mid_i, inner[1]).Z(), HAIR_LIGHT, 0.55))
    strands = [
        stroke(Path((222, 150)).C((218, 164), (216, 174), (218, 186)), HAIR_DARK, 2, 0.5),
        stroke(Path((270, 150)).C((268, 164), (268, 176), (270, 190)), HAIR_DARK, 2, 0.5),
        stroke(Path((318, 150)).C((322, 164), (324, 174), (322, 186)), HAIR_DARK, 2, 0.5),
        stroke(Path((160, 280)).C((156, 320), (160, 360), (166, 390)), HAIR_DARK, 2, 0.5),
        stroke(Path((380, 280)).C((384, 320), (380, 360), (374, 390)), HAIR_DARK, 2, 0.5),
    ]
    return [fill(path, HAIR), stroke(path, HAIR_DARK, 2.0, 0.8)] + shine + strands


def art_polar(c, r, deg):
    a = math.radians(deg)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


EYE_L, EYE_R = (224, 246), (316, 246)


def eye_open(c, look=(0.0, 0.0), lid=0.0, iris_scale=1.0, slant=0.0, outer_left=True):
    """An open eye at c; `look` moves the iris, `lid` lowers the upper lid (0..1) and `slant`
    lowers it further at the inner corner (a glare)."""
    cx, cy = c
    sign = -1 if outer_left else 1  # which way the outer corner lies
    white = ellipse(cx, cy + 2, 23, 27)
    ix, iy = cx + look[0], cy + 5 + look[1]
    rx, ry = 17 * iris_scale, 22 * iris_scale
    iris = ellipse(ix, iy, rx, ry)
    iris_top = Path((ix - rx, iy)).C((ix - rx, iy - ry * 1.1), (ix + rx, iy - ry * 1.1),
                                     (ix + rx, iy)).C((ix + rx * 0.5, iy - ry * 0.35),
                                                      (ix - rx * 0.5, iy - ry * 0.35),
                                                      (ix - rx, iy)).Z()
    pupil = ellipse(ix, iy + 1, 7 * iris_scale, 10 * iris_scale)
    glow = ellipse(ix, iy + ry * 0.55, rx * 0.6, ry * 0.28)
    shine1 = ellipse(ix + sign * 5, iy - 8, 5.5, 6.5)
    shine2 = ellipse(ix - sign * 6, iy + 9, 2.6, 2.6)
    top = cy - 24 + lid * 24
    # The lid line's ends: the outer corner, then the inner one.
    outer_y = cy - 4 + lid * 14 - slant * 0.3
    inner_y = cy - 4 + lid * 14 + slant
    ends = {sign: outer_y, -sign: inner_y}
    lash_l, lash_r = (cx - 26, ends[-1]), (cx + 26, ends[1])
    ctrl_l = (cx - 20, top - 4 + (ends[-1] - (cy - 4 + lid * 14)) * 0.8)
    ctrl_r = (cx + 20, top - 4 + (ends[1] - (cy - 4 + lid * 14)) * 0.8)
    lash = Path(lash_l).C(ctrl_l, ctrl_r, lash_r)
    flick = Path((cx + sign * 24, outer_y - 2)).L((cx + sign * 33, outer_y - 9))
    lower = Path((cx - 14, cy + 30)).C((cx - 5, cy + 33), (cx + 5, cy + 33), (cx + 14, cy + 30))
    shapes = [fill(white, "#ffffff"), fill(iris, IRIS), fill(iris_top, IRIS_DARK),
              fill(pupil, IRIS_DARK), fill(glow, IRIS_LIGHT, 0.8),
              fill(shine1, "#ffffff"), fill(shine2, "#ffffff")]
    if lid > 0:
        shapes.append(fill(Path((cx - 28, cy - 34)).L((cx + 28, cy - 34))
                           .L((lash_r[0] + 2, lash_r[1])).C(ctrl_r, ctrl_l, (lash_l[0] - 2, lash_l[1]))
                           .Z(), SKIN))
    shapes += [stroke(lash, LINE, 6), stroke(flick, LINE, 4.5),
               stroke(lower, LINE, 1.8, 0.6)]
    return shapes


def eye_closed(c, down=True, outer_left=True):
    """Closed: a lash line curving down (resting) or up (a happy arc)."""
    cx, cy = c
    sign = -1 if outer_left else 1
    if down:
        line = Path((cx - 22, cy + 6)).C((cx - 12, cy + 18), (cx + 12, cy + 18), (cx + 22, cy + 6))
        lashes = [stroke(Path((cx + sign * 20, cy + 9)).L((cx + sign * 27, cy + 14)), LINE, 3)]
    else:
        line = Path((cx - 22, cy + 12)).C((cx - 12, cy - 8), (cx + 12, cy - 8), (cx + 22, cy + 12))
        lashes = []
    return [stroke(line, LINE, 5)] + lashes


def eyes(kind, **kw):
    if kind == "open":
        return eye_open(EYE_L, outer_left=True, **kw) + eye_open(EYE_R, outer_left=False, **kw)
    return eye_closed(EYE_L, kind == "closed", True) + eye_closed(EYE_R, kind == "closed", False)


def brows(inner_lift, outer_lift=0.0, y=204):
    """Both brows; a positive inner lift raises the ends near the nose (worry), negative
    lowers them (anger)."""
    shapes = []
    for c, side in ((EYE_L, -1), (EYE_R, 1)):
        inner = (c[0] - side * 16, y - inner_lift)
        outer = (c[0] + side * 20, y + 4 - outer_lift)
        mid = ((inner[0] + outer[0]) / 2, (inner[1] + outer[1]) / 2 - 5)
        shapes.append(stroke(Path(inner).C(mid, mid, outer), HAIR_DARK, 4.5))
    return shapes


def blush(strength=0.35, lines=False):
    shapes = [fill(ellipse(206, 290, 20, 9), CHEEK, strength),
              fill(ellipse(334, 290, 20, 9), CHEEK, strength)]
    if lines:
        for cx in (206, 334):
            for dx in (-10, 0, 10):
                shapes.append(stroke(Path((cx + dx + 3, 284)).L((cx + dx - 3, 296)),
                                     "#e0566a", 1.8, 0.8))
    return shapes


def nose():
    return [stroke(Path((268, 272)).C((270, 275), (272, 276), (273, 278)), SKIN_SHADE, 2.5)]


def mouth_smile():
    return [stroke(Path((254, 302)).C((262, 311), (278, 311), (286, 302)), MOUTH, 3.5)]


def mouth_worried():
    return [stroke(Path((256, 306)).C((262, 302), (266, 302), (270, 305))
                   .C((274, 308), (278, 308), (284, 304)), MOUTH, 3.2)]


def mouth_pout():
    pout = (Path((262, 306)).C((264, 299), (276, 299), (278, 306))
            .C((276, 312), (264, 312), (262, 306)).Z())
    return [fill(pout, MOUTH_IN), stroke(pout, MOUTH, 2.2)]


def mouth_laugh():
    outline = (Path((244, 296)).C((256, 300), (284, 300), (296, 296))
               .C((292, 326), (248, 326), (244, 296)).Z())
    tongue = (Path((256, 316)).C((262, 308), (278, 308), (284, 316))
              .C((276, 322), (264, 322), (256, 316)).Z())
    return [fill(outline, MOUTH_IN), fill(tongue, TONGUE), stroke(outline, MOUTH, 2.5)]


def mouth_sad():
    return [stroke(Path((256, 310)).C((262, 301), (278, 301), (284, 310)), MOUTH, 3.5)]


def mouth_wavy():
    path = Path((250, 306))
    for i in range(4):
        x = 250 + i * 10
        path.C((x + 3, 300 if i % 2 == 0 else 312), (x + 7, 300 if i % 2 == 0 else 312),
               (x + 10, 306))
    return [stroke(path, MOUTH, 3)]


def mouth_asleep():
    o = ellipse(270, 306, 6, 5)
    return [fill(o, MOUTH_IN), stroke(o, MOUTH, 2)]


def tears():
    shapes = []
    for c in (EYE_L, EYE_R):
        shapes.append(stroke(Path((c[0] - 16, c[1] + 24)).C((c[0] - 6, c[1] + 30),
                                                             (c[0] + 6, c[1] + 30),
                                                             (c[0] + 16, c[1] + 24)),
                             TEAR, 4, 0.9))
    drop = (Path((210, 268)).C((204, 280), (202, 288), (202, 292))
            .C((202, 298), (206, 301), (210, 301)).C((214, 301), (218, 298), (218, 292))
            .C((218, 288), (216, 280), (210, 268)).Z())
    shapes += [fill(drop, TEAR, 0.95), stroke(drop, TEAR_EDGE, 1.5, 0.8),
               fill(ellipse(207, 292, 2, 3), "#ffffff", 0.9)]
    return shapes


def sweat_drop():
    drop = (Path((388, 150)).C((378, 170), (372, 182), (372, 192))
            .C((372, 202), (380, 208), (388, 208)).C((396, 208), (404, 202), (404, 192))
            .C((404, 182), (398, 170), (388, 150)).Z())
    return [fill(drop, TEAR), stroke(drop, TEAR_EDGE, 2),
            fill(ellipse(382, 192, 3, 5), "#ffffff", 0.9)]


def anger_mark():
    cx, cy = 382, 126
    shapes = []
    for angle in (45, 135, 225, 315):
        rot = rotate_about((cx, cy), angle)
        p = Path(rot((cx + 6, cy - 20))).C(rot((cx + 6, cy - 8)), rot((cx + 8, cy - 6)),
                                           rot((cx + 20, cy - 6)))
        shapes.append(stroke(p, ANGER, 6.5))
    return shapes


def trouble_arm():
    """Her left hand raised to her cheek, the forearm coming up from below."""
    return [s.mapped(shift(-16, 6)) for s in raised_arm()]


def raised_arm():
    sleeve = (Path((330, 600)).C((334, 520), (352, 430), (372, 372))
              .L((410, 386)).C((398, 440), (392, 520), (400, 600)).Z())
    cuff = (Path((368, 372)).L((412, 388)).L((406, 402)).L((364, 386)).Z())
    hand = (Path((366, 376)).C((352, 350), (346, 322), (350, 300))
            .C((352, 290), (360, 288), (364, 298))
            .C((366, 284), (374, 282), (378, 292))
            .C((382, 282), (390, 284), (390, 296))
            .C((396, 290), (402, 296), (400, 310))
            .C((400, 340), (404, 364), (408, 384)).Z())
    fingers = [stroke(Path((364, 298)).C((364, 310), (366, 322), (368, 330)), SKIN_SHADE, 2),
               stroke(Path((378, 292)).C((378, 306), (380, 318), (382, 328)), SKIN_SHADE, 2),
               stroke(Path((390, 296)).C((390, 308), (392, 320), (394, 330)), SKIN_SHADE, 2)]
    sleeve_gradient = Linear((0, 480), (0, 600), [(0, COAT, 1), (0.7, COAT, 0.85),
                                                  (1, COAT, 0)])
    return ([fill(sleeve, COAT, gradient=sleeve_gradient),
             stroke(Path((372, 380)).C((356, 440), (344, 510), (340, 580)), COAT_DARK, 2.5,
                    0.7),
             fill(hand, SKIN), stroke(hand, SKIN_SHADE, 2)] + fingers
            + [fill(cuff, BLOUSE), stroke(cuff, BLOUSE_SHADE, 1.5)])


def zed(x, y, size):
    s = size
    path = Path((x, y)).L((x + s, y)).L((x, y + s)).L((x + s, y + s))
    return [stroke(path, "#1b3a5c", s * 0.26, 0.35), stroke(path, ZED, s * 0.16)]


# --- States ----------------------------------------------------------------------------------

def tilt(shapes):
    return [s.mapped(rotate_about(NECK, SLEEP_TILT)) for s in shapes]


def sink(dy):
    return lambda shapes: [s.mapped(shift(0, dy)) for s in shapes]


HEAD = "head"
BODY = "body"


def part(name, shapes, motion, **extra):
    return {"name": name, "shapes": shapes, "motion": motion, **extra}


def shared_head(prefix="", puff=0.0, transform=lambda s: s):
    return {
        "HairBack": transform(hair_back()),
        "Face": transform(face(puff) + nose()),
        "HairFront": transform(hair_front()),
    }


def breathing(breaths, rise):
    """Keys for `breaths` breaths a run, rising by `rise` units (y up). The head rides on the
    chest with the same keys: their offsets then cross whole units in the same frames, and the
    desktop repaints her once for each unit, not once for each part's."""
    half = 1.0 / (2 * breaths)
    keys = [[round(i * half, 4), rise if i % 2 else 0.0] for i in range(2 * breaths + 1)]
    return {"body": {"y": keys}, "head": {"y": [list(k) for k in keys]}}


def states():
    """Each state: its length, loop, parts (back to front), motions and blinks."""
    normal = shared_head()
    angry = {"HairBack": hair_back(), "Face": face(puff=15) + nose(), "HairFront": hair_front()}
    sleepy = shared_head(transform=tilt)
    table = {}

    def idle_like(name, eyes_open, eyes_shut, mouth, brow, extra_face=(), length=6.0,
                  blinks=((0.30, 0.33), (0.80, 0.83), (0.87, 0.90))):
        table[name] = {
            "length": length, "loop": True,
            "parts": [
                part("HairBack", normal["HairBack"], HEAD),
                part("Body", body(), BODY),
                part("Face", normal["Face"], HEAD),
                part(name + "Mouth", mouth + list(extra_face), HEAD),
                part(name + "Eyes", eyes_open, HEAD, hidden=blinks),
                part(name + "EyesClosed", eyes_shut, HEAD, shown=blinks),
                part("HairFront", normal["HairFront"], HEAD),
                part(name + "Brows", brow, HEAD),
            ],
            "motions": breathing(2, 4.0),
        }

    idle_like("Idle", eyes("open"), eyes("closed"), mouth_smile(), brows(0, 0),
              blush(0.3))
    idle_like("AnfovorableIdle", eyes("open", look=(-4, 3), lid=0.25), eyes("closed"),
              mouth_worried(), brows(7, -2), blush(0.15),
              blinks=((0.22, 0.25), (0.58, 0.61), (0.90, 0.93)))
    table["AnfovorableIdle"]["motions"] = breathing(2, 3.0)

    table["Angry"] = {
        "length": 2.0, "loop": False,
        "parts": [
            part("HairBack", angry["HairBack"], HEAD),
            part("Body", body(), BODY),
            part("AngryFace", angry["Face"], HEAD),
            part("AngryMouth", mouth_pout() + blush(0.6), HEAD),
            part("AngryEyes", eyes("open", lid=0.3, slant=9, look=(0, 3)), HEAD,
                 hidden=((0.78, 0.82),)),
            part("AngryEyesClosed", eyes("closed"), HEAD, shown=((0.78, 0.82),)),
            part("HairFront", angry["HairFront"], HEAD),
            part("AngryBrows", brows(-12, 5, y=210) + anger_mark(), HEAD),
        ],
        # A huff: she draws herself up, then trembles a little.
        "motions": {
            "body": {"y": [[0, 0], [0.15, 6], [0.7, 6], [1, 0]]},
            "head": {"y": [[0, 0], [0.15, 8], [0.7, 8], [1, 0]],
                     "x": [[0, 0], [0.2, 0], [0.25, -3], [0.3, 3], [0.35, -3], [0.4, 3],
                           [0.45, 0], [1, 0]]},
        },
    }
    table["Smile"] = {
        "length": 2.5, "loop": False,
        "parts": [
            part("HairBack", normal["HairBack"], HEAD),
            part("Body", body(), BODY),
            part("Face", normal["Face"], HEAD),
            part("SmileMouth", mouth_laugh() + blush(0.5), HEAD),
            part("SmileEyes", eyes("happy"), HEAD),
            part("HairFront", normal["HairFront"], HEAD),
            part("SmileBrows", brows(2, 3, y=196), HEAD),
        ],
        # Two little hops of joy.
        "motions": {
            "body": {"y": [[0, 0], [0.12, 8], [0.24, 0], [0.36, 8], [0.48, 0], [1, 0]]},
            "head": {"y": [[0, 0], [0.14, 11], [0.26, 0], [0.38, 11], [0.5, 0], [1, 0]]},
        },
    }
    table["Sad"] = {
        "length": 3.0, "loop": False,
        "parts": [
            part("HairBack", normal["HairBack"], HEAD),
            part("Body", body(), BODY),
            part("Face", normal["Face"], HEAD),
            part("SadMouth", mouth_sad() + blush(0.2), HEAD),
            part("SadEyes", eyes("open", look=(0, 6), lid=0.3, iris_scale=1.05) + tears(), HEAD,
                 hidden=((0.55, 0.6),)),
            part("SadEyesClosed", eyes("closed") + tears(), HEAD, shown=((0.55, 0.6),)),
            part("HairFront", normal["HairFront"], HEAD),
            part("SadBrows", brows(10, -3, y=202), HEAD),
        ],
        # She droops, and stays low until she recovers.
        "motions": {
            "body": {"y": [[0, 0], [0.3, -6], [0.85, -6], [1, 0]]},
            "head": {"y": [[0, 0], [0.3, -10], [0.85, -10], [1, 0]]},
        },
    }
    table["Trouble"] = {
        "length": 2.5, "loop": False,
        "parts": [
            part("HairBack", normal["HairBack"], HEAD),
            part("Body", body(), BODY),
            part("Face", normal["Face"], HEAD),
            part("TroubleMouth", mouth_wavy() + blush(0.55, lines=True), HEAD),
            part("TroubleEyes", eyes("open", look=(5, -2), iris_scale=0.8), HEAD,
                 hidden=((0.4, 0.44),)),
            part("TroubleEyesClosed", eyes("closed"), HEAD, shown=((0.4, 0.44),)),
            part("HairFront", normal["HairFront"], HEAD),
            part("TroubleArm", trouble_arm(), HEAD),
            part("TroubleBrows", brows(8, -4) + sweat_drop(), HEAD),
        ],
        # Flustered: a quick wobble from side to side.
        "motions": {
            "body": {"y": [[0, 0], [0.2, 3], [0.8, 3], [1, 0]]},
            "head": {"x": [[0, 0], [0.1, -4], [0.2, 4], [0.3, -4], [0.4, 4], [0.5, 0],
                           [1, 0]],
                     "y": [[0, 0], [0.2, 4], [0.8, 4], [1, 0]]},
        },
    }
    slumped = sink(6)
    z_windows = [((0.0, 0.7),), ((0.2, 0.9),), ((0.4, 1.0),)]
    table["Sleep"] = {
        "length": 5.0, "loop": True,
        "parts": [
            part("SleepHairBack", sleepy["HairBack"], HEAD),
            part("SleepBody", slumped(body()), BODY),
            part("SleepFace", sleepy["Face"], HEAD),
            part("SleepMouth", tilt(mouth_asleep() + blush(0.3)), HEAD),
            part("SleepEyes", tilt(eyes("closed")), HEAD),
            part("SleepHairFront", sleepy["HairFront"], HEAD),
            part("SleepBrows", tilt(brows(1, -2, y=204)), HEAD),
            part("SleepZ1", zed(366, 150, 26), "z1", shown=z_windows[0]),
            part("SleepZ2", zed(392, 98, 34), "z2", shown=z_windows[1]),
            part("SleepZ3", zed(418, 40, 44), "z3", shown=z_windows[2]),
        ],
        # One slow, deep breath a run, the head riding on the chest; each "z" rises a little
        # while it shows (a few units only: each unit is a repaint of her on the desktop).
        "motions": {
            "body": {"y": [[0, 0], [0.45, 5], [0.55, 5], [1, 0]]},
            "head": {"y": [[0, 0], [0.45, 5], [0.55, 5], [1, 0]]},
            "z1": {"y": [[0, 0], [0.7, 6]]},
            "z2": {"y": [[0.2, 0], [0.9, 6]]},
            "z3": {"y": [[0.4, 0], [1.0, 6]]},
        },
    }
    return table


# --- Output ----------------------------------------------------------------------------------

def write_parts(table):
    """Writes each part's picture once; returns the pose entries of every state."""
    written = {}
    poses = {}
    for state, spec in table.items():
        entries = []
        for p in spec["parts"]:
            text, (x, y, w, h) = svg(f"Brisko opponent, {p['name']}", p["shapes"])
            if p["name"] in written and written[p["name"]] != text:
                sys.exit(f"two different pictures are both named {p['name']}")
            written[p["name"]] = text
            entry = {
                "image": ASSET_DIR + p["name"] + ".svg",
                # The part's centre from the frame's centre, y up, and its size.
                "at": [x + w / 2 - FRAME_W / 2, FRAME_H / 2 - (y + h / 2)],
                "size": [w, h],
            }
            if p["motion"]:
                entry["motion"] = p["motion"]
            for key in ("shown", "hidden"):
                if key in p:
                    entry[key] = [list(window) for window in p[key]]
            entries.append(entry)
        poses[state] = {"parts": entries, "motions": spec["motions"]}
    return written, poses


def controller(table, poses):
    names = ["Idle", "AnfovorableIdle", "Angry", "Smile", "Sad", "Trouble", "Sleep"]
    states_out = []
    for name in names:
        spec = table[name]
        state = {"name": name, "length": spec["length"]}
        if spec["loop"]:
            state["loop"] = True
        if name == "Sleep":
            state["behaviours"] = ["SleepStateBehaviour"]
        state["pose"] = poses[name]
        states_out.append(state)
    transitions = []
    # A reaction plays once, then she settles into the idle that fits how the match goes.
    for name in ("Angry", "Smile", "Sad", "Trouble"):
        for advantage, idle in ((True, "Idle"), (False, "AnfovorableIdle")):
            transitions.append({"from": name, "to": idle, "exitTime": 1.0,
                                "when": {"HasAdvantage": advantage}, "duration": 0.5})
    return {
        "parameters": {"HasAdvantage": False},
        "layers": [{"name": "Base", "default": "Idle", "states": states_out,
                    "transitions": transitions}],
    }


def main():
    table = states()
    written, poses = write_parts(table)
    IMAGES.mkdir(parents=True, exist_ok=True)
    ANIMATIONS.mkdir(parents=True, exist_ok=True)
    for old in IMAGES.glob("*.svg"):
        if old.stem not in written:
            old.unlink()
    for name, text in sorted(written.items()):
        (IMAGES / f"{name}.svg").write_text(text, encoding="utf-8")
    doc = json.dumps(controller(table, poses), indent=1, ensure_ascii=False)
    (ANIMATIONS / "Character.json").write_text(doc + "\n", encoding="utf-8")
    total = sum(len(t) for t in written.values())
    print(f"{len(written)} pictures, {total} bytes; Character.json {len(doc)} bytes")


if __name__ == "__main__":
    main()
