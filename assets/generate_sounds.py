#!/usr/bin/env python3
"""Synthesises the game's music loops and sound effects.

Run from anywhere: python3 assets/generate_sounds.py. The outputs are committed; a designer may
replace any of them with a recorded sound of the same name. Every file is 16-bit mono WAV.
"""
import math
import os
import random
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 22050


def write_wav(name, samples):
    path = os.path.join(HERE, "Sounds", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples))


def note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def envelope(t, length, attack=0.01, release=0.1):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def lowpass(samples, amount):
    out, y = [], 0.0
    for s in samples:
        y += amount * (s - y)
        out.append(y)
    return out


def sequence(beats, bpm, voice, seconds):
    """beats: list of (beat, length in beats, midi note)."""
    total = int(seconds * RATE)
    out = [0.0] * total
    beat = 60.0 / bpm
    for start, length, midi in beats:
        f = note(midi)
        n0 = int(start * beat * RATE)
        n = int(length * beat * RATE)
        for i in range(n):
            if n0 + i >= total:
                break
            t = i / RATE
            out[n0 + i] += voice(f, t, length * beat)
    return out


def soft(f, t, length):
    return (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)) * envelope(t, length, 0.02, 0.3)


def square(f, t, length):
    return (1.0 if math.sin(2 * math.pi * f * t) >= 0 else -1.0) * 0.35 * envelope(t, length, 0.005, 0.05)


def menu_music():
    # Eight bars of a calm minor arpeggio over a held bass, 90 bpm, 8 s, loops cleanly.
    chords = [(57, 60, 64), (53, 57, 60), (55, 59, 62), (52, 56, 59)]
    beats = []
    for bar in range(4):
        root = chords[bar]
        beats.append((bar * 3, 3, root[0] - 12))
        for k in range(6):
            beats.append((bar * 3 + k * 0.5, 0.5, root[k % 3] + 12))
    return sequence(beats, 90, soft, 8.0)


def gameplay_music():
    # A driving march, 120 bpm, 8 s: square-wave bass and lead over a noise snare.
    beats = []
    bass = [45, 45, 48, 43]
    lead = [69, 72, 74, 72, 69, 67, 69, 64]
    for bar in range(4):
        for k in range(4):
            beats.append((bar * 4 + k, 0.5, bass[bar]))
        for k in range(2):
            beats.append((bar * 4 + k * 2, 1.5, lead[(bar * 2 + k) % len(lead)]))
    out = sequence(beats, 120, square, 8.0)
    rng = random.Random(7)
    beat = int(0.5 * RATE)
    for b in range(16):
        start = b * beat + beat // 2
        for i in range(int(0.08 * RATE)):
            if start + i < len(out):
                out[start + i] += rng.uniform(-0.4, 0.4) * (1 - i / (0.08 * RATE))
    return out


def engine(pitch, seconds=1.0):
    rng = random.Random(3)
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        saw = 2 * ((pitch * t) % 1.0) - 1
        out.append(0.6 * saw + 0.25 * rng.uniform(-1, 1))
    return lowpass(out, 0.15)


def burst(seconds, thump, decay, seed, brightness):
    rng = random.Random(seed)
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        e = math.exp(-t * decay)
        out.append(e * (rng.uniform(-1, 1) + math.sin(2 * math.pi * thump * t * (1 - t))))
    return lowpass(out, brightness)


def clank(base, seconds=0.3):
    partials = [1.0, 2.76, 5.40, 8.93]
    return [sum(math.sin(2 * math.pi * base * p * i / RATE) / (k + 1) for k, p in enumerate(partials)) *
            math.exp(-i / RATE * 14) for i in range(int(seconds * RATE))]


def chirp(f0, f1, seconds):
    out, phase = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * envelope(i / RATE, seconds, 0.005, 0.08))
    return out


def chime():
    a = chirp(note(76), note(76), 0.3)
    b = chirp(note(83), note(83), 0.3)
    return a + b


def main():
    write_wav("Music/menu.wav", menu_music())
    write_wav("Music/gameplay.wav", gameplay_music())
    write_wav("tank_move_forward.wav", engine(55))
    write_wav("tank_move_backward.wav", engine(42))
    write_wav("default_tank_shot.wav", burst(0.4, 90, 9, 1, 0.5))
    write_wav("default_shell_explode.wav", burst(0.9, 50, 4.5, 2, 0.2))
    for k, base in enumerate((310, 370, 440), start=1):
        write_wav(f"tank_hit_{k}.wav", clank(base))
    write_wav("lootbox_item_grab.wav", chirp(500, 1400, 0.25))
    write_wav("match_found.wav", chime())


if __name__ == "__main__":
    main()
