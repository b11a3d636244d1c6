#!/usr/bin/env python3
"""Draws the 20 chance card pictures and writes one card recipe per card and language.

The picture of a card tells the whole card without words (a child who cannot read yet counts the
bills, follows the arrow, sees the place); the words come from the translation table through the
recipe's text layers, so the five languages always say the same thing.

    python3 tools/chance_cards/draw_cards.py      # rewrites assets/Sprites/Chance/
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Sprites" / "Chance"
LANGUAGES = ["en", "fr", "de", "es", "pt"]

# Card number, picture name, translation key of its words.
CARDS = [
    (1, "BakeryChance", "I'LL-HAVE-THE"),
    (2, "BankFeesChance", "YOU-ATE-TOO-PAY3"),
    (3, "BoardWalkChance", "ADVANCE-TO-THE"),
    (4, "GoChance", "ADVANCE-TO-GO"),
    (5, "LuckyDayChance", "YOU-HAVE-A"),
    (6, "PetShopChance", "PETS-ARE-A"),
    (7, "ShortcutChance", "YOU-TAKE-A"),
    (8, "SlipAndSlideChance", "SLIP-AND-SLIDE"),
    (9, "ToyShopChance", "YOU-CAN'T-RESIST"),
    (10, "ZooChance", "THERE'S-A-NEW"),
    (11, "OrangeChance", "ADVANCE-TO-AN"),
    (12, "GreenChance", "ADVANCE-TO-A-GREEN"),
    (13, "PowderChance", "ADVANCE-TO-A-LIGHT"),
    (14, "RedChance", "ADVANCE-TO-A-RED"),
    (15, "YellowChance", "ADVANCE-TO-A-YELLOW"),
    (16, "PurpleChance", "ADVANCE-TO-A-PINK"),
    (17, "BrownChance", "ADVANCE-TO-A-BROWN"),
    (18, "BlueChance", "ADVANCE-TO-A-DARK"),
    (19, "BirthdayChance", "IT'S-YOUR-BIRTHDAY!"),
    (20, "HomeworkChance", "YOU-DID-ALL"),
]

# The board's colour groups, as the owner markers draw them.
GROUP = {"Orange": "#FF7548", "Green": "#7AFF35", "Powder": "#83CBE2", "Red": "#FD3A33",
         "Yellow": "#FFEE35", "Purple": "#C54FE6", "Brown": "#8B510E", "Blue": "#4288E7"}

INK = "#2B3A55"
W, H = 320, 240


def svg(body, sky="#DFF3FF"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'<rect x="4" y="4" width="{W-8}" height="{H-8}" rx="26" fill="{sky}"/>\n'
            f'{body}\n</svg>\n')


def bill(x, y, r=0, scale=1.0):
    """A one-dollar bill centred at (x, y), as the wallet's bills look."""
    return (f'<g transform="translate({x} {y}) rotate({r}) scale({scale})">'
            f'<rect x="-30" y="-17" width="60" height="34" rx="6" fill="#8BD17C" stroke="#3E8E3A" stroke-width="3"/>'
            f'<circle cx="0" cy="0" r="10" fill="#C9EFC0" stroke="#3E8E3A" stroke-width="2"/>'
            f'<path d="M2 -6 Q-5 -6 -5 -2 Q-5 1 0 1 Q5 1 5 4 Q5 7 -3 7 M0 -9 L0 10" fill="none" stroke="#2F6E2C" '
            f'stroke-width="2.4" stroke-linecap="round"/></g>')


def bills(n, x, y, step=18, tilt=6):
    """n bills fanned out from (x, y), so they can be counted one by one."""
    out = []
    first = x - step * (n - 1) / 2
    for i in range(n):
        out.append(bill(first + step * i, y - abs(i - (n - 1) / 2) * 3, (i - (n - 1) / 2) * tilt))
    return "".join(out)


def sign(kind, x, y):
    """A big plus (money comes) or minus (money goes) in a disc."""
    colour = "#3DBB5A" if kind == "+" else "#F0533F"
    bar = f'<rect x="{x-13}" y="{y-4}" width="26" height="8" rx="4" fill="#FFFFFF"/>'
    up = f'<rect x="{x-4}" y="{y-13}" width="8" height="26" rx="4" fill="#FFFFFF"/>' if kind == "+" else ""
    return f'<circle cx="{x}" cy="{y}" r="21" fill="{colour}" stroke="#FFFFFF" stroke-width="4"/>{bar}{up}'


def arrow(x1, y, x2, colour="#FF9F43"):
    """A fat arrow pointing right from x1 to x2."""
    return (f'<path d="M{x1} {y-10} L{x2-22} {y-10} L{x2-22} {y-24} L{x2} {y} L{x2-22} {y+24} L{x2-22} {y+10} '
            f'L{x1} {y+10} Z" fill="{colour}" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>')


def house(x, y, colour, s=1.0, door="#FFFFFF"):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<rect x="-46" y="-10" width="92" height="66" rx="8" fill="{colour}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M-58 -6 L0 -56 L58 -6 Z" fill="{colour}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M-58 -6 L0 -56 L58 -6" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="3"/>'
            f'<rect x="-14" y="18" width="28" height="38" rx="6" fill="{door}" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="-38" y="4" width="18" height="16" rx="3" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="20" y="4" width="18" height="16" rx="3" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/></g>')


def gift(x, y, colour):
    return (f'<g transform="translate({x} {y})">'
            f'<rect x="-24" y="-16" width="48" height="40" rx="5" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="-5" y="-16" width="10" height="40" fill="{colour}"/>'
            f'<rect x="-28" y="-24" width="56" height="12" rx="4" fill="{colour}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M0 -24 Q-20 -44 -22 -30 Q-20 -22 0 -24 Q20 -44 22 -30 Q20 -22 0 -24" fill="{colour}" '
            f'stroke="{INK}" stroke-width="3"/></g>')


def ground(colour="#9BDB74", y=196):
    return f'<path d="M4 {y} Q160 {y-18} 316 {y} L316 210 Q316 236 290 236 L30 236 Q4 236 4 210 Z" fill="{colour}"/>'


def smile(x, y, r=6):
    return (f'<circle cx="{x-r*1.6}" cy="{y}" r="{r*0.55}" fill="{INK}"/><circle cx="{x+r*1.6}" cy="{y}" r="{r*0.55}" fill="{INK}"/>'
            f'<path d="M{x-r*1.3} {y+r*1.3} Q{x} {y+r*2.6} {x+r*1.3} {y+r*1.3}" fill="none" stroke="{INK}" '
            f'stroke-width="3" stroke-linecap="round"/>')


def cupcake(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<path d="M-38 0 L38 0 L28 52 L-28 52 Z" fill="#F7B267" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M-20 2 L-15 50 M0 2 L0 50 M20 2 L15 50" stroke="#D98B3A" stroke-width="4"/>'
            f'<path d="M-46 4 Q-50 -22 -24 -26 Q-20 -50 0 -48 Q22 -50 24 -26 Q50 -22 46 4 Z" fill="#FF9EC7" '
            f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<circle cx="-18" cy="-16" r="3" fill="#FFF"/><circle cx="10" cy="-28" r="3" fill="#7FD3FF"/>'
            f'<circle cx="22" cy="-10" r="3" fill="#FFE066"/><circle cx="-4" cy="-6" r="3" fill="#8BD17C"/>'
            f'<circle cx="0" cy="-56" r="11" fill="#E8304A" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M2 -66 Q8 -80 18 -82" fill="none" stroke="#3E8E3A" stroke-width="3"/></g>')


def awning(x, y, w, colours=("#FF6F91", "#FFFFFF")):
    stripes = []
    n = 6
    sw = w / n
    for i in range(n):
        stripes.append(f'<path d="M{x+i*sw} {y} L{x+(i+1)*sw} {y} L{x+(i+1)*sw} {y+22} Q{x+(i+0.5)*sw} {y+34} '
                       f'{x+i*sw} {y+22} Z" fill="{colours[i % 2]}" stroke="{INK}" stroke-width="2.5"/>')
    return "".join(stripes)


def tooth(x, y):
    return (f'<g transform="translate({x} {y})">'
            f'<path d="M-34 -30 Q-34 -52 -14 -50 Q0 -44 14 -50 Q34 -52 34 -30 Q34 -6 24 18 Q18 40 10 40 Q4 40 2 18 '
            f'Q0 10 -2 18 Q-4 40 -10 40 Q-18 40 -24 18 Q-34 -6 -34 -30 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="-12" cy="-22" r="3.5" fill="{INK}"/><circle cx="12" cy="-22" r="3.5" fill="{INK}"/>'
            f'<path d="M-10 -4 Q0 -12 10 -4" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M22 -40 Q30 -30 24 -24" fill="none" stroke="#7FD3FF" stroke-width="3"/></g>')


def lollipop(x, y):
    return (f'<g transform="translate({x} {y})"><rect x="-3" y="0" width="6" height="52" rx="3" fill="#FFFFFF" stroke="{INK}" stroke-width="2"/>'
            f'<circle cx="0" cy="-6" r="22" fill="#FF6F91" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M0 -6 m-14 0 a14 14 0 1 1 14 14 a9 9 0 1 1 -9 -9 a4 4 0 1 1 4 4" fill="none" stroke="#FFFFFF" stroke-width="4"/></g>')


def candy(x, y, colour):
    return (f'<g transform="translate({x} {y})"><path d="M-22 -10 L-12 0 L-22 10 Z M22 -10 L12 0 L22 10 Z" fill="{colour}" '
            f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/><ellipse cx="0" cy="0" rx="14" ry="11" '
            f'fill="{colour}" stroke="{INK}" stroke-width="3"/></g>')


def sun(x, y, r=26):
    rays = "".join(f'<rect x="{x-3}" y="{y-r-16}" width="6" height="12" rx="3" fill="#FFC93C" '
                   f'transform="rotate({a} {x} {y})"/>' for a in range(0, 360, 45))
    return rays + f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFD93D" stroke="#F4A62A" stroke-width="4"/>'


def go_flag(x, y):
    return (f'<g transform="translate({x} {y})"><rect x="-4" y="-70" width="8" height="110" rx="4" fill="{INK}"/>'
            f'<path d="M4 -68 Q40 -80 70 -66 Q96 -54 120 -64 L120 -14 Q96 -4 70 -16 Q40 -30 4 -18 Z" fill="#3DBB5A" stroke="{INK}" stroke-width="4"/>'
            + "".join(f'<rect x="{16 + 24 * i}" y="{-62 + 10 * (i % 2)}" width="12" height="12" fill="#FFFFFF"/>' for i in range(4))
            + '</g>')


def clover(x, y):
    leaf = ('<path d="M0 0 Q-30 -8 -28 -30 Q-22 -46 -6 -38 Q0 -34 0 -26 Q0 -34 6 -38 Q22 -46 28 -30 Q30 -8 0 0 Z" '
            f'fill="#52C45A" stroke="#2E7D32" stroke-width="3"/>')
    leaves = "".join(f'<g transform="rotate({a})">{leaf}</g>' for a in (0, 90, 180, 270))
    return (f'<g transform="translate({x} {y})"><path d="M0 0 Q10 40 30 60" fill="none" stroke="#2E7D32" stroke-width="6" '
            f'stroke-linecap="round"/>{leaves}<circle r="6" fill="#7BE07F"/></g>')


def puppy(x, y):
    return (f'<g transform="translate({x} {y})">'
            f'<ellipse cx="-36" cy="-8" rx="16" ry="30" fill="#A0522D" stroke="{INK}" stroke-width="3" transform="rotate(20 -36 -8)"/>'
            f'<ellipse cx="36" cy="-8" rx="16" ry="30" fill="#A0522D" stroke="{INK}" stroke-width="3" transform="rotate(-20 36 -8)"/>'
            f'<circle cx="0" cy="0" r="38" fill="#F3C27E" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="0" cy="16" rx="20" ry="15" fill="#FFE7C2"/>'
            f'<circle cx="-14" cy="-6" r="5" fill="{INK}"/><circle cx="14" cy="-6" r="5" fill="{INK}"/>'
            f'<ellipse cx="0" cy="8" rx="8" ry="6" fill="{INK}"/>'
            f'<path d="M-10 18 Q0 26 10 18" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M0 22 Q0 36 6 34 Q10 30 8 22" fill="#FF7A8A" stroke="{INK}" stroke-width="2"/></g>')


def paw(x, y, s=1.0, colour="#C98B5A"):
    return (f'<g transform="translate({x} {y}) scale({s})" fill="{colour}"><ellipse cx="0" cy="6" rx="10" ry="8"/>'
            f'<circle cx="-11" cy="-6" r="4.5"/><circle cx="-4" cy="-11" r="4.5"/><circle cx="4" cy="-11" r="4.5"/>'
            f'<circle cx="11" cy="-6" r="4.5"/></g>')


def space_row(n, y, highlight):
    out = []
    x0 = 160 - (n * 52) / 2
    for i in range(n):
        fill = "#FFE7A8" if i not in highlight else "#FFB347"
        out.append(f'<rect x="{x0+i*52+3}" y="{y}" width="46" height="46" rx="9" fill="{fill}" stroke="{INK}" stroke-width="3"/>')
    return "".join(out), x0


def teddy(x, y):
    return (f'<g transform="translate({x} {y})">'
            f'<circle cx="-26" cy="-40" r="14" fill="#C68642" stroke="{INK}" stroke-width="3"/><circle cx="26" cy="-40" r="14" fill="#C68642" stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="0" cy="34" rx="34" ry="36" fill="#C68642" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="0" cy="38" rx="18" ry="20" fill="#F1C27D"/>'
            f'<circle cx="0" cy="-18" r="32" fill="#C68642" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="0" cy="-8" rx="14" ry="10" fill="#F1C27D"/>'
            f'<circle cx="-11" cy="-24" r="4" fill="{INK}"/><circle cx="11" cy="-24" r="4" fill="{INK}"/>'
            f'<ellipse cx="0" cy="-12" rx="5" ry="4" fill="{INK}"/>'
            f'<path d="M-14 2 L0 12 L14 2 L14 16 L0 8 L-14 16 Z" fill="#E8304A" stroke="{INK}" stroke-width="2"/></g>')


def block(x, y, colour, mark):
    """A toy block with a white mark on its face: "star", "dot" or "square"."""
    marks = {"star": star(0, 0, 13, "#FFFFFF"), "dot": '<circle r="10" fill="#FFFFFF"/>',
             "square": '<rect x="-10" y="-10" width="20" height="20" rx="3" fill="#FFFFFF"/>'}
    return (f'<g transform="translate({x} {y})"><rect x="-20" y="-20" width="40" height="40" rx="6" fill="{colour}" '
            f'stroke="{INK}" stroke-width="3"/>{marks[mark]}</g>')


def elephant(x, y):
    return (f'<g transform="translate({x} {y})">'
            f'<ellipse cx="10" cy="10" rx="56" ry="38" fill="#A9B7C6" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="-30" y="30" width="18" height="30" rx="6" fill="#A9B7C6" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="30" y="30" width="18" height="30" rx="6" fill="#A9B7C6" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="-40" cy="-14" r="34" fill="#B8C6D4" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="-16" cy="-16" rx="20" ry="26" fill="#F5B7C8" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M-66 0 Q-80 30 -70 50 Q-64 56 -58 48 Q-66 30 -52 10" fill="#B8C6D4" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="-50" cy="-22" r="4.5" fill="{INK}"/>'
            f'<path d="M66 4 Q78 10 74 22" fill="none" stroke="{INK}" stroke-width="3"/></g>')


def fence(y):
    posts = "".join(f'<rect x="{x}" y="{y-26}" width="10" height="40" rx="3" fill="#D9A066" stroke="{INK}" stroke-width="2"/>'
                    for x in range(18, 310, 34))
    return f'<rect x="10" y="{y-16}" width="300" height="8" fill="#D9A066" stroke="{INK}" stroke-width="2"/>{posts}'


def cake(x, y):
    candles = "".join(f'<rect x="{x+dx-4}" y="{y-62}" width="8" height="24" rx="3" fill="{c}" stroke="{INK}" stroke-width="2"/>'
                      f'<path d="M{x+dx} {y-80} Q{x+dx+7} {y-70} {x+dx} {y-64} Q{x+dx-7} {y-70} {x+dx} {y-80} Z" fill="#FFB703"/>'
                      for dx, c in ((-24, "#7FD3FF"), (0, "#FF9EC7"), (24, "#B5E48C")))
    return (candles + f'<rect x="{x-56}" y="{y-40}" width="112" height="44" rx="10" fill="#FFB5C8" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M{x-56} {y-28} Q{x-42} {y-16} {x-28} {y-28} Q{x-14} {y-16} {x} {y-28} Q{x+14} {y-16} {x+28} {y-28} '
            f'Q{x+42} {y-16} {x+56} {y-28}" fill="none" stroke="#FFFFFF" stroke-width="5"/>'
            f'<rect x="{x-66}" y="{y+2}" width="132" height="10" rx="5" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>')


def balloon(x, y, colour):
    return (f'<path d="M{x} {y+34} Q{x-6} {y+60} {x+4} {y+84}" fill="none" stroke="{INK}" stroke-width="2"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="22" ry="28" fill="{colour}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M{x-4} {y+27} L{x+4} {y+27} L{x} {y+34} Z" fill="{colour}" stroke="{INK}" stroke-width="2"/>'
            f'<ellipse cx="{x-8}" cy="{y-10}" rx="5" ry="8" fill="#FFFFFF" fill-opacity="0.6"/>')


def notebook(x, y):
    lines = "".join(f'<path d="M{x-40} {y-24+i*16} L{x+44} {y-24+i*16}" stroke="#9FC5E8" stroke-width="3"/>' for i in range(5))
    return (f'<rect x="{x-54}" y="{y-50}" width="110" height="100" rx="8" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="{x-54}" y="{y-50}" width="14" height="100" rx="6" fill="#FF6F91" stroke="{INK}" stroke-width="3"/>' + lines +
            f'<path d="M{x-14} {y+2} L{x+4} {y+22} L{x+40} {y-26}" fill="none" stroke="#3DBB5A" stroke-width="10" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def star(x, y, r, colour="#FFD93D"):
    import math
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.pi / 2 + i * math.pi / 5
        pts.append(f"{x + rr * math.cos(a):.1f},{y - rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{colour}" stroke="#F4A62A" stroke-width="3" stroke-linejoin="round"/>'


def pencil(x, y):
    return (f'<g transform="translate({x} {y}) rotate(-40)"><rect x="-8" y="-50" width="16" height="80" fill="#FFC93C" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="-8" y="-62" width="16" height="14" rx="4" fill="#FF9EC7" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M-8 30 L0 48 L8 30 Z" fill="#F7D6A0" stroke="{INK}" stroke-width="3"/><path d="M-3 41 L0 48 L3 41 Z" fill="{INK}"/></g>')


def colour_card(colour):
    return svg(ground() + arrow(28, 150, 128, "#FF9F43") + house(212, 120, colour, 1.05) + gift(268, 186, colour) +
               sun(52, 52, 20))


PICTURES = {
    "BakeryChance": svg(ground("#F9D9B5") + '<rect x="40" y="60" width="240" height="140" rx="10" fill="#FFF1DC" stroke="#2B3A55" stroke-width="4"/>'
                        + awning(36, 46, 248) + cupcake(160, 140, 1.05) + arrow(22, 206, 96, "#FF9F43"), "#FFE3EC"),
    "BankFeesChance": svg(tooth(96, 110) + lollipop(170, 100) + candy(200, 190, "#7FD3FF") + candy(140, 196, "#FFE066")
                          + bills(3, 262, 94, 16) + sign("-", 262, 160), "#FFF4D6"),
    "BoardWalkChance": svg('<rect x="4" y="120" width="312" height="60" fill="#58B9F0"/>'
                           '<path d="M4 130 Q40 118 80 130 T160 130 T240 130 T316 130" fill="none" stroke="#FFFFFF" stroke-width="4"/>'
                           + '<path d="M4 176 L316 176 L316 210 Q316 236 290 236 L30 236 Q4 236 4 210 Z" fill="#F9DC8C"/>'
                           + "".join(f'<rect x="{x}" y="184" width="30" height="46" rx="3" fill="#C8894B" stroke="#2B3A55" stroke-width="2"/>' for x in range(24, 300, 34))
                           + sun(262, 58, 28)
                           + '<path d="M70 176 L78 80" stroke="#2B3A55" stroke-width="5"/><path d="M24 96 Q78 36 132 96 Z" fill="#FF6F91" stroke="#2B3A55" stroke-width="4"/>'
                           '<path d="M46 96 Q78 50 78 96 M110 96 Q78 50 78 96" fill="#FFFFFF"/>', "#BDE7FF"),
    "GoChance": svg(ground() + go_flag(70, 140) + arrow(190, 60, 300, "#3DBB5A") + bills(2, 244, 150, 26) + sign("+", 244, 206)),
    "LuckyDayChance": svg(clover(84, 112) + bills(5, 226, 96, 17) + sign("+", 226, 164) + star(268, 40, 16) + star(40, 206, 12)
                          + star(150, 44, 10), "#E8F8E0"),
    "PetShopChance": svg(ground() + house(212, 122, "#7FD3FF", 1.0) + puppy(86, 116) + paw(140, 200, 0.9) + paw(172, 214, 0.9)
                         + paw(40, 206, 0.8)),
    "ShortcutChance": svg(space_row(5, 150, {2})[0]
                          + '<path d="M56 140 Q108 60 160 140" fill="none" stroke="#FF9F43" stroke-width="10" stroke-linecap="round"/>'
                          '<path d="M146 118 L162 146 L132 140 Z" fill="#FF9F43"/>'
                          '<path d="M160 140 Q212 60 264 140" fill="none" stroke="#FF9F43" stroke-width="10" stroke-linecap="round" stroke-dasharray="2 18"/>'
                          '<circle cx="56" cy="173" r="14" fill="#FFD93D" stroke="#2B3A55" stroke-width="3"/>' + smile(56, 170, 4)
                          + paw(108, 70, 1.1, "#2B3A55") + paw(212, 70, 1.1, "#2B3A55"),
                          "#FFF4D6"),
    "SlipAndSlideChance": svg(ground() + '<path d="M30 80 Q120 80 170 150 Q210 200 300 196" fill="none" stroke="#58B9F0" stroke-width="34" stroke-linecap="round"/>'
                              '<path d="M30 80 Q120 80 170 150 Q210 200 300 196" fill="none" stroke="#BDE7FF" stroke-width="10" stroke-linecap="round" stroke-dasharray="18 14"/>'
                              + sun(262, 52, 22)),
    "ToyShopChance": svg(ground("#FFD6E0") + awning(24, 20, 272, ("#7FD3FF", "#FFFFFF")) + teddy(110, 126) + block(200, 176, "#FF6F91", "star")
                         + block(244, 176, "#3DBB5A", "dot") + block(222, 136, "#FF9F43", "square") + balloon(262, 74, "#FFD93D"), "#FFF0F5"),
    "ZooChance": svg(ground() + fence(196) + elephant(150, 120) + '<path d="M110 72 Q100 56 116 54 Q126 52 120 66" fill="#FF6F91" stroke="#2B3A55" stroke-width="2"/>'
                     + star(270, 48, 14) + '<circle cx="44" cy="50" r="22" fill="#FFD93D" stroke="#F4A62A" stroke-width="4"/>'),
    "BirthdayChance": svg(cake(120, 178) + balloon(40, 60, "#FF6F91") + balloon(78, 46, "#7FD3FF") + bills(3, 252, 96, 16)
                          + sign("+", 252, 160), "#FFF0F5"),
    "HomeworkChance": svg(notebook(104, 124) + pencil(176, 150) + star(60, 44, 18) + bills(2, 256, 96, 24) + sign("+", 256, 160),
                          "#EAF4FF"),
}
for name, colour in (("OrangeChance", "Orange"), ("GreenChance", "Green"), ("PowderChance", "Powder"), ("RedChance", "Red"),
                     ("YellowChance", "Yellow"), ("PurpleChance", "Purple"), ("BrownChance", "Brown"), ("BlueChance", "Blue")):
    PICTURES[name] = colour_card(GROUP[colour])


def recipe(number, name, key, lang):
    return {
        "size": [390, 520],
        "note": f"chance card {number}: the picture tells it, the words are the translation of {key}",
        "layers": [
            {"svg": "Sprites/Chance/Art/CardFront"},
            {"text": "CHANCE", "lang": lang, "fontSize": 34, "bold": True, "size": [300, 46], "offset": [0, 225],
             "tint": "#FFFFFF"},
            {"svg": f"Sprites/Chance/Art/{name}", "size": [318, 216], "offset": [0, 88]},
            {"text": key, "lang": lang, "fontSize": 25, "bold": True, "size": [292, 168], "offset": [0, -119],
             "tint": INK},
        ],
    }


CARD_FRONT = '''<svg xmlns="http://www.w3.org/2000/svg" width="390" height="520" viewBox="0 0 390 520">
<rect x="16" y="22" width="366" height="492" rx="40" fill="#1F2D4A" fill-opacity="0.16"/>
<rect x="8" y="8" width="366" height="492" rx="40" fill="#FF9F43" stroke="#C96A12" stroke-width="8"/>
<rect x="30" y="62" width="322" height="418" rx="26" fill="#FFF8EC"/>
<circle cx="46" cy="34" r="9" fill="#FFE0B8"/><circle cx="336" cy="34" r="9" fill="#FFE0B8"/>
<rect x="34" y="286" width="314" height="186" rx="20" fill="#FFFFFF" stroke="#FFC98F" stroke-width="4"/>
</svg>
'''


def main():
    art = ROOT / "Art"
    art.mkdir(parents=True, exist_ok=True)
    (art / "CardFront.svg").write_text(CARD_FRONT)
    for _, name, _ in CARDS:
        (art / f"{name}.svg").write_text(PICTURES[name])
    for lang in LANGUAGES:
        folder = ROOT / lang
        folder.mkdir(parents=True, exist_ok=True)
        for number, name, key in CARDS:
            text = json.dumps(recipe(number, name, key, lang), indent=1, ensure_ascii=False) + "\n"
            (folder / f"{name}.recipe.json").write_text(text)


if __name__ == "__main__":
    main()
