"""Synthesises the sound effects and the music. A signal is a list of samples."""
import random
import struct
import wave
from math import exp, sin, tanh, tau

RATE = 22050


def clock(seconds):
    return [i / RATE for i in range(int(seconds * RATE))]


def sine(phase):
    return sin(tau * phase)


def reed(phase):
    return sum(sin(tau * phase * k) / k for k in range(1, 5)) * 0.6


def tone(seconds, start, end=None, shape=sine):
    """Glides from one frequency to another."""
    phase, signal = 0, []
    for t in clock(seconds):
        phase += start * ((end or start) / start) ** (t / seconds) / RATE
        signal.append(shape(phase))
    return signal


def noise(seconds, start, end=None):
    """Noise below a cut-off frequency that glides."""
    first = second = 0
    signal = []
    for t in clock(seconds):
        k = 1 - exp(-tau * start * ((end or start) / start) ** (t / seconds) / RATE)
        first += k * (random.uniform(-1, 1) - first)
        second += k * (first - second)
        signal.append(second / k ** 0.5)
    return signal


def fade(signal, decay=5, attack=0.002):
    count = len(signal)
    return [s * min(i / (attack * RATE), 1) * exp(-decay * i / count) * min(8 * (1 - i / count), 1) for i, s in enumerate(signal)]


def layer(*parts, loop=None):
    """Mixes (start in seconds, gain, signal) parts; what sounds past the length of a loop wraps round."""
    length = int(loop * RATE) if loop else max(int(start * RATE) + len(signal) for start, _, signal in parts)
    total = [0] * length
    for start, gain, signal in parts:
        for i, sample in enumerate(signal, int(start * RATE)):
            total[i % length] += gain * sample
    return total


def drone(seconds, cutoff):
    """Overlapping swells of noise that loop without a click."""
    def swell():
        signal = noise(seconds, cutoff)
        return [s * sin(tau / 2 * i / len(signal)) for i, s in enumerate(signal)]

    return layer((0, 1, swell()), (seconds / 2, 1, swell()), loop=seconds)


def pitch(note):
    return 440 * 2 ** ((note - 69) / 12)


def chime(step, *notes):
    return layer(*((step * i, 1, fade(tone(0.3, pitch(note), shape=reed))) for i, note in enumerate(notes)))


def effects():
    return {
        "Rifle": layer((0, 1, fade(noise(0.16, 5000, 700), 7)), (0, 0.7, fade(tone(0.13, 900, 90, reed)))),
        "Rocket": layer((0, 1, fade(noise(0.7, 500, 2600), 4, 0.02)), (0, 0.8, fade(tone(0.25, 150, 45)))),
        "Grenade": layer((0, 1, fade(tone(0.2, 330, 70))), (0, 0.4, fade(noise(0.1, 2000, 400)))),
        "Explosion": layer((0, 1, fade(noise(1.4, 1800, 70), 5)), (0, 0.9, fade(tone(0.7, 95, 28), 4))),
        "Impact": layer((0, 1, fade(noise(0.07, 6000, 1500), 6)), (0, 0.15, fade(tone(0.14, 2600, 1500)))),
        "Hit": layer((0, 1, fade(tone(0.12, 240, 110, reed))), (0, 0.6, fade(noise(0.06, 2500)))),
        "Death": layer((0, 1, fade(tone(0.7, 380, 45, reed), 3)), (0, 0.5, fade(noise(0.4, 1500, 200)))),
        "Jump": fade(noise(0.16, 500, 1800), 3, 0.03),
        "Jet": drone(1, 900),
        "Wind": drone(4, 220),
        "Pickup": chime(0.06, 76, 81, 88),
        "Spawn": layer((0, 1, fade(tone(0.6, 180, 1400), 3, 0.15)), (0.25, 0.5, chime(0.07, 81, 88))),
        "Switch": layer((0, 1, fade(noise(0.04, 3000))), (0.08, 1, fade(noise(0.06, 1500)))),
        "Click": fade(tone(0.05, 1300, 900)),
    }


def music():
    """Eight bars in A minor: pads, bass, an echoing arpeggio, a tune and soft drums."""
    beat = 0.6
    chords = [(57, 60, 64), (53, 57, 60), (55, 60, 64), (55, 59, 62)] * 2
    roots = [45, 41, 48, 43] * 2
    tune = [(16, 76, 2), (18, 74, 1), (19, 72, 1), (20, 69, 3), (23, 72, 1), (24, 76, 2), (26, 79, 2), (28, 74, 4)]
    kick, snare, hat = fade(tone(0.25, 130, 40)), fade(noise(0.2, 3500, 1500), 6), fade(noise(0.04, 9000), 6)
    parts = [(start * beat, 0.2, fade(tone(beats * beat * 1.3, pitch(note), shape=reed), 2, 0.04)) for start, note, beats in tune]
    for bar, (chord, root) in enumerate(zip(chords, roots)):
        start = bar * 4 * beat
        parts += [(start, 0.07, fade(tone(5.5 * beat, pitch(note) * detune, shape=reed), 1.2, 0.7))
                  for note in chord for detune in (0.997, 1.003)]
        bass = fade(tone(beat / 2, pitch(root - 12), shape=reed), 2, 0.008)
        parts += [(start + i * beat / 2, 0.3 if i % 2 else 0.2, bass) for i in range(8)]
        plucks = [fade(tone(0.3, pitch(note + 12))) for note in chord + (chord[0] + 12,)]
        parts += [(start + (i + delay) * beat / 4, gain, plucks[(0, 2, 1, 3, 2, 1, 3, 2)[i % 8]])
                  for i in range(16) for delay, gain in ((0, 0.11), (3, 0.04))]
        parts += [(start + at * beat, gain, drum) for drum, gain, beats in
                  ((kick, 0.55, (0, 2, 2.5)), (snare, 0.22, (1, 3)), (hat, 0.08, (0.5, 1.5, 2.5, 3.5))) for at in beats]
    return layer(*parts, loop=32 * beat)


def mastered(signal):
    peak = max(map(abs, signal))
    return struct.pack(f"<{len(signal)}h", *(round(30000 * tanh(1.2 * s / peak)) for s in signal))


def save(path, signal):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(mastered(signal))


def write(folder):
    random.seed(1)
    for name, signal in effects().items():
        save(folder / f"Sound/{name}.wav", signal)
    save(folder / "Intro.wav", music())
