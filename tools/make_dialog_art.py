"""Writes the dialog box's art (panel, answer buttons, close button) to assets/Images."""
# Drawn with the table art's helpers and palette: the card's paper for the panel, the felt's
# greens for the button that says yes, the card's frame browns for the others.
from make_table_art import OUT, document, gradient, tag, write_files

PANEL_W, PANEL_H = 920, 1240
BUTTON_W, BUTTON_H = 640, 120
CLOSE = 120


def panel():
    defs = [
        gradient("linear", "paper", [(0, "#fffdf6", 1), (1, "#f2ecdd", 1)],
                 x1=0, y1=0, x2=0, y2=PANEL_H),
    ]
    body = [
        # A soft shadow under the sheet, so that it stands off the felt.
        tag("rect", x=8, y=14, width=PANEL_W - 16, height=PANEL_H - 16, rx=40,
            fill="#0b3220", fill_opacity=0.35),
        tag("rect", x=2, y=2, width=PANEL_W - 4, height=PANEL_H - 12, rx=36,
            fill="url(#paper)", stroke="#8c8472", stroke_width=3),
        tag("rect", x=18, y=18, width=PANEL_W - 36, height=PANEL_H - 44, rx=24, fill="none",
            stroke="#cfc4ac", stroke_width=2.5),
        tag("rect", x=26, y=26, width=PANEL_W - 52, height=PANEL_H - 60, rx=18, fill="none",
            stroke="#e1d8c4", stroke_width=1.2),
    ]
    for x in (26, PANEL_W - 26):
        for y in (26, PANEL_H - 34):
            body.append(tag("circle", cx=x, cy=y, r=4, fill="#cfc4ac"))
    return document(f"Dialog panel, {PANEL_W} x {PANEL_H}; texts and buttons are drawn over it",
                    PANEL_W, PANEL_H, defs, body)


def button(name, top, bottom, stroke, shine):
    defs = [gradient("linear", name, [(0, top, 1), (1, bottom, 1)],
                     x1=0, y1=0, x2=0, y2=BUTTON_H)]
    body = [
        # The lip under the face makes it read as something to press.
        tag("rect", x=2, y=8, width=BUTTON_W - 4, height=BUTTON_H - 10, rx=30, fill=stroke),
        tag("rect", x=2, y=2, width=BUTTON_W - 4, height=BUTTON_H - 12, rx=30,
            fill=f"url(#{name})", stroke=stroke, stroke_width=3),
        tag("rect", x=14, y=8, width=BUTTON_W - 28, height=26, rx=13, fill=shine,
            fill_opacity=0.28),
    ]
    return document(f"Dialog answer button, {BUTTON_W} x {BUTTON_H}; the caption is drawn over "
                    "it", BUTTON_W, BUTTON_H, defs, body)


def button_yes():
    return button("yes", "#2a7a4e", "#134a2f", "#0b3220", "#bfe8cc")


def button_other():
    return button("other", "#fbf7ee", "#e1d8c4", "#8c8472", "#ffffff")


def close():
    c = CLOSE / 2
    arm = 22
    body = [
        tag("circle", cx=c, cy=c, r=c - 14, fill="#f2ecdd", stroke="#8c8472", stroke_width=3),
        tag("path", d=f"M{c - arm} {c - arm} L{c + arm} {c + arm} M{c + arm} {c - arm} "
            f"L{c - arm} {c + arm}", fill="none", stroke="#6b2a00", stroke_width=9,
            stroke_linecap="round"),
    ]
    return document(f"Dialog close button, {CLOSE} x {CLOSE}; a wide margin for the finger",
                    CLOSE, CLOSE, [], body)


FILES = {
    "Dialog.svg": panel,
    "DialogButtonYes.svg": button_yes,
    "DialogButton.svg": button_other,
    "DialogClose.svg": close,
}


def main():
    write_files(OUT, FILES)


if __name__ == "__main__":
    main()
