"""Writes the art of the help and settings panels and of the main screen's buttons to
assets/Images, in the table's palette (tools/make_table_art.py)."""
# Shapes only, for the same SVG loader as the table's art: every caption is a label of the game.
from make_table_art import OUT, document, gradient, num, polar, pt, tag, write_files

PAPER = [(0, "#fffdf6", 1), (1, "#f2ecdd", 1)]
EDGE, FRAME, FRAME_IN = "#8c8472", "#cfc4ac", "#e1d8c4"
GOLD = [(0, "#ffe27a", 1), (0.55, "#ffc93c", 1), (1, "#ff7a1a", 1)]
GOLD_EDGE = "#b34700"
WINE = [(0, "#b52a41", 1), (0.7, "#8a1a2c", 1), (1, "#66101f", 1)]
FELT = [(0, "#2a7a4e", 1), (0.7, "#1d6340", 1), (1, "#134a2f", 1)]


def panel(w, h):
    """A sheet of the cards' paper with their double frame, for a panel of w x h."""
    defs = [gradient("linear", "paper", PAPER, x1=0, y1=0, x2=0, y2=h)]
    body = [
        tag("rect", x=3, y=3, width=w - 6, height=h - 6, rx=36, fill="url(#paper)",
            stroke=EDGE, stroke_width=6),
        tag("rect", x=22, y=22, width=w - 44, height=h - 44, rx=22, fill="none",
            stroke=FRAME, stroke_width=4),
        tag("rect", x=32, y=32, width=w - 64, height=h - 64, rx=16, fill="none",
            stroke=FRAME_IN, stroke_width=2),
    ]
    for x in (32, w - 32):
        for y in (32, h - 32):
            body.append(tag("circle", cx=x, cy=y, r=6, fill=FRAME))
    return document(f"Panel sheet, {w} x {h}", w, h, defs, body)


def panel_button():
    w, h = 320, 120
    defs = [gradient("linear", "gold", GOLD, x1=0, y1=0, x2=0, y2=h)]
    body = [
        tag("rect", x=3, y=7, width=w - 6, height=h - 10, rx=38, fill="#7a3000",
            fill_opacity=0.45),
        tag("rect", x=3, y=3, width=w - 6, height=h - 10, rx=38, fill="url(#gold)",
            stroke=GOLD_EDGE, stroke_width=4),
        tag("rect", x=16, y=10, width=w - 32, height=30, rx=15, fill="#fff6c8",
            fill_opacity=0.45),
    ]
    return document("Panel button, 320 x 120; its caption is drawn over it", w, h, defs, body)


def round_face(size, stops, gid):
    """A round button's face with a gold ring, as the pieces drawn over it expect."""
    c = size / 2
    defs = [gradient("radial", gid, stops, cx=c, cy=c * 0.8, r=c)]
    body = [
        tag("circle", cx=c, cy=c + 3, r=c - 4, fill="#000000", fill_opacity=0.35),
        tag("circle", cx=c, cy=c, r=c - 6, fill=f"url(#{gid})", stroke="#ffd54a",
            stroke_width=5),
        tag("circle", cx=c, cy=c, r=c - 13, fill="none", stroke="#fff6c8", stroke_width=1.5,
            stroke_opacity=0.6),
    ]
    return defs, body


def close_button():
    size = 110
    defs, body = round_face(size, WINE, "wine")
    c, r = size / 2, 20
    body.append(tag("path", d=f"M{num(c - r)} {num(c - r)} L{num(c + r)} {num(c + r)} "
                              f"M{num(c + r)} {num(c - r)} L{num(c - r)} {num(c + r)}",
                    fill="none", stroke="#fffdf6", stroke_width=11, stroke_linecap="round"))
    return document("Close button, 110 x 110", size, size, defs, body)


def help_button():
    size = 130
    defs, body = round_face(size, FELT, "felt")
    c = size / 2
    # A question mark: a hook of three quarters of a circle, a stem and a dot.
    hook = (f"M{pt(polar(c, 52, 19, 180))} A19 19 0 1 1 {pt(polar(c, 52, 19, 60))} "
            f"Q{num(c)} 75 {num(c)} 84")
    body += [
        tag("path", d=hook, fill="none", stroke="#ffe27a", stroke_width=11,
            stroke_linecap="round", stroke_linejoin="round"),
        tag("circle", cx=c, cy=101, r=7, fill="#ffe27a"),
    ]
    return document("Help button, 130 x 130", size, size, defs, body)


def setting_button():
    size = 130
    defs, body = round_face(size, FELT, "felt")
    c = size / 2
    points = []
    teeth = 8
    for i in range(teeth * 4):
        angle = i * 360 / (teeth * 4) - 90
        radius = 36 if i % 4 in (1, 2) else 27
        points.append(pt(polar(c, c, radius, angle)))
    gear = "M" + " L".join(points) + " Z"
    body += [
        tag("path", d=gear, fill="#ffe27a", stroke="#b34700", stroke_width=2,
            stroke_linejoin="round"),
        tag("circle", cx=c, cy=c, r=11, fill="#1d6340", stroke="#b34700", stroke_width=2),
    ]
    return document("Settings button, 130 x 130", size, size, defs, body)


def share_button():
    size = 130
    defs, body = round_face(size, FELT, "felt")
    c = size / 2
    # A camera: the picture the button saves.
    body += [
        tag("rect", x=c - 34, y=c - 20, width=68, height=46, rx=9, fill="#ffe27a",
            stroke="#b34700", stroke_width=2),
        tag("rect", x=c - 14, y=c - 29, width=28, height=12, rx=4, fill="#ffe27a",
            stroke="#b34700", stroke_width=2),
        tag("circle", cx=c, cy=c + 3, r=15, fill="#1d6340", stroke="#b34700", stroke_width=2),
        tag("circle", cx=c, cy=c + 3, r=7, fill="#2a7a4e"),
        tag("circle", cx=c + 23, cy=c - 11, r=3.5, fill="#b34700"),
    ]
    return document("Share button, 130 x 130", size, size, defs, body)


def statistics_button():
    size = 130
    defs, body = round_face(size, FELT, "felt")
    c = size / 2
    # Three bars of a chart on a base line: the record the panel draws.
    for x, height in ((c - 26, 24), (c - 7, 40), (c + 12, 32)):
        body.append(tag("rect", x=x, y=c + 24 - height, width=14, height=height, rx=3,
                        fill="#ffe27a", stroke="#b34700", stroke_width=2))
    body.append(tag("path", d=f"M{num(c - 34)} {num(c + 26)} L{num(c + 34)} {num(c + 26)}",
                    fill="none", stroke="#ffe27a", stroke_width=5, stroke_linecap="round"))
    return document("Statistics button, 130 x 130", size, size, defs, body)


def slider_track():
    w, h = 640, 60
    defs = [gradient("linear", "groove", [(0, "#134a2f", 1), (1, "#2a7a4e", 1)],
                     x1=0, y1=18, x2=0, y2=42)]
    body = [
        tag("rect", x=2, y=18, width=w - 4, height=24, rx=12, fill="url(#groove)",
            stroke=EDGE, stroke_width=3),
    ]
    # Eleven ticks, one for each step from 0 to 10.
    for i in range(11):
        x = 2 + 6 + i * (w - 16) / 10
        body.append(tag("rect", x=x - 1.5, y=46, width=3, height=10, fill=EDGE))
    return document("Slider track, 640 x 60, with a tick for each of the 11 steps", w, h,
                    defs, body)


def slider_handle():
    size = 76
    c = size / 2
    defs = [gradient("radial", "gold", GOLD, cx=c, cy=c * 0.8, r=c)]
    body = [
        tag("circle", cx=c, cy=c + 2, r=c - 3, fill="#7a3000", fill_opacity=0.4),
        tag("circle", cx=c, cy=c, r=c - 5, fill="url(#gold)", stroke=GOLD_EDGE,
            stroke_width=3),
        tag("circle", cx=c, cy=c, r=c - 16, fill="none", stroke="#fff6c8", stroke_width=2,
            stroke_opacity=0.7),
    ]
    return document("Slider handle, 76 x 76", size, size, defs, body)


FILES = {
    "HelpPanel.svg": lambda: panel(940, 1560),
    "SettingPanel.svg": lambda: panel(860, 820),
    "PanelButton.svg": panel_button,
    "CloseButton.svg": close_button,
    "HelpButton.svg": help_button,
    "SettingButton.svg": setting_button,
    "ShareButton.svg": share_button,
    "StatisticsButton.svg": statistics_button,
    "SliderTrack.svg": slider_track,
    "SliderHandle.svg": slider_handle,
}


def main():
    write_files(OUT, FILES)


if __name__ == "__main__":
    main()
