#!/usr/bin/env python3
"""Draws the small pictures that stand beside the panels, the pause menu, the tutorial pages and
the endings (a hint hand, a flag, a bell, a purse...) and writes the recipes that place them.

Every pictogram is flat with a darker outline of its own hue, round joins, a soft shadow under it
and a white gleam on its upper left: the look of the board and the cast. They share a 256 x 256
canvas, so a recipe places any of them the same way.

    python3 tools/art/pictograms.py      # rewrites assets/Sprites/UI/Pictograms/ and the recipes
"""
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "customisation"))
from art import circ, dk, ell, line, lt, path, poly, rr, star_points  # noqa: E402

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
OUT = ASSETS / "Sprites" / "UI" / "Pictograms"
S = 256
SW = 6  # the outline's width on the shared canvas


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (S, S, S, S, body))


def shadow(cx=128, cy=238, rx=84, ry=10):
    return '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#2A2050" fill-opacity="0.16"/>' % (cx, cy, rx, ry)


def gleam(d, w=8):
    return line(d, "#FFFFFF", w, ' stroke-opacity="0.6"')


def outlined(d, colour, inner, outer=None):
    """A thick stroked line with an outline: the darker line drawn wide, the colour on top."""
    return line(d, outer or dk(colour), inner + 2 * SW) + line(d, colour, inner)


def group(body, transform):
    return '<g transform="%s">%s</g>' % (transform, body)


SKIN, SKIN_INK = "#FFD3A6", "#B0673A"
SLEEVE = "#5DA9F0"


def pointer():
    """A hand pointing up; the fingertip is at the top centre, where the hint touches."""
    b = [rr(92, 214, 84, 34, 10, SLEEVE, SW)]                        # cuff
    b.append(rr(108, 10, 44, 150, 22, SKIN, SW, stroke=SKIN_INK))         # index finger
    b.append(path("M76 136 Q76 108 104 108 L168 108 Q196 108 196 140 L196 186 Q196 222 160 222 "
                  "L112 222 Q76 222 76 186 Z", SKIN, SW, SKIN_INK))        # back of the hand
    for y in (120, 150, 180):                                            # the curled fingers
        b.append(rr(62, y, 70, 32, 16, SKIN, SW, stroke=SKIN_INK))
    b.append(path("M186 176 Q214 160 206 128 Q198 112 184 124 Z", SKIN, SW, SKIN_INK))  # thumb
    b.append(line("M124 32 L124 96", "#FFFFFF", 8, ' stroke-opacity="0.55"'))
    b.append(line("M132 30 Q140 24 144 34", SKIN_INK, 4))                 # nail
    return svg("".join(b))


def wave_hand():
    """An open hand waving hello, with two little motion marks."""
    fingers = []
    for a, length in ((-26, 92), (-9, 104), (8, 100), (25, 84)):
        r = math.radians(a)
        cx, cy = 128 + math.sin(r) * 70, 150 - math.cos(r) * 70
        fingers.append(group(rr(cx - 17, cy - length / 2, 34, length, 17, SKIN, SW, stroke=SKIN_INK), "rotate(%d %.1f %.1f)" % (a, cx, cy)))
    hand = "".join(fingers)
    hand += group(rr(38, 128, 36, 76, 18, SKIN, SW, stroke=SKIN_INK), "rotate(-48 56 166)")  # thumb
    hand += ell(128, 168, 60, 56, SKIN, SW, stroke=SKIN_INK)
    hand += rr(96, 206, 64, 34, 10, SLEEVE, SW)
    hand += line("M92 150 Q100 132 116 126", "#FFFFFF", 8, ' stroke-opacity="0.55"')
    marks = line("M204 52 Q222 70 220 96", "#8E6CFF", 9) + line("M222 30 Q248 58 244 100", "#8E6CFF", 9)
    marks += line("M40 58 Q26 74 28 98", "#8E6CFF", 9)
    return svg(shadow(128, 244, 56, 8) + group(hand, "rotate(-12 128 170)") + marks)


def go_flag():
    """A chequered flag on its pole, waving: the finish of a lap round the board."""
    b = [shadow(96, 240, 70, 9)]
    b.append(outlined("M62 44 L62 232", "#A8743A", 12))
    cols, rows, x0, y0, w, h = 6, 4, 66, 44, 150, 104
    wave = lambda x: 10 * math.sin((x - x0) / w * 2 * math.pi)  # noqa: E731
    cells = []
    for i in range(cols):
        for j in range(rows):
            xa, xb = x0 + w * i / cols, x0 + w * (i + 1) / cols
            ya, yb = y0 + h * j / rows, y0 + h * (j + 1) / rows
            colour = "#2B2340" if (i + j) % 2 == 0 else "#FFFFFF"
            cells.append(poly([(xa, ya + wave(xa)), (xb, ya + wave(xb)), (xb, yb + wave(xb)), (xa, yb + wave(xa))], colour, 0))
    b.append("".join(cells))
    edge = [(x0 + w * k / 24, y0 + wave(x0 + w * k / 24)) for k in range(25)]
    edge += [(x0 + w * k / 24, y0 + h + wave(x0 + w * k / 24)) for k in range(24, -1, -1)]
    b.append(poly(edge, "none", SW, "#2B2340"))
    b.append(circ(62, 34, 14, "#FFC83D", SW))
    b.append(circ(57, 29, 4, "#FFFFFF", 0))
    return svg("".join(b))


CONFETTI = ["#FF6F91", "#FFC83D", "#5DA9F0", "#7ED957", "#B57BFF", "#FF9F43"]


def party_popper(mirrored=False):
    """A party popper bursting with confetti and curly streamers; mirrored, it bursts to the left."""
    b = [shadow(70, 240, 50, 7)]
    # the streamers and confetti, behind the cone's mouth
    b.append(outlined("M128 104 Q150 60 130 40 Q112 24 136 12", "#FF6F91", 9))
    b.append(outlined("M150 128 Q190 110 200 70 Q208 44 236 50", "#5DA9F0", 9))
    b.append(outlined("M158 152 Q200 160 222 138", "#7ED957", 9))
    bits = [(176, 34, 0, 20), (210, 104, 3, -30), (100, 40, 1, 40), (236, 176, 4, 10), (186, 198, 5, -20),
            (70, 70, 2, 60), (238, 24, 1, 0)]
    for x, y, c, rot in bits:
        b.append(rr(x - 9, y - 6, 18, 12, 3, CONFETTI[c], 4, rot))
    for x, y, c in ((160, 82, 1), (210, 160, 0), (120, 76, 3), (244, 86, 2)):
        b.append(circ(x, y, 7, CONFETTI[c], 4))
    b.append(poly(star_points(196, 22, 14, 6), "#FFC83D", 4))
    # the cone, pointing down to the left, with its stripes
    cone = [(30, 234), (106, 112), (160, 170)]
    b.append(poly(cone, "#FFC83D", SW, "#B07A12"))
    for k in (0.35, 0.65):
        a = (30 + (106 - 30) * k, 234 + (112 - 234) * k)
        c = (30 + (160 - 30) * k, 234 + (170 - 234) * k)
        b.append(line("M%.1f %.1f L%.1f %.1f" % (a + c), "#FF6F91", 14))
    b.append(poly(cone, "none", SW, "#B07A12"))
    b.append(ell(133, 141, 40, 14, "#FF9F43", SW, rot=45, stroke="#B07A12"))
    b.append(line("M52 206 L96 136", "#FFFFFF", 6, ' stroke-opacity="0.55"'))
    return svg(group("".join(b), "translate(256 0) scale(-1 1)") if mirrored else "".join(b))


def sparkle_d(cx, cy, r, pinch=0.16):
    p = r * pinch
    return ("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        cx, cy - r, cx + p, cy - p, cx + r, cy, cx + p, cy + p, cx, cy + r, cx - p, cy + p, cx - r, cy, cx - p, cy - p, cx, cy - r))


def sparkles():
    """Three twinkling four-pointed stars."""
    b = []
    for cx, cy, r, fill in ((108, 140, 92, "#FFD93D"), (200, 56, 44, "#FFE98A"), (206, 196, 32, "#FFC83D")):
        b.append(path(sparkle_d(cx, cy, r), fill, SW, "#C99A1A"))
    b.append(line("M96 96 Q100 110 92 124", "#FFFFFF", 8, ' stroke-opacity="0.7"'))
    b.append(circ(40, 52, 8, "#FFE98A", 4, stroke="#C99A1A"))
    b.append(circ(44, 222, 6, "#FFE98A", 4, stroke="#C99A1A"))
    return svg("".join(b))


def star_badge_star():
    """A plump five-pointed star."""
    b = [poly(star_points(128, 134, 108, 50), "#FFD93D", 8, "#C99A1A")]
    b.append(line("M96 106 L110 76", "#FFFFFF", 10, ' stroke-opacity="0.7"'))
    b.append(circ(108, 140, 8, "#2B2340", 0) + circ(148, 140, 8, "#2B2340", 0))
    b.append(line("M112 166 Q128 178 144 166", "#2B2340", 6))
    return svg("".join(b))


def empty_purse():
    """An open coin purse with nothing in it: only a moth flutters out."""
    pink, gold, ink = "#FF8FB8", "#FFC83D", "#B07A12"
    b = [shadow(128, 240, 100, 10)]
    b.append(path("M36 128 Q22 226 128 226 Q234 226 220 128 Z", pink, SW))
    b.append(ell(128, 128, 92, 22, "#7A2E58", SW, stroke=dk(pink)))        # the empty inside
    for d in ("M36 128 Q40 80 100 74", "M220 128 Q216 80 156 74"):            # the clasp's two open halves
        b.append(line(d, ink, 16) + line(d, gold, 7))
    b.append(line("M36 130 Q128 160 220 130", ink, 16) + line("M36 130 Q128 160 220 130", gold, 7))
    b.append(circ(100, 72, 12, gold, 5, stroke=ink) + circ(156, 72, 12, gold, 5, stroke=ink))
    b.append(line("M64 168 Q64 200 88 212", "#FFFFFF", 8, ' stroke-opacity="0.5"'))
    # the moth: two pale wings and a body, with a dotted flight path
    b.append(ell(186, 40, 22, 15, "#EEE8F8", 4, rot=-30, stroke="#8B7FA8") + ell(214, 28, 22, 15, "#EEE8F8", 4, rot=30, stroke="#8B7FA8"))
    b.append(ell(200, 36, 6, 16, "#8B7FA8", 0))
    b.append(line("M124 110 Q136 92 150 98 Q164 104 172 62", "#8B7FA8", 5, ' stroke-dasharray="2 10"'))
    return svg("".join(b))


def shopping_bag(colour="#FF9F43"):
    """A paper shopping bag with handles and a heart."""
    b = [shadow(128, 240, 84, 10)]
    b.append(line("M88 100 Q88 40 128 40 Q168 40 168 100", dk(colour), 18) + line("M88 100 Q88 40 128 40 Q168 40 168 100", "#FFFFFF", 6))
    b.append(path("M52 92 L204 92 L216 228 L40 228 Z", colour, SW))
    b.append(rr(52, 92, 152, 24, 4, lt(colour, 0.4), 0))
    b.append(path("M52 92 L204 92 L216 228 L40 228 Z", "none", SW, dk(colour)))
    b.append(circ(88, 112, 7, dk(colour), 0) + circ(168, 112, 7, dk(colour), 0))
    from art import heart
    b.append(heart(128, 170, 26, "#FF6F91", 5))
    b.append(line("M66 132 L60 206", "#FFFFFF", 8, ' stroke-opacity="0.5"'))
    return svg("".join(b))


def deed():
    """A rolled paper with a little house and a red seal: this place is yours."""
    paper, ink = "#FFF4D6", "#B89A5E"
    b = [shadow(128, 242, 90, 9)]
    b.append(rr(48, 40, 160, 180, 10, paper, SW, stroke=ink))
    b.append(rr(36, 24, 184, 30, 15, "#F5E2B0", SW, stroke=ink))                    # the roll at the top
    b.append(rr(36, 204, 184, 30, 15, "#F5E2B0", SW, stroke=ink))                   # and at the bottom
    b.append(poly([(86, 112), (128, 74), (170, 112)], "#FF7548", 5))               # a little house
    b.append(rr(96, 110, 64, 48, 4, "#FFFFFF", 5, stroke="#8D5A3B"))
    b.append(rr(120, 128, 18, 30, 3, "#8D5A3B", 0))
    b.append(line("M76 178 L180 178", ink, 6) + line("M76 192 L150 192", ink, 6))
    b.append(circ(184, 178, 20, "#FD3A33", 5) + poly(star_points(184, 178, 10, 4.5), "#FFC8C4", 0))
    b.append(line("M60 66 L60 170", "#FFFFFF", 7, ' stroke-opacity="0.7"'))
    return svg("".join(b))


def bell():
    """A shop's counter bell, ringing."""
    gold = "#FFC83D"
    b = [shadow(128, 236, 100, 10)]
    b.append(rr(120, 52, 16, 30, 6, "#B8BCD0", 5) + circ(128, 48, 14, "#D9DCEA", 5))
    b.append(path("M44 186 Q44 84 128 84 Q212 84 212 186 Z", gold, SW, "#B07A12"))
    b.append(rr(24, 182, 208, 34, 14, "#8D5A3B", SW))
    b.append(line("M80 158 Q80 116 112 104", "#FFFFFF", 10, ' stroke-opacity="0.6"'))
    for d in ("M34 96 L14 80", "M30 130 L8 130", "M222 96 L242 80", "M226 130 L248 130"):
        b.append(line(d, "#FF9F43", 8))
    return svg("".join(b))


def music(colour="#8E6CFF"):
    """Two joined musical notes."""
    b = [shadow(128, 238, 80, 9)]
    b.append(poly([(98, 52), (206, 26), (206, 62), (98, 88)], colour, SW))        # the beam
    b.append(rr(90, 52, 16, 150, 6, colour, SW) + rr(198, 26, 16, 152, 6, colour, SW))  # the stems
    b.append(ell(78, 200, 34, 26, colour, SW, rot=-20) + ell(186, 176, 34, 26, colour, SW, rot=-20))
    b.append(poly([(98, 52), (206, 26), (206, 62), (98, 88)], colour, 0))
    b.append(line("M66 190 Q70 182 82 180", "#FFFFFF", 7, ' stroke-opacity="0.6"') +
             line("M174 166 Q178 158 190 156", "#FFFFFF", 7, ' stroke-opacity="0.6"'))
    return svg("".join(b))


def speaker(colour="#5DA9F0"):
    """A loudspeaker with sound waves coming out."""
    b = [shadow(128, 236, 90, 9)]
    b.append(path("M28 100 L72 100 L130 48 Q140 44 140 56 L140 200 Q140 212 130 208 L72 156 L28 156 Q20 156 20 148 L20 108 Q20 100 28 100 Z",
                  colour, SW))
    b.append(line("M72 102 L72 154", dk(colour), 5))
    b.append(outlined("M166 98 Q184 128 166 158", "#FF9F43", 10))
    b.append(outlined("M192 74 Q228 128 192 182", "#FF9F43", 10))
    b.append(line("M34 112 L60 112", "#FFFFFF", 7, ' stroke-opacity="0.6"') + line("M86 98 L122 66", "#FFFFFF", 7, ' stroke-opacity="0.6"'))
    return svg("".join(b))


def return_arrow(colour="#5DA9F0"):
    """A curved arrow turning back to the left."""
    d = "M200 196 Q214 120 160 104 L96 104"
    b = [line(d, dk(colour), 40 + 2 * SW), line(d, colour, 40)]
    head = [(30, 104), (104, 48), (104, 160)]
    b.append(poly(head, colour, SW))
    b.append(line("M104 58 L104 150", colour, 30))  # joins the head to the shaft without a seam
    b.append(line("M112 92 L160 92", "#FFFFFF", 8, ' stroke-opacity="0.55"'))
    return svg("".join(b))


def question():
    """A round orange bubble with a question mark."""
    b = [shadow(128, 240, 80, 9)]
    b.append(circ(128, 124, 104, "#FF9F43", SW))
    d = "M92 96 Q92 52 130 52 Q168 52 168 90 Q168 114 140 124 Q128 130 128 146 L128 152"
    b.append(outlined(d, "#FFFFFF", 24, "#B8601A"))
    b.append(circ(128, 192, 17, "#FFFFFF", SW, stroke="#B8601A"))
    b.append(line("M52 96 Q60 64 88 44", "#FFFFFF", 9, ' stroke-opacity="0.45"'))
    return svg("".join(b))


def city():
    """A few of the town's houses side by side."""
    b = [shadow(128, 236, 118, 9)]
    houses = [(14, 96, 56, 134, "#FF7548"), (66, 56, 60, 174, "#5DA9F0"), (124, 120, 50, 110, "#7ED957"),
              (170, 78, 70, 152, "#FFC83D")]
    for x, y, w, h, c in houses:
        b.append(rr(x, y, w, h, 8, c, SW))
        for wy in range(int(y) + 16, int(y + h) - 30, 28):
            for wx in (x + 10, x + w - 26):
                b.append(rr(wx, wy, 16, 16, 3, "#FFF6C8", 3, stroke=dk(c)))
        b.append(rr(x + w / 2 - 9, y + h - 30, 18, 30, 4, dk(c, 0.8), 0))
    b.append(poly([(124, 124), (149, 92), (174, 124)], "#FD3A33", SW))
    b.append(line("M14 230 L240 230", "#6B8E3A", 8))
    return svg("".join(b))


def answer(mark, colour):
    """A white disc with a tick or a cross in the colour of its button: yes and no for a child
    who cannot read the words beside them."""
    b = [circ(128, 128, 112, "#FFFFFF", SW + 2, stroke=dk(colour, 0.75))]
    b.append(outlined(mark, colour, 34, dk(colour, 0.7)))
    return svg("".join(b))


PICTURES = {
    "Tick": lambda: answer("M70 134 L112 176 L188 86", "#3C9A4B"),
    "Cross": lambda: answer("M84 84 L172 172 M172 84 L84 172", "#E04848"),
    "Pointer": pointer, "WaveHand": wave_hand, "GoFlag": go_flag, "PartyPopper": party_popper,
    "PartyPopperLeft": lambda: party_popper(mirrored=True),
    "Sparkles": sparkles, "Star": star_badge_star, "EmptyPurse": empty_purse, "ShoppingBag": shopping_bag,
    "Deed": deed, "Bell": bell, "Music": music, "Speaker": speaker, "ReturnArrow": return_arrow,
    "Question": question, "City": city,
}


def pict(name):
    return "Sprites/UI/Pictograms/" + name


def single(note, svg_path, size=256):
    return {"size": [size, size], "note": note, "layers": [{"svg": svg_path}]}


def tutorial(name, pictures):
    """A tutorial page's picture under its text: two or three pictograms in a row."""
    n = len(pictures)
    step, side = (180, 150) if n == 2 else (150, 130)
    layers = [{"svg": p, "size": [side, side], "offset": [(i - (n - 1) / 2) * step, -100]} for i, p in enumerate(pictures)]
    return {"size": [720, 400], "note": "the tutorial page \"%s\": its picture under the text" % name, "layers": layers}


def caption(note, character, key):
    return {"size": [420, 150], "note": note, "layers": [
        {"svg": "Sprites/Characters/Art/" + character, "size": [110, 110], "offset": [-150, 0]},
        {"text": key, "fontSize": 40, "bold": True, "size": [300, 140], "offset": [40, 0], "tint": "#6B3F00"}]}


def customer(character, back, note):
    return {"size": [256, 256], "note": note, "layers": [
        {"svg": "Sprites/Characters/Portrait/PortraitBack", "tint": back},
        {"svg": "Sprites/Characters/Art/" + character, "size": [196, 196], "offset": [-10, -8]},
        {"svg": pict("ShoppingBag"), "size": [92, 92], "offset": [72, -60]}]}


def badge(note, tint, picture, side):
    layers = [{"svg": "Sprites/Gallery/Badge"}]
    if tint:
        layers[0]["tint"] = tint
    layers.append({"svg": picture, "size": [side, side], "offset": [0, 2]})
    return {"size": [200, 200], "note": note, "layers": layers}


DIE = "Sprites/Dice/Dice5"
BILL = "Sprites/UI/Money/OneDollar"
RECIPES = {
    "UI/Money/Pointer": single("the hint pointer that shows where to drag a bill", pict("Pointer")),
    "UI/Panels/GoFlag": single("the pass-GO panel", pict("GoFlag")),
    "UI/Panels/PartyPopper": single("the victory panel", pict("PartyPopper")),
    "UI/Panels/EmptyWallet": single("the out-of-money panel", pict("EmptyPurse")),
    "UI/Panels/Shopping": single("the friends buy a property", pict("ShoppingBag")),
    "UI/Panels/Deed": single("the deed of a bought property", pict("Deed")),
    "UI/HUD/Bell": single("the customer prompt: a friend is visiting", pict("Bell")),
    "UI/PauseMenu/Music": single("the music switch", pict("Music")),
    "UI/PauseMenu/Sound": single("the sound switch", pict("Speaker")),
    "UI/Fireworks/Sparkles": single("fireworks at the victory", pict("Sparkles")),
    "UIElements/TrophyRoom/returnIcon": {"size": [224, 224], "note": "the board-view button in board view: back to the board strip",
                                         "layers": [{"svg": "Sprites/UI/Buttons/RoundButton"},
                                                    {"svg": pict("ReturnArrow"), "size": [140, 140]}]},
    "UI/Tutorial/Hello": tutorial("Hello", [pict("WaveHand"), pict("City")]),
    "UI/Tutorial/Roll": tutorial("Roll", [DIE, pict("Pointer")]),
    "UI/Tutorial/Buy": tutorial("Buy", ["Sprites/Board/Buildings/FerrisWheel", BILL]),
    "UI/Tutorial/PassGo": tutorial("PassGo", [pict("GoFlag"), BILL, BILL]),
    "UI/Tutorial/Chance": tutorial("Chance", [pict("Question"), "Sprites/UI/Chance/CardBack"]),
    "UI/Tutorial/Jail": tutorial("Jail", ["Sprites/UI/Art/PoliceCar", "Sprites/UI/Art/Key"]),
    "UI/Tutorial/Win": tutorial("Win", [pict("PartyPopperLeft"), "Sprites/UI/Art/Trophy", pict("PartyPopper")]),
    "UIElements/HUD/ScottieText": caption("the Scottie dog's turn caption", "Dog", "Name_Scottie"),
    "UIElements/HUD/DinoText": caption("the little dinosaur's turn caption", "Dino", "Name_Dino"),
    "UIElements/HUD/PenguinText": caption("the penguin's turn caption", "Penguin", "Name_Penguin"),
    "UIElements/HUD/DuckText": caption("the rubber duck's turn caption", "Duck", "Name_RubberDuck"),
    "Characters/Customer/Dog": customer("Dog", "#FFD38A", "the Scottie dog as a customer at the door, with a shopping bag"),
    "Characters/Customer/Dino": customer("Dino", "#9BE07A", "the little dinosaur as a customer at the door, with a shopping bag"),
    "Characters/Customer/Penguin": customer("Penguin", "#9FD4FF", "the penguin as a customer at the door, with a shopping bag"),
    "Characters/Customer/Duck": customer("Duck", "#FFE58A", "the rubber duck as a customer at the door, with a shopping bag"),
    "Gallery/DuckToken": badge("The token the child drags into the basket.", "#FFF1A8", "Sprites/Characters/Art/Duck", 136),
    "Gallery/StarBadge": badge("The same white badge tinted pink, with a star: one drawing, any colour.", "#FF8FB8", pict("Star"), 120),
    "Gallery/DieBadge": badge("A white badge with the game die on it.", None, DIE, 118),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, draw in PICTURES.items():
        (OUT / (name + ".svg")).write_text(draw())
    for where, recipe in RECIPES.items():
        (ASSETS / "Sprites" / (where + ".recipe.json")).write_text(json.dumps(recipe, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
