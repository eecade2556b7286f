"""Writes the house adverts the desktop's advert networks serve to assets/Ads: a picture for
each (tips, the rules, a break), the banner, and Adverts.json with the words drawn over each."""
# SDL's SVG loader draws no text, so the words live in Adverts.json and the game draws them.
import json
import pathlib

from make_table_art import CARD_H, CARD_R, CARD_W, document, gradient, tag, write_files

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Ads"
W, H = 1080, 1920
PAPER, INK, GOLD, RED = "#fffdf6", "#8c8472", "#e8c06a", "#8a1a2c"


def felt(defs):
    defs.append(gradient("radial", "felt",
                         [(0, "#2a7a4e", 1), (0.6, "#1d6340", 1), (1, "#0b3220", 1)],
                         cx=0, cy=0, r=1, gradientTransform="translate(540 700) scale(900 1300)"))
    return [
        tag("rect", x=0, y=0, width=W, height=H, fill="url(#felt)"),
        tag("rect", x=28, y=28, width=W - 56, height=H - 56, rx=40, fill="none", stroke=GOLD,
            stroke_width=4, stroke_opacity=0.5),
        # The panel the headline and its lines are drawn on.
        tag("rect", x=70, y=560, width=W - 140, height=580, rx=36, fill="#06241a",
            fill_opacity=0.78, stroke=GOLD, stroke_width=3, stroke_opacity=0.7),
    ]


def card(x, y, angle=0.0, face=True):
    """A card of the table's look, its top left at x, y, turned about its centre."""
    turn = f"rotate({angle:.1f} {x + CARD_W / 2:.1f} {y + CARD_H / 2:.1f})"
    fill = PAPER if face else RED
    parts = [tag("rect", x=x, y=y, width=CARD_W, height=CARD_H, rx=CARD_R, fill=fill,
                 stroke=INK, stroke_width=3, transform=turn)]
    parts.append(tag("rect", x=x + 12, y=y + 12, width=CARD_W - 24, height=CARD_H - 24, rx=9,
                     fill="none", stroke="#cfc4ac" if face else GOLD, stroke_width=2,
                     transform=turn))
    return parts


def pips(x, y, count):
    """A number shown as dots, so that no text is needed on the card."""
    out = []
    for i in range(count):
        cx = x + CARD_W / 2 + (i % 2 - 0.5) * 60 * (count > 1)
        cy = y + 70 + (i // 2) * 70
        out.append(tag("circle", cx=cx, cy=cy, r=20, fill=RED))
    return out


def arrow(x1, y1, x2, y2):
    return [tag("path", d=f"M{x1} {y1} L{x2} {y2}", stroke=GOLD, stroke_width=14,
                stroke_linecap="round", fill="none"),
            tag("circle", cx=x2, cy=y2, r=18, fill=GOLD)]


def tips():
    defs = []
    body = felt(defs)
    # A stage card swiped up towards a lead.
    body += card(300, 170, -8) + pips(300, 170, 3)
    body += card(580, 210, 10) + pips(580, 210, 4)
    body += arrow(400, 520, 690, 470)
    return document("House advert: a tip, 1080 x 1920", W, H, defs, body)


def rules():
    defs = []
    body = felt(defs)
    # One up or one down: a run of three.
    for i, count in enumerate((2, 3, 4)):
        x = 150 + i * 290
        body += card(x, 200) + pips(x, 200, count)
    return document("House advert: the rules, 1080 x 1920", W, H, defs, body)


def take_a_break():
    defs = []
    body = felt(defs)
    # A cup of tea with its steam.
    body += [
        tag("path", d="M380 300 L700 300 L660 500 Q540 540 420 500 Z", fill=PAPER, stroke=INK,
            stroke_width=4),
        tag("path", d="M700 340 Q790 360 760 430 Q740 470 676 460", fill="none", stroke=PAPER,
            stroke_width=22),
        tag("ellipse", cx=540, cy=520, rx=230, ry=28, fill="#d9cfb8", stroke=INK,
            stroke_width=3),
    ]
    for x in (470, 540, 610):
        body.append(tag("path", d=f"M{x} 270 Q{x - 30} 230 {x} 190 Q{x + 30} 150 {x} 110",
                        fill="none", stroke=PAPER, stroke_width=10, stroke_opacity=0.6,
                        stroke_linecap="round"))
    return document("House advert: take a break, 1080 x 1920", W, H, defs, body)


def banner():
    defs = [gradient("linear", "strip", [(0, "#134a2f", 1), (1, "#0b3220", 1)],
                     x1=0, y1=0, x2=0, y2=50)]
    body = [
        tag("rect", x=0, y=0, width=320, height=50, fill="url(#strip)"),
        tag("rect", x=1.5, y=1.5, width=317, height=47, rx=6, fill="none", stroke=GOLD,
            stroke_width=2),
    ]
    for i, x in enumerate((10, 26)):
        body.append(tag("rect", x=x, y=8 + i * 2, width=22, height=31, rx=3,
                        fill=PAPER if i else RED, stroke=INK, stroke_width=1))
    return document("House banner, 320 x 50 in the network's units", 320, 50, defs, body)


ADVERTS = {
    "adverts": [
        {"picture": "Ads/Tips.svg", "headline": "Brisko tip",
         "lines": ["Keys 1 to 4 choose a stage,", "Left and Right send its card.",
                   "Both sides play at once:", "be quick!"]},
        {"picture": "Ads/Rules.svg", "headline": "One up or one down",
         "lines": ["A card fits a central pile", "when its number is one above",
                   "or below the top card.", "King and Ace are neighbours."]},
        {"picture": "Ads/Break.svg", "headline": "Take a break",
         "lines": ["You have played a while.", "Stretch, drink some water,",
                   "rest your eyes.", "The table will wait."]},
    ],
    # Drawn over the banner.
    "banner": "Brisko: one up or one down",
}

FILES = {
    "Tips.svg": tips,
    "Rules.svg": rules,
    "Break.svg": take_a_break,
    "Banner.svg": banner,
}


def main():
    write_files(OUT, FILES)
    text = json.dumps(ADVERTS, indent=2, ensure_ascii=False) + "\n"
    (OUT / "Adverts.json").write_text(text, encoding="utf-8")
    print(f"Adverts.json: {len(text)} bytes")


if __name__ == "__main__":
    main()
