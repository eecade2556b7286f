#!/usr/bin/python3
"""Writes the browser build's font to assets/Fonts: the desktop's VL Gothic cut down to the
characters the game can show, with the font's licence beside it.

    /usr/bin/python3 tools/make_web_font.py

A browser has no fontconfig and the whole font is 4 MB, so the page packs this cut instead. It
holds every character of the game's texts (the string literals of src/ and the words of
assets/Ads/Adverts.json), printable ASCII, and the kana with Japanese punctuation, so that a
small change of a text rarely needs a new cut. tests/render/WebFontTest.cpp checks that every
text the game shows is in it. Needs Debian's python3-fonttools (4.38).
"""
# Debian's python3, where python3-fonttools lives (a pyenv python3 on PATH lacks it).
import json
import pathlib
import re
import sys

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("make_web_font.py needs fontTools: apt-get install python3-fonttools, "
             "and run it with /usr/bin/python3")

ROOT = pathlib.Path(__file__).resolve().parent.parent
# fontconfig's "VL Gothic", which the desktop asks for first (src/render/FontLibrary.cpp),
# is this file (fc-match "VL Gothic" file: fonts-japanese-gothic.ttf links to it).
SOURCE = pathlib.Path("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf")
COPYRIGHT = pathlib.Path("/usr/share/doc/fonts-vlgothic/copyright")
OUT = ROOT / "assets" / "Fonts"
FONT_NAME = "VL-Gothic-Regular-Brisko.ttf"
LICENCE_NAME = "VL-Gothic-LICENSE.txt"

# Always in the cut: printable ASCII (numbers, file paths and Latin words built at run time),
# and the kana with Japanese punctuation.
RANGES = [
    (0x20, 0x7E),      # printable ASCII
    (0x3000, 0x303F),  # CJK symbols and punctuation: 、。「」〜 and the ideographic space
    (0x3041, 0x309F),  # hiragana, with the combining and spacing voicing marks
    (0x30A0, 0x30FF),  # katakana, with the middle dot and the prolonged sound mark
    (0xFF01, 0xFF0F),  # full-width punctuation: ！（）、 ...
    (0xFF1A, 0xFF20),  # full-width ：；＜＝＞？＠
    (0xFF3B, 0xFF40),
    (0xFF5B, 0xFF65),  # full-width braces, tilde and the half-width 「」、・
]

# A C++ source split into what matters here: comments (skipped), character literals (skipped,
# so that '"' starts no string) and string literals with any prefix, raw ones included.
TOKEN = re.compile(r"""
      //[^\n]*
    | /\*.*?\*/
    | (?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\((?P<raw>.*?)\)(?P=delim)"
    | (?:u8|u|U|L)?'(?:\\.|[^'\\\n])*'
    | (?:u8|u|U|L)?"(?P<text>(?:\\.|[^"\\\n])*)"
""", re.VERBOSE | re.DOTALL)
ESCAPE = re.compile(r"\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]+|[0-7]{1,3}|.)")
SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b",
                  "f": "\f", "v": "\v"}


def unescape(text):
    """The characters a literal's body stands for (escapes as C++ reads them)."""
    def one(match):
        code = match.group(1)
        if code[0] in "uU":
            return chr(int(code[1:], 16))
        if code[0] == "x" or code[0].isdigit():
            return ""  # bytes, not characters: none of the game's texts use them
        return SIMPLE_ESCAPES.get(code, code)
    return ESCAPE.sub(one, text)


def literals(source):
    """Every string literal's text in a C++ source."""
    for match in TOKEN.finditer(source):
        if match.group("raw") is not None:
            yield match.group("raw")
        elif match.group("text") is not None:
            yield unescape(match.group("text"))


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def game_texts():
    """The texts the game can draw, and a few more: every literal of src/ (the captions, the
    help and statistics tables, the dialogs' words) and the adverts' words."""
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            yield from literals(path.read_text(encoding="utf-8"))
    adverts = json.loads((ROOT / "assets" / "Ads" / "Adverts.json").read_text(encoding="utf-8"))
    yield from json_strings(adverts)


def text_characters():
    return {c for text in game_texts() for c in text if c.isprintable() or c == "\u3000"}


def range_characters():
    return {chr(c) for low, high in RANGES for c in range(low, high + 1)}


def cut(wanted, target):
    options = subset.Options()
    # Drawn as the desktop draws the whole font: its hinting, the box for a missing glyph, and
    # every name record (the family's name and its licence); only the glyph names go.
    options.hinting = True
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.glyph_names = False
    options.drop_tables += ["FFTM"]  # FontForge's timestamps
    # The source's own date, so that every run gives the same bytes.
    font = TTFont(SOURCE, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in wanted))
    subsetter.subset(font)
    font.save(target)
    return font


def main():
    for needed in (SOURCE, COPYRIGHT):
        if not needed.is_file():
            sys.exit(f"{needed} is missing: apt-get install fonts-vlgothic")
    OUT.mkdir(parents=True, exist_ok=True)
    texts = text_characters()
    font = cut(texts | range_characters(), OUT / FONT_NAME)
    covered = set(font.getBestCmap())
    absent = sorted(c for c in texts if ord(c) not in covered)
    licence = ("The font " + FONT_NAME + " is cut from VL Gothic (" + SOURCE.name + ", Debian's "
               "fonts-vlgothic) by tools/make_web_font.py.\nIts licence, from " + str(COPYRIGHT)
               + ":\n\n" + COPYRIGHT.read_text(encoding="utf-8"))
    (OUT / LICENCE_NAME).write_text(licence, encoding="utf-8")
    size = (OUT / FONT_NAME).stat().st_size
    print(f"{FONT_NAME}: {len(covered)} characters, {size} bytes")
    if absent:
        # The desktop would draw these as boxes too (the ranges' own gaps are not said).
        print("characters of the texts VL Gothic has no glyph for: "
              + " ".join(f"U+{ord(c):04X}" for c in absent))


if __name__ == "__main__":
    main()
