"""Helpers shared by the sound scripts: the Debian tools they call, and sox's measurements."""
import pathlib
import re
import shutil
import subprocess
import sys

SOUNDS = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sounds"


def require(programs):
    """Exits with the Debian packages to install when a program in {program: package} is missing."""
    missing = {prog: pkg for prog, pkg in programs.items() if shutil.which(prog) is None}
    if missing:
        packages = " ".join(sorted(set(missing.values())))
        sys.exit(f"missing {', '.join(sorted(missing))}: apt-get install {packages}")


def run(*args):
    """Runs a command; on failure prints its error output and stops."""
    done = subprocess.run([str(a) for a in args], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(str(a) for a in args)} failed:\n{done.stderr}")
    return done


def sox(*args):
    """sox with its own random numbers fixed (-R), so dither and noise repeat from run to run."""
    return run("sox", "-R", *args)


def stats(path):
    """sox's stats of the whole file as {name: float}; for several channels, the overall column."""
    text = sox(path, "-n", "stats").stderr
    values = {}
    for line in text.splitlines():
        match = re.match(r"(\S.*?)\s{2,}(-?[\d.]+|-inf)(\s|$)", line)
        if match:
            values[match.group(1)] = float(match.group(2).replace("-inf", "-200"))
    return values


def info(path):
    """sox --i: (sample rate, channels, length in samples)."""
    out = run("sox", "--i", path).stdout
    rate = int(re.search(r"Sample Rate\s*:\s*(\d+)", out).group(1))
    channels = int(re.search(r"Channels\s*:\s*(\d+)", out).group(1))
    samples = int(re.search(r"= (\d+) samples", out).group(1))
    return rate, channels, samples
