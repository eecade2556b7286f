"""Writes the keyboard focus rings drawn around a panel's focused button to assets/Images."""
# The gold of the stage selection frame, so that "the keyboard is here" reads one way on the
# table and in the panels, edged with dark lines so that it shows on every button's colour.
import sys
import pathlib

sys.dont_write_bytecode = True  # no __pycache__ left in tools/
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_table_art import OUT, document, tag, write_files  # noqa: E402

# The ring lies this far outside the button (KeyboardFocus::RingMargin in the engine).
MARGIN = 14

# Buttons of these shapes get a ring drawn for them (the engine picks the nearest width over
# height): a square icon, a two-to-one answer, a long caption.
RINGS = {
    "FocusRingSquare.svg": (160, 160),
    "FocusRingWide.svg": (300, 150),
    "FocusRingLong.svg": (420, 120),
}


def ring(name, button_w, button_h):
    w, h = button_w + 2 * MARGIN, button_h + 2 * MARGIN
    # Corners a little rounder than a button's, so the ring hugs it at the margin.
    r = min(28, h / 3)
    # Gold between two dark lines: the gold reads on the felt and the dark panels, the dark
    # lines on the cream buttons and panels, where a pale gold alone is lost.
    body = [
        tag("rect", x=3, y=3, width=w - 6, height=h - 6, rx=r, ry=r, fill="none",
            stroke="#2B1D00", stroke_width=4, stroke_opacity=0.9),
        tag("rect", x=7, y=7, width=w - 14, height=h - 14, rx=r - 3, ry=r - 3, fill="none",
            stroke="#FFC21A", stroke_width=5, stroke_opacity=1),
        tag("rect", x=10.75, y=10.75, width=w - 21.5, height=h - 21.5, rx=r - 6, ry=r - 6,
            fill="none", stroke="#2B1D00", stroke_width=2.5, stroke_opacity=0.9),
    ]
    title = f"Keyboard focus ring around a {button_w} x {button_h} button, {w} x {h}"
    return document(title, w, h, [], body)


def main():
    write_files(OUT, {name: (lambda name=name, size=size: ring(name, *size))
                      for name, size in RINGS.items()})


if __name__ == "__main__":
    main()
