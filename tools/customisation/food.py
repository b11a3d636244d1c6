"""The four food screens: taco, pizza, cupcake, ice-cream cone."""
from art import *  # noqa: F401,F403
import math


def arc_points(n, cx=100, cy=118, r=66, a0=200, a1=340, jitter=0):
    pts = []
    for i in range(n):
        a = math.radians(a0 + (a1 - a0) * (i + 0.5) / n)
        rr_ = r + (jitter if i % 2 else -jitter)
        pts.append((cx + rr_ * math.cos(a), cy + rr_ * math.sin(a)))
    return pts


# ---------------------------------------------------------------- taco
def taco():
    shell_d = "M18 112 Q18 190 100 190 Q182 190 182 112 Z"
    shell = patterned(shell_d, "#F6C453", "dots", "#E2A43A", (15, 110, 170, 82), 5, "#B07A2E") + \
        line("M30 122 Q100 140 170 122", "#FFE08A", 4)

    def bumps(colour, r, n, rad=62, jit=3, shape="circle"):
        out = []
        for i, (x, y) in enumerate(arc_points(n, r=rad, jitter=jit)):
            if shape == "circle":
                out.append(circ(x, y, r, colour))
            elif shape == "strip":
                out.append(rr(x - r, y - r * 0.45, r * 2, r * 0.9, r * 0.4, colour, 4, rot=(i * 37) % 80 - 40))
            elif shape == "finger":
                out.append(rr(x - r * 1.2, y - r * 0.5, r * 2.4, r, r * 0.5, colour, 4, rot=(i * 53) % 60 - 30)
                           + line("M%.1f %.1f l6 0" % (x - 4, y), dk(colour, 0.8), 3))
            elif shape == "bean":
                out.append(ell(x, y, r, r * 0.62, colour, 3, rot=(i * 41) % 180))
        return "".join(out)

    meat = [
        ("Beef", bumps("#8B4A2B", 13, 9, rad=54, jit=4)),
        ("Chicken", bumps("#EDBE7A", 13, 8, rad=56, shape="strip")),
        ("Fish", bumps("#F0973F", 12, 6, rad=56, shape="finger")),
        ("Beans", bumps("#9A2F33", 8, 16, rad=52, jit=6, shape="bean")),
    ]

    def frill(colour, n=12, rad=70, size=13):
        pts = arc_points(n, r=rad)
        d = "M%.1f %.1f " % pts[0]
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            mx, my = (x1 + x2) / 2, (y1 + y2) / 2
            d += "Q%.1f %.1f %.1f %.1f " % (mx + (mx - 100) * 0.25, my - size, x2, y2)
        inner = arc_points(n, r=rad - 22)
        d += "".join("L%.1f %.1f " % p for p in reversed(inner)) + "Z"
        return path(d, colour, 4)

    def leaves(colour, n, r, rad=72):
        return "".join(ell(x, y, r, r * 0.5, colour, 3, rot=math.degrees(math.atan2(y - 118, x - 100)) + 90)
                       + line("M%.1f %.1f L%.1f %.1f" % (x, y - r * 0.1, x - (x - 100) * 0.12, y - (y - 118) * 0.12), lt(colour, 0.4), 2)
                       for x, y in arc_points(n, r=rad, jitter=4))

    def shreds(colour, n, rad=70, length=18):
        out = []
        for i, (x, y) in enumerate(arc_points(n, r=rad, jitter=6)):
            a = (i * 47) % 120 - 60
            out.append(line("M%.1f %.1f l%.1f %.1f" % (x, y, length * math.cos(math.radians(a)), length * math.sin(math.radians(a))), colour, 5))
        return "".join(out)

    garnish = [
        ("Lettuce", frill("#7BC843")),
        ("Cabbage", shreds("#A34BB5", 26)),
        ("Spinach", leaves("#2E8B43", 10, 13)),
        ("Cilantro", leaves("#5DBB4A", 16, 7, rad=76)),
    ]
    pts1 = arc_points(7, r=78, a0=210, a1=330)
    topping1 = [
        ("Tomato", "".join(rr(x - 8, y - 8, 16, 16, 4, "#E8473B", 3, rot=i * 23) + circ(x - 2, y - 2, 2.5, "#FFD0C0", 0)
                           for i, (x, y) in enumerate(pts1))),
        ("Corn", "".join(circ(x + dx, y + dy, 5.5, "#FFD53D", 2.5) for x, y in pts1 for dx, dy in ((-6, 0), (5, -3), (1, 6)))),
        ("Olives", "".join(circ(x, y, 8.5, "#3A3350", 3) + circ(x, y, 3.5, "#7D6FA0", 0) for x, y in pts1)),
        ("Peppers", "".join(circ(x, y, 9, "none", 4.5, "#45A340") + circ(x, y, 2.5, "#F4E7A1", 0) for x, y in pts1)),
    ]
    pts2 = arc_points(6, r=86, a0=215, a1=325)
    topping2 = [
        ("Cheese", shreds("#FFC928", 22, rad=84, length=16)),
        ("Onion", "".join(path("M%.1f %.1f a10 10 0 0 1 20 0" % (x - 10, y), "none", 4, "#E6A7D8") for x, y in pts2)),
        ("Avocado", "".join(ell(x, y, 12, 7, "#A6D65B", 3, rot=(i * 30) % 90 - 45) + ell(x, y, 6, 3.5, "#E4F3A8", 0)
                            for i, (x, y) in enumerate(pts2))),
        ("Radish", "".join(circ(x, y, 8, "#FFFFFF", 3, "#E0467D") + circ(x, y, 3, "#FAD4E2", 0) for x, y in pts2)),
    ]

    def drizzle(colour, sw=7):
        return line("M28 92 q12 -22 24 -4 t24 -4 t24 -4 t24 -4 t24 -4 t24 -4", colour, sw) + \
            line("M40 100 q14 14 28 0 t28 0 t28 0 t28 0 t28 0", lt(colour, 0.2), sw - 2)

    sauces = [
        ("Salsa", drizzle("#D9342B") + "".join(rr(x, 88 + (i % 2) * 6, 7, 7, 2, "#7BC843", 0) for i, x in enumerate(range(40, 170, 22)))),
        ("Guacamole", path("M62 96 q-6 -26 20 -24 q6 -18 26 -6 q22 -10 26 12 q22 4 10 22 Z", "#8CC63E", 4) +
         circ(92, 84, 3, "#5E8A2A", 0) + circ(112, 88, 3, "#5E8A2A", 0)),
        ("SourCream", path("M70 98 q-4 -24 22 -22 q-6 -20 16 -22 q22 4 12 24 q22 0 14 20 Z", "#FFFDF5", 4, "#B9B2A8") +
         shine(90, 70, 16, 6)),
        ("HotSauce", wipe_frames(drizzle("#FF6A1A", 8) + "".join(ell(x, 104, 3.5, 6, "#FF6A1A", 0) for x in (52, 100, 148)), 60, 115)),
    ]
    return dict(
        layers=["Garnish", "Meat", "Topping1", "Topping2", "Shell", "Sauces"],
        bases={"Shell": shell},
        cats=[("Garnish", "GARNISH", (20, 40, 160, 100), garnish),
              ("Meat", "MEAT", (25, 45, 150, 90), meat),
              ("Sauces", "SAUCES", (20, 55, 160, 70), sauces),
              ("Topping1", "TOPPING-1", (20, 30, 160, 80), topping1),
              ("Topping2", "TOPPING-2", (15, 20, 170, 80), topping2)])


# ---------------------------------------------------------------- pizza
def ring_points(n, r, cx=100, cy=104, a0=0):
    return [(cx + r * math.cos(math.radians(a0 + 360 * i / n)), cy + r * math.sin(math.radians(a0 + 360 * i / n))) for i in range(n)]


def pizza():
    crust = circ(100, 104, 88, "#E9A955", 6, "#A86B2C") + circ(100, 104, 76, "#F6CF7F", 0) + \
        "".join(circ(x, y, 2.2, "#C98B40", 0) for x, y in ring_points(18, 82, a0=7))
    sauce_d = circle_d(100, 104, 72)
    sauce = [
        ("Tomato", patterned(sauce_d, "#E0402F", "plain", "#E0402F", sw=3) + "".join(circ(x, y, 3, "#B72A22", 0) for x, y in ring_points(9, 45, a0=15))),
        ("Pesto", patterned(sauce_d, "#6DAE3A", "dots", "#4E8A26", (28, 32, 144, 144), 3)),
        ("White", patterned(sauce_d, "#FFF7E6", "dots", "#E8DCC2", (28, 32, 144, 144), 3, "#CDBFA5")),
        ("BBQ", patterned(sauce_d, "#8A3B22", "waves", "#A9553A", (28, 32, 144, 144), 3)),
    ]
    blobs = ring_points(7, 46, a0=10) + [(100, 104)] + ring_points(5, 22, a0=40)
    cheese = [
        ("Mozzarella", "".join(path("M%.1f %.1f q10 -14 20 0 q8 12 -4 18 q-12 6 -18 -4 q-6 -8 2 -14 Z" % (x - 10, y - 2), "#FFFDF4", 3, "#D5CCB8")
                               for x, y in blobs)),
        ("Cheddar", "".join(line("M%.1f %.1f l%.1f %.1f" % (x, y, 16 * math.cos(i), 16 * math.sin(i)), "#FF9F1C", 5)
                            for i, (x, y) in enumerate(ring_points(14, 50, a0=5) + ring_points(8, 25) + [(100, 104)]))),
        ("Slices", "".join(rr(x - 12, y - 12, 24, 24, 3, "#FFD23F", 3, rot=i * 17) for i, (x, y) in enumerate(ring_points(6, 42, a0=30) + [(100, 104)]))),
        ("Melty", path("M40 90 q20 -40 60 -44 q44 0 62 40 q10 30 -14 54 q-20 24 -50 22 q-40 -2 -56 -30 q-8 -20 -2 -42 Z", "#FFD95A", 3, "#D9A826") +
         "".join(circ(x, y, 6, "#F6B93B", 0) for x, y in ((80, 80), (124, 96), (96, 132), (70, 116), (132, 130)))),
    ]
    spots = ring_points(7, 52, a0=20) + ring_points(3, 20, a0=60)

    def mush(x, y):
        return path("M%.1f %.1f a11 9 0 0 1 22 0 Z" % (x - 11, y), "#C8B6A6", 3, "#7C6656") + rr(x - 4, y, 8, 9, 3, "#EFE3D6", 3, stroke="#7C6656")

    toppings = [
        ("Pepperoni", "".join(circ(x, y, 12, "#C8322B", 3) + circ(x - 4, y - 3, 2, "#8E1E1A", 0) + circ(x + 4, y + 3, 2, "#8E1E1A", 0) for x, y in spots)),
        ("Mushrooms", "".join(mush(x, y) for x, y in spots)),
        ("Pineapple", "".join(poly([(x - 9, y + 7), (x + 9, y + 7), (x, y - 10)], "#FFE14D", 3) for x, y in spots)),
        ("Olives", "".join(circ(x, y, 8, "#2F2A40", 3) + circ(x, y, 3.2, "#F0B5C8", 0) for x, y in spots)),
        ("Peppers", pop_frames("".join(path("M%.1f %.1f q10 -12 20 0" % (x - 10, y), "none", 5.5, "#3DA63A") for x, y in spots), 100, 104)),
    ]
    # White cheese and white sauce vanish on a white card: their icons show them on a pizza.
    return dict(layers=["Crust", "Sauce", "Cheese", "Toppings"], bases={"Crust": crust},
                icon_under={"Sauce": crust, "Cheese": crust + sauce[0][1]},
                cats=[("Cheese", "CHEESE", (16, 20, 168, 168), cheese),
                      ("Sauce", "SAUCE", (16, 20, 168, 168), sauce),
                      ("Toppings", "TOPPINGS", (16, 20, 168, 168), toppings)])


# ---------------------------------------------------------------- cupcake
def cupcake():
    wrap_d = "M44 120 L156 120 L140 188 L60 188 Z"
    wrappers = [
        ("Stripes", patterned(wrap_d, "#FF8FB1", "stripes", "#FFFFFF", (40, 118, 120, 72), 5)),
        ("Dots", patterned(wrap_d, "#6EC6F0", "dots", "#FFFFFF", (40, 118, 120, 72), 5)),
        ("Zigzag", patterned(wrap_d, "#FFC845", "zigzag", "#E86A2C", (40, 118, 120, 72), 5)),
        ("Hearts", patterned(wrap_d, "#B58CF0", "hearts", "#FFE0F0", (40, 118, 120, 72), 5)),
        ("Checks", patterned(wrap_d, "#FFFFFF", "checks", "#63C96E", (40, 118, 120, 72), 5, "#3C9A4B")),
    ]
    dome_d = "M36 124 Q36 64 100 62 Q164 64 164 124 Z"
    cakes = [
        ("Chocolate", patterned(dome_d, "#7A4A2E", "plain", "", sw=5) + "".join(rr(x, y, 7, 6, 2, "#4A2A18", 0) for x, y in ((60, 96), (90, 80), (120, 100), (140, 88), (76, 110)))),
        ("Vanilla", patterned(dome_d, "#FBE3A8", "dots", "#E7C27A", (34, 60, 132, 66), 5)),
        ("Strawberry", patterned(dome_d, "#FF9DB3", "plain", "", sw=5) + "".join(ell(x, y, 2.5, 4, "#FFF2A8", 0) for x, y in ((58, 100), (84, 84), (108, 98), (132, 86), (146, 108), (96, 112)))),
        ("Rainbow", patterned(dome_d, "#FF6B6B", "hstripes", "#FFD93D", (34, 60, 132, 66), 5) +
         '<path d="M36 124 Q36 64 100 62 Q164 64 164 124 Z" fill="#6BCB77" fill-opacity="0.0"/>'),
    ]
    icing = [
        ("Swirl", path("M40 110 Q40 84 70 84 Q60 60 100 56 Q90 34 110 20 Q132 44 128 58 Q160 64 150 86 Q166 94 160 110 Z", "#FFF4FA", 5, "#E39BB8") +
         line("M60 96 Q100 108 142 94", "#F2C4D8", 4) + line("M80 72 Q106 80 126 68", "#F2C4D8", 4)),
        ("Drip", path("M38 100 Q40 60 100 58 Q160 60 162 100 L162 112 q-6 10 -12 0 l0 -6 q-8 18 -16 0 q-8 12 -16 0 q-6 20 -14 0 q-8 10 -16 0 q-8 16 -16 0 q-8 8 -16 0 q-6 14 -14 0 L38 112 Z",
                      "#8A4FD8", 5) + shine(60, 66, 40, 8)),
        ("Star", star(100, 78, 52, "#FFE36B", 5, n=6, inner=0.62) + star(100, 78, 24, "#FFB627", 0, n=6, inner=0.6) +
         circ(100, 30, 11, "#E8283E", 4)),
        ("Sprinkles", [path("M40 110 Q40 64 100 62 Q160 64 160 110 Z", "#FFFFFF", 5, "#C7BDB0") + f for f in pop_frames("".join(rr(x, y, 12, 4, 2, c, 0, rot=r_) for x, y, c, r_ in (
             (56, 90, "#FF5C8A", 30), (78, 76, "#3FA9F5", -20), (100, 88, "#FFC800", 60), (120, 72, "#63C96E", 10),
             (136, 94, "#B06CF0", -40), (90, 100, "#FF8A3D", 80), (66, 104, "#3FA9F5", 0), (140, 106, "#FF5C8A", 20))), 100, 90)]),
        ("Heart", path("M42 110 Q42 72 100 70 Q158 72 158 110 Z", "#FFD7E6", 5, "#D98AA8") + heart(100, 58, 26, "#FF4F7B", 5)),
    ]
    return dict(layers=["Cakes", "Wrappers", "Icing"], bases={},
                cats=[("Cakes", "CAKES", (30, 50, 140, 80), cakes),
                      ("Icing", "ICING", (30, 10, 140, 110), icing),
                      ("Wrappers", "WRAPPERS", (38, 114, 124, 80), wrappers)])


# ---------------------------------------------------------------- ice cream
def icecream():
    cone_d = "M62 110 L138 110 L100 194 Z"
    cone = patterned(cone_d, "#E8A64E", "checks", "#D18A35", (60, 108, 80, 88), 5, "#A56A28")
    sc = "M50 112 Q44 80 74 76 Q70 40 100 36 Q130 40 126 76 Q156 80 150 112 Q126 122 100 112 Q74 122 50 112 Z"

    def scoop(colour, bits, bitcolour, shape="chip"):
        out = path(sc, colour, 5) + shine(70, 46, 26, 8)
        for i, (x, y) in enumerate(bits):
            if shape == "chip":
                out += rr(x, y, 7, 6, 2, bitcolour, 0, rot=i * 30)
            elif shape == "seed":
                out += ell(x, y, 2.4, 3.8, bitcolour, 0)
            elif shape == "dot":
                out += circ(x, y, 4, bitcolour, 0)
        return out
    bits = [(72, 92), (96, 60), (118, 88), (84, 74), (132, 100), (62, 104), (110, 104), (104, 78)]
    flavors = [
        ("Vanilla", scoop("#FFF1C6", bits, "#8B5A2B", "seed")),
        ("Chocolate", scoop("#8A5230", bits, "#4A2816")),
        ("Strawberry", scoop("#FF9FB8", bits, "#E24A6B", "seed")),
        ("Mint", scoop("#9EEBC4", bits, "#3B2A20")),
        ("Bubblegum", scoop("#8FD3FF", bits, "#FF7BC0", "dot")),
    ]

    def drips(colour):
        return path("M52 70 Q60 40 100 38 Q140 40 148 70 L148 80 q-5 16 -10 0 q-6 22 -14 0 q-6 12 -12 0 q-6 26 -14 0 q-6 10 -12 0 q-6 20 -14 0 q-6 14 -12 0 Z", colour, 4)
    syrups = [
        ("Caramel", line("M56 66 L74 54 L90 70 L108 52 L124 70 L142 56", "#E7A33A", 7) + line("M60 88 L78 76 L96 92 L114 74 L132 90 L146 80", "#E7A33A", 7)),
        ("Fudge", wipe_frames(drips("#5B3220"), 30, 110)),
        ("Berry", drips("#D62F6B")),
        ("Rainbow", "".join(line("M%d 60 Q100 %d %d 60" % (58 + i * 4, 30 + i * 7, 142 - i * 4), c, 5) for i, c in enumerate(("#FF5C5C", "#FFB13B", "#FFE14D", "#63C96E", "#4FA3F7")))),
    ]
    toppings = [
        ("Cherry", line("M100 28 Q104 10 118 6", "#4E8A26", 4) + circ(100, 32, 13, "#E0283A", 4) + circ(95, 27, 3.5, "#FFFFFF", 0, extra=' fill-opacity="0.6"')),
        ("Sprinkles", "".join(rr(x, y, 11, 4, 2, c, 0, rot=r_) for x, y, c, r_ in (
            (70, 60, "#FF5C8A", 30), (88, 44, "#3FA9F5", -20), (104, 56, "#FFC800", 60), (120, 46, "#63C96E", 10),
            (130, 66, "#B06CF0", -40), (96, 70, "#FF8A3D", 80), (80, 80, "#3FA9F5", 0), (116, 78, "#FF5C8A", 20)))),
        ("Wafer", rr(108, 8, 18, 54, 4, "#F1C27D", 4, rot=20) + line("M112 20 l12 4 M110 32 l12 4 M108 44 l12 4", "#C98F45", 3)),
        ("Star", pop_frames(star(100, 30, 22, "#FFD23F", 4) + shine(92, 22, 8, 5), 100, 30)),
        ("Flake", rr(72, 10, 16, 56, 4, "#8A5230", 4, rot=-18) + line("M74 22 l10 -3 M72 34 l10 -3 M70 46 l10 -3", "#5B3220", 3)),
    ]
    return dict(layers=["Cone", "Flavors", "Syrups", "Toppings"], bases={"Cone": cone},
                cats=[("Flavors", "FLAVORS", (38, 28, 124, 100), flavors),
                      ("Syrups", "SYRUPS", (40, 24, 120, 80), syrups),
                      ("Toppings", "TOPPINGS-CAPS", (56, 0, 88, 84), toppings)])
