#!/usr/bin/env python3
"""Synthesises the app's sound effects and music loops into content/sounds/*.ogg.

Everything is made here from sine partials, plucks and filtered noise (Python standard
library only), then encoded with oggenc (Debian package vorbis-tools). The output is
deterministic, so re-running it only changes files when this script changes.

    python3 tools/sounds/generate_sounds.py [--out content/sounds]
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note name like 'A4', 'F#3' or 'Bb5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


class Track:
    """A mono buffer; with loop=True, sound past the end wraps to the start."""

    def __init__(self, seconds, loop=False):
        self.size = int(round(seconds * RATE))
        self.data = [0.0] * self.size
        self.loop = loop

    def add(self, start, samples, gain=1.0):
        offset = int(round(start * RATE))
        for i, value in enumerate(samples):
            j = offset + i
            if self.loop:
                j %= self.size
            elif j >= self.size:
                break
            self.data[j] += value * gain


def envelope(n, attack, decay_rate, release=0.01):
    """Attack ramp, exponential decay and a short release at the end of n samples."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        t = i / RATE
        level = math.exp(-decay_rate * t)
        if i < a:
            level *= i / a
        if i > n - r:
            level *= (n - i) / r
        out.append(level)
    return out


def bell(freq, seconds, bright=1.0):
    """Music-box bell: slightly inharmonic partials with fast-decaying overtones."""
    n = int(seconds * RATE)
    partials = [(1.0, 1.0, 3.0), (2.0, 0.35 * bright, 6.0), (3.01, 0.12 * bright, 9.0),
                (5.4, 0.05 * bright, 14.0)]
    env = envelope(n, 0.003, 0.0, 0.05)
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.0
        for ratio, amp, decay in partials:
            v += amp * math.exp(-decay * t) * math.sin(TAU * freq * ratio * t)
        out.append(v * env[i])
    return out


def pluck(freq, seconds, tone=0.5):
    """Soft plucked string from a few harmonics; `tone` brightens it."""
    n = int(seconds * RATE)
    env = envelope(n, 0.004, 2.5, 0.05)
    out = []
    for i in range(n):
        t = i / RATE
        v = (math.sin(TAU * freq * t) + tone * 0.5 * math.exp(-6 * t) * math.sin(TAU * 2 * freq * t)
             + tone * 0.25 * math.exp(-10 * t) * math.sin(TAU * 3 * freq * t))
        out.append(v * env[i])
    return out


def pad(freqs, seconds, attack=0.5, release=0.8):
    """Warm chord pad: detuned sines with a slow swell and release."""
    n = int((seconds + release) * RATE)
    a = int(attack * RATE)
    hold = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        if i < a:
            level = i / a
        elif i < hold:
            level = 1.0
        else:
            level = max(0.0, 1.0 - (i - hold) / (release * RATE))
        level *= 0.85 + 0.15 * math.sin(TAU * 0.25 * t)
        v = 0.0
        for f in freqs:
            v += math.sin(TAU * f * t) + 0.6 * math.sin(TAU * f * 1.004 * t + 1.0)
            v += 0.15 * math.sin(TAU * f * 2.0 * t)
        out.append(v * level / len(freqs))
    return out


def bass(freq, seconds):
    n = int(seconds * RATE)
    env = envelope(n, 0.01, 1.6, 0.08)
    return [(math.sin(TAU * freq * i / RATE) + 0.2 * math.sin(TAU * 2 * freq * i / RATE)) * env[i]
            for i in range(n)]


def kick(seconds=0.18):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += TAU * (50 + 90 * math.exp(-30 * t)) / RATE
        out.append(math.sin(phase) * math.exp(-18 * t))
    return out


def shaker(rng, seconds=0.05):
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        white = rng.uniform(-1, 1)
        out.append((white - last) * math.exp(-60 * i / RATE))
        last = white
    return out


def sweep(start, end, seconds, decay):
    """Sine whose pitch glides from start to end Hz."""
    n = int(seconds * RATE)
    env = envelope(n, 0.003, decay, 0.02)
    out, phase = [], 0.0
    for i in range(n):
        k = i / max(1, n - 1)
        phase += TAU * (start + (end - start) * k) / RATE
        out.append(math.sin(phase) * env[i])
    return out


def chord(names):
    return [note(n) for n in names]


# ---------------------------------------------------------------- music

def music_loop(bpm, bars, progression, melody, melody_voice, bass_notes, drums=False, seed=1):
    """A loop of `bars` 4/4 bars: pad chords per bar, a melody of (beat, note, beats) and bass."""
    rng = random.Random(seed)
    beat = 60.0 / bpm
    track = Track(bars * 4 * beat, loop=True)
    for bar, names in enumerate(progression):
        track.add(bar * 4 * beat, pad(chord(names), 4 * beat, attack=0.6, release=0.9), 0.16)
    for bar, name in enumerate(bass_notes):
        track.add(bar * 4 * beat, bass(note(name), 2 * beat), 0.28)
        track.add((bar * 4 + 2.5) * beat, bass(note(name), 1.2 * beat), 0.18)
    for start, name, length in melody:
        track.add(start * beat, melody_voice(note(name), max(0.6, length * beat + 0.4)), 0.30)
    if drums:
        for b in range(bars * 4):
            track.add(b * beat, kick(), 0.35 if b % 2 == 0 else 0.22)
            for half in (0.0, 0.5):
                track.add((b + half) * beat, shaker(rng), 0.05 + 0.03 * rng.random())
    return track


def melody_from(pattern, bars_per_phrase=8):
    """Turns a list of (bar, beat, note, beats) into (absolute beat, note, beats)."""
    return [(bar * 4 + b, n, length) for bar, b, n, length in pattern]


def bgm_main():
    prog = [["F3", "A3", "C4"], ["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["C3", "E3", "G3"]] * 2
    bass_notes = ["F2", "D2", "Bb1", "C2"] * 2
    tune = [(0, 0, "A4", 1), (0, 1, "C5", 1), (0, 2, "F5", 1.5), (0, 3.5, "E5", 0.5),
            (1, 0, "D5", 1), (1, 1, "C5", 1), (1, 2, "A4", 2),
            (2, 0, "Bb4", 1), (2, 1, "D5", 1), (2, 2, "F5", 1), (2, 3, "D5", 1),
            (3, 0, "C5", 1.5), (3, 1.5, "E5", 0.5), (3, 2, "G5", 2),
            (4, 0, "A5", 1), (4, 1, "G5", 0.5), (4, 1.5, "F5", 0.5), (4, 2, "C5", 2),
            (5, 0, "D5", 1), (5, 1, "F5", 1), (5, 2, "A5", 1), (5, 3, "F5", 1),
            (6, 0, "D5", 1), (6, 1, "Bb4", 1), (6, 2, "D5", 1), (6, 3, "C5", 1),
            (7, 0, "E5", 1), (7, 1, "G5", 1), (7, 2, "C5", 2)]
    return music_loop(96, 8, prog, melody_from(tune), lambda f, s: bell(f, s), bass_notes, seed=2)


def bgm_sub():
    prog = [["C3", "E3", "G3"], ["E3", "G3", "B3"], ["F3", "A3", "C4"], ["C3", "E3", "G3"],
            ["A2", "C3", "E3"], ["F3", "A3", "C4"], ["D3", "F3", "A3"], ["G2", "B2", "D3"]]
    bass_notes = ["C2", "E2", "F2", "C2", "A1", "F2", "D2", "G1"]
    tune = [(0, 0, "E5", 2), (0, 2, "G5", 2), (1, 0, "B4", 2), (1, 2, "G4", 2),
            (2, 0, "A4", 1), (2, 1, "C5", 1), (2, 2, "F5", 2), (3, 0, "E5", 3),
            (4, 0, "C5", 2), (4, 2, "E5", 2), (5, 0, "F5", 1), (5, 1, "E5", 1), (5, 2, "C5", 2),
            (6, 0, "D5", 2), (6, 2, "F5", 2), (7, 0, "D5", 2), (7, 2, "B4", 2)]
    return music_loop(80, 8, prog, melody_from(tune), lambda f, s: pluck(f, s, 0.3), bass_notes,
                      seed=3)


def mini_game():
    prog = [["G3", "B3", "D4"], ["E3", "G3", "B3"], ["C3", "E3", "G3"], ["D3", "F#3", "A3"]] * 2
    bass_notes = ["G2", "E2", "C2", "D2"] * 2
    tune = []
    arps = [["G4", "B4", "D5", "B4"], ["E4", "G4", "B4", "G4"], ["C5", "E5", "G5", "E5"],
            ["D5", "F#5", "A5", "F#5"]]
    for bar in range(8):
        seq = arps[bar % 4]
        for step in range(8):
            tune.append((bar, step * 0.5, seq[step % 4], 0.5))
    return music_loop(120, 8, prog, melody_from(tune), lambda f, s: pluck(f, min(s, 0.5), 0.8),
                      bass_notes, drums=True, seed=4)


def yours():
    prog = [["D3", "F#3", "A3"], ["B2", "D3", "F#3"], ["G2", "B2", "D3"], ["A2", "C#3", "E3"],
            ["D3", "F#3", "A3"], ["G2", "B2", "D3"], ["E3", "G3", "B3"], ["A2", "C#3", "E3"]]
    bass_notes = ["D2", "B1", "G1", "A1", "D2", "G1", "E2", "A1"]
    tune = [(0, 0, "F#5", 2), (0, 2, "E5", 1), (0, 3, "D5", 1), (1, 0, "B4", 3),
            (2, 0, "D5", 1.5), (2, 1.5, "E5", 0.5), (2, 2, "G5", 2), (3, 0, "E5", 3),
            (4, 0, "A5", 2), (4, 2, "F#5", 2), (5, 0, "G5", 1), (5, 1, "F#5", 1), (5, 2, "D5", 2),
            (6, 0, "E5", 1), (6, 1, "G5", 1), (6, 2, "B4", 2), (7, 0, "C#5", 2), (7, 2, "A4", 2)]
    return music_loop(72, 8, prog, melody_from(tune), lambda f, s: bell(f, s, 0.6), bass_notes,
                      seed=5)


# ---------------------------------------------------------------- effects

def sound_button():
    track = Track(0.14)
    track.add(0.0, sweep(620, 1180, 0.12, 30), 0.8)
    track.add(0.0, bell(note("E6"), 0.12, 0.3), 0.15)
    return track


def random_box():
    rng = random.Random(7)
    track = Track(1.8)
    names = ["C5", "E5", "G5", "C6", "E6", "G6", "C7"]
    for i, name in enumerate(names):
        track.add(i * 0.07, bell(note(name), 0.7), 0.35)
    for name in ("C6", "E6", "G6"):
        track.add(0.55, bell(note(name), 1.2, 0.8), 0.25)
    for i in range(24):
        track.add(0.1 + rng.random() * 1.2, bell(rng.choice([2093.0, 2637.0, 3136.0]), 0.25, 0.2),
                  0.08)
    return track


def mini_game_success():
    track = Track(0.6)
    track.add(0.0, bell(note("E6"), 0.4), 0.45)
    track.add(0.09, bell(note("B6"), 0.5), 0.4)
    return track


def mini_game_failed():
    track = Track(0.7)
    track.add(0.0, sweep(note("G4"), note("F4"), 0.25, 8), 0.45)
    track.add(0.22, sweep(note("D4"), note("B3"), 0.42, 6), 0.45)
    return track


def spin_wheel_beep():
    track = Track(0.06)
    track.add(0.0, sweep(1900, 1500, 0.05, 70), 0.5)
    return track


def spin_wheel_win():
    track = Track(1.4)
    for i, name in enumerate(["G5", "C6", "E6", "G6"]):
        track.add(i * 0.09, bell(note(name), 0.6), 0.35)
    for name in ("C6", "E6", "G6", "C7"):
        track.add(0.4, bell(note(name), 1.0, 0.8), 0.22)
    return track


SOUNDS = {
    "SoundButton": sound_button,
    "RandomBox": random_box,
    "MiniGameSuccess": mini_game_success,
    "MiniGameFailed": mini_game_failed,
    "SpinWheelBeep": spin_wheel_beep,
    "SpinWheelWin": spin_wheel_win,
    "MiniGame": mini_game,
    "Yours": yours,
    "BgmMain": bgm_main,
    "BgmSub": bgm_sub,
}

MUSIC = {"MiniGame", "Yours", "BgmMain", "BgmSub"}


def write_wav(path, track, peak=0.8):
    top = max(1e-9, max(abs(v) for v in track.data))
    scale = peak / top
    frames = bytearray()
    for v in track.data:
        s = math.tanh(v * scale * 1.1) / math.tanh(1.1)
        frames += struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "content", "sounds"))
    parser.add_argument("names", nargs="*", help="only these sounds")
    args = parser.parse_args()
    if not shutil.which("oggenc"):
        sys.exit("oggenc not found: install the Debian package vorbis-tools")
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as temp:
        for name, make in SOUNDS.items():
            if args.names and name not in args.names:
                continue
            wav = os.path.join(temp, name + ".wav")
            write_wav(wav, make())
            ogg = os.path.join(args.out, name + ".ogg")
            quality = "2" if name in MUSIC else "4"
            subprocess.run(["oggenc", "-Q", "-q", quality, "--serial", "1", "-o", ogg, wav],
                           check=True)
            print(f"{ogg}: {os.path.getsize(ogg)} bytes")


if __name__ == "__main__":
    main()
