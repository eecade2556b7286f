"""Writes the game's icon: an SVG and its PNG renderings in the sizes desktops ask for.

Two cream cards fanned on a tile of green felt in a gold frame, the table's colours. The
outputs go to assets/Icons (the window icon is one of them; `cmake --install` also puts them
under share/icons/hicolor). Rasterised with rsvg-convert (Debian package librsvg2-bin).
Run again after changing the art: python3 tools/make_icon.py
"""
import pathlib
import shutil
import subprocess
import sys

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Icons"
NAME = "brisko"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)

FELT, FELT_LIGHT, FELT_DARK = "#1E6B45", "#2A7A4E", "#134A2F"
CREAM, CREAM_EDGE = "#F6F1E6", "#B9AE95"
GOLD, GOLD_DARK = "#E8C06A", "#B8913F"


def card(cx, cy, turn, pip):
    """A card 104 x 144 centred on (cx, cy), turned by `turn` degrees, with a gold pip."""
    w, h = 104, 144
    parts = [
        # The shadow falls down and to the right, as the felt's light comes from above.
        f'<rect x="{-w / 2 + 5}" y="{-h / 2 + 7}" width="{w}" height="{h}" rx="12" '
        f'fill="#000000" fill-opacity="0.28"/>',
        f'<rect x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}" rx="12" fill="{CREAM}" '
        f'stroke="{CREAM_EDGE}" stroke-width="3"/>',
    ]
    if pip:
        parts += [
            f'<rect x="{-w / 2 + 9}" y="{-h / 2 + 9}" width="{w - 18}" height="{h - 18}" '
            f'rx="6" fill="none" stroke="{GOLD}" stroke-width="3"/>',
            f'<polygon points="0,-38 27,0 0,38 -27,0" fill="{GOLD}" stroke="{GOLD_DARK}" '
            f'stroke-width="3"/>',
            f'<circle cx="0" cy="0" r="8" fill="{CREAM}"/>',
        ]
    return (f'<g transform="translate({cx} {cy}) rotate({turn})">' + "".join(parts) + "</g>")


def icon():
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        "<defs>",
        f'<radialGradient id="felt" gradientUnits="userSpaceOnUse" cx="128" cy="110" r="150">'
        f'<stop offset="0" stop-color="{FELT_LIGHT}"/><stop offset="0.6" stop-color="{FELT}"/>'
        f'<stop offset="1" stop-color="{FELT_DARK}"/></radialGradient>',
        "</defs>",
        f'<rect x="8" y="8" width="240" height="240" rx="44" fill="url(#felt)" '
        f'stroke="{GOLD}" stroke-width="8"/>',
        f'<rect x="22" y="22" width="212" height="212" rx="32" fill="none" stroke="{GOLD}" '
        f'stroke-width="2" stroke-opacity="0.55"/>',
        card(100, 132, -14, pip=False),
        card(150, 128, 11, pip=True),
        "</svg>",
        "",
    ])


def main():
    rasteriser = shutil.which("rsvg-convert")
    if not rasteriser:
        sys.exit("make_icon: needs rsvg-convert (apt-get install librsvg2-bin)")
    OUT.mkdir(parents=True, exist_ok=True)
    svg = OUT / f"{NAME}.svg"
    svg.write_text(icon())
    for size in SIZES:
        subprocess.run([rasteriser, "-w", str(size), "-h", str(size), "-o",
                        str(OUT / f"{NAME}-{size}.png"), str(svg)], check=True)
    print(f"make_icon: {svg} and {len(SIZES)} PNG sizes in {OUT}")


if __name__ == "__main__":
    main()
