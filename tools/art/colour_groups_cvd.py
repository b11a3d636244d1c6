#!/usr/bin/env python3
"""How the eight colour groups look to a colour-blind child, and which pairs run together.

Simulates protanopia, deuteranopia and tritanopia on the board's group colours (Machado, Oliveira
and Fernandes 2009, full severity, applied in linear RGB) and prints, per vision, the simulated
colours and the pairs closest to each other in CIELAB (delta E 1976). A delta E under about 10
is hard to tell apart at a glance, which is why every group also carries a shape.

    python3 tools/art/colour_groups_cvd.py
"""
import itertools
import re
import sys
from pathlib import Path

MATRICES = {
    "protanopia": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
}
SHAPES = {"Brown": "circle", "Powder": "triangle", "Magenta": "star", "Orange": "square",
          "Red": "heart", "Yellow": "diamond", "Green": "cross", "Blue": "crescent moon"}


def groups():
    """The group colours as the board draws them, read from the board's table."""
    source = Path(__file__).resolve().parents[2] / "game" / "core" / "TileManager.cpp"
    found = {}
    for name, hexcode in re.findall(r'"(\w+)", "#([0-9A-Fa-f]{6})"', source.read_text()):
        found.setdefault(name, hexcode)
    return found


def to_linear(c):
    c /= 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(max(c, 0.0), 1.0)
    return 255 * (12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055)


def simulate(rgb, m):
    lin = [to_linear(v) for v in rgb]
    return [to_srgb(sum(m[r][k] * lin[k] for k in range(3))) for r in range(3)]


def lab(rgb):
    r, g, b = (to_linear(v) for v in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def delta_e(a, b):
    return sum((p - q) ** 2 for p, q in zip(lab(a), lab(b))) ** 0.5


def main():
    colours = {n: [int(h[i:i + 2], 16) for i in (0, 2, 4)] for n, h in groups().items()}
    for vision, m in [("normal", None)] + list(MATRICES.items()):
        seen = {n: (simulate(c, m) if m else c) for n, c in colours.items()}
        pairs = sorted((delta_e(seen[a], seen[b]), a, b) for a, b in itertools.combinations(seen, 2))
        print("%s:" % vision)
        print("  " + ", ".join("%s #%02X%02X%02X" % ((n,) + tuple(round(v) for v in c)) for n, c in seen.items()))
        print("  closest: " + "; ".join("%s/%s %.0f" % (a, b, d) for d, a, b in pairs[:4]))
        hard = [(a, b) for d, a, b in pairs if d < 10]
        if hard:
            print("  hard to tell apart by colour: " + ", ".join(
                "%s (%s) and %s (%s)" % (a, SHAPES[a], b, SHAPES[b]) for a, b in hard))
    return 0


if __name__ == "__main__":
    sys.exit(main())
