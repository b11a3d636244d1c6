#!/usr/bin/python3
"""Renders the game's sound effects and music from sounds.json into assets/Sound/.

Each sound is a list of layers (oscillators, filtered noise, struck partials, note sequences and
repeats) mixed into one buffer, then edged with short fades, normalised and written as 16-bit
mono 22050 Hz WAV at the resource path the game loads it from. Every sound draws its random
numbers from its own generator seeded by the sound's path, so a run reproduces identical files.
Standard library only; run with: python3 tools/sounds/gen_sounds.py [--only PATH] [--out DIR]
"""

import argparse
import json
import math
import os
import random
import struct
import sys
import wave
import zlib

TAU = 2.0 * math.pi
NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class Ctx:
    """What a layer inherits from its parent: where it starts, its pitch multiplier and gain."""

    def __init__(self, sr, rng, start=0, pitch=1.0, gain=1.0, gate=None, doppler=None,
                 instruments=None):
        self.sr = sr
        self.rng = rng
        self.start = start          # absolute sample index in the sound
        self.pitch = pitch          # every frequency of a layer is multiplied by this
        self.gain = gain
        self.gate = gate            # note length in seconds for instrument layers
        self.doppler = doppler
        self.instruments = instruments or {}

    def child(self, **kw):
        c = Ctx(self.sr, self.rng, self.start, self.pitch, self.gain, self.gate, self.doppler,
                self.instruments)
        for k, v in kw.items():
            setattr(c, k, v)
        return c


class Buffer:
    """A mono mix that grows as layers are added past its end."""

    def __init__(self, n=0, base=0):
        self.s = [0.0] * n
        self.base = base            # absolute sample index of s[0]

    def add(self, start, samples):
        start -= self.base
        end = start + len(samples)
        if end > len(self.s):
            self.s.extend([0.0] * (end - len(self.s)))
        s = self.s
        for i, v in enumerate(samples, start):
            s[i] += v


# ---- parameters that change over time -------------------------------------------------------

def curve(desc, n, sr, scale=1.0):
    """A number, {"from","to","time","curve":"exp"|"lin","delay"} or [[t, v], ...] as n values."""
    if isinstance(desc, (int, float)):
        return [desc * scale] * n
    out = [0.0] * n
    if isinstance(desc, dict):
        a = desc["from"] * scale
        b = desc["to"] * scale
        t_len = desc.get("time", n / sr)
        delay = desc.get("delay", 0.0)
        shape = desc.get("curve", "exp")
        for i in range(n):
            x = (i / sr - delay) / t_len if t_len > 0 else 1.0
            x = 0.0 if x < 0.0 else (1.0 if x > 1.0 else x)
            if shape == "exp" and a > 0 and b > 0:
                out[i] = a * (b / a) ** x
            elif shape == "smooth":
                x = x * x * (3 - 2 * x)
                out[i] = a + (b - a) * x
            else:
                out[i] = a + (b - a) * x
        return out
    pts = [(float(t), float(v) * scale) for t, v in desc]
    j = 0
    for i in range(n):
        t = i / sr
        while j + 1 < len(pts) - 1 and t > pts[j + 1][0]:
            j += 1
        if len(pts) == 1 or t <= pts[0][0]:
            out[i] = pts[0][1]
        elif t >= pts[-1][0]:
            out[i] = pts[-1][1]
        else:
            (t0, v0), (t1, v1) = pts[j], pts[j + 1]
            out[i] = v0 + (v1 - v0) * (t - t0) / (t1 - t0) if t1 > t0 else v1
    return out


def envelope(env, gate, sr):
    """Amplitude envelope as a list. ADSR needs a gate (seconds); {"decay"} is a struck sound."""
    env = env or {"a": 0.005, "d": 0.0, "s": 1.0, "r": 0.01}
    a = env.get("a", 0.002)
    if "decay" in env:
        tau = env["decay"]
        length = a + tau * 6.9
        r = env.get("r", 0.01)
        if gate is not None and gate + r < length:
            length = gate + r
        else:
            gate = None
        n = max(1, int(length * sr))
        na = max(1, int(a * sr))
        out = [0.0] * n
        k = math.exp(-1.0 / (tau * sr))
        level = 1.0
        for i in range(n):
            if i < na:
                out[i] = i / na
            else:
                out[i] = level
                level *= k
        if gate is not None:
            nr = max(1, int(r * sr))
            for i in range(nr):
                j = n - nr + i
                out[j] *= (1.0 - i / nr) ** 2
        return out
    if gate is None:
        raise ValueError("an ADSR envelope needs a duration")
    d = env.get("d", 0.0)
    s = env.get("s", 1.0)
    r = env.get("r", 0.01)
    ng = max(1, int(gate * sr))
    nr = max(1, int(r * sr))
    na = max(1, int(a * sr))
    nd = int(d * sr)
    out = [0.0] * (ng + nr)
    level = 0.0
    for i in range(ng):
        if i < na:
            level = math.sin(0.5 * math.pi * i / na)
        elif i < na + nd:
            x = (i - na) / nd
            level = s + (1.0 - s) * (1.0 - x) ** 2
        else:
            level = s
        out[i] = level
    for i in range(nr):
        out[ng + i] = level * (1.0 - i / nr) ** 2
    return out


def layer_envelope(layer, ctx):
    # A struck sound rings out past the note; a held one follows the note's length.
    env = layer.get("env")
    gate = layer.get("dur")
    if gate is None and not (env and "decay" in env):
        gate = ctx.gate
    return envelope(env, gate, ctx.sr)


def doppler_curves(ctx, n):
    """Pitch factor and distance gain of a source flying past overhead, or None."""
    d = ctx.doppler
    if not d:
        return None, None
    c = d.get("c", 343.0)
    v = d["speed"]
    h = d["height"]
    t0 = d["t0"]
    pf = [0.0] * n
    g = [0.0] * n
    for i in range(n):
        t = (ctx.start + i) / ctx.sr
        x = v * (t - t0)
        r = math.sqrt(x * x + h * h)
        toward = -x * v / r          # positive while the plane approaches
        pf[i] = c / (c - toward)
        g[i] = h / r
    return pf, g


# ---- filters ---------------------------------------------------------------------------------

def biquad(samples, ftype, freq, q, sr, pitch=1.0, pf=None):
    """RBJ low/high/band-pass; freq may vary in time (coefficients refreshed every 16 samples)."""
    n = len(samples)
    fc = curve(freq, n, sr, pitch)
    if pf:
        fc = [f * p for f, p in zip(fc, pf)]
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    b0 = b1 = b2 = a1 = a2 = 0.0
    for i in range(n):
        if i % 16 == 0:
            f = min(max(fc[i], 10.0), sr * 0.45)
            w = TAU * f / sr
            cw = math.cos(w)
            alpha = math.sin(w) / (2.0 * q)
            a0 = 1.0 + alpha
            if ftype == "lowpass":
                b0 = b2 = (1.0 - cw) / 2.0 / a0
                b1 = (1.0 - cw) / a0
            elif ftype == "highpass":
                b0 = b2 = (1.0 + cw) / 2.0 / a0
                b1 = -(1.0 + cw) / a0
            elif ftype == "bandpass":
                b0 = alpha / a0
                b1 = 0.0
                b2 = -alpha / a0
            else:
                raise ValueError("unknown filter " + ftype)
            a1 = -2.0 * cw / a0
            a2 = (1.0 - alpha) / a0
        x = samples[i]
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def apply_filters(samples, desc, ctx, pf=None):
    if not desc:
        return samples
    for f in (desc if isinstance(desc, list) else [desc]):
        samples = biquad(samples, f["type"], f["freq"], f.get("q", 0.707), ctx.sr,
                         ctx.pitch if f.get("track", True) else 1.0, pf)
    return samples


# ---- layer renderers -------------------------------------------------------------------------

def poly_blep(t, dt):
    if t < dt:
        x = t / dt
        return x + x - x * x - 1.0
    if t > 1.0 - dt:
        x = (t - 1.0) / dt
        return x * x + x + x + 1.0
    return 0.0


def render_tone(layer, ctx):
    env = layer_envelope(layer, ctx)
    n = len(env)
    sr = ctx.sr
    base = curve(layer.get("freq", 1.0), n, sr, ctx.pitch)
    pf, dg = doppler_curves(ctx, n)
    vib = layer.get("vibrato")
    if vib:
        rate, depth = vib["rate"], vib["depth"]
        vdelay = vib.get("delay", 0.0)
        for i in range(n):
            t = i / sr
            ramp = min(1.0, max(0.0, (t - vdelay) / 0.1))
            base[i] *= 2.0 ** (depth * ramp * math.sin(TAU * rate * t) / 12.0)
    if pf:
        base = [f * p for f, p in zip(base, pf)]
    wave_name = layer.get("wave", "sine")
    pw = layer.get("pw", 0.5)
    fm = layer.get("fm")
    fm_ratio = fm["ratio"] if fm else 0.0
    fm_index = curve(fm["index"], n, sr) if fm else None
    out = [0.0] * n
    for cents in layer.get("detune", [0.0]):
        mult = 2.0 ** (cents / 1200.0)
        phase = layer.get("phase", 0.0)
        mphase = 0.0
        for i in range(n):
            f = base[i] * mult
            dt = f / sr
            if wave_name == "sine":
                if fm:
                    v = math.sin(TAU * phase + fm_index[i] * math.sin(TAU * mphase))
                    mphase += dt * fm_ratio
                    mphase -= math.floor(mphase)
                else:
                    v = math.sin(TAU * phase)
            elif wave_name == "saw":
                v = 2.0 * phase - 1.0 - poly_blep(phase, dt)
            elif wave_name == "square":
                v = (1.0 if phase < pw else -1.0) + poly_blep(phase, dt) \
                    - poly_blep((phase + 1.0 - pw) % 1.0, dt)
            elif wave_name == "triangle":
                v = 4.0 * abs(phase - 0.5) - 1.0
            else:
                raise ValueError("unknown wave " + wave_name)
            out[i] += v
            phase += dt
            phase -= math.floor(phase)
    out = apply_filters(out, layer.get("filter"), ctx, pf)
    am = layer.get("am")
    if am:
        rate, depth = am["rate"], am["depth"]
        sharp = am.get("sharp", 1.0)
        for i in range(n):
            m = 0.5 + 0.5 * math.cos(TAU * rate * i / sr)
            out[i] *= 1.0 - depth * (1.0 - m ** sharp)
    g = ctx.gain * gain_of(layer)
    for i in range(n):
        out[i] *= env[i] * g * (dg[i] if dg else 1.0)
    return out


def render_noise(layer, ctx):
    env = layer_envelope(layer, ctx)
    n = len(env)
    rng = ctx.rng
    color = layer.get("color", "white")
    out = [0.0] * n
    if color == "white":
        for i in range(n):
            out[i] = rng.uniform(-1.0, 1.0)
    elif color == "pink":
        b0 = b1 = b2 = 0.0
        for i in range(n):
            w = rng.uniform(-1.0, 1.0)
            b0 = 0.99765 * b0 + w * 0.0990460
            b1 = 0.96300 * b1 + w * 0.2965164
            b2 = 0.57000 * b2 + w * 1.0526913
            out[i] = (b0 + b1 + b2 + w * 0.1848) * 0.25
    elif color == "brown":
        y = 0.0
        for i in range(n):
            y = 0.98 * y + rng.uniform(-1.0, 1.0) * 0.2
            out[i] = y
    else:
        raise ValueError("unknown noise colour " + color)
    pf, dg = doppler_curves(ctx, n)
    out = apply_filters(out, layer.get("filter"), ctx, pf)
    am = layer.get("am")
    if am:
        rate, depth = am["rate"], am["depth"]
        for i in range(n):
            out[i] *= 1.0 - depth * (0.5 - 0.5 * math.cos(TAU * rate * i / ctx.sr))
    g = ctx.gain * gain_of(layer)
    for i in range(n):
        out[i] *= env[i] * g * (dg[i] if dg else 1.0)
    return out


def render_modal(layer, ctx):
    """Struck object: decaying sine partials [freq, amp, decay seconds], freqs times pitch."""
    sr = ctx.sr
    partials = layer["partials"]
    longest = max(p[2] for p in partials)
    n = int((longest * 6.9 + 0.01) * sr)
    gate = layer.get("dur")
    if gate is not None:
        n = min(n, int(gate * sr))
    out = [0.0] * n
    for f, amp, decay in partials:
        f *= ctx.pitch
        if f >= sr * 0.48:
            continue
        w = TAU * f / sr
        c, s = math.cos(w), math.sin(w)
        k = math.exp(-1.0 / (decay * sr))
        x, y = amp, 0.0                      # y is the sine, starting at zero: no click
        m = min(n, int(decay * 6.9 * sr) + 1)
        for i in range(m):
            out[i] += y
            x, y = (x * c - y * s) * k, (x * s + y * c) * k
    na = max(1, int(layer.get("a", 0.0008) * sr))
    for i in range(min(na, n)):
        out[i] *= i / na
    nf = min(n, int(0.005 * sr))
    for i in range(nf):
        out[n - nf + i] *= 1.0 - i / nf
    g = ctx.gain * gain_of(layer)
    return [v * g for v in out]


def note_freq(name):
    """'C4', 'F#3', 'Bb5' to Hz; a plain number is taken as Hz."""
    try:
        return float(name)
    except ValueError:
        pass
    step = NOTE_STEPS[name[0].upper()]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + step
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def parse_notes(text):
    """'C5:1 E5+G5:0.5@0.7 r:1' to [(freqs or [], beats, gain)]."""
    notes = []
    for tok in text.replace("|", " ").split():
        gain = 1.0
        if "@" in tok:
            tok, g = tok.split("@")
            gain = float(g)
        name, beats = tok.split(":")
        freqs = [] if name in ("r", "R") else [note_freq(p) for p in name.split("+")]
        notes.append((freqs, float(beats), gain))
    return notes


def instrument_layers(desc, ctx):
    if isinstance(desc, str):
        return ctx.instruments[desc]["layers"]
    return desc["layers"]


def render_notes(layer, ctx, buf):
    """A melody: each note plays the instrument's layers with pitch = the note's frequency."""
    sr = ctx.sr
    beat = 60.0 / layer.get("tempo", 120.0)
    gate_frac = layer.get("gate", 0.9)
    transpose = 2.0 ** (layer.get("transpose", 0) / 12.0)
    layers = instrument_layers(layer["instrument"], ctx)
    t = 0.0
    g = ctx.gain * gain_of(layer)
    for freqs, beats, gain in parse_notes(layer["notes"]):
        for f in freqs:
            sub = ctx.child(start=ctx.start + int(round(t * sr)), pitch=ctx.pitch * f * transpose,
                            gain=g * gain, gate=beats * beat * gate_frac)
            for l in layers:
                render_layer(l, sub, buf)
        t += beats * beat


def render_repeat(layer, ctx, buf):
    """The child layers again and again: rattles, bounces, crackles, ticks."""
    rng = ctx.rng
    sr = ctx.sr
    times = layer.get("times")
    count = len(times) if times else layer["count"]
    interval = layer.get("interval", 0.1)
    accel = layer.get("accel", 1.0)
    jitter = layer.get("jitter", 0.0)
    gain = ctx.gain * gain_of(layer)
    gain_decay = layer.get("gain_decay", 1.0)
    gain_jitter = layer.get("gain_jitter", 0.0)
    pitch_jitter = layer.get("pitch_jitter", 0.0)
    pitch_step = layer.get("pitch_step", 0.0)
    t = 0.0
    for k in range(count):
        at = times[k] if times else t
        p = ctx.pitch * 2.0 ** ((pitch_step * k + rng.uniform(-pitch_jitter, pitch_jitter)) / 12.0)
        g = gain * (gain_decay ** k) * (1.0 - rng.uniform(0.0, gain_jitter))
        sub = ctx.child(start=ctx.start + int(round(at * sr)), pitch=p, gain=g)
        for l in layer["layers"]:
            render_layer(l, sub, buf)
        t += interval * (1.0 + rng.uniform(-jitter, jitter))
        interval *= accel


def gain_of(layer):
    if "db" in layer:
        return 10.0 ** (layer["db"] / 20.0)
    return layer.get("gain", 1.0)


def render_layer(layer, ctx, buf):
    sub = ctx.child(start=ctx.start + int(round(layer.get("t", 0.0) * ctx.sr)))
    kind = layer["kind"]
    if kind == "tone":
        buf.add(sub.start, render_tone(layer, sub))
    elif kind == "noise":
        buf.add(sub.start, render_noise(layer, sub))
    elif kind == "modal":
        buf.add(sub.start, render_modal(layer, sub))
    elif kind == "notes":
        render_notes(layer, sub, buf)
    elif kind == "repeat":
        render_repeat(layer, sub, buf)
    elif kind == "group":
        sub.gain *= gain_of(layer)
        if "reverb" in layer or "echo" in layer:
            # The group's own space, e.g. an echo on the bang but not on the whistle.
            own = Buffer(0, sub.start)
            for l in layer["layers"]:
                render_layer(l, sub, own)
            samples = own.s
            if "reverb" in layer:
                samples = reverb(samples, layer["reverb"], sub.sr)
            if "echo" in layer:
                samples = echo(samples, layer["echo"], sub.sr)
            buf.add(sub.start, samples)
        else:
            for l in layer["layers"]:
                render_layer(l, sub, buf)
    else:
        raise ValueError("unknown layer kind " + kind)


# ---- whole-sound effects ---------------------------------------------------------------------

def echo(samples, desc, sr):
    """Feedback delay with a darkening loop: an outdoor slap-back or a hall."""
    d = int(desc["delay"] * sr)
    fb = desc.get("feedback", 0.3)
    mix = desc.get("mix", 0.3)
    lp = math.exp(-TAU * desc.get("lowpass", 3000.0) / sr)
    tail = int(d * math.log(0.001) / math.log(max(fb, 1e-3))) if fb > 0 else d
    out = samples + [0.0] * tail
    line = [0.0] * d
    z = 0.0
    for i in range(len(out)):
        j = i % d
        delayed = line[j]
        out_i = out[i]
        z = (1.0 - lp) * delayed + lp * z
        line[j] = out_i + z * fb
        out[i] = out_i + mix * z
    return out


def reverb(samples, desc, sr, circular=False):
    """Small Schroeder room (four damped combs, two all-passes)."""
    rt60 = desc.get("rt60", 1.0)
    mix = desc.get("mix", 0.2)
    size = desc.get("size", 1.0)
    damp = desc.get("damp", 0.3)
    tail = 0 if circular else int(rt60 * sr)
    n0 = len(samples)
    src = samples * 2 if circular else samples + [0.0] * tail
    wet = [0.0] * len(src)
    for ms in (29.7, 37.1, 41.1, 43.7):
        d = int(ms * size * sr / 1000.0)
        g = 10.0 ** (-3.0 * (d / sr) / rt60)
        line = [0.0] * d
        z = 0.0
        for i, x in enumerate(src):
            j = i % d
            y = line[j]
            z = y * (1.0 - damp) + z * damp
            line[j] = x + z * g
            wet[i] += y * 0.25
    for ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = int(ms * sr / 1000.0)
        line = [0.0] * d
        for i in range(len(wet)):
            j = i % d
            buf_out = line[j]
            x = wet[i]
            line[j] = x + buf_out * g
            wet[i] = buf_out - g * x
    if circular:
        # Second pass over the doubled loop is the steady state: its tail wraps into the start.
        return [samples[i] + mix * wet[n0 + i] for i in range(n0)]
    return [v + mix * w for v, w in zip(src, wet)]


def dc_block(samples, sr, cutoff=20.0):
    """First-order high-pass: pitch-swept thumps leave an offset that would make the ends click."""
    r = math.exp(-TAU * cutoff / sr)
    out = [0.0] * len(samples)
    x1 = y1 = 0.0
    for i, x in enumerate(samples):
        y1 = x - x1 + r * y1
        x1 = x
        out[i] = y1
    return out


def k_weighting(sr):
    """The two BS.1770 K-weighting biquads (a high shelf, then a high-pass) at this rate, from
    their analogue prototypes, as (b0, b1, b2, a1, a2) pairs."""
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / sr)
    vh, vb = 10.0 ** (gain_db / 20.0), (10.0 ** (gain_db / 20.0)) ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / sr)
    a0 = 1.0 + k / q + k * k
    highpass = (1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    return shelf, highpass


def loudness(samples, sr):
    """Integrated loudness (LUFS, BS.1770 gated) of a mono sound. A sound shorter than 1.2 s is
    measured as if repeated, so a short click is measured as itself, not with the silence after."""
    x = list(samples)
    while len(x) < int(1.2 * sr):
        x += samples
    for b0, b1, b2, a1, a2 in k_weighting(sr):
        y, x1, x2, y1, y2 = [0.0] * len(x), 0.0, 0.0, 0.0, 0.0
        for i, v in enumerate(x):
            o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, o
            y[i] = o
        x = y
    block, hop = int(0.4 * sr), int(0.1 * sr)
    squares = [0.0]
    for v in x:
        squares.append(squares[-1] + v * v)
    powers = [(squares[i + block] - squares[i]) / block for i in range(0, len(x) - block + 1, hop)]
    lufs = lambda p: -0.691 + 10.0 * math.log10(p) if p > 0 else -200.0
    gated = [p for p in powers if lufs(p) > -70.0]
    if not gated:
        return -200.0
    relative = lufs(sum(gated) / len(gated)) - 10.0
    gated = [p for p in gated if lufs(p) > relative]
    return lufs(sum(gated) / len(gated))


def finish(samples, desc, sr, peak_db, loop=False, loudness_lufs=None):
    if loop:
        # Removing the mean keeps the loop's ends joined, which a filter would not.
        mean = sum(samples) / len(samples)
        samples = [v - mean for v in samples]
    else:
        samples = dc_block(samples, sr)
        # Drop the inaudible tail and fade both edges so nothing clicks; a tail cut short by
        # max_length gets a longer fade so the cut is heard as a natural decay.
        floor = max(abs(v) for v in samples) * 10.0 ** (desc.get("trim_db", -54.0) / 20.0)
        end = len(samples)
        while end > 1 and abs(samples[end - 1]) < floor:
            end -= 1
        fade_out = desc.get("fade_out", 0.03)
        if end > int(desc.get("max_length", 1e9) * sr):
            end = int(desc["max_length"] * sr)
            fade_out = desc.get("fade_out", 0.15)
        samples = samples[:end]
        nin = max(1, int(desc.get("fade_in", 0.003) * sr))
        nout = max(1, int(fade_out * sr))
        for i in range(min(nin, len(samples))):
            samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / nin)
        for i in range(min(nout, len(samples))):
            samples[len(samples) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / nout)
        # Trailing silence: an audio stream may drop the last frames of a clip.
        samples += [0.0] * int(0.02 * sr)
    peak = max(abs(v) for v in samples)
    if peak <= 0.0:
        raise ValueError("sound is silent")
    k = 10.0 ** (peak_db / 20.0) / peak
    if loudness_lufs is not None:
        # As loud as every other effect, under the voices; a sound whose peak would pass the
        # ceiling first stays at the ceiling, a little quieter.
        k = min(k, 10.0 ** ((loudness_lufs - loudness(samples, sr)) / 20.0))
    return [v * k for v in samples]


def write_wav(path, samples, sr):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for v in samples:
        q = int(round(v * 32767.0))
        frames += struct.pack("<h", -32768 if q < -32768 else (32767 if q > 32767 else q))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(bytes(frames))


def stats(samples, sr):
    peak = max(abs(v) for v in samples)
    rms = math.sqrt(sum(v * v for v in samples) / len(samples))
    return len(samples) / sr, 20 * math.log10(peak), 20 * math.log10(rms)


# ---- sounds and music ------------------------------------------------------------------------

def seeded_rng(seed, path):
    return random.Random(seed ^ zlib.crc32(path.encode("utf-8")))


def render_effect(path, desc, doc):
    sr = doc["sample_rate"]
    ctx = Ctx(sr, seeded_rng(doc["seed"], path), doppler=desc.get("doppler"),
              instruments=doc.get("instruments", {}))
    buf = Buffer(int(desc.get("duration", 0.0) * sr))
    for layer in desc["layers"]:
        render_layer(layer, ctx, buf)
    samples = buf.s
    if "duration" in desc:
        samples = samples[:int(desc["duration"] * sr)]
    if "reverb" in desc:
        samples = reverb(samples, desc["reverb"], sr)
    if "echo" in desc:
        samples = echo(samples, desc["echo"], sr)
    return finish(samples, desc, sr, doc.get("peak_dbfs", -1.0),
                  loudness_lufs=desc.get("loudness_lufs", doc.get("effect_loudness_lufs")))


def render_music(path, desc, doc):
    """A looping tune: notes that ring past the end are folded onto the start."""
    sr = doc["sample_rate"]
    ctx = Ctx(sr, seeded_rng(doc["seed"], path), instruments=doc.get("instruments", {}))
    beat = 60.0 / desc["tempo"]
    bar = beat * desc["beats_per_bar"]
    form = desc["form"]
    bars_of = desc["part_bars"]
    loop_len = int(round(sum(bars_of[p] for p in form) * bar * sr))
    buf = Buffer(loop_len)
    for track in desc["tracks"]:
        t = 0.0
        tctx = ctx.child(gain=gain_of(track))
        for part in form:
            text = track.get("parts", {}).get(part)
            if text:
                check_part_length(track, part, text, bars_of[part] * desc["beats_per_bar"])
                start = ctx.child(start=int(round(t * sr)), gain=tctx.gain)
                if "drums" in track:
                    render_drums(track, text, start, buf, beat)
                else:
                    render_notes({"instrument": track["instrument"], "tempo": desc["tempo"],
                                  "gate": track.get("gate", 0.9), "notes": text,
                                  "transpose": track.get("transpose", 0)}, start, buf)
            t += bars_of[part] * bar
    samples = buf.s[:loop_len]
    for i, v in enumerate(buf.s[loop_len:]):
        samples[i % loop_len] += v
    if "reverb" in desc:
        samples = reverb(samples, desc["reverb"], sr, circular=True)
    return finish(samples, desc, sr, doc.get("peak_dbfs", -1.0), loop=True)


def check_part_length(track, part, text, beats):
    """A part that is a beat short or long would shift every later bar of its track."""
    if "drums" in track:
        got = sum(1 for ch in text if ch not in " |") * track.get("step", 0.25)
    else:
        got = sum(b for _, b, _ in parse_notes(text))
    if abs(got - beats) > 1e-6:
        raise ValueError("part %s of track %s lasts %g beats, not %g"
                         % (part, track.get("instrument", "drums"), got, beats))


def render_drums(track, text, ctx, buf, beat):
    """A step pattern: each letter names an instrument and gain, '.' is a rest."""
    step = track.get("step", 0.25) * beat
    kit = track["drums"]
    i = 0
    for ch in text:
        if ch in " |":
            continue
        if ch != ".":
            name, g = kit[ch]
            sub = ctx.child(start=ctx.start + int(round(i * step * ctx.sr)), pitch=1.0,
                            gain=ctx.gain * g, gate=step)
            for l in ctx.instruments[name]["layers"]:
                render_layer(l, sub, buf)
        i += 1


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--json", default=os.path.join(here, "sounds.json"))
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    ap.add_argument("--only", action="append", help="render only this resource path")
    args = ap.parse_args()
    with open(args.json, encoding="utf-8") as f:
        doc = json.load(f)
    sr = doc["sample_rate"]
    jobs = [(p, s, render_effect) for p, s in doc["effects"].items()]
    jobs += [(p, s, render_music) for p, s in doc["music"].items()]
    unknown = set(args.only or []) - {p for p, _, _ in jobs}
    if unknown:
        ap.error("no sound described at " + ", ".join(sorted(unknown)))
    for path, desc, render in jobs:
        if args.only and path not in args.only:
            continue
        samples = render(path, desc, doc)
        write_wav(os.path.join(args.out, path + ".wav"), samples, sr)
        length, peak, rms = stats(samples, sr)
        print("%-34s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %6.1f LUFS"
              % (path, length, peak, rms, loudness(samples, sr)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
