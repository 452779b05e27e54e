#!/usr/bin/env python3
"""Synthesises the audio demo's clips into assets/audio/ (8-bit mono WAV at 8 kHz, a few KB each).

The output is the same on every run, so the files can be regenerated and compared.
"""
import math
import pathlib
import wave

RATE = 8000
OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "audio"


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(round(128 + 127 * s)))) for s in samples))


def envelope(i, n, attack=0.01, release=0.05):
    t, a, r = i / RATE, attack, release
    left = (n - i) / RATE
    return min(1.0, t / a if a else 1.0, left / r if r else 1.0)


def laser(f0, f1, seconds=0.22):
    n = int(RATE * seconds)
    phase, out = 0.0, []
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += f / RATE
        square = 1.0 if (phase % 1.0) < 0.5 else -1.0
        out.append(0.45 * square * math.exp(-6.0 * i / n) * envelope(i, n, 0.002, 0.02))
    return out


def note(freq, seconds, volume=0.35, shape="triangle"):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        p = (freq * i / RATE) % 1.0
        if shape == "triangle":
            s = 4 * abs(p - 0.5) - 1
        else:
            s = math.sin(2 * math.pi * p)
        out.append(volume * s * envelope(i, n, 0.005, 0.03))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def melody(steps, bass, beat=0.25):
    lead = [s for k in steps for s in note(hz(k), beat)]
    low = [s for k in bass for s in note(hz(k), beat * 4, 0.25, "sine")]
    return mix(lead, low)


def main():
    write("laser_1", laser(1400, 300))
    write("laser_2", laser(1100, 250))
    write("laser_3", laser(1700, 400))
    write("powerup", [s for k in (3, 7, 10, 15) for s in note(hz(k), 0.09, 0.4)])
    # Two-second loops: C major, then A minor.
    write("music_1", melody([3, 7, 10, 7, 5, 8, 12, 8], [-21, -16]))
    write("music_2", melody([0, 3, 7, 3, -2, 2, 5, 2], [-24, -19]))


if __name__ == "__main__":
    main()
