#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/audio/ (16-bit mono WAV at 16 kHz).

Only the standard library; the noise comes from one generator with a fixed seed, so every run
writes the same bytes and the committed files can be regenerated and compared:

    /usr/bin/python3 scripts/make_sounds.py
"""
import math
import pathlib
import random
import struct
import wave

RATE = 16000
OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "audio"
rng = random.Random(27)


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.9 / peak if peak > 0.9 else 1.0
    frames = b"".join(struct.pack("<h", int(round(32767 * max(-1.0, min(1.0, s * gain))))) for s in samples)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def count(seconds):
    return int(RATE * seconds)


def env(i, n, attack=0.005, release=0.05):
    t = i / RATE
    left = (n - i) / RATE
    return min(1.0, t / attack if attack else 1.0, left / release if release else 1.0)


def tone(freq, seconds, amp=0.6, attack=0.005, release=0.05, decay=0.0, harmonics=(1.0,)):
    n = count(seconds)
    out = []
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        s = sum(h * math.sin(2 * math.pi * f * (k + 1) * t) for k, h in enumerate(harmonics))
        out.append(amp * s * env(i, n, attack, release) * math.exp(-decay * t))
    return out


def mix(*parts):
    n = max(len(p) for p, _ in parts)
    out = [0.0] * n
    for p, offset in parts:
        start = count(offset)
        for i, s in enumerate(p):
            if start + i < n:
                out[start + i] += s
    return out


def seq(notes, step, **kw):
    """Notes one after another, `step` seconds apart, each ringing on past the next."""
    return mix(*[(tone(f, d, **kw), k * step) for k, (f, d) in enumerate(notes)]) + [0.0] * count(0.02)


def lowpassed_noise(n, cutoff):
    a = math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for _ in range(n):
        y = a * y + (1 - a) * rng.uniform(-1, 1)
        out.append(y)
    return out


def seamless(samples, fade_seconds=0.1):
    """A loop with no click: the tail is faded into the head."""
    f = count(fade_seconds)
    body, tail = samples[:-f], samples[-f:]
    for i in range(f):
        w = i / f
        body[i] = body[i] * w + tail[i] * (1 - w)
    return body


C5, E5, G5, C6, E6, G6 = 523.25, 659.25, 783.99, 1046.5, 1318.5, 1568.0

# A short rising blip: a piece reaches the player.
write("pickup", tone(lambda t: 900 + 6000 * t, 0.08, amp=0.5, release=0.03, harmonics=(1.0, 0.25)))

# A dry wooden tick: one unit paid into a station.
tick = tone(1700, 0.045, amp=0.45, attack=0.001, release=0.01, decay=70, harmonics=(1.0, 0.4, 0.2))
write("pay_tick", [s + 0.15 * rng.uniform(-1, 1) * math.exp(-200 * i / RATE) for i, s in enumerate(tick)])

# A bright arpeggio: a station is unlocked.
write("unlock", seq([(C5, 0.2), (E5, 0.2), (G5, 0.2), (C6, 0.35)], 0.08, amp=0.35, release=0.12,
                    decay=3, harmonics=(1.0, 0.3, 0.1)))

# Two bell strokes a fifth apart: a technology tier is complete.
write("tier", seq([(G5, 0.5), (C6, 0.6)], 0.16, amp=0.35, release=0.2, decay=4,
                  harmonics=(1.0, 0.5, 0.0, 0.25)))

# Coins: a mini-game's reward is collected.
write("collect", seq([(E6, 0.12), (G6, 0.2)], 0.06, amp=0.35, attack=0.001, release=0.08, decay=12,
                     harmonics=(1.0, 0.6, 0.3)))

# Running water, a loop: the sieve is being washed.
n = count(1.6)
noise = lowpassed_noise(n + count(0.1), 900)
water = [0.9 * s * (0.75 + 0.25 * math.sin(2 * math.pi * 2.5 * i / RATE)) for i, s in enumerate(noise)]
write("water", seamless(water))

# A fire's roar and crackle, a loop: the furnace melts.
n = count(1.6) + count(0.1)
roar = [0.8 * s for s in lowpassed_noise(n, 250)]
for _ in range(26):
    at = rng.randrange(0, n - count(0.02))
    size = rng.uniform(0.3, 0.8)
    for i in range(count(0.012)):
        roar[at + i] += size * rng.uniform(-1, 1) * math.exp(-400 * i / RATE)
write("fire", seamless(roar))

# A short fanfare and its chord: the location is won.
fanfare = seq([(C5, 0.18), (E5, 0.18), (G5, 0.18)], 0.12, amp=0.3, release=0.05, harmonics=(1.0, 0.4, 0.2))
chord = mix((tone(C5, 0.8, amp=0.2, release=0.4, decay=1.5, harmonics=(1.0, 0.4, 0.2)), 0),
            (tone(E5, 0.8, amp=0.2, release=0.4, decay=1.5, harmonics=(1.0, 0.4, 0.2)), 0),
            (tone(C6, 0.8, amp=0.2, release=0.4, decay=1.5, harmonics=(1.0, 0.4, 0.2)), 0))
write("win", mix((fanfare, 0), (chord, 0.38)))

# A soft click: a button is pressed.
write("click", tone(2400, 0.025, amp=0.4, attack=0.001, release=0.01, decay=150, harmonics=(1.0, 0.3)))
