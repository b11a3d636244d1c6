#!/usr/bin/env python3
"""Makes the building sheets of the buy, rent and get-paid panels from the board's drawings.

Each property's drawing (assets/Sprites/Board/Buildings/<TILE>.svg) gets one moving part of its
own, so a child sees the place come alive on the table: the taco truck's wheels turn and its
taco steams, smoke puffs from the pizza house's chimney, the ferris wheel turns, the roller
coaster's car rides its track, fish swim in the aquarium, the giraffe nods, and so on.

Writes, for every property:
    assets/Sprites/Board/Buildings/<TILE>/<TILE>.svg          the still picture (frame 0)
    assets/Sprites/Board/Buildings/<TILE>/<TILE>/<TILE>_NN.svg the frames, in name order

Standard library only:   python3 tools/money/gen_buildings.py
"""
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILDINGS = ROOT / "assets/Sprites/Board/Buildings"
TAU = 2 * math.pi


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def wave(p, k=1.0):
    return math.sin(TAU * (p * k))


# --- small drawing helpers (all in the drawings' 240 x 240 units) ---

def spokes(cx, cy, r, angle, colour="#D8D3E8", width=4):
    out = []
    for a in (angle, angle + 90):
        dx, dy = r * math.cos(math.radians(a)), r * math.sin(math.radians(a))
        out.append(f'<line x1="{fmt(cx - dx)}" y1="{fmt(cy - dy)}" x2="{fmt(cx + dx)}" y2="{fmt(cy + dy)}" '
                   f'stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>')
    out.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="5" fill="#D8D3E8" stroke="#433962" stroke-width="2"/>')
    return out


def puffs(x, y0, y1, p, count=3, r0=4, r1=11, colour="#FFFFFF", drift=6):
    """Round puffs rising from y0 to y1, growing and fading, staggered so one always rises."""
    out = []
    for i in range(count):
        t = (p + i / count) % 1.0
        y = y0 + (y1 - y0) * t
        r = r0 + (r1 - r0) * t
        xo = x + drift * math.sin(TAU * t)
        opacity = 0.95 * (1 - t) ** 0.7
        out.append(f'<circle cx="{fmt(xo)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{colour}" fill-opacity="{fmt(opacity)}" '
                   f'stroke="#B8B4C8" stroke-opacity="{fmt(opacity * 0.8)}" stroke-width="2.5"/>')
    return out


def bubbles(x, y0, y1, p, count=3):
    out = []
    for i in range(count):
        t = (p + i / count) % 1.0
        y = y0 + (y1 - y0) * t
        r = 3 + 3 * t
        out.append(f'<circle cx="{fmt(x + 4 * math.sin(TAU * (t * 1.5)))}" cy="{fmt(y)}" r="{fmt(r)}" fill="#FFFFFF" '
                   f'fill-opacity="{fmt(0.9 - 0.4 * t)}" stroke="#8FD3F0" stroke-width="3"/>')
    return out


def wavy_line(x0, x1, y, amp, period, p, colour="#FFFFFF", width=5):
    pts = []
    steps = int((x1 - x0) / 4)
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        pts.append(f'{fmt(x)} {fmt(y + amp * math.sin(TAU * ((x - x0) / period - p)))}')
    return [f'<path d="M{" L".join(pts)}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linejoin="round" stroke-linecap="round"/>']


def flag(px, top, length, height, p, colour, edge):
    """A pennant on a pole at x = px, its free end waving."""
    out = [f'<line x1="{fmt(px)}" y1="{fmt(top + height + 16)}" x2="{fmt(px)}" y2="{fmt(top - 2)}" '
           f'stroke="#6B6390" stroke-width="4" stroke-linecap="round"/>']
    a = wave(p)
    b = wave(p + 0.25)
    d = (f'M{fmt(px)} {fmt(top)} Q{fmt(px + length * 0.5)} {fmt(top - 5 * a)} {fmt(px + length)} {fmt(top + height * 0.5 + 4 * b)} '
         f'Q{fmt(px + length * 0.5)} {fmt(top + height + 5 * a)} {fmt(px)} {fmt(top + height)} Z')
    out.append(f'<path d="{d}" fill="{colour}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>')
    return out


def group(lines, transform):
    return [f'<g transform="{transform}">'] + lines + ['</g>']


def star(cx, cy, r, colour, opacity):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(-90 + 36 * i)
        pts.append(f'{fmt(cx + rr * math.cos(a))} {fmt(cy + rr * math.sin(a))}')
    return f'<path d="M{" L".join(pts)} Z" fill="{colour}" fill-opacity="{fmt(opacity)}" stroke="#A7925C" stroke-opacity="{fmt(opacity)}" stroke-width="2"/>'


def heart(cx, cy, s, opacity):
    d = (f'M{fmt(cx)} {fmt(cy + 6 * s)} C{fmt(cx - 10 * s)} {fmt(cy - 2 * s)} {fmt(cx - 6 * s)} {fmt(cy - 9 * s)} {fmt(cx)} {fmt(cy - 4 * s)} '
         f'C{fmt(cx + 6 * s)} {fmt(cy - 9 * s)} {fmt(cx + 10 * s)} {fmt(cy - 2 * s)} {fmt(cx)} {fmt(cy + 6 * s)} Z')
    return (f'<path d="{d}" fill="#FF5C8A" fill-opacity="{fmt(opacity)}" stroke="#A74875" '
            f'stroke-opacity="{fmt(opacity)}" stroke-width="2.5" stroke-linejoin="round"/>')


# --- one animation per property: (frame count, function(lines, p) -> new lines) ---
# `lines` are the drawing's element lines, numbered as in the file (line 1 is <svg ...>).

def taco_truck(L, p):
    bob = f"translate(0 {fmt(1.5 * wave(p))})"
    spin = 90 * p
    return (group(L[3:14], bob) + L[14:18] + spokes(64, 198, 15, spin) + spokes(184, 198, 15, spin)
            + group(L[18:23], bob) + puffs(97, 36, 4, p, count=2, r0=3, r1=8))


def pizza_house(L, p):
    return L[2:17] + puffs(169, 24, 2, p, count=3, r0=4, r1=10)


def bakery(L, p):
    out = L[2:27]
    # Lights chase round the cake sign, and the candle flickers.
    bulbs = [(90, 30), (110, 30), (130, 30), (150, 30), (156, 52), (150, 74), (130, 74), (110, 74), (90, 74), (84, 52)]
    step = int(p * 8) % 2
    for i, (x, y) in enumerate(bulbs):
        lit = (i + step) % 2 == 0
        out.append(f'<circle cx="{x}" cy="{y}" r="4.5" fill="{"#FFE35C" if lit else "#FFF8E0"}" '
                   f'stroke="{"#D99A1E" if lit else "#D9C7A0"}" stroke-width="2"/>')
    flame = 1 + 0.25 * wave(p, 2)
    out.append('<rect x="117" y="16" width="6" height="16" rx="2" fill="#7CC8F0" stroke="#4D83AD" stroke-width="2"/>')
    out.append(f'<ellipse cx="{fmt(120 + 1.5 * wave(p))}" cy="{fmt(12 - 1.5 * flame)}" rx="{fmt(4 * flame)}" ry="{fmt(6 * flame)}" '
               f'fill="#FFB300" stroke="#E86A2F" stroke-width="2"/>')
    return out


def ice_cream(L, p):
    tilt = 7 * wave(p)
    return L[2:23] + group(L[23:28], f"rotate({fmt(tilt)} 120 118)") + [star(150, 40, 7, "#FFFFFF", 0.5 + 0.5 * max(0.0, wave(p)))]


def museum(L, p):
    return L[2:12] + flag(120, 8, 40, 22, p, "#C54FE6", "#8741A8")


def library(L, p):
    out = L[2:15]
    # A page turns over the open book, from the right-hand page to the left-hand one.
    edge = 120 + 26 * math.cos(math.pi * p)
    lift = 10 * math.sin(math.pi * p)
    d = (f'M120 30 Q{fmt((120 + edge) / 2)} {fmt(24 - lift)} {fmt(edge)} {fmt(30 - lift * 0.6)} '
         f'L{fmt(edge)} {fmt(56 - lift * 0.6)} Q{fmt((120 + edge) / 2)} {fmt(50 - lift)} 120 56 Z')
    out.append(f'<path d="{d}" fill="#FFFDF2" stroke="#A7A1B6" stroke-width="4" stroke-linejoin="round"/>')
    return out + L[15:18]


def go_karts(L, p):
    bob = f"translate(0 {fmt(1.5 * wave(p, 2))})"
    out = L[2:5]
    for i in range(3):
        t = (p + i / 3) % 1.0
        x = 50 - 34 * t
        out.append(f'<line x1="{fmt(x)}" y1="{130 + 14 * i}" x2="{fmt(x + 16)}" y2="{130 + 14 * i}" stroke="#FFFFFF" '
                   f'stroke-opacity="{fmt(1 - t)}" stroke-width="5" stroke-linecap="round"/>')
    out += group(L[5:10], bob) + L[10:14] + spokes(80, 172, 14, 90 * p) + spokes(164, 172, 14, 90 * p)
    out += [L[14]] + group(L[15:22], f"translate(44 40) skewY({fmt(9 * wave(p))}) translate(-44 -40)")
    return out


def swimming_pool(L, p):
    ring = f"translate(0 {fmt(3 * wave(p))})"
    out = [L[2], L[3]] + wavy_line(34, 194, 168, 5, 32, p)
    out += L[5:10] + group(L[10:12], ring) + L[12:14]
    for i in range(3):
        t = (p + i / 3) % 1.0
        out.append(f'<circle cx="{fmt(200 - 18 * t + 6 * i)}" cy="{fmt(140 - 26 * math.sin(math.pi * t))}" r="4" '
                   f'fill="#FFFFFF" fill-opacity="{fmt(1 - t)}" stroke="#3E8FB8" stroke-opacity="{fmt(1 - t)}" stroke-width="2"/>')
    return out


def ferris_wheel(L, p):
    # Half a turn per loop: the cabins' colours repeat every half turn, so the loop is seamless.
    angle = 180 * p
    out = [L[2], L[3]] + group(L[4:13], f"rotate({fmt(angle)} 120 100)")
    colours = [("#FFE35C", "#A7925C"), ("#5CC8F0", "#4D83AD"), ("#7AD635", "#5E8B47"), ("#FF9CC1", "#A76B94")]
    for k in range(8):
        a = math.radians(22.5 + 45 * k + angle)
        cx, cy = 120 + 76 * math.cos(a), 100 + 76 * math.sin(a)
        fill, edge = colours[k % 4]
        # The cabins hang level whichever way the wheel has turned.
        out.append(f'<rect x="{fmt(cx - 14)}" y="{fmt(cy - 8)}" width="28" height="24" rx="8" fill="{fill}" stroke="{edge}" '
                   f'stroke-width="4" stroke-linejoin="round"/>')
    return out + L[21:23]


def _coaster_track():
    # The track as drawn: M14 200 L14 120 Q14 60 70 60 Q126 60 126 120 Q126 180 170 150 Q200 130 226 90
    segs = [((14, 120), (14, 60), (70, 60)), ((70, 60), (126, 60), (126, 120)),
            ((126, 120), (126, 180), (170, 150)), ((170, 150), (200, 130), (226, 90))]
    pts = []
    for a, c, b in segs:
        for i in range(40):
            t = i / 40
            x = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * c[0] + t * t * b[0]
            y = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * c[1] + t * t * b[1]
            pts.append((x, y))
    pts.append(segs[-1][2])
    return pts


TRACK = _coaster_track()


def roller_coaster(L, p):
    # The car rides from the top of the first hill down the dip and up to the end of the track.
    start = 40
    i = start + int((len(TRACK) - 1 - start) * p)
    x, y = TRACK[i]
    nx, ny = TRACK[min(i + 1, len(TRACK) - 1)]
    px, py = TRACK[max(i - 1, 0)]
    angle = math.degrees(math.atan2(ny - py, nx - px))
    car = group(L[11:15], f"translate({fmt(x)} {fmt(y)}) rotate({fmt(angle)}) translate(-216 -104)")
    return L[2:11] + car


def toy_shop(L, p):
    hop = abs(math.sin(math.pi * p * 2))
    bear = group(L[23:30], f"translate(0 {fmt(-6 * hop)}) rotate({fmt(6 * wave(p))} 120 84)")
    return L[2:23] + bear + L[30:32]


def pet_shop(L, p):
    pulse = 1 + 0.08 * max(0.0, wave(p))
    sign = group(L[23:29], f"translate(120 58) scale({fmt(pulse)}) translate(-120 -58)")
    hearts = []
    for i in range(2):
        t = (p + i / 2) % 1.0
        hearts.append(heart(78 + 10 * math.sin(TAU * t) + 8 * i, 150 - 60 * t, 0.9 + 0.4 * t, 1 - t))
    return L[2:23] + sign + [L[29]] + hearts


def aquarium(L, p):
    swim = 12 * wave(p)
    back = -8 * wave(p + 0.3)
    out = L[2:6]
    # The orange fish turns round at each end of its swim.
    facing = 1 if math.cos(TAU * p) >= 0 else -1
    out += group(L[6:8], f"translate({fmt(118 + swim)} 96) scale({facing} 1) translate(-118 -96)")
    out += group([L[8]], f"translate({fmt(back)} {fmt(2 * wave(p, 2))})")
    out += bubbles(72, 120, 56, p)
    return out + L[11:15]


def the_zoo(L, p):
    nod = 6 * wave(p)
    out = L[2:11] + group(L[11:14], f"rotate({fmt(nod)} 143 176)") + L[14:16]
    out += group([L[16]], f"rotate({fmt(nod)} 143 176)")
    rustle = 1 + 0.07 * wave(p, 2)
    for i, line in enumerate(L[17:19]):
        cx = 36 if i == 0 else 204
        out += group([line], f"translate({cx} 68) scale({fmt(rustle)}) translate({-cx} -68)")
    return out


def park_place(L, p):
    h = 0.5 + 0.5 * (0.5 + 0.5 * wave(p))
    top = 120 - 40 * h
    out = L[2:6]
    out.append(f'<path d="M120 120 Q{fmt(96 - 4 * h)} {fmt(top)} {fmt(84 - 6 * h)} 118 M120 120 Q{fmt(144 + 4 * h)} {fmt(top)} {fmt(156 + 6 * h)} 118" '
               f'fill="none" stroke="#5CC8F0" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>')
    for i in range(4):
        t = (p + i / 4) % 1.0
        side = -1 if i % 2 else 1
        out.append(f'<circle cx="{fmt(120 + side * (20 + 26 * t))}" cy="{fmt(top + 6 + (118 - top) * t * t)}" r="3.5" fill="#FFFFFF" '
                   f'stroke="#5CC8F0" stroke-width="2"/>')
    out += group([L[7]], f"translate(0 {fmt(-8 * h + 4)})")
    return out + L[8:14]


def boardwalk(L, p):
    out = [L[2], L[3]] + wavy_line(18, 210, 188, 4, 32, p, width=4)
    return out + L[5:14] + flag(120, 10, 26, 14, p, "#FD3A33", "#A63545")[1:] + [
        '<line x1="120" y1="32" x2="120" y2="8" stroke="#6B6390" stroke-width="4" stroke-linecap="round"/>'] + L[14:16]


ANIMATIONS = {
    "TacoTruck": (8, taco_truck), "PizzaHouse": (8, pizza_house), "Bakery": (8, bakery),
    "IceCream": (8, ice_cream), "Museum": (8, museum), "Library": (10, library),
    "GOKarts": (8, go_karts), "SwimmingPool": (8, swimming_pool), "FerrisWheel": (16, ferris_wheel),
    "RollerCoaster": (14, roller_coaster), "ToyShop": (8, toy_shop), "PetShop": (10, pet_shop),
    "Aquarium": (12, aquarium), "TheZoo": (10, the_zoo), "ParkPlace": (8, park_place), "Boardwalk": (8, boardwalk),
}


def main():
    for name, (count, animate) in ANIMATIONS.items():
        lines = (BUILDINGS / f"{name}.svg").read_text().splitlines()
        header, footer = lines[0], "</svg>"
        # Numbered as in the file, so the animations above can name the lines they move.
        numbered = [""] + lines
        numbered = [l for l in numbered]
        folder = BUILDINGS / name / name
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("*.svg"):
            old.unlink()
        for k in range(count):
            body = animate(numbered, k / count)
            svg = "\n".join([header] + body + [footer]) + "\n"
            (folder / f"{name}_{k:02d}.svg").write_text(svg)
            if k == 0:
                (BUILDINGS / name / f"{name}.svg").write_text(svg)


if __name__ == "__main__":
    main()
