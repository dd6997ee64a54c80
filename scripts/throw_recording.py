#!/usr/bin/env python3
"""Turns the raw output of SDL's disk audio driver into a WAV and a spectrogram PNG.

SDL's disk driver writes what the mixer plays, 16-bit stereo at the game's output rate, with
nothing before it; leading and trailing silence is trimmed. Python's standard library alone.
"""

import argparse
import array
import cmath
import math
import struct
import sys
import wave
import zlib


def read_raw(path):
    samples = array.array("h")
    with open(path, "rb") as file:
        samples.frombytes(file.read())
    if sys.byteorder == "big":
        samples.byteswap()
    return samples


def trim(samples, rate, pad=0.05, floor=64):
    loud = [i for i, s in enumerate(samples) if abs(s) > floor]
    if not loud:
        return samples[:0]
    pad_frames = int(pad * rate) * 2
    start = max(0, loud[0] - pad_frames) & ~1
    end = min(len(samples), loud[-1] + pad_frames) & ~1
    return samples[start:end]


def write_wav(path, samples, rate):
    with wave.open(path, "wb") as file:
        file.setnchannels(2)
        file.setsampwidth(2)
        file.setframerate(rate)
        file.writeframes(samples.tobytes())


def fft(values):
    n = len(values)
    if n == 1:
        return list(values)
    even, odd = fft(values[0::2]), fft(values[1::2])
    turns = [cmath.exp(-2j * math.pi * k / n) * odd[k] for k in range(n // 2)]
    return [even[k] + turns[k] for k in range(n // 2)] + [even[k] - turns[k] for k in range(n // 2)]


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n")
        file.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        file.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        file.write(chunk(b"IEND", b""))


def colour(level):
    """Dark blue through red to pale yellow, as level runs from 0 to 1."""
    stops = [(0.0, (8, 8, 32)), (0.35, (90, 20, 120)), (0.65, (220, 60, 40)), (0.85, (250, 170, 40)),
             (1.0, (255, 250, 200))]
    for (a, ca), (b, cb) in zip(stops, stops[1:]):
        if level <= b:
            t = (level - a) / (b - a)
            return tuple(int(round(x + (y - x) * t)) for x, y in zip(ca, cb))
    return stops[-1][1]


def spectrogram(path, samples, rate, size=1024, hop=128, floor_db=-90.0, top_hz=12000):
    mono = [(samples[i] + samples[i + 1]) / 65536.0 for i in range(0, len(samples) - 1, 2)]
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]
    bins = min(size // 2, int(top_hz * size / rate))
    columns = []
    for start in range(0, max(1, len(mono) - size), hop):
        frame = [mono[start + i] * window[i] if start + i < len(mono) else 0.0
                 for i in range(size)]
        spectrum = fft(frame)
        column = []
        for k in range(bins):
            db = 20 * math.log10(abs(spectrum[k]) / (size / 4) + 1e-12)
            column.append(min(1.0, max(0.0, (db - floor_db) / -floor_db)))
        columns.append(column)
    # Low frequencies at the bottom, one row a bin (31.25 Hz at 32 kHz).
    rows = [[c for column in columns for c in colour(column[k])] for k in range(bins - 1, -1, -1)]
    write_png(path, len(columns), bins, rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("raw", help="the disk driver's output file")
    parser.add_argument("wav", help="the WAV to write")
    parser.add_argument("png", help="the spectrogram to write")
    parser.add_argument("--rate", type=int, default=32000, help="the game's output rate")
    arguments = parser.parse_args()
    samples = trim(read_raw(arguments.raw), arguments.rate)
    if not samples:
        sys.exit("throw_recording: the recording is silent")
    write_wav(arguments.wav, samples, arguments.rate)
    spectrogram(arguments.png, samples, arguments.rate)
    peak = max(abs(s) for s in samples) / 32768.0
    print(f"{arguments.wav}: {len(samples) / 2 / arguments.rate:.2f} s, "
          f"peak {20 * math.log10(peak):.1f} dBFS; {arguments.png}")


if __name__ == "__main__":
    main()
