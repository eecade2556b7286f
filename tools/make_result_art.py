"""Writes the result panel's art to assets/Images: the panel board and its new-game button.

    python3 tools/make_result_art.py

In the table's style (its helpers and the icon's felt and gold). The sizes are the scene's
(src/scene/ResultPanel.h): the board 820 x 420, the button 440 x 130. The button is a raised
red plate in the card back's colours, lit from above with a darker lip below, so that it reads
as something to press.
"""
from make_icon import CREAM, FELT, FELT_DARK, GOLD, GOLD_DARK
from make_table_art import OUT, document, gradient, tag, write_files

BOARD_W, BOARD_H = 820, 420
BUTTON_W, BUTTON_H = 440, 130


def board():
    defs = [
        gradient("linear", "board", [(0, FELT, 1), (1, FELT_DARK, 1)],
                 x1=0, y1=0, x2=0, y2=BOARD_H),
        gradient("linear", "shine", [(0, "#ffffff", 0.16), (1, "#ffffff", 0)],
                 x1=0, y1=20, x2=0, y2=150),
    ]
    body = [
        # A soft shadow below and to the right, as on the icon's cards.
        tag("rect", x=14, y=18, width=BOARD_W - 20, height=BOARD_H - 20, rx=44,
            fill="#000000", fill_opacity=0.35),
        tag("rect", x=4, y=4, width=BOARD_W - 20, height=BOARD_H - 20, rx=40,
            fill="url(#board)", fill_opacity=0.96, stroke=GOLD, stroke_width=8),
        tag("rect", x=20, y=20, width=BOARD_W - 52, height=130, rx=26, fill="url(#shine)"),
        tag("rect", x=22, y=22, width=BOARD_W - 56, height=BOARD_H - 56, rx=26, fill="none",
            stroke=GOLD, stroke_width=2, stroke_opacity=0.55),
    ]
    # Gold studs at the inner frame's corners, as on the card faces.
    for x in (36, BOARD_W - 52):
        for y in (36, BOARD_H - 52):
            body.append(tag("circle", cx=x, cy=y, r=5, fill=GOLD_DARK))
    return document(f"Result panel board, {BOARD_W} x {BOARD_H}", BOARD_W, BOARD_H, defs, body)


def button():
    defs = [
        gradient("linear", "face", [(0, "#d8465c", 1), (0.5, "#b52a41", 1), (1, "#8a1a2c", 1)],
                 x1=0, y1=6, x2=0, y2=BUTTON_H - 16),
        gradient("linear", "gloss", [(0, "#ffffff", 0.45), (1, "#ffffff", 0)],
                 x1=0, y1=10, x2=0, y2=56),
    ]
    face_h = BUTTON_H - 18
    body = [
        # The lip the plate stands on: pressing it would push the face down onto it.
        tag("rect", x=2, y=14, width=BUTTON_W - 4, height=face_h, rx=34, fill="#66101f"),
        tag("rect", x=2, y=4, width=BUTTON_W - 4, height=face_h, rx=34, fill="url(#face)",
            stroke=GOLD, stroke_width=4),
        tag("rect", x=16, y=10, width=BUTTON_W - 32, height=44, rx=22, fill="url(#gloss)"),
        tag("rect", x=10, y=12, width=BUTTON_W - 20, height=face_h - 16, rx=28, fill="none",
            stroke=CREAM, stroke_width=1.5, stroke_opacity=0.35),
    ]
    return document(f"New-game button, {BUTTON_W} x {BUTTON_H}", BUTTON_W, BUTTON_H, defs, body)


FILES = {
    "ResultPanel.svg": board,
    "TryAgainButton.svg": button,
}


def main():
    write_files(OUT, FILES)


if __name__ == "__main__":
    main()
