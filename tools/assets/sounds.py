"""Synthesised sound effects and the background track, encoded to MP3 with lame.

Everything is computed with numpy from fixed seeds and written as 16-bit mono
WAV; lame then encodes with fixed settings (no ReplayGain scan, CBR), which
gives byte-identical files on every run.
"""

import json
import os
import subprocess
import tempfile
import wave

import numpy as np

from canvas import HERE

RATE = 44100
MUSIC = os.path.join(HERE, "..", "..", "assets", "src", "music.json")


def t_axis(seconds, rate=RATE):
    return np.arange(int(seconds * rate)) / rate


def env(t, attack, decay):
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / decay)


def sweep(t, f0, f1, curve=1.0):
    """Phase of a tone gliding from f0 to f1 over the length of t."""
    x = (t / t[-1]) ** curve
    freq = f0 + (f1 - f0) * x
    return 2 * np.pi * np.cumsum(freq) / RATE


def lowpass(x, cutoff, rate=RATE):
    a = np.exp(-2 * np.pi * cutoff / rate)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


def noise(n, seed):
    return np.random.default_rng(seed).uniform(-1, 1, n)


def fade_edges(x, ms=4):
    n = int(RATE * ms / 1000)
    x[:n] *= np.linspace(0, 1, n)
    x[-n:] *= np.linspace(1, 0, n)
    return x


def normalise(x, peak=0.85):
    return x / (np.max(np.abs(x)) or 1) * peak


# --- effects -------------------------------------------------------------------
def click():
    t = t_axis(0.07)
    x = np.sin(sweep(t, 1500, 700, 0.5)) * env(t, 0.002, 0.018)
    x += 0.15 * lowpass(noise(len(t), 1), 3000) * env(t, 0.0005, 0.004)
    return x


def close_tone():
    t = t_axis(0.16)
    x = np.sin(sweep(t, 880, 520, 0.7)) * env(t, 0.004, 0.05)
    x += 0.3 * np.sin(sweep(t, 1760, 1040, 0.7)) * env(t, 0.004, 0.03)
    return x


def popup_tone():
    t = t_axis(0.2)
    x = np.sin(sweep(t, 420, 980, 1.4)) * env(t, 0.01, 0.08)
    x += 0.25 * np.sin(2 * sweep(t, 420, 980, 1.4)) * env(t, 0.01, 0.05)
    return x


def chime():
    t = t_axis(0.9)
    x = np.zeros_like(t)
    for i, f in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        start = int(i * 0.045 * RATE)
        tt = t[: len(t) - start]
        tone = np.sin(2 * np.pi * f * tt) + 0.3 * np.sin(2 * np.pi * f * 2.76 * tt)
        x[start:] += tone * env(tt, 0.002, 0.22 - i * 0.03)
    return x


def knock(pitch, seed):
    t = t_axis(0.25)
    x = np.sin(sweep(t, pitch * 1.6, pitch, 0.3)) * env(t, 0.001, 0.05)
    x += 0.5 * np.sin(2 * np.pi * pitch * 2.3 * t) * env(t, 0.001, 0.02)
    x += 0.25 * lowpass(noise(len(t), seed), 1800) * env(t, 0.0005, 0.01)
    return x


def chop():
    t = t_axis(0.18)
    n = noise(len(t), 3)
    hiss = n - lowpass(n, 2500)
    x = 0.7 * hiss * env(t, 0.001, 0.03) + np.sin(sweep(t, 320, 120, 0.4)) * env(t, 0.001, 0.05)
    return x


def crumble(seed):
    t = t_axis(0.5)
    rng = np.random.default_rng(seed)
    x = np.zeros_like(t)
    grain = int(0.012 * RATE)
    for _ in range(34):
        start = int(rng.uniform(0, 0.42) ** 1.5 / 0.42 ** 0.5 * RATE)
        g = lowpass(rng.uniform(-1, 1, grain), rng.uniform(600, 2400))
        g *= np.hanning(grain) * rng.uniform(0.3, 1.0)
        end = min(start + grain, len(x))
        x[start:end] += g[: end - start]
    return lowpass(x, 3000) * env(t, 0.003, 0.22)


def whoosh_back(seed):
    """A reversed whoosh: filtered noise that swells up to an abrupt stop, pitch rising."""
    t = t_axis(0.38)
    n = noise(len(t), seed)
    shape = (t / t[-1]) ** 2.2
    body = lowpass(n, 900 + 300 * (seed % 3)) * shape
    x = body + 0.35 * np.sin(sweep(t, 300, 900 + 60 * seed, 2.0)) * shape
    x[-int(0.01 * RATE):] *= np.linspace(1, 0, int(0.01 * RATE))
    return x


def fall():
    t = t_axis(0.75)
    x = np.sin(sweep(t, 700, 140, 0.8)) * np.clip(1.2 - t / t[-1], 0, 1) * 0.8
    thud_t = t_axis(0.2)
    thud = np.sin(2 * np.pi * 70 * thud_t) * env(thud_t, 0.002, 0.05)
    thud += 0.4 * lowpass(noise(len(thud_t), 9), 500) * env(thud_t, 0.001, 0.04)
    start = len(t) - len(thud)
    x[start:] += thud * 1.2
    return x


# --- background music ----------------------------------------------------------
def pluck(freq, seconds, rate, bright=0.4):
    t = t_axis(seconds, rate)
    x = np.sin(2 * np.pi * freq * t) + bright * np.sin(4 * np.pi * freq * t) * np.exp(-t / 0.08)
    return x * env(t, 0.004, 0.18)


def music():
    with open(MUSIC, encoding="utf-8") as f:
        score = json.load(f)
    rate = score["sampleRate"]
    beat = 60.0 / score["bpm"]
    eighth = beat / 2
    bars = len(score["chords"])
    total = bars * 4 * beat
    out = np.zeros(int(total * rate) + rate)
    root, scale = score["root"], score["scale"]

    def hz(semitone):
        return 440.0 * 2 ** ((root + semitone - 69) / 12.0)

    def add(sig, at):
        i = int(at * rate)
        end = min(i + len(sig), len(out))
        out[i:end] += sig[: end - i]

    for bar, name in enumerate(score["chords"]):
        notes = score["chordNotes"][name]
        t0 = bar * 4 * beat
        for b in range(4):  # bass on every beat, root and fifth
            semitone = notes[0] - 24 + (7 if b % 2 else 0)
            add(0.5 * pluck(hz(semitone), beat * 0.9, rate, 0.2), t0 + b * beat)
        for k in range(8):  # soft arpeggio in eighths
            semitone = notes[k % 3] - 12 + (12 if k in (3, 7) else 0)
            add(0.16 * pluck(hz(semitone), eighth * 1.6, rate, 0.6), t0 + k * eighth)
        tick_t = t_axis(0.03, rate)
        tick = lowpass(noise(len(tick_t), bar), 4000) * env(tick_t, 0.001, 0.006)
        for k in range(8):
            add((0.12 if k % 2 else 0.05) * tick, t0 + k * eighth)
    at = 0.0
    for phrase in score["form"]:
        for step in score["phrases"][phrase]:
            if step is not None:
                octave, degree = divmod(step, len(scale))
                add(0.3 * pluck(hz(12 + scale[degree] + 12 * octave), eighth * 1.8, rate, 0.5), at)
            at += eighth
    out = out[: int(total * rate)]
    tail = int(0.05 * rate)
    out[-tail:] *= np.linspace(1, 0, tail)
    return out, rate


# --- encoding ------------------------------------------------------------------
def encode(samples, rate, bitrate):
    pcm = (np.clip(normalise(samples), -1, 1) * 32767).astype("<i2").tobytes()
    with tempfile.TemporaryDirectory() as tmp:
        wav, mp3 = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.mp3")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(pcm)
        subprocess.run(["lame", "--quiet", "--noreplaygain", "--cbr", "-b", str(bitrate), "-m",
                        "m", "-q", "2", wav, mp3], check=True)
        with open(mp3, "rb") as f:
            return f.read()


def generate(out):
    effects = {
        "Common_button": click(), "Common_close": close_tone(), "Common_popup": popup_tone(),
        "Common_006_1": chime(), "Common_006_2": knock(180, 4), "Common_006_3": knock(150, 5),
        "Common_011": chop(), "Common_012": fall(),
    }
    for i in (1, 2, 3):
        effects["Common_003_%d" % i] = crumble(10 + i)
        effects["Common_005_%d" % i] = whoosh_back(i)
    for name in sorted(effects):
        out.data("sound/%s.mp3" % name, encode(fade_edges(effects[name]), RATE, 96), "sound")
    samples, rate = music()
    out.data("sound/BGM_001.mp3", encode(samples, rate, 48), "sound")
