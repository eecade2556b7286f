#!/usr/bin/env python3
"""Writes the table's background music, assets/Sounds/BGM.ogg: a 32-bar loop in F major.

    python3 tools/make_music.py

The notes are written here as a General MIDI file, rendered by fluidsynth with the
FluidR3 General MIDI sound font and encoded by oggenc. The loop has no seam: the piece is
rendered with one silent bar more, and that bar (the release and reverb of the last notes) is
mixed back onto the first bar before the file is cut at exactly 32 bars, in samples. Every run
writes the same bytes.
"""
import pathlib
import random
import struct
import sys
import tempfile
import wave

from sound_tools import SOUNDS, info, require, run, sox, stats

SOUND_FONT = pathlib.Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
OUT = SOUNDS / "BGM.ogg"
RATE = 44100
BPM = 100  # a beat is 0.6 s: a whole number of samples and of MIDI microseconds
TICKS = 480  # per quarter note
EIGHTH = TICKS // 2
BAR = 8  # eighths
BARS = 32
PEAK_DB = -3.0  # quiet mastering: the game turns it down further by its own volume
QUALITY = "4"
LIMIT_BYTES = 2_000_000

# MIDI note numbers.
NOTE = {name: 12 * (octave + 1) + step
        for octave in range(8)
        for name, step in ((f"C{octave}", 0), (f"D{octave}", 2), (f"E{octave}", 4),
                           (f"F{octave}", 5), (f"G{octave}", 7), (f"A{octave}", 9),
                           (f"Bb{octave}", 10), (f"B{octave}", 11))}

# One chord a bar, or two for half a bar each: (root, chord tones from the root in semitones).
MAJ, MIN, DOM7, MIN7 = (0, 4, 7), (0, 3, 7), (0, 4, 7, 10), (0, 3, 7, 10)
F, Dm, Gm7, C7, Am, Bb, C, Dm7 = (("F2", MAJ), ("D2", MIN), ("G2", MIN7), ("C2", DOM7),
                                  ("A2", MIN), ("Bb1", MAJ), ("C2", MAJ), ("D2", MIN7))
A_CHORDS = [F, Dm, Gm7, C7, F, Am, Bb, C7]
CHORDS = (A_CHORDS
          + [F, Dm, Gm7, C7, Bb, C, F, F]
          + [Bb, C, Am, Dm, Bb, C, (Dm7, Gm7), C7]
          + A_CHORDS[:7] + [(Gm7, C7)])

# The tune, bar by bar: (note or None for a rest, length in eighths); each bar adds up to 8.
# The marimba has it, but for the middle section's slower line, which is the flute's.
THEME = [
    [("A4", 1), ("C5", 1), ("F5", 2), ("E5", 1), ("F5", 1), ("G5", 2)],
    [("A5", 3), ("G5", 1), ("F5", 2), ("D5", 2)],
    [("Bb4", 1), ("D5", 1), ("G5", 2), ("F5", 1), ("D5", 1), ("Bb4", 2)],
    [("C5", 3), ("E5", 1), ("G5", 2), (None, 2)],
    [("A4", 1), ("C5", 1), ("F5", 2), ("A5", 2), ("G5", 1), ("F5", 1)],
    [("E5", 3), ("C5", 1), ("A4", 2), ("C5", 2)],
    [("D5", 1), ("F5", 1), ("Bb5", 2), ("A5", 1), ("G5", 1), ("F5", 2)],
]
ANSWER = [
    [("A4", 1), ("C5", 1), ("F5", 2), ("E5", 1), ("F5", 1), ("A5", 2)],
    [("C6", 3), ("A5", 1), ("F5", 2), ("D5", 2)],
    [("Bb5", 1), ("A5", 1), ("G5", 2), ("F5", 1), ("E5", 1), ("D5", 2)],
    [("E5", 1), ("F5", 1), ("G5", 2), ("Bb5", 2), ("G5", 2)],
    [("F5", 3), ("D5", 1), ("Bb4", 2), ("D5", 2)],
    [("E5", 3), ("C5", 1), ("G5", 2), ("E5", 2)],
    [("F5", 2), ("A5", 2), ("C6", 2), ("A5", 2)],
    [("F5", 4), (None, 4)],
]
MIDDLE_LINE = [
    [("D5", 4), ("F5", 2), ("D5", 2)],
    [("E5", 4), ("G5", 2), ("E5", 2)],
    [("C5", 2), ("E5", 2), ("A5", 4)],
    [("F5", 6), ("E5", 2)],
    [("D5", 4), ("Bb4", 2), ("D5", 2)],
    [("C5", 4), ("E5", 2), ("G5", 2)],
    [("A5", 4), ("G5", 2), ("F5", 2)],
    [("E5", 4), ("G5", 2), (None, 2)],
]
# The last bar comes to rest on C over the turnaround, leading back into the first bar.
TUNE = (THEME + [[("E5", 2), ("G5", 2), ("C5", 4)]] + ANSWER + MIDDLE_LINE
        + THEME + [[("G5", 2), ("F5", 2), ("E5", 2), ("C5", 2)]])
MIDDLE = range(16, 24)  # zero-based bars
RETURN = range(24, 32)

# Channels: (General MIDI program, volume, pan); channel 9 is percussion.
MARIMBA, PIZZICATO, BASS, FLUTE, CELESTA, DRUMS = 0, 1, 2, 3, 4, 9
SETUP = {MARIMBA: (12, 100, 64), PIZZICATO: (45, 88, 44), BASS: (32, 96, 64),
         FLUTE: (73, 84, 56), CELESTA: (8, 80, 84), DRUMS: (0, 84, 76)}
SHAKER = 82


class Score:
    """Note events in ticks; velocities get a small fixed-seed spread so the parts breathe."""

    def __init__(self):
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at one tick
        self.spread = random.Random(12)

    def note(self, channel, pitch, start, length, velocity):
        velocity = max(1, min(127, velocity + self.spread.randint(-6, 6)))
        self.events.append((start, 1, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((start + length, 0, bytes([0x80 | channel, pitch, 0])))

    def line(self, channel, bar, notes, velocity, legato=0.9, octave=0):
        tick = bar * BAR * EIGHTH
        for name, eighths in notes:
            if name is not None:
                self.note(channel, NOTE[name] + 12 * octave, tick,
                          int(eighths * EIGHTH * legato), velocity)
            tick += eighths * EIGHTH


def chord_spans(bar):
    """[(root MIDI note, tones, first eighth, eighths)] of the bar."""
    chords = CHORDS[bar]
    if isinstance(chords[0], tuple):
        return [(NOTE[root], tones, i * 4, 4) for i, (root, tones) in enumerate(chords)]
    return [(NOTE[chords[0]], chords[1], 0, 8)]


def voicing(root, tones, low=NOTE["A3"]):
    """The chord's tones in close position from `low` upward (three or four notes)."""
    pitches = sorted({low + (root + t - low) % 12 for t in tones})
    return pitches[:4]


def accompany(score, bar):
    base = bar * BAR * EIGHTH
    next_root = chord_spans((bar + 1) % BARS)[0][0]
    spans = chord_spans(bar)
    for root, tones, first, eighths in spans:
        at = base + first * EIGHTH
        # Bass: the root, then the fifth; a whole bar ends on a step towards the next root.
        score.note(BASS, root, at, 2 * EIGHTH - 40, 84)
        if eighths == 8:
            score.note(BASS, root + 7, at + 4 * EIGHTH, 2 * EIGHTH - 40, 72)
            step = next_root + (2 if next_root < root else -1)
            score.note(BASS, step, at + 6 * EIGHTH, 2 * EIGHTH - 40, 70)
        else:
            score.note(BASS, root + 7 if root + 7 < NOTE["A2"] else root - 5,
                       at + 2 * EIGHTH, 2 * EIGHTH - 40, 72)
        # Pizzicato: off-beat chords, lilting on beat 2, its "and", and beat 4.
        for eighth in (2, 3, 6):
            if first <= eighth < first + eighths:
                for pitch in voicing(root, tones):
                    score.note(PIZZICATO, pitch, base + eighth * EIGHTH, EIGHTH, 60)
        if bar in MIDDLE:
            # Marimba arpeggios under the flute, up and down the chord.
            pitches = voicing(root, tones, NOTE["F4"])
            pattern = (pitches + pitches[-2:0:-1]) * 2
            for i in range(eighths):
                score.note(MARIMBA, pattern[i], at + i * EIGHTH, EIGHTH, 58)
    # Shaker on every eighth, leaning on the off-beats; lighter in the middle section.
    soft = 10 if bar in MIDDLE else 0
    for i in range(BAR):
        score.note(DRUMS, SHAKER, base + i * EIGHTH, EIGHTH // 2, (72 if i % 2 else 50) - soft)


def compose():
    score = Score()
    for bar in range(BARS):
        accompany(score, bar)
        if bar in MIDDLE:
            score.line(FLUTE, bar, TUNE[bar], 78, legato=0.97)
        else:
            score.line(MARIMBA, bar, TUNE[bar], 92)
        if bar in RETURN:
            # On the return, the celesta doubles the tune an octave up, softly.
            score.line(CELESTA, bar, TUNE[bar], 62, octave=1)
    return score


def vlq(value):
    """A MIDI variable-length quantity."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def midi_file(score, end_tick):
    """A format-0 MIDI file: tempo, metre, the channels' set-up, then every note in order."""
    head = [(0, b"\xff\x51\x03" + (60_000_000 // BPM).to_bytes(3, "big")),
            (0, b"\xff\x58\x04\x04\x02\x18\x08")]
    for channel, (program, volume, pan) in SETUP.items():
        head += [(0, bytes([0xC0 | channel, program])),
                 (0, bytes([0xB0 | channel, 7, volume])),
                 (0, bytes([0xB0 | channel, 10, pan])),
                 (0, bytes([0xB0 | channel, 91, 40]))]  # reverb send
    events = head + [(tick, data) for tick, _, data in sorted(score.events)]
    track, now = bytearray(), 0
    for tick, data in events + [(end_tick, b"\xff\x2f\x00")]:
        track += vlq(tick - now) + data
        now = tick
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
            + b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


def loop(rendered, folder, loop_samples, bar_samples):
    """The first `loop_samples` of the render with the bar after them mixed onto its start."""
    body, tail, head, rest = (folder / f"{n}.wav" for n in ("body", "tail", "head", "rest"))
    sox(rendered, body, "trim", "0s", f"{loop_samples}s")
    sox(rendered, tail, "trim", f"{loop_samples}s", f"{bar_samples}s")
    sox(body, head, "trim", "0s", f"{bar_samples}s")
    sox(body, rest, "trim", f"{bar_samples}s")
    mixed = folder / "mixed.wav"
    sox("-m", "-v", "1", head, "-v", "1", tail, mixed)
    looped = folder / "loop.wav"
    sox(mixed, rest, looped)
    return looped


def stats_of_end(rendered, folder):
    """The peak level in dB of the render's last 0.1 s: silence when the tail fits its bar."""
    end = folder / "end.wav"
    sox(rendered, end, "reverse", "trim", "0", "0.1")
    return stats(end)["Pk lev dB"]


def seam_steps(path, frames=1000):
    """The largest change of a sample value from the loop's last frame to its first, and the
    mean change between neighbouring samples within `frames` of the seam (16-bit WAV)."""
    with wave.open(str(path)) as audio:
        channels, total = audio.getnchannels(), audio.getnframes()
        start = struct.unpack(f"<{frames * channels}h", audio.readframes(frames))
        audio.setpos(total - frames)
        end = struct.unpack(f"<{frames * channels}h", audio.readframes(frames))
    step = max(abs(start[c] - end[-channels + c]) for c in range(channels))
    around = [abs(b - a) for part in (end, start) for c in range(channels)
              for a, b in zip(part[c::channels], part[c + channels::channels])]
    return step, sum(around) / len(around)


def main():
    require({"fluidsynth": "fluidsynth", "sox": "sox", "oggenc": "vorbis-tools"})
    if not SOUND_FONT.exists():
        sys.exit(f"missing {SOUND_FONT}: apt-get install fluid-soundfont-gm")
    bar_samples = RATE * 60 * 4 // BPM
    loop_samples = BARS * bar_samples
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        song = folder / "song.mid"
        song.write_bytes(midi_file(compose(), (BARS + 1) * BAR * EIGHTH))
        rendered = folder / "rendered.wav"
        run("fluidsynth", "-n", "-i", "-q", "-R", "1", "-C", "0", "-g", "0.6", "-r", RATE,
            "-O", "float", "-F", rendered, SOUND_FONT, song)
        # The render may stop short of the silent bar's end; pad it so the tail is whole.
        padded = folder / "padded.wav"
        sox(rendered, padded, "pad", "0", f"{bar_samples}s", "trim", "0s",
            f"{loop_samples + bar_samples}s")
        ending = stats_of_end(padded, folder)
        if ending > -70:
            sys.exit(f"the last notes still sound at the end of the extra bar ({ending:.0f} dB)")
        looped = loop(padded, folder, loop_samples, bar_samples)
        peak = stats(looped)["Pk lev dB"]
        mastered = folder / "mastered.wav"
        sox(looped, "-b", "16", mastered, "gain", f"{PEAK_DB - peak:.2f}")
        if info(mastered)[2] != loop_samples:
            sys.exit(f"the loop is {info(mastered)[2]} samples, not {loop_samples}")
        run("oggenc", "-Q", "-q", QUALITY, "--serial", "2000", "-o", OUT, mastered)
        step, around = seam_steps(mastered)
    size = OUT.stat().st_size
    print(f"wrote {OUT}: {loop_samples} samples ({loop_samples / RATE:.1f} s), {size} bytes; "
          f"across the seam the samples move by {step}, next to it by {around:.0f} on average")
    if size > LIMIT_BYTES:
        sys.exit("the music exceeds 2 MB")


if __name__ == "__main__":
    main()
