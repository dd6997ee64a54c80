#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/sounds/ from arithmetic alone.

Fixed seeds give the same sounds on every run; lame and oggenc turn the WAVs into the compressed
files (see README.md beside this script).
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

EFFECT_RATE = 44100
# The triangle rings long: at this rate its WAV stays small, and its partials lie below 16 kHz.
SMALL_EFFECT_RATE = 32000
MUSIC_RATE = 32000

# Effects share one loudness: the loudest 100 ms of each, weighted like the ear (K-weighting).
EFFECT_LOUDNESS_DB = -13.0
# Headroom left for the overshoot of lossy coding; the decoded files stay under -1 dBFS.
PEAK_LIMIT_DB = -1.5
# The music plays at 0.6 of full volume under effects; there it sits some 8 dB below them.
MUSIC_RMS_DB = -18.0

TWO_PI = 2.0 * math.pi


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def gain_to_db(gain):
    return 20.0 * math.log10(gain) if gain > 0.0 else -math.inf


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def seconds(duration, rate):
    return int(round(duration * rate))


# --- building blocks -------------------------------------------------------------------------


def damped_sine(freq, tau, length, rate, amplitude=1.0, phase=0.0):
    """A sine that decays by 1/e every tau seconds, made by the exact two-pole recursion."""
    w = TWO_PI * freq / rate
    r = math.exp(-1.0 / (tau * rate))
    c = 2.0 * r * math.cos(w)
    r2 = r * r
    out = [0.0] * length
    y2 = amplitude * math.sin(phase - w) / r
    y1 = amplitude * math.sin(phase)
    for i in range(length):
        out[i] = y1
        y1, y2 = c * y1 - r2 * y2, y1
    return out


def noise(length, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(length)]


def biquad(samples, coefficients):
    b0, b1, b2, a1, a2 = coefficients
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(samples)
    for i, x in enumerate(samples):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def rbj(kind, freq, rate, q=0.7071, gain_db=0.0):
    """Coefficients of the audio-cookbook filters, normalised so that a0 is 1."""
    w0 = TWO_PI * freq / rate
    cos_w0, alpha = math.cos(w0), math.sin(w0) / (2.0 * q)
    if kind == "lowpass":
        b = [(1 - cos_w0) / 2, 1 - cos_w0, (1 - cos_w0) / 2]
        a = [1 + alpha, -2 * cos_w0, 1 - alpha]
    elif kind == "highpass":
        b = [(1 + cos_w0) / 2, -(1 + cos_w0), (1 + cos_w0) / 2]
        a = [1 + alpha, -2 * cos_w0, 1 - alpha]
    elif kind == "bandpass":
        b = [alpha, 0.0, -alpha]
        a = [1 + alpha, -2 * cos_w0, 1 - alpha]
    elif kind == "highshelf":
        big_a = 10.0 ** (gain_db / 40.0)
        root = 2.0 * math.sqrt(big_a) * alpha
        b = [
            big_a * ((big_a + 1) + (big_a - 1) * cos_w0 + root),
            -2 * big_a * ((big_a - 1) + (big_a + 1) * cos_w0),
            big_a * ((big_a + 1) + (big_a - 1) * cos_w0 - root),
        ]
        a = [
            (big_a + 1) - (big_a - 1) * cos_w0 + root,
            2 * ((big_a - 1) - (big_a + 1) * cos_w0),
            (big_a + 1) - (big_a - 1) * cos_w0 - root,
        ]
    else:
        raise ValueError(kind)
    return (b[0] / a[0], b[1] / a[0], b[2] / a[0], a[1] / a[0], a[2] / a[0])


def filtered(samples, kind, freq, rate, q=0.7071):
    return biquad(samples, rbj(kind, freq, rate, q))


def mix_into(target, start, samples, gain=1.0):
    """Adds samples at start; what would run past the end is dropped."""
    end = min(len(target), start + len(samples))
    for i in range(max(start, 0), end):
        target[i] += gain * samples[i - start]


def mix_wrapped(target, start, samples, gain=1.0):
    """Adds samples at start; what runs past the end comes back at the beginning, as in a loop."""
    n = len(target)
    for i, s in enumerate(samples):
        target[(start + i) % n] += gain * s


def envelope(samples, shape):
    return [s * shape(i) for i, s in enumerate(samples)]


def fade_ends(samples, rate, fade_in, fade_out):
    """Raised-cosine fades, so that a sound starts and stops at silence without a click."""
    n = len(samples)
    fin, fout = max(1, seconds(fade_in, rate)), max(1, seconds(fade_out, rate))
    out = list(samples)
    for i in range(min(fin, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fin)
    for i in range(min(fout, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fout)
    return out


def scaled(samples, gain):
    return [s * gain for s in samples]


def wavetable(harmonics, size=4096):
    return [sum(a * math.sin(TWO_PI * (n + 1) * i / size) for n, a in enumerate(harmonics))
            for i in range(size)]


# --- measuring -------------------------------------------------------------------------------


def peak(samples):
    return max(abs(s) for s in samples)


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples))


def loudness_db(samples, rate, window=0.1):
    """The loudest K-weighted window of a sound, in dB: how loud a short sound seems."""
    weighted = biquad(samples, rbj("highshelf", 1681.97, rate, 0.7072, 4.0))
    weighted = filtered(weighted, "highpass", 38.13, rate, 0.5)
    size = max(1, seconds(window, rate))
    padded = weighted + [0.0] * size
    energy = sum(s * s for s in padded[:size])
    loudest = energy
    for i in range(size, len(padded)):
        energy += padded[i] ** 2 - padded[i - size] ** 2
        loudest = max(loudest, energy)
    return gain_to_db(math.sqrt(max(loudest, 0.0) / size))


def limit_peaks(samples, rate, ceiling, attack=0.0008, release=0.03):
    """A look-ahead limiter: the gain dips smoothly around each peak that passes the ceiling."""
    gain = [min(1.0, ceiling / abs(s)) if s else 1.0 for s in samples]
    for step, time in ((-1, attack), (1, release)):
        recover = 1.0 - math.exp(-1.0 / (time * rate))
        order = range(len(gain) - 2, -1, -1) if step < 0 else range(1, len(gain))
        for i in order:
            neighbour = gain[i - step]
            gain[i] = min(gain[i], neighbour + (1.0 - neighbour) * recover)
    return [s * g for s, g in zip(samples, gain)]


def level_effect(samples, rate, loudness=EFFECT_LOUDNESS_DB):
    """Brings an effect to the shared loudness; the few peaks that would pass the limit are
    rounded off by the limiter rather than lowering the whole sound."""
    ceiling = db_to_gain(PEAK_LIMIT_DB)
    out = samples
    # Each pass raises the level and limits the peaks that pass the ceiling; a few dozen settle.
    for _ in range(24):
        out = scaled(out, db_to_gain(loudness - loudness_db(out, rate)))
        if peak(out) <= ceiling:
            return out
        out = limit_peaks(out, rate, 0.97 * ceiling)
    return scaled(out, min(1.0, ceiling / peak(out)))


# --- the effects -----------------------------------------------------------------------------


def wooden_click(rate, rng):
    """A fingertip on a wooden die: a soft tap exciting a few short body modes."""
    length = seconds(0.09, rate)
    tap = filtered(noise(seconds(0.002, rate), rng), "lowpass", 3500, rate)
    tap = fade_ends(tap, rate, 0.0003, 0.0015)
    out = [0.0] * length
    mix_into(out, 0, tap, 0.5)
    for freq, tau, amplitude in [
        (420, 0.014, 0.5),
        (890, 0.02, 1.0),
        (1460, 0.013, 0.6),
        (2330, 0.007, 0.32),
        (3610, 0.004, 0.15),
    ]:
        mode = damped_sine(freq * rng.uniform(0.99, 1.01), tau, length, rate, amplitude,
                           rng.uniform(0, TWO_PI))
        mix_into(out, 0, mode)
    out = filtered(out, "lowpass", 5000, rate)
    return fade_ends(out, rate, 0.0004, 0.02)


def felt_thump(rate, rng, strength):
    """A die landing on felt: the cloth swallows the crack and leaves a short, dull thud."""
    length = seconds(0.04, rate)
    thud = filtered(noise(seconds(0.012, rate), rng), "lowpass", rng.uniform(500, 800), rate)
    out = envelope(thud, lambda i: math.exp(-i / (0.0035 * rate)))
    out += [0.0] * (length - len(out))
    mix_into(out, 0, damped_sine(rng.uniform(140, 210), 0.009, length, rate, 0.5,
                                 rng.uniform(0, TWO_PI)))
    # The die itself still rings a little, high and short, through the soft landing.
    for _ in range(2):
        mix_into(out, 0, damped_sine(rng.uniform(2600, 4200), rng.uniform(0.0015, 0.003), length,
                                     rate, 0.18, rng.uniform(0, TWO_PI)))
    return scaled(out, strength)


def dice_clack(rate, rng, strength):
    """Two dice striking each other: a hard, bright click from both bodies at once."""
    length = seconds(0.03, rate)
    out = [0.0] * length
    crack = filtered(noise(seconds(0.0015, rate), rng), "highpass", 2000, rate)
    mix_into(out, 0, fade_ends(crack, rate, 0.0001, 0.001), 0.7)
    for _ in range(2):
        base = rng.uniform(2300, 3600)
        for ratio, amplitude, tau in ((1.0, 0.5, 0.006), (1.58, 0.3, 0.004), (2.37, 0.18, 0.0025)):
            mix_into(out, 0, damped_sine(base * ratio * rng.uniform(0.98, 1.02),
                                         tau * rng.uniform(0.7, 1.3), length, rate, amplitude,
                                         rng.uniform(0, TWO_PI)))
    return scaled(filtered(out, "lowpass", 9000, rate), strength)


def wall_knock(rate, rng, strength):
    """A die against the board's wooden wall: a hollow knock under the click."""
    length = seconds(0.08, rate)
    out = dice_clack(rate, rng, 0.6) + [0.0] * (length - seconds(0.03, rate))
    for freq, tau, amplitude in ((310, 0.03, 0.6), (540, 0.022, 0.8), (870, 0.014, 0.45),
                                 (1350, 0.008, 0.25)):
        mix_into(out, 0, damped_sine(freq * rng.uniform(0.97, 1.03), tau, length, rate, amplitude,
                                     rng.uniform(0, TWO_PI)))
    return scaled(fade_ends(out, rate, 0.0002, 0.02), strength)


# Each contact of a die in play picks one of these at random and plays it at a loudness from the
# contact's impulse and a rate of its own; three takes of each surface keep neighbours apart.
IMPACT_TAKES = 3
# One hard blow alone sits this far under the effects, so that five dice landing at once stay
# under a banked score.
IMPACT_LOUDNESS_DB = EFFECT_LOUDNESS_DB - 5.0


def impact_felt(rate, rng):
    """One die landing on the felt: the thud of the cloth and a faint ring of the die in it."""
    out = felt_thump(rate, rng, 1.0) + [0.0] * seconds(0.02, rate)
    return fade_ends(out, rate, 0.0002, 0.015)


def impact_wood(rate, rng):
    """One die against the wooden wall or a stand: a hollow knock under the click."""
    return wall_knock(rate, rng, 1.0)


def impact_die(rate, rng):
    """Two dice striking each other: the bright click of both, and nothing of the cloth."""
    out = dice_clack(rate, rng, 1.0) + [0.0] * seconds(0.015, rate)
    return fade_ends(out, rate, 0.0001, 0.012)


IMPACTS = (("impactFelt", impact_felt), ("impactWood", impact_wood), ("impactDie", impact_die))


def dice_rattle(rate, rng):
    """Five dice thrown onto the felt: each bounces lower and quicker until it tumbles to rest,
    the dice knock into each other on the way, and one strikes the wooden wall."""
    length = seconds(0.7, rate)
    out = [0.0] * length
    for _ in range(5):
        time = rng.uniform(0.0, 0.05)
        gap = rng.uniform(0.09, 0.14)
        strength = rng.uniform(0.7, 1.0)
        # Bounces: each hop lower and quicker, as a ball that loses about half its speed.
        while gap > 0.012:
            mix_into(out, seconds(time, rate), felt_thump(rate, rng, strength))
            bounce = rng.uniform(0.5, 0.65)
            time += gap
            gap *= bounce
            strength *= bounce
        # Then it tips over an edge or two, ever softer, before it lies still.
        tip = rng.uniform(0.06, 0.12)
        for _ in range(rng.randint(2, 4)):
            time += rng.uniform(0.04, 0.1)
            if time < 0.62:
                mix_into(out, seconds(time, rate), felt_thump(rate, rng, tip))
            tip *= 0.6
    time, strength = 0.015, 0.85
    while time < 0.45:
        mix_into(out, seconds(time, rate), dice_clack(rate, rng, strength * rng.uniform(0.6, 1.0)))
        time += rng.uniform(0.025, 0.08)
        strength *= 0.7
    mix_into(out, seconds(rng.uniform(0.1, 0.2), rate), wall_knock(rate, rng, 0.4))
    rumble = filtered(noise(seconds(0.45, rate), rng), "lowpass", 320, rate)
    rumble = envelope(rumble, lambda i: math.exp(-i / (0.12 * rate)))
    mix_into(out, 0, fade_ends(rumble, rate, 0.008, 0.15), 0.25)
    return fade_ends(out, rate, 0.0003, 0.08)


def triangle_ting(rate, rng):
    """A struck steel triangle: the modes of a bar, stretched apart, and a bright strike."""
    length = seconds(1.6, rate)
    fundamental = 1320.0
    partials = [(1.0, 1.0, 1.2), (2.756, 0.5, 0.95), (5.404, 0.28, 0.65), (8.933, 0.12, 0.45)]
    for _ in range(8):
        partials.append((rng.uniform(1.6, 7.0), rng.uniform(0.04, 0.12), rng.uniform(0.25, 0.6)))
    out = [0.0] * length
    for ratio, amplitude, tau in partials:
        freq = fundamental * ratio
        if freq > 0.45 * rate:
            continue
        # A weaker, slightly detuned copy beats about once a second: the shimmer of a triangle.
        for detune, share in ((0.0, 0.7), (1.2, 0.3)):
            mix_into(out, 0, damped_sine(freq + detune, tau, length, rate, amplitude * share,
                                         rng.uniform(0, TWO_PI)))
    strike = filtered(noise(seconds(0.004, rate), rng), "highpass", 3000, rate)
    mix_into(out, 0, fade_ends(strike, rate, 0.0002, 0.003), 0.5)
    return fade_ends(out, rate, 0.0005, 0.4)


def chime(freq, length, rate, tau):
    """A bright struck tone: harmonic partials with a bell-like one that fades first."""
    out = [0.0] * length
    for ratio, amplitude, decay in [(1, 1.0, 1.0), (2, 0.35, 0.6), (3, 0.12, 0.4), (4.2, 0.1, 0.2)]:
        if freq * ratio < 0.45 * rate:
            mix_into(out, 0, damped_sine(freq * ratio, tau * decay, length, rate, amplitude))
    return fade_ends(out, rate, 0.003, 0.01)


# A brass note blends a mellow table into a buzzing one while it is blown hard.
BRASS_MELLOW = wavetable([1.0, 0.42, 0.18, 0.07, 0.03])
BRASS_BRIGHT = wavetable([1.0 / n ** 1.1 for n in range(1, 15)])


def brass(freq, duration, rate, rng, loud=1.0):
    """A trumpet-like note: it scoops up to pitch, flares bright at the attack, settles, and a
    held note gains a gentle vibrato."""
    length = seconds(duration + 0.09, rate)
    held, attack, release = seconds(duration, rate), 0.018 * rate, 0.03 * rate
    size = len(BRASS_MELLOW)
    phase = rng.uniform(0, size)
    vibrato_rate = rng.uniform(5.2, 5.9)
    out = [0.0] * length
    for i in range(length):
        t = i / rate
        scoop = 1.0 - 0.02 * math.exp(-t / 0.025)
        depth = 0.004 * min(1.0, max(0.0, t - 0.25) / 0.3)
        vibrato = 1.0 + depth * math.sin(TWO_PI * vibrato_rate * t)
        phase = (phase + freq * scoop * vibrato * size / rate) % size
        index = int(phase)
        frac = phase - index
        nxt = (index + 1) % size
        mellow = BRASS_MELLOW[index] + frac * (BRASS_MELLOW[nxt] - BRASS_MELLOW[index])
        bright = BRASS_BRIGHT[index] + frac * (BRASS_BRIGHT[nxt] - BRASS_BRIGHT[index])
        flare = loud * (0.3 + 0.7 * math.exp(-t / 0.09))
        # A long note eases off slowly, as a player's breath does.
        level = min(1.0, i / attack) * math.exp(-max(0.0, t - 0.3) / 2.5)
        if i > held:
            level *= math.exp(-(i - held) / release)
        out[i] = level * (mellow + flare * (bright - mellow))
    return fade_ends(out, rate, 0.0, 0.02)


def timpani(freq, rate, rng):
    """A soft kettle-drum stroke: a low tone that sags in pitch under a felt-mallet thud."""
    length = seconds(0.9, rate)
    out = [0.0] * length
    phase = 0.0
    for i in range(length):
        t = i / rate
        phase += TWO_PI * freq * (1.0 + 0.06 * math.exp(-t / 0.05)) / rate
        out[i] = math.exp(-t / 0.35) * (math.sin(phase) + 0.3 * math.sin(1.5 * phase))
    thud = filtered(noise(seconds(0.03, rate), rng), "lowpass", 400, rate)
    mix_into(out, 0, envelope(thud, lambda i: math.exp(-i / (0.006 * rate))), 0.8)
    return fade_ends(out, rate, 0.001, 0.1)


def celebration(rate, rng):
    """Five of a kind: a short brass fanfare, ta-ta-ta, ta-ta, taaa, in C major, over drums,
    landing on a ringing chord with a cymbal wash and chimes that sparkle above it."""
    length = seconds(2.2, rate)
    out = [0.0] * length
    step = 0.105
    # (start in steps, steps held, upper note, lower note)
    score = [(0, 0.6, 67, 64), (1, 0.6, 67, 64), (2, 0.6, 67, 64), (3, 1.6, 72, 67),
             (5, 1.6, 76, 72), (7, 11.5, 79, 76)]
    for start, held, upper, lower in score:
        at = seconds(start * step, rate)
        loud = 1.0 if start == 0 or held > 1 else 0.8
        mix_into(out, at, brass(midi_hz(upper), held * step, rate, rng, loud), 0.5)
        mix_into(out, at, brass(midi_hz(lower), held * step, rate, rng, loud), 0.36)
    landing = seconds(7 * step, rate)
    # The held chord gets its root and fifth below, so it lands full rather than thin.
    for note, gain in ((60, 0.3), (55, 0.2), (48, 0.22)):
        mix_into(out, landing, brass(midi_hz(note), 11.5 * step, rate, rng, 0.6), gain)
    for at, gain in ((3, 0.35), (7, 0.55)):
        mix_into(out, seconds(at * step, rate), timpani(midi_hz(36), rate, rng), gain)
    wash = filtered(noise(seconds(1.4, rate), rng), "highpass", 6000, rate)
    wash = envelope(wash, lambda i: math.exp(-i / (0.4 * rate)))
    mix_into(out, landing, fade_ends(wash, rate, 0.002, 0.3), 0.07)
    for index, note in enumerate((84, 88, 91, 96)):
        mix_into(out, landing + seconds(0.05 * index, rate),
                 chime(midi_hz(note), seconds(1.3, rate), rate, 0.45), 0.22)
    sparkle_notes = [96, 98, 100, 103, 105, 108]
    for _ in range(16):
        start = landing + seconds(0.1 + 1.0 * rng.random() ** 1.4, rate)
        twinkle = damped_sine(midi_hz(rng.choice(sparkle_notes)), rng.uniform(0.03, 0.08),
                              seconds(0.3, rate), rate)
        mix_into(out, start, fade_ends(twinkle, rate, 0.001, 0.02), rng.uniform(0.04, 0.1))
    # A touch of room, so the brass does not sound pasted on.
    room = schroeder_reverb(scaled(out, 0.2), rate, (29.7, 37.1, 41.1, 43.7), (5.0, 1.7))
    mix_into(out, 0, room, 0.3)
    return fade_ends(out, rate, 0.001, 0.4)


# --- the music -------------------------------------------------------------------------------

CHORDS = {
    "C": [0, 4, 7],
    "Dm": [2, 5, 9],
    "Em": [4, 7, 11],
    "F": [5, 9, 0],
    "G": [7, 11, 2],
    "Am": [9, 0, 4],
}
MAJOR_SCALE = [0, 2, 4, 5, 7, 9, 11]
MELODY_LOW, MELODY_HIGH = 67, 86


def in_range(pitch_class, low, high):
    return [note for note in range(low, high) if note % 12 == pitch_class]


def table_tone(table, freq, length, rate):
    size = len(table)
    step = freq * size / rate
    phase = 0.0
    out = [0.0] * length
    for i in range(length):
        index = int(phase)
        frac = phase - index
        out[i] = table[index] + frac * (table[(index + 1) % size] - table[index])
        phase = (phase + step) % size
    return out


def pluck(freq, rate, velocity):
    """A soft plucked string: upper harmonics die away faster than the fundamental."""
    length = seconds(1.6, rate)
    out = [0.0] * length
    for n in range(1, 7):
        if freq * n < 0.45 * rate:
            mix_into(out, 0, damped_sine(freq * n, 0.9 / (1 + 0.8 * (n - 1)), length, rate,
                                         velocity / n ** 1.5))
    return fade_ends(out, rate, 0.003, 0.05)


def bell_piano(freq, rate, velocity):
    """A mellow electric piano: a frequency-modulated tone whose bite fades within a beat, and a
    faint high tine."""
    length = seconds(2.0, rate)
    out = [0.0] * length
    w = TWO_PI * freq / rate
    for i in range(length):
        t = i / rate
        depth = 1.1 * velocity * math.exp(-t / 0.22) + 0.12
        out[i] = velocity * math.exp(-t / 0.85) * math.sin(w * i + depth * math.sin(w * i))
    if 7 * freq < 0.45 * rate:
        mix_into(out, 0, damped_sine(7 * freq, 0.05, length, rate, 0.08 * velocity))
    return fade_ends(out, rate, 0.002, 0.1)


class Piece:
    """One loop: its key and pace, its chords, one per bar, and how its parts are played."""

    def __init__(self, key, beat, progression, rhythms, voice, seed, bass_beats, voice_gain):
        self.key = key
        self.beat = beat
        self.progression = progression
        self.rhythms = rhythms
        self.voice = voice
        self.seed = seed
        self.bass_beats = bass_beats
        self.voice_gain = voice_gain

    def chord(self, bar):
        return [(pc + self.key) % 12 for pc in CHORDS[self.progression[bar]]]

    def scale(self):
        return [(pc + self.key) % 12 for pc in MAJOR_SCALE]


# The match: C major at 100 bpm, a plucked tune that keeps the table lively but not busy.
MATCH_PIECE = Piece(
    key=0, beat=0.6,
    progression=["C", "Am", "F", "G", "C", "Em", "F", "G",
                 "Am", "Em", "F", "C", "Dm", "F", "G", "G"],
    rhythms=[[0, 1, 2, 3], [0, 1.5, 2, 3], [0, 2, 2.5, 3], [0, 1, 2], [0, 0.5, 1, 2, 3], [0, 2],
             [0, 1.5, 3]],
    voice=pluck, seed=4, bass_beats=(0, 2), voice_gain=0.28)

# The menu: F major at 90 bpm, fewer notes on a soft electric piano, for a room one lingers in.
MENU_PIECE = Piece(
    key=5, beat=2.0 / 3.0,
    progression=["C", "G", "Am", "F", "C", "Em", "F", "G",
                 "Am", "Em", "F", "C", "F", "Dm", "G", "G"],
    rhythms=[[0, 2], [0, 1.5, 3], [0, 2, 3], [0, 1, 2], [0, 3], [0, 1.5, 2]],
    voice=bell_piano, seed=9, bass_beats=(0,), voice_gain=0.3)


def melody(piece, rng):
    """(beat, note, velocity) of a calm tune: a phrase and its answer, twice, over the chords."""
    notes = []
    previous = 76
    scale = [n for n in range(MELODY_LOW, MELODY_HIGH) if n % 12 in piece.scale()]

    def next_note(bar, strong):
        nonlocal previous
        if strong:
            tones = [n for pc in piece.chord(bar) for n in in_range(pc, MELODY_LOW, MELODY_HIGH)]
            tones.sort(key=lambda n: abs(n - previous) + rng.random() * 3)
            previous = tones[0]
        else:
            position = min(range(len(scale)), key=lambda k: abs(scale[k] - previous))
            step = rng.choice([-2, -1, -1, 1, 1, 2])
            previous = scale[max(0, min(len(scale) - 1, position + step))]
        return previous

    bars = len(piece.progression)
    for half in (0, bars // 2):
        rhythms = [rng.choice(piece.rhythms) for _ in range(bars // 4)]
        answer = rhythms[:-1] + [rng.choice(piece.rhythms)]
        for bar, rhythm in enumerate(rhythms + answer):
            index = half + bar
            if index == bars - 1:
                # The last bar breathes, so the loop comes round without a jolt.
                rhythm = [0, 2]
            for beat in rhythm:
                strong = beat in (0, 2)
                velocity = 1.0 if beat == 0 else rng.uniform(0.65, 0.85)
                notes.append((index * 4 + beat, next_note(index, strong), velocity))
    return notes


def schroeder_reverb(send, rate, delays_ms, allpass_ms):
    """A small room: parallel feedback combs, then allpasses that smear the echoes."""
    combs = [0.0] * len(send)
    for delay_ms in delays_ms:
        delay = seconds(delay_ms / 1000.0, rate)
        line = [0.0] * delay
        cursor = 0
        for i, x in enumerate(send):
            y = line[cursor]
            line[cursor] = x + 0.78 * y
            cursor = (cursor + 1) % delay
            combs[i] += y
    out = combs
    for delay_ms in allpass_ms:
        delay = seconds(delay_ms / 1000.0, rate)
        line = [0.0] * delay
        cursor = 0
        result = [0.0] * len(out)
        for i, x in enumerate(out):
            buffered = line[cursor]
            y = -0.7 * x + buffered
            line[cursor] = x + 0.7 * y
            cursor = (cursor + 1) % delay
            result[i] = y
        out = result
    return out


def music(rate, piece):
    """A calm loop: soft pads, a round bass and a tune, in a small room."""
    rng = random.Random(piece.seed)
    bar_time = 4 * piece.beat
    length = seconds(len(piece.progression) * bar_time, rate)
    left, right, send = [0.0] * length, [0.0] * length, [0.0] * length
    pad_table = wavetable([1.0, 0.3, 0.12, 0.05])
    bar_length = seconds(bar_time, rate)
    attack, release = seconds(0.5, rate), 0.45 * rate
    for index in range(len(piece.progression)):
        chord = piece.chord(index)
        start = index * bar_length
        note_length = bar_length + seconds(1.2, rate)

        def pad_shape(i):
            rise = 0.5 - 0.5 * math.cos(math.pi * min(1.0, i / attack))
            return rise * (math.exp(-(i - bar_length) / release) if i > bar_length else 1.0)

        for pitch_class in chord:
            freq = midi_hz(in_range(pitch_class, 55, 67)[0])
            for detune, pan in ((0.9988, 0.3), (1.0012, 0.7)):
                tone = envelope(table_tone(pad_table, freq * detune, note_length, rate), pad_shape)
                mix_wrapped(left, start, tone, 0.09 * (1 - pan))
                mix_wrapped(right, start, tone, 0.09 * pan)
                mix_wrapped(send, start, tone, 0.03)
        root = midi_hz(in_range(chord[0], 40, 52)[0])
        for beat in piece.bass_beats:
            bass = [0.0] * seconds(1.4, rate)
            mix_into(bass, 0, damped_sine(root, 0.7, len(bass), rate))
            mix_into(bass, 0, damped_sine(2 * root, 0.35, len(bass), rate, 0.25))
            bass = fade_ends(bass, rate, 0.012, 0.1)
            bass_start = start + seconds(beat * piece.beat, rate)
            mix_wrapped(left, bass_start, bass, 0.2)
            mix_wrapped(right, bass_start, bass, 0.2)
    for beat, note, velocity in melody(piece, rng):
        tone = piece.voice(midi_hz(note), rate, velocity)
        pan = 0.5 + rng.uniform(-0.15, 0.15)
        start = seconds(beat * piece.beat, rate)
        mix_wrapped(left, start, tone, piece.voice_gain * (1 - pan))
        mix_wrapped(right, start, tone, piece.voice_gain * pan)
        mix_wrapped(send, start, tone, 0.12)
    # The reverb runs over the loop's own end first, so its tail at the seam is already there.
    preroll = seconds(3.0, rate)
    wrapped_send = send[-preroll:] + send
    for channel, delays, allpasses in ((left, (29.7, 37.1, 41.1, 43.7), (5.0, 1.7)),
                                       (right, (31.3, 35.9, 40.3, 45.1), (4.6, 1.9))):
        wet = schroeder_reverb(wrapped_send, rate, delays, allpasses)[preroll:]
        for i in range(length):
            channel[i] += 0.35 * wet[i]
    level = db_to_gain(MUSIC_RMS_DB) / rms(left + right)
    return scaled(left, level), scaled(right, level)


# --- files -----------------------------------------------------------------------------------


def to_pcm16(sample):
    return max(-32768, min(32767, int(round(sample * 32767.0))))


def write_wav(path, rate, channels):
    frames = bytearray()
    for frame in zip(*channels):
        frames += struct.pack("<" + "h" * len(frame), *(to_pcm16(s) for s in frame))
    with wave.open(path, "wb") as file:
        file.setnchannels(len(channels))
        file.setsampwidth(2)
        file.setframerate(rate)
        file.writeframes(bytes(frames))


def need(tool):
    if shutil.which(tool) is None:
        sys.exit(f"make_sounds: {tool} is missing; see assets/scripts/README.md")


def report(name, rate, channels):
    samples = [s for channel in channels for s in channel]
    print(f"{name}: {len(channels[0]) / rate:.3f} s, peak {gain_to_db(peak(samples)):.1f} dBFS, "
          f"RMS {gain_to_db(rms(samples)):.1f} dBFS, "
          f"loudest 100 ms {loudness_db(channels[0], rate):.1f} dB (K-weighted)")


def main():
    default_out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sounds")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.normpath(default_out),
                        help="folder that receives the sounds (default: assets/sounds)")
    parser.add_argument("--impacts-only", action="store_true",
                        help="write only the dice's impact sounds (needs neither lame nor oggenc)")
    arguments = parser.parse_args()
    out = arguments.out
    os.makedirs(out, exist_ok=True)
    for stem, make in IMPACTS:
        for take in range(1, IMPACT_TAKES + 1):
            name = f"{stem}{take}.wav"
            # Seeds of their own, apart from those of the other effects.
            rng = random.Random(100 + 10 * IMPACTS.index((stem, make)) + take)
            samples = level_effect(make(EFFECT_RATE, rng), EFFECT_RATE, IMPACT_LOUDNESS_DB)
            report(name, EFFECT_RATE, [samples])
            write_wav(os.path.join(out, name), EFFECT_RATE, [samples])
    if arguments.impacts_only:
        return
    for tool in ("lame", "oggenc"):
        need(tool)

    effects = [
        ("quinboFull.mp3", EFFECT_RATE, celebration, 5),
        ("clicDice.mp3", EFFECT_RATE, wooden_click, 1),
        ("clicRoll.wav", EFFECT_RATE, dice_rattle, 2),
        ("triangleBank.wav", SMALL_EFFECT_RATE, triangle_ting, 3),
    ]
    with tempfile.TemporaryDirectory() as work:
        for name, rate, make, seed in effects:
            samples = level_effect(make(rate, random.Random(seed)), rate)
            report(name, rate, [samples])
            stem, kind = os.path.splitext(name)
            target = os.path.join(out, name)
            if kind == ".wav":
                write_wav(target, rate, [samples])
                continue
            source = os.path.join(work, stem + ".wav")
            write_wav(source, rate, [samples])
            subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "112", source,
                            target], check=True)

        for name, piece in (("music.ogg", MATCH_PIECE), ("menuMusic.ogg", MENU_PIECE)):
            left, right = music(MUSIC_RATE, piece)
            report(name, MUSIC_RATE, [left, right])
            source = os.path.join(work, "music.wav")
            write_wav(source, MUSIC_RATE, [left, right])
            # A fixed stream serial keeps the file the same from run to run.
            subprocess.run(["oggenc", "--quiet", "--serial", "1", "-q", "1", "-o",
                            os.path.join(out, name), source], check=True)


if __name__ == "__main__":
    main()
