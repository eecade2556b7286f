"""Writes the table's SVG art (felt, place mark, card faces, turning panels) to assets/Images."""
# The game's SVG loader (nanosvg) draws no text, filters, masks, clip paths, CSS or <use>, so
# every shape here is a plain primitive with explicit attributes, and patterns are clipped by hand.
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Images"
CARD_W, CARD_H, CARD_R = 200, 280, 16


def num(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def tag(name, **attrs):
    parts = " ".join(f'{k.replace("_", "-")}="{num(v) if isinstance(v, float) else v}"'
                     for k, v in attrs.items())
    return f"<{name} {parts}/>"


def gradient(kind, gid, stops, **attrs):
    rows = "".join(
        f'<stop offset="{num(off)}" stop-color="{col}"'
        + (f' stop-opacity="{num(op)}"/>' if op != 1 else "/>")
        for off, col, op in stops)
    parts = " ".join(f'{k}="{num(v) if isinstance(v, float) else v}"' for k, v in attrs.items())
    return (f'<{kind}Gradient id="{gid}" gradientUnits="userSpaceOnUse" {parts}>'
            f"{rows}</{kind}Gradient>")


def document(title, w, h, defs, body):
    head = f"<!-- {title} -->\n"
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}">\n')
    defs_text = f"<defs>{''.join(defs)}</defs>\n" if defs else ""
    return head + svg + defs_text + "\n".join(body) + "\n</svg>\n"


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def pt(p):
    return f"{num(p[0])} {num(p[1])}"


def arc(cx, cy, r, start, end):
    """An open circular arc from start to end degrees, clockwise on screen."""
    large = 1 if (end - start) % 360 > 180 else 0
    return (f"M{pt(polar(cx, cy, r, start))} "
            f"A{num(r)} {num(r)} 0 {large} 1 {pt(polar(cx, cy, r, end))}")


def clip_line(p, d, box):
    """The part of the infinite line p + t*d inside box (x0, y0, x1, y1), or None."""
    lo, hi = -math.inf, math.inf
    for axis in (0, 1):
        if abs(d[axis]) < 1e-9:
            if not box[axis] <= p[axis] <= box[axis + 2]:
                return None
            continue
        t0 = (box[axis] - p[axis]) / d[axis]
        t1 = (box[axis + 2] - p[axis]) / d[axis]
        lo, hi = max(lo, min(t0, t1)), min(hi, max(t0, t1))
    if hi - lo < 1e-6:
        return None
    return (p[0] + lo * d[0], p[1] + lo * d[1]), (p[0] + hi * d[0], p[1] + hi * d[1])


def table():
    defs = [
        # An ellipse a little taller than wide, brightest just above the middle where play is.
        gradient("radial", "felt",
                 [(0, "#2a7a4e", 1), (0.55, "#1d6340", 1), (0.85, "#134a2f", 1),
                  (1, "#0b3220", 1)],
                 cx=0, cy=0, r=1, gradientTransform="translate(540 900) scale(820 1180)"),
    ]
    body = [
        tag("rect", x=0, y=0, width=1080, height=1920, fill="#0b3220"),
        tag("rect", x=0, y=0, width=1080, height=1920, fill="url(#felt)"),
        tag("rect", x=28, y=28, width=1024, height=1864, rx=40, fill="none",
            stroke="#8fd0a4", stroke_width=3, stroke_opacity=0.16),
        tag("rect", x=44, y=44, width=992, height=1832, rx=28, fill="none",
            stroke="#8fd0a4", stroke_width=1.5, stroke_opacity=0.09),
    ]
    return document("Brisko table felt, 1080 x 1920", 1080, 1920, defs, body)


def place():
    body = [
        tag("rect", x=2, y=2, width=196, height=276, rx=CARD_R, fill="#bfe8cc",
            fill_opacity=0.07, stroke="#c9f0d6", stroke_width=3, stroke_opacity=0.38),
        tag("rect", x=11, y=11, width=178, height=258, rx=9, fill="none",
            stroke="#c9f0d6", stroke_width=1.5, stroke_opacity=0.18),
    ]
    return document("Brisko pile place mark on the felt, 200 x 280", CARD_W, CARD_H, [], body)


def card_front():
    defs = [
        gradient("linear", "paper", [(0, "#fffdf6", 1), (1, "#f2ecdd", 1)],
                 x1=0, y1=0, x2=0, y2=280),
        gradient("radial", "sheen", [(0, "#ffffff", 0.7), (1, "#ffffff", 0)],
                 cx=100, cy=140, r=110),
    ]
    body = [
        tag("rect", x=1, y=1, width=198, height=278, rx=CARD_R - 1, fill="url(#paper)",
            stroke="#8c8472", stroke_width=2),
        tag("circle", cx=100, cy=140, r=110, fill="url(#sheen)"),
        tag("rect", x=10, y=10, width=180, height=260, rx=9, fill="none",
            stroke="#cfc4ac", stroke_width=2),
        tag("rect", x=15, y=15, width=170, height=250, rx=6, fill="none",
            stroke="#e1d8c4", stroke_width=1),
    ]
    # Small round studs at the frame's corners: ornament that cannot be read as a suit.
    for x in (15, 185):
        for y in (15, 265):
            body.append(tag("circle", cx=x, cy=y, r=3, fill="#cfc4ac"))
    return document("Brisko card face, 200 x 280; the rank is drawn over the middle",
                    CARD_W, CARD_H, defs, body)


def card_back():
    defs = [
        gradient("radial", "back", [(0, "#b52a41", 1), (0.7, "#8a1a2c", 1), (1, "#66101f", 1)],
                 cx=100, cy=140, r=150),
    ]
    body = [
        tag("rect", x=1, y=1, width=198, height=278, rx=CARD_R - 1, fill="#fbf7ee",
            stroke="#8c8472", stroke_width=2),
        tag("rect", x=11, y=11, width=178, height=258, rx=9, fill="url(#back)"),
    ]
    # A lattice of tall diamonds, centred on the card and cut to the inner frame.
    box = (24, 24, 176, 256)
    step, slope = 22.0, 1.45
    lines = []
    for sign in (1, -1):
        d = (1.0, sign * slope)
        for k in range(-12, 13):
            seg = clip_line((100 + k * step, 140), d, box)
            if seg and math.dist(*seg) > 8:
                lines.append(f"M{pt(seg[0])} L{pt(seg[1])}")
    body.append(tag("path", d=" ".join(lines), fill="none", stroke="#f0cf86",
                    stroke_width=1.2, stroke_opacity=0.42))
    # Dots where the lattice lines cross, except under the centre medallion.
    dots = []
    for i in range(-12, 13):
        for j in range(-12, 13):
            x = 100 + (i + j) * step / 2
            y = 140 + (j - i) * step * slope / 2
            inside = box[0] + 3 < x < box[2] - 3 and box[1] + 3 < y < box[3] - 3
            if inside and abs(x - 100) / 36 + abs(y - 140) / 48 > 1:
                dots.append(f"M{num(x - 1.8)} {num(y)} a1.8 1.8 0 1 0 3.6 0 "
                            "a1.8 1.8 0 1 0 -3.6 0 Z")
    body.append(tag("path", d=" ".join(dots), fill="#f6dc9c", fill_opacity=0.75))
    body += [
        tag("rect", x=19, y=19, width=162, height=242, rx=6, fill="none", stroke="#e8c06a",
            stroke_width=1.6, stroke_opacity=0.9),
        # The centre medallion: nested diamonds over the lattice.
        tag("polygon", points="100,92 136,140 100,188 64,140", fill="#7a1626",
            stroke="#e8c06a", stroke_width=2.5),
        tag("polygon", points="100,108 124,140 100,172 76,140", fill="none",
            stroke="#f0cf86", stroke_width=1.4, stroke_opacity=0.8),
        tag("circle", cx=100, cy=140, r=7, fill="#e8c06a"),
        tag("circle", cx=100, cy=140, r=3, fill="#7a1626"),
    ]
    return document("Brisko card back, 200 x 280", CARD_W, CARD_H, defs, body)


def blade(cx, cy, r0, r1, angle, half_width, sweep):
    """A curved, tapering ray whose tip trails by `sweep` degrees behind its base."""
    tip = polar(cx, cy, r1, angle - sweep)
    lead0 = polar(cx, cy, r0, angle + half_width)
    trail0 = polar(cx, cy, r0, angle - half_width)
    mid = (r0 + r1) / 2
    # Both edges bow the same way, so the ray reads as a curved blade rather than a leaf.
    lead_c = polar(cx, cy, mid, angle + half_width * 0.75 - sweep * 0.3)
    trail_c = polar(cx, cy, mid, angle - half_width * 0.25 - sweep * 0.3)
    return (f"M{pt(trail0)} Q{pt(trail_c)} {pt(tip)} Q{pt(lead_c)} {pt(lead0)} "
            f"A{num(r0)} {num(r0)} 0 0 0 {pt(trail0)} Z")


# Each marker panel is three pictures over one centre, in canvas units: what stays the same as
# the panel turns (its glow and its whole circles), drawn upright, then a large and a small
# picture turning in opposite senses. Only what turns is turned on the processor each frame.


def brisko_glow():
    c = 150
    defs = [
        gradient("radial", "halo", [(0, "#ffb030", 0), (0.6, "#ffb030", 0),
                                     (0.7, "#ffb030", 0.42), (1, "#ff8a1a", 0)],
                 cx=c, cy=c, r=150),
    ]
    body = [
        tag("circle", cx=c, cy=c, r=150, fill="url(#halo)"),
        tag("circle", cx=c, cy=c, r=101, fill="none", stroke="#ffb52e", stroke_width=12,
            stroke_opacity=0.3),
        tag("circle", cx=c, cy=c, r=101, fill="none", stroke="#ffd54a", stroke_width=4),
        tag("circle", cx=c, cy=c, r=101, fill="none", stroke="#fff6c8", stroke_width=1.2),
        tag("circle", cx=c, cy=c, r=88, fill="none", stroke="#ff9a1f", stroke_width=18,
            stroke_opacity=0.18),
        tag("circle", cx=c, cy=c, r=76, fill="none", stroke="#ffd23f", stroke_width=1.5,
            stroke_opacity=0.7),
    ]
    return document("Brisko panel, its glow and circles, upright, 300 x 300", 300, 300, defs,
                    body)


def brisko_large():
    c = 150
    defs = [
        gradient("radial", "rays", [(0.66, "#fff3b0", 1), (0.8, "#ffc93c", 1),
                                     (1, "#ff7a1a", 1)], cx=c, cy=c, r=150),
    ]
    body = []
    rays = []
    for i in range(12):
        long_ray = i % 2 == 0
        rays.append(blade(c, c, 104, 148 if long_ray else 130, i * 30 - 90,
                          8 if long_ray else 6.5, 5 if long_ray else 3))
    body.append(tag("path", d=" ".join(rays), fill="url(#rays)", stroke="#b34700",
                    stroke_width=1.2, stroke_linejoin="round"))
    for i in range(12):
        x, y = polar(c, c, 114, i * 30 - 90 + 15)
        body.append(tag("circle", cx=x, cy=y, r=3 if i % 2 else 2.2, fill="#ffe27a"))
    return document("Brisko panel, large turning starburst, 300 x 300", 300, 300, defs, body)


def segmented_ring(c, r, pieces, gap, start):
    """Arcs of the given lengths in degrees, separated by `gap` degrees, from `start`."""
    paths, at = [], start
    for length in pieces:
        paths.append(arc(c, c, r, at, at + length))
        at += length + gap
    return paths


def brisko_small():
    c = 100
    pieces = [64, 18, 40, 12, 52, 26, 30]
    gap = (360 - sum(pieces)) / len(pieces)
    arcs = segmented_ring(c, 88, pieces, gap, -90)
    body = [
        tag("path", d=" ".join(arcs[0::2]), fill="none", stroke="#ffd23f", stroke_width=9,
            stroke_linecap="round"),
        tag("path", d=" ".join(arcs[1::2]), fill="none", stroke="#ff8c1a", stroke_width=9,
            stroke_linecap="round"),
        tag("path", d=" ".join(arcs), fill="none",
            stroke="#fff3b8", stroke_width=2, stroke_linecap="round"),
    ]
    # Arrowheads ahead of three segments, pointing the way the ring turns (counter-clockwise).
    at = -90
    for index, length in enumerate(pieces):
        if index % 2 == 0:
            tip = polar(c, c, 88, at - gap * 0.55)
            base_out = polar(c, c, 96, at - gap * 0.15)
            base_in = polar(c, c, 80, at - gap * 0.15)
            body.append(tag("polygon", points=f"{num(tip[0])},{num(tip[1])} "
                            f"{num(base_out[0])},{num(base_out[1])} "
                            f"{num(base_in[0])},{num(base_in[1])}", fill="#ffe680"))
        at += length + gap
    return document("Brisko panel, small turning segmented ring, 200 x 200", 200, 200, [], body)


def hint_glow():
    c = 150
    defs = [
        gradient("radial", "halo", [(0, "#7dd3fc", 0), (0.62, "#7dd3fc", 0),
                                     (0.68, "#7dd3fc", 0.22), (0.9, "#7dd3fc", 0)],
                 cx=c, cy=c, r=150),
    ]
    body = [
        tag("circle", cx=c, cy=c, r=150, fill="url(#halo)"),
        tag("circle", cx=c, cy=c, r=101, fill="none", stroke="#7dd3fc", stroke_width=8,
            stroke_opacity=0.18),
        tag("circle", cx=c, cy=c, r=101, fill="none", stroke="#0c5d86", stroke_width=3.4,
            stroke_opacity=0.5),
        tag("circle", cx=c, cy=c, r=101, fill="none", stroke="#bdeeff", stroke_width=1.6,
            stroke_opacity=0.95),
        tag("circle", cx=c, cy=c, r=79, fill="none", stroke="#bdeeff", stroke_width=1,
            stroke_opacity=0.55),
    ]
    return document("Hint panel, its glow and circles, upright, 300 x 300", 300, 300, defs, body)


def hint_large():
    c = 150
    defs = [
        gradient("linear", "ray", [(0, "#e6fbff", 1), (1, "#38bdf8", 1)],
                 x1=0, y1=-104, x2=0, y2=-146),
    ]
    body = []
    lengths = [44, 24, 34]
    rays = []
    for i in range(12):
        r1 = 104 + lengths[i % 3]
        rays.append(f"M-3 -105 L3 -105 L0.8 -{r1} L-0.8 -{r1} Z")
    paths = [tag("path", d=rays[i], fill="url(#ray)", stroke="#0c5d86", stroke_width=0.8,
                 stroke_opacity=0.6, transform=f"translate({c} {c}) rotate({i * 30})")
             for i in range(12)]
    body.append(f'<g opacity="0.85">{"".join(paths)}</g>')
    return document("Hint panel, large turning thin rays, 300 x 300", 300, 300, defs, body)


def hint_small():
    c = 100
    pieces = [46, 14, 30, 10, 38, 20, 24, 16]
    gap = (360 - sum(pieces)) / len(pieces)
    arcs = segmented_ring(c, 88, pieces, gap, -90)
    body = [
        tag("path", d=" ".join(arcs), fill="none", stroke="#0c5d86", stroke_width=6.5,
            stroke_linecap="round", stroke_opacity=0.45),
        tag("path", d=" ".join(arcs), fill="none", stroke="#7dd3fc", stroke_width=4,
            stroke_linecap="round", stroke_opacity=0.9),
    ]
    return document("Hint panel, small turning dashed ring, 200 x 200", 200, 200, [], body)


def selection():
    # The frame around the stage the keyboard has chosen, 12 units outside the card.
    body = [
        tag("rect", x=5, y=5, width=214, height=294, rx=22, ry=22, fill="none",
            stroke="#FFD23F", **{"stroke-width": 8, "stroke-opacity": 0.9}),
        tag("rect", x=13, y=13, width=198, height=278, rx=16, ry=16, fill="none",
            stroke="#FFF4C2", **{"stroke-width": 2, "stroke-opacity": 0.6}),
    ]
    return document("Keyboard selection frame around a stage, 224 x 304", 224, 304, [], body)


FILES = {
    "Table.svg": table,
    "Place.svg": place,
    "CardFront.svg": card_front,
    "CardBack.svg": card_back,
    "BriskoPanelGlow.svg": brisko_glow,
    "BriskoPanelLarge.svg": brisko_large,
    "BriskoPanelSmall.svg": brisko_small,
    "HintPanelGlow.svg": hint_glow,
    "HintPanelLarge.svg": hint_large,
    "HintPanelSmall.svg": hint_small,
    "Selection.svg": selection,
}


def write_files(out, files):
    """Writes each file of `files` (name: function making its text) into `out`, saying its size."""
    out.mkdir(parents=True, exist_ok=True)
    for name, make in files.items():
        text = make()
        (out / name).write_text(text, encoding="utf-8")
        print(f"{name}: {len(text)} bytes")


def main():
    write_files(OUT, FILES)


if __name__ == "__main__":
    main()
