"""Writes the keyboard focus rings drawn around a panel's focused button to assets/Images."""
# The same gold as the stage selection frame, so that "the keyboard is here" reads one way on
# the table and in the panels; a soft halo outside lifts it off light and dark panels alike.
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
    body = [
        tag("rect", x=4, y=4, width=w - 8, height=h - 8, rx=r, ry=r, fill="none",
            stroke="#ffb52e", stroke_width=8, stroke_opacity=0.3),
        tag("rect", x=6, y=6, width=w - 12, height=h - 12, rx=r - 2, ry=r - 2, fill="none",
            stroke="#FFD23F", stroke_width=5, stroke_opacity=0.95),
        tag("rect", x=10.5, y=10.5, width=w - 21, height=h - 21, rx=r - 6, ry=r - 6,
            fill="none", stroke="#FFF4C2", stroke_width=1.5, stroke_opacity=0.7),
    ]
    title = f"Keyboard focus ring around a {button_w} x {button_h} button, {w} x {h}"
    return document(title, w, h, [], body)


def main():
    write_files(OUT, {name: (lambda name=name, size=size: ring(name, *size))
                      for name, size in RINGS.items()})


if __name__ == "__main__":
    main()
