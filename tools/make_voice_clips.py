#!/usr/bin/env python3
"""Writes the opponent's 47 voice clips to assets/Sounds as Ogg Vorbis, one NAME.ogg a clip.

    python3 tools/make_voice_clips.py           # synthesise and encode all 47
    python3 tools/make_voice_clips.py --report  # a table of the committed clips, read by sox

Speech is espeak-ng's Japanese voice with a female variant, shaped with sox (pitch bends,
tempo, tremolo), trimmed, brought to one loudness and encoded with oggenc. The sleeping breath
is filtered noise made by sox. Every run gives the same bytes: sox's random numbers and the Ogg
stream serials are fixed.
"""
import argparse
import pathlib
import sys
import tempfile
import unicodedata

from sound_tools import SOUNDS, info, require, run, sox, stats

VOICE = "ja+f3"  # clearer harmonics than f5 (breathier) and formants higher than Andrea's
RATE = 22050  # espeak-ng's own rate
TARGET_RMS_DB = -18.0  # the same loudness for every spoken line
PEAK_CEILING_DB = -1.0
SILENCE_DB = "-45d"
PAD = 0.1  # seconds of silence around an utterance while it is shaped
QUALITY = "4"
LIMIT_BYTES = 1_500_000  # all 47 together

# A clip's file is its name + ".ogg", the name byte for byte as the game spells it: Unicode NFD,
# a voiced kana being the plain kana followed by U+3099, written out here as VOICED so that no
# editor can compose it.
VOICED = "\u3099"
# Values whose names carry a voiced sound mark; checked below.
VOICED_VALUES = (4, 7, 18, 21, 22, 23, 26, 29)


class Take:
    """One espeak-ng utterance: kana text, pitch (0-99), speed (words a minute), sox effects.

    An effect item is a list of sox arguments, or a function of the utterance's length in
    seconds that returns one, for bends placed along the utterance.
    """

    def __init__(self, text, pitch=80, speed=165, effects=()):
        self.text, self.pitch, self.speed, self.effects = text, pitch, speed, effects


def fall(cents, start=0.3):
    """A pitch bend by `cents` from `start` (a fraction of the utterance) to its end."""
    def bend(length):
        begin = start * length
        return ["bend", f"{PAD + begin:.3f},{cents},{(length - begin) * 0.9:.3f}"]
    return bend


def wail(rise, drop, peak=0.35):
    """Rises by `rise` cents to `peak` of the utterance, then falls by `drop` cents to its end."""
    def bend(length):
        up = peak * length
        return ["bend", f"{PAD + 0.02:.3f},{rise},{up - 0.02:.3f}",
                f"0,{drop},{(length - up) * 0.9:.3f}"]
    return bend


def stretch(factor):
    """Longer by `factor` at the same pitch (sox tempo, tuned for speech)."""
    return ["tempo", "-s", f"{1 / factor:.3f}"]


SOB = ["tremolo", "6", "35"]  # a sobbing shake of the level, six times a second


def laugh(syllables, pitches, speed=300, gap=0.03):
    """Separate short syllables with their own pitches, each falling a little: a rhythm and a
    contour that one utterance of the whole word would not have."""
    return [Take(s, p, speed, [fall(-150, 0.2)]) for s, p in zip(syllables, pitches)], gap


def cry(vowels, pitch, factor, rise, drop):
    """A wail drawn out and sobbing, its pitch falling through the long vowel into the final ん."""
    return [Take(vowels, pitch, 80, [stretch(factor), wail(rise, drop), SOB]),
            Take("ん", pitch - 8, 90, [stretch(1.4), fall(-300, 0), SOB])], 0


# (value, name, takes, gap between takes). The kana text is what is spoken: kanji read raw come
# out as "Chinese letter", は as a particle is written わ, a ー after a long vowel is read as
# "Japanese letter" (so ううー is spoken ううう), and 台本外_ is not spoken.
LINES = [
    (0, "いらっしゃい", [Take("いらっしゃい！", 82, 165)], 0),
    (1, "おつかれ", [Take("おつかれ！", 80, 165)], 0),
    (2, "お待たせ", [Take("おまたせ！", 78, 170)], 0),
    (3, "お待たせ2", [Take("おまたせー。", 88, 140)], 0),
    (4, f"久しふ{VOICED}りた{VOICED}ね", [Take("ひさしぶりだね！", 80, 160)], 0),
    (5, "待ってたよ", [Take("まってたよ！", 82, 160)], 0),
    (6, "台本外_遅いよー", [Take("おそいよー！", 86, 150, [fall(-200, 0.5)])], 0),
    (7, f"台本外_来てくれたんた{VOICED}", [Take("きてくれたんだ！", 84, 160)], 0),
    (8, "Brisko", [Take("ブリスコ！", 82, 175)], 0),
    (9, "Brisko2", [Take("ブリスコー！", 92, 190)], 0),
    (10, "あー", [Take("あー！", 80, 150, [fall(-300, 0.2)])], 0),
    (11, "あっ", [Take("あっ！", 90, 230)], 0),
    (12, "えー", [Take("えー？", 82, 120)], 0),
    (13, "えっ", [Take("えっ！", 94, 230)], 0),
    (14, "もー", [Take("もー！", 84, 130, [fall(-250, 0.4)])], 0),
    (15, "台本外_ううっ", [Take("ううっ", 76, 150)], 0),
    (16, "台本外_ううっ2", [Take("ううっ！", 88, 110, [fall(-300, 0.3)])], 0),
    (17, "ちょっと休憩しよっか", [Take("ちょっと、きゅうけいしよっか？", 78, 155)], 0),
    (18, f"また{VOICED}やるよね", [Take("まだやるよね？", 82, 160)], 0),
    (19, "もう一回やろ", [Take("もういっかい、やろ！", 84, 165)], 0),
    (20, "休憩してもう一回やろ", [Take("きゅうけいして、もういっかいやろ！", 80, 160)], 0),
    (21, f"台本外_また{VOICED}やりたい", [Take("まだやりたい！", 84, 165)], 0),
    (22, f"台本外_また{VOICED}やりたいなぁ", [Take("まだやりたいなぁ。", 80, 140)], 0),
    (23, f"台本外_また{VOICED}時間ある", [Take("まだ、じかんある？", 82, 160)], 0),
    (24, "台本外_もうちょっとやりたいなぁ", [Take("もうちょっと、やりたいなぁ。", 80, 145)], 0),
    (25, "台本外_もう一回ね", [Take("もういっかいね！", 84, 165)], 0),
    (26, f"あふ{VOICED}なかった", [Take("あぶなかった！", 80, 170)], 0),
    (27, "うふふふ", *laugh(["うっ", "ふっ", "ふっ", "ふっ"], [84, 96, 90, 82])),
    (28, "きゃー", [Take("きゃー！", 98, 150, [wail(150, -200)])], 0),
    (29, f"まく{VOICED}れかな", [Take("まぐれかな？", 80, 150)], 0),
    (30, "やったー", [Take("やったー！", 92, 160)], 0),
    (31, "やったね", [Take("やったね！", 88, 170)], 0),
    (32, "台本外_えへへ", *laugh(["えっ", "へっ", "へっ"], [86, 94, 84], speed=260)),
    (33, "台本外_よしっ", [Take("よしっ！", 86, 200)], 0),
    (34, "台本外_良かった", [Take("よかったー。", 80, 150)], 0),
    (35, "寝息", None, 0),
    (36, "あー2", [Take("あー。", 74, 100, [fall(-500, 0.2)])], 0),
    (37, "うえーん", *cry("うえー", 86, 2.2, 200, -600)),
    (38, "うそ", [Take("うそっ？", 88, 160)], 0),
    (39, "うわーん", *cry("うわー", 88, 2.4, 250, -700)),
    (40, "きゃー2", [Take("きゃー！", 92, 120, [fall(-600, 0.25)])], 0),
    (41, "次は負けないよ", [Take("つぎわ、まけないよ！", 82, 160)], 0),
    (42, "台本外_ううー", [Take("ううう", 76, 90, [stretch(1.5), fall(-400, 0.3), SOB])], 0),
    (43, "台本外_そんなぁ", [Take("そんなぁ。", 76, 110, [fall(-400, 0.4)])], 0),
    (44, "台本外_強いね", [Take("つよいね。", 78, 150)], 0),
    (45, "本気出すよ", [Take("ほんき、だすよ！", 84, 165)], 0),
    (46, "本気出すよ2", [Take("ほんきだすよ。", 72, 135)], 0),
]


def check_names():
    """Stops before writing anything when a name in the table went wrong."""
    values = [value for value, *_ in LINES]
    names = [name for _, name, *_ in LINES]
    if values != list(range(47)):
        sys.exit("the values must run from 0 to 46 in order")
    if len(set(names)) != 47:
        sys.exit("two clips share a name")
    for value, name in zip(values, names):
        if unicodedata.normalize("NFD", name) != name:
            sys.exit(f"the name of {value} is not in NFD")
        if (VOICED in name) != (value in VOICED_VALUES):
            sys.exit(f"the name of {value} has a voiced sound mark too many or too few")


def file_of(name):
    return SOUNDS / f"{name}.ogg"


def speak(take, folder, index):
    """The take as a trimmed WAV file, its effects applied one at a time.

    Each effect runs on the utterance with PAD seconds of silence either side, so that sox's
    bend (which delays its output by some 45 ms) neither cuts the end nor starts with a step;
    every step is trimmed again, and bends are placed by the utterance's length at that step.
    """
    current = folder / f"take{index}-raw.wav"
    run("espeak-ng", "-v", VOICE, "-p", take.pitch, "-s", take.speed, "-w", current, take.text)
    for step, effect in enumerate([[]] + list(take.effects)):
        length = info(current)[2] / RATE - (2 * PAD if step else 0)
        shaped = folder / f"take{index}-{step}.wav"
        args = effect(length) if callable(effect) else effect
        sox(current, shaped, *args, *trim(), "pad", PAD, PAD)
        current = shaped
    final = folder / f"take{index}.wav"
    sox(current, final, *trim())
    return final


def trim(fade_in=0.008, fade_out=0.01):
    """Cuts silence at both ends and softens the cuts (the end is faded while reversed)."""
    edge = ["silence", "1", "0.01", SILENCE_DB, "fade", "t"]
    return [*edge, f"{fade_in}", "reverse", *edge, f"{fade_out}", "reverse"]


def breath(folder):
    """A sleeper's breath, 3.5 s: a slow inhale through the nose, a pause, a longer and lower
    exhale. Noise through a steep band, swelling in and out by long quarter-sine fades."""
    inhale, exhale = folder / "inhale.wav", folder / "exhale.wav"
    noise = ["-n", "-r", RATE, "-c", "1", "-b", "16"]
    sox(*noise, inhale, "synth", "1.3", "pinknoise", "sinc", "700-2600", "lowpass", "2000",
        "fade", "q", "0.8", "1.3", "0.4", "gain", "-4")
    sox(*noise, exhale, "synth", "1.9", "brownnoise", "sinc", "180-1400", "lowpass", "900",
        "fade", "q", "0.3", "1.9", "1.4", "pad", "0.3")
    out = folder / "breath.wav"
    sox(inhale, exhale, out, "pad", "0.05", "0.1")
    return out


def loudness(source, target, rms_db, peak_db):
    """Gain to the RMS level, held back so that the peak stays at or under the ceiling."""
    measured = stats(source)
    gain = min(rms_db - measured["RMS lev dB"], peak_db - measured["Pk lev dB"])
    sox(source, "-b", "16", target, "gain", f"{gain:.2f}")


def join(parts, gap, folder):
    """The parts one after another, `gap` seconds of silence between them."""
    if len(parts) == 1:
        return parts[0]
    spaced = []
    for i, part in enumerate(parts[:-1]):
        spaced.append(folder / f"spaced{i}.wav")
        sox(part, spaced[-1], "pad", "0", f"{gap}")
    joined = folder / "joined.wav"
    sox(*spaced, parts[-1], joined)
    return joined


def make(value, name, takes, gap, folder):
    work = folder / f"line{value}"
    work.mkdir()
    if takes is None:
        # Softer than speech: she is asleep.
        joined, rms_db, peak_db = breath(work), -28.0, -8.0
    else:
        joined = join([speak(take, work, i) for i, take in enumerate(takes)], gap, work)
        rms_db, peak_db = TARGET_RMS_DB, PEAK_CEILING_DB
    # Low rumble off, soft edges against clicks, a little air after the last sound.
    shaped = work / "shaped.wav"
    sox(joined, shaped, "highpass", "80", "fade", "t", "0.005", "-0", "0.03", "pad", "0", "0.04")
    final = work / "final.wav"
    loudness(shaped, final, rms_db, peak_db)
    run("oggenc", "-Q", "-q", QUALITY, "--serial", str(1000 + value), "-o", file_of(name), final)


def report():
    """A Markdown table of the committed clips: file, duration, peak and RMS level, size."""
    print("| value | file | format | duration s | peak dBFS | RMS dBFS | bytes |")
    print("|---:|---|---|---:|---:|---:|---:|")
    total = 0
    for value, name, *_ in LINES:
        path = file_of(name)
        rate, channels, samples = info(path)
        level = stats(path)
        size = path.stat().st_size
        total += size
        layout = "mono" if channels == 1 else f"{channels} ch"
        print(f"| {value} | {path.name} | {rate} Hz {layout} | {samples / rate:.3f} | "
              f"{level['Pk lev dB']:.1f} | {level['RMS lev dB']:.1f} | {size} |")
    print(f"\n47 clips, {total} bytes ({total / 1024:.1f} KiB)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--report", action="store_true", help="print a table of the clips")
    check_names()
    if parser.parse_args().report:
        require({"sox": "sox"})
        report()
        return
    require({"espeak-ng": "espeak-ng", "sox": "sox", "oggenc": "vorbis-tools"})
    SOUNDS.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        for value, name, takes, gap in LINES:
            make(value, name, takes, gap, pathlib.Path(folder))
    total = sum(file_of(name).stat().st_size for _, name, *_ in LINES)
    print(f"wrote 47 clips to {SOUNDS}, {total} bytes")
    if total > LIMIT_BYTES:
        sys.exit("the clips exceed 1.5 MB together")


if __name__ == "__main__":
    main()
