#!/usr/bin/env python3
"""Draws the tables the buy, rent and get-paid panels stand a building on, one per colour set,
into assets/Sprites/UIElements/BuyMenu/Tables/<Colour>-table.svg. Standard library only.

    python3 tools/money/gen_tables.py
"""
import colorsys
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets/Sprites/UIElements/BuyMenu/Tables"

# The sets' colours as the board paints them.
SETS = {
    "Brown": "#8B510E", "Powder": "#83CBE2", "Magenta": "#C54FE6", "Orange": "#FF7548",
    "Red": "#FD3A33", "Yellow": "#FFEE35", "Green": "#7AFF35", "Blue": "#4288E7",
}


def shade(hex_colour, lightness_factor, saturation_factor=1.0):
    r, g, b = (int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    l = max(0.0, min(1.0, l * lightness_factor))
    s = max(0.0, min(1.0, s * saturation_factor))
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def table(colour):
    top = colour
    edge = shade(colour, 0.55)
    light = shade(colour, 1.35, 0.8)
    front = shade(colour, 0.8)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="360" height="150" viewBox="0 0 360 150">
<ellipse cx="180" cy="140" rx="160" ry="9" fill="#2A2050" fill-opacity="0.18"/>
<rect x="54" y="48" width="26" height="90" rx="10" fill="{front}" stroke="{edge}" stroke-width="6"/>
<rect x="280" y="48" width="26" height="90" rx="10" fill="{front}" stroke="{edge}" stroke-width="6"/>
<rect x="12" y="12" width="336" height="36" rx="16" fill="{top}" stroke="{edge}" stroke-width="7" stroke-linejoin="round"/>
<rect x="26" y="18" width="308" height="10" rx="5" fill="{light}" fill-opacity="0.8"/>
<rect x="30" y="44" width="300" height="22" rx="9" fill="{front}" stroke="{edge}" stroke-width="6" stroke-linejoin="round"/>
<circle cx="180" cy="55" r="6" fill="{light}" stroke="{edge}" stroke-width="3"/>
</svg>
"""


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, colour in SETS.items():
        (OUT / f"{name}-table.svg").write_text(table(colour))


if __name__ == "__main__":
    main()
