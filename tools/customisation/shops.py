"""The toy shop's wrestler and doll, the pet shop, the two keychain stands, the T-shirt shop and
the boardwalk."""
from art import *  # noqa: F401,F403
import math

SKIN = "#F5C9A0"


def wrestler():
    body = rr(64, 60, 72, 74, 26, SKIN, 5) + rr(40, 66, 24, 60, 12, SKIN, 5) + rr(136, 66, 24, 60, 12, SKIN, 5) + \
        rr(70, 128, 26, 52, 10, SKIN, 5) + rr(104, 128, 26, 52, 10, SKIN, 5) + circ(100, 40, 24, SKIN, 5) + \
        eyes(100, 38, 9, 3.5) + smile(100, 48, 8)
    hair = [
        ("Mohawk", path("M92 20 L96 2 L100 14 L104 0 L108 16 L112 6 L110 24 Z", "#E8473B", 4)),
        ("Curly", "".join(circ(x, y, 9, "#5B3A29", 3) for x, y in ((80, 26), (90, 16), (102, 13), (114, 17), (122, 28)))),
        ("Spiky", poly([(76, 30), (78, 10), (88, 20), (96, 4), (104, 18), (114, 6), (118, 22), (126, 14), (124, 32)], "#FFD23F", 4)),
        ("Bandana", path("M76 30 Q100 6 124 30 Z", "#4F7FD9", 4) + circ(100, 22, 3, "#FFFFFF", 0) + circ(88, 26, 2.5, "#FFFFFF", 0) + circ(112, 26, 2.5, "#FFFFFF", 0) +
         path("M124 28 L136 22 L134 36 Z", "#4F7FD9", 3)),
    ]
    beard = [
        ("Full", path("M78 42 Q80 72 100 74 Q120 72 122 42 Q116 56 100 56 Q84 56 78 42 Z", "#6B4530", 4)),
        ("Goatee", path("M94 54 Q100 72 106 54 Z", "#6B4530", 3)),
        ("Handlebar", path("M100 48 Q90 42 82 46 Q76 50 80 40 Q88 38 100 46 Q112 38 120 40 Q124 50 118 46 Q110 42 100 48 Z", "#3A2A20", 3)),
        ("Red", path("M78 42 Q84 82 100 80 Q116 82 122 42 Q116 56 100 56 Q84 56 78 42 Z", "#E0602E", 4)),
    ]
    shirt_d = "M64 64 Q100 56 136 64 L132 130 L68 130 Z"
    shirt = [
        ("Singlet", patterned(shirt_d, "#E8473B", "plain", "", sw=4)),
        ("Stripes", patterned(shirt_d, "#FFFFFF", "stripes", "#3A3350", (60, 54, 80, 80), 4, "#3A3350")),
        ("Star", patterned(shirt_d, "#4F7FD9", "plain", "", sw=4) + star(100, 94, 18, "#FFD23F", 3)),
        ("Lightning", patterned(shirt_d, "#3A3350", "plain", "", sw=4) + poly([(96, 72), (112, 72), (104, 90), (116, 90), (92, 118), (98, 98), (88, 98)], "#FFE14D", 3)),
    ]
    arm = [
        ("Red", rr(38, 84, 28, 10, 5, "#E8473B", 3) + rr(134, 84, 28, 10, 5, "#E8473B", 3)),
        ("Stars", rr(38, 82, 28, 14, 5, "#4F7FD9", 3) + star(52, 89, 5, "#FFFFFF", 0) + rr(134, 82, 28, 14, 5, "#4F7FD9", 3) + star(148, 89, 5, "#FFFFFF", 0)),
        ("Spikes", rr(38, 84, 28, 12, 4, "#3A3350", 3) + "".join(poly([(x, 84), (x + 4, 76), (x + 8, 84)], "#D8D3E8", 2) for x in (40, 48, 56, 136, 144, 152)) + rr(134, 84, 28, 12, 4, "#3A3350", 3)),
        ("Gold", rr(38, 82, 28, 14, 7, "#FFD23F", 3) + rr(134, 82, 28, 14, 7, "#FFD23F", 3) + circ(52, 89, 3, "#FF5C5C", 0) + circ(148, 89, 3, "#FF5C5C", 0)),
    ]
    belts = [
        ("Champion", rr(62, 118, 76, 16, 6, "#8A5A32", 3) + ell(100, 126, 18, 14, "#FFD23F", 4) + star(100, 126, 8, "#FFFFFF", 2)),
        ("Silver", rr(62, 118, 76, 16, 6, "#3A3350", 3) + rr(86, 114, 28, 24, 6, "#D8D3E8", 4) + circ(100, 126, 5, "#4F7FD9", 2)),
        ("Ruby", rr(62, 118, 76, 16, 6, "#E8473B", 3) + poly([(100, 112), (112, 126), (100, 140), (88, 126)], "#FF8FB1", 3)),
        ("Rainbow", pop_frames("".join(rr(62, 118 + i * 4, 76, 4, 0, c, 0) for i, c in enumerate(("#FF5C5C", "#FFD23F", "#63C96E", "#4FA3F7"))) +
                               rr(62, 118, 76, 16, 6, "none", 3, stroke="#6E5A8C") + circ(100, 126, 9, "#FFFFFF", 3), 100, 126)),
    ]
    pants = [
        ("Trunks", path("M66 128 L134 128 L132 150 L104 150 L100 140 L96 150 L68 150 Z", "#4F7FD9", 4)),
        ("Tights", path("M68 128 L132 128 L130 176 L104 176 L100 146 L96 176 L70 176 Z", "#B58CF0", 4)),
        ("Flames", path("M66 128 L134 128 L132 156 L104 156 L100 146 L96 156 L68 156 Z", "#3A3350", 4) + path("M70 154 Q76 138 82 150 Q88 136 96 152 Z M104 152 Q112 136 118 150 Q124 138 130 154 Z", "#FFB13B", 2, "#E8473B")),
        ("Shorts", patterned("M66 128 L134 128 L134 164 L104 164 L100 148 L96 164 L66 164 Z", "#63C96E", "hstripes", "#FFFFFF", (64, 126, 72, 40), 4)),
    ]
    shoes = [
        ("Boots", rr(66, 166, 32, 26, 8, "#E8473B", 4) + rr(102, 166, 32, 26, 8, "#E8473B", 4) + line("M72 174 l20 0 M108 174 l20 0", "#FFFFFF", 3)),
        ("Sneakers", path("M64 194 L64 176 L96 176 Q104 184 102 194 Z", "#FFFFFF", 4, "#8E879C") + path("M100 194 L100 176 L132 176 Q140 184 138 194 Z", "#FFFFFF", 4, "#8E879C") +
         line("M70 182 l14 0 M106 182 l14 0", "#4F7FD9", 3)),
        ("Gold", rr(66, 164, 32, 28, 8, "#FFD23F", 4) + rr(102, 164, 32, 28, 8, "#FFD23F", 4) + star(82, 176, 6, "#FFFFFF", 0) + star(118, 176, 6, "#FFFFFF", 0)),
        ("Striped", patterned("M68 160 h28 v32 h-28 Z M104 160 h28 v32 h-28 Z", "#3A3350", "hstripes", "#FFFFFF", (64, 158, 72, 36), 4)),
    ]
    return dict(layers=["Body", "Pants", "Shirt", "Belts", "Armband", "Shoes", "Beard", "Hair"], bases={"Body": body},
                cats=[("Hair", "HAIR", (66, 0, 72, 40), hair),
                      ("Beard", "BEARD", (70, 32, 60, 52), beard),
                      ("Shirt", "SHIRT", (58, 52, 84, 84), shirt),
                      ("Armband", "ARMBAND", (34, 72, 132, 30), arm),
                      ("Belts", "BELTS", (58, 104, 84, 44), belts),
                      ("Pants", "PANTS", (60, 124, 80, 56), pants),
                      ("Shoes", "SHOES", (60, 156, 84, 42), shoes)])


def doll():
    body = rr(84, 70, 32, 60, 12, SKIN, 4) + rr(66, 76, 14, 46, 7, SKIN, 4) + rr(120, 76, 14, 46, 7, SKIN, 4) + \
        rr(86, 130, 12, 50, 6, SKIN, 4) + rr(102, 130, 12, 50, 6, SKIN, 4) + circ(100, 44, 26, SKIN, 5) + \
        eyes(100, 44, 9, 4) + smile(100, 54, 7) + circ(86, 54, 4, "#FF9FB8", 0) + circ(114, 54, 4, "#FF9FB8", 0)
    hair = [
        ("Pigtails", path("M74 44 Q74 14 100 14 Q126 14 126 44 Q118 28 100 28 Q82 28 74 44 Z", "#8A5230", 4) + circ(66, 40, 12, "#8A5230", 4) + circ(134, 40, 12, "#8A5230", 4)),
        ("Bob", path("M72 56 Q68 12 100 12 Q132 12 128 56 L120 56 Q120 30 100 28 Q80 30 80 56 Z", "#3A2A20", 4)),
        ("Long", path("M72 96 Q62 14 100 12 Q138 14 128 96 L118 96 Q122 40 100 28 Q78 40 82 96 Z", "#FFD23F", 4)),
        ("Bun", circ(100, 12, 12, "#E0602E", 4) + path("M74 44 Q74 18 100 18 Q126 18 126 44 Q116 30 100 30 Q84 30 74 44 Z", "#E0602E", 4)),
    ]
    dresses = [
        ("Princess", path("M84 70 L116 70 L120 96 L148 150 L52 150 L80 96 Z", "#FF8FB1", 4) + line("M60 146 Q100 158 140 146", "#FFFFFF", 4) + star(100, 84, 6, "#FFD23F", 2)),
        ("Polka", patterned("M84 70 L116 70 L132 140 L68 140 Z", "#4FA3F7", "dots", "#FFFFFF", (66, 68, 68, 74), 4)),
        ("Tutu", rr(84, 70, 32, 40, 8, "#B58CF0", 4) + path("M60 118 Q70 104 80 112 Q90 102 100 112 Q110 102 120 112 Q130 104 140 118 Q130 130 120 122 Q110 132 100 122 Q90 132 80 122 Q70 130 60 118 Z", "#E7D6FF", 4, "#8E6CC8")),
        ("Rainbow", pop_frames(patterned("M84 70 L116 70 L128 146 L72 146 Z", "#FF5C5C", "hstripes", "#FFD23F", (70, 68, 60, 80), 4), 100, 108)),
    ]
    def bigger(body, cx, cy, k=1.4):
        # The accessories are small things on a small doll: drawn larger, so the one the child
        # chose still reads on the board's badge.
        return '<g transform="translate(%.1f %.1f) scale(%.2f) translate(%.1f %.1f)">%s</g>' % (cx, cy, k, -cx, -cy, body)
    acc = [
        ("Crown", bigger(poly([(82, 20), (86, 4), (94, 14), (100, 0), (106, 14), (114, 4), (118, 20)], "#FFD23F", 4) + circ(100, 14, 3, "#E8473B", 0), 100, 22)),
        ("Bow", bigger(path("M100 18 L82 8 L82 28 Z", "#FF4F7B", 4) + path("M100 18 L118 8 L118 28 Z", "#FF4F7B", 4) + circ(100, 18, 5, "#FF4F7B", 3), 100, 20)),
        ("Glasses", bigger(circ(90, 44, 9, "#DDF3FF", 4, "#3A3350") + circ(110, 44, 9, "#DDF3FF", 4, "#3A3350") + line("M99 44 l2 0", "#3A3350", 3), 100, 44, 1.2)),
        ("Wand", bigger(line("M130 100 L156 60", "#8E879C", 4) + star(158, 56, 12, "#FFE14D", 3), 134, 96)),
        ("Flower", bigger("".join(circ(120 + 7 * math.cos(a), 24 + 7 * math.sin(a), 5, "#FFFFFF", 2, "#D98AA8") for a in [i * math.pi / 2.5 for i in range(5)]) + circ(120, 24, 4, "#FFB13B", 0), 118, 28)),
    ]
    shoes = [
        ("Slippers", ell(92, 184, 12, 6, "#FF8FB1", 3) + ell(108, 184, 12, 6, "#FF8FB1", 3) + circ(90, 180, 3, "#FFFFFF", 0) + circ(110, 180, 3, "#FFFFFF", 0)),
        ("Boots", rr(82, 164, 18, 26, 6, "#8A5230", 4) + rr(100, 164, 18, 26, 6, "#8A5230", 4)),
        ("Sneakers", path("M80 190 L82 176 L98 176 Q104 184 100 190 Z", "#63C96E", 3) + path("M100 190 L102 176 L118 176 Q124 184 120 190 Z", "#63C96E", 3)),
        ("Sparkly", ell(92, 184, 12, 6, "#FFD23F", 3) + ell(108, 184, 12, 6, "#FFD23F", 3) + star(92, 182, 4, "#FFFFFF", 0) + star(108, 182, 4, "#FFFFFF", 0)),
    ]
    # An accessory alone is a speck on a white card: its icon shows it on the doll's head.
    return dict(layers=["Body", "Dresses", "Shoes", "Hair", "Accessories"], bases={"Body": body}, fit=0.92,
                icon_under={"Accessories": body + hair[0][1]},
                cats=[("Hair", "HAIR", (56, 0, 88, 100), hair),
                      ("Dresses", "DRESSES", (48, 64, 104, 94), dresses),
                      ("Accessories", "ACCESSORIES", (56, -6, 128, 112), acc),
                      ("Shoes", "SHOES", (76, 160, 50, 36), shoes)])


def petshop():
    pup = ell(100, 150, 46, 40, "#E8B77A", 5) + circ(100, 92, 38, "#E8B77A", 5) + ell(64, 92, 13, 26, "#A86B3C", 4, rot=20) + \
        ell(136, 92, 13, 26, "#A86B3C", 4, rot=-20) + eyes(100, 88, 13, 5) + ell(100, 104, 9, 6, "#3A2A20", 0) + smile(100, 110, 7) + \
        ell(76, 184, 14, 8, "#E8B77A", 4) + ell(124, 184, 14, 8, "#E8B77A", 4)
    acc = [
        ("Bow", path("M100 128 L78 116 L78 140 Z", "#FF4F7B", 4) + path("M100 128 L122 116 L122 140 Z", "#FF4F7B", 4) + circ(100, 128, 6, "#FF4F7B", 3)),
        ("PartyHat", poly([(84, 58), (100, 10), (116, 58)], "#4FA3F7", 4) + circ(100, 10, 6, "#FFD23F", 3) + circ(96, 40, 3, "#FFFFFF", 0) + circ(106, 30, 3, "#FFFFFF", 0)),
        ("Sunglasses", rr(74, 80, 22, 16, 6, "#3A3350", 3) + rr(104, 80, 22, 16, 6, "#3A3350", 3) + line("M96 86 L104 86", "#3A3350", 4) + shine(78, 83, 8, 4)),
        ("Crown", pop_frames(poly([(76, 58), (80, 30), (90, 44), (100, 24), (110, 44), (120, 30), (124, 58)], "#FFD23F", 4) + circ(100, 48, 4, "#E8473B", 0), 100, 44)),
        ("Collar", rr(70, 122, 60, 12, 6, "#E8473B", 3) + circ(100, 140, 8, "#FFD23F", 3) + line("M96 142 l8 0", "#B8860B", 2)),
        ("Scarf", path("M66 120 Q100 140 134 120 L134 132 Q100 152 66 132 Z", "#63C96E", 4) + rr(112, 130, 14, 34, 4, "#63C96E", 4) + line("M114 156 l10 0", "#FFFFFF", 3)),
    ]
    return dict(layers=["Puppy", "Accessory"], bases={"Puppy": pup},
                cats=[("Accessory", "ACCESSORY", (54, 2, 92, 164), acc)])


def ring_and_chain():
    return circ(100, 26, 18, "none", 6, "#B5AFC6") + line("M100 44 L100 62", "#B5AFC6", 5) + circ(100, 66, 5, "#D8D3E8", 3, "#8E879C")


def aquarium():
    keys = [
        ("Clownfish", path("M46 130 Q60 90 110 90 Q150 96 154 130 Q150 164 110 170 Q60 170 46 130 Z", "#FF8A3D", 5) + path("M150 130 L184 104 L184 156 Z", "#FF8A3D", 5) +
         rr(86, 92, 12, 76, 6, "#FFFFFF", 3) + rr(120, 96, 10, 68, 5, "#FFFFFF", 3) + circ(68, 122, 6, "#2B2340", 0)),
        ("Octopus", path("M56 150 Q50 78 100 76 Q150 78 144 150 Z", "#B58CF0", 5) + "".join(line("M%d 148 q-4 20 6 30" % x, "#B58CF0", 9) for x in (62, 82, 102, 122, 140)) +
         eyes(100, 116, 14, 5) + smile(100, 130, 8)),
        ("Turtle", ell(100, 132, 50, 36, "#5DBB4A", 5) + "".join(poly([(x - 10, y), (x, y - 10), (x + 10, y), (x, y + 10)], "#2E8B43", 2) for x, y in ((84, 126), (116, 126), (100, 144))) +
         circ(156, 124, 14, "#A6D65B", 4) + circ(160, 120, 2.5, "#2B2340", 0) + ell(64, 162, 12, 7, "#A6D65B", 3) + ell(136, 162, 12, 7, "#A6D65B", 3)),
        ("Starfish", pop_frames(star(100, 128, 54, "#FF7BAC", 5, inner=0.5) + eyes(100, 124, 9, 4) + smile(100, 134, 6), 100, 128)),
        ("Whale", path("M40 140 Q40 90 104 90 Q160 92 160 140 Q160 170 110 170 L70 170 Q40 170 40 140 Z", "#4F7FD9", 5) + path("M156 136 L186 110 L182 150 Z", "#4F7FD9", 5) +
         path("M44 146 Q100 170 156 146 Q150 168 104 170 Q56 168 44 146 Z", "#BDEBFF", 0) + circ(74, 124, 5, "#2B2340", 0)),
        ("Crab", ell(100, 136, 44, 30, "#E8473B", 5) + circ(50, 104, 13, "#E8473B", 4) + circ(150, 104, 13, "#E8473B", 4) + eyes(100, 128, 12, 5) + smile(100, 142, 8) +
         "".join(line("M%d %d l%d 14" % (x, 156, d, ), "#E8473B", 6) for x, d in ((70, -10), (82, -6), (118, 6), (130, 10)))),
    ]
    return dict(layers=["Chain", "Keychains"], bases={"Chain": ring_and_chain()}, fit=0.88,
                cats=[("Keychains", "KEYCHAINS", (36, 64, 156, 130), keys)])


def thezoo():
    def head(colour, extra_back, extra_front):
        return extra_back + circ(100, 132, 46, colour, 5) + extra_front
    keys = [
        ("Lion", head("#FFC83D", circ(100, 132, 64, "#C8741E", 5) + "".join(circ(100 + 60 * math.cos(a), 132 + 60 * math.sin(a), 12, "#C8741E", 0) for a in [i * math.pi / 6 for i in range(12)]),
                      eyes(100, 124, 15, 5) + ell(100, 142, 8, 6, "#7A4A2E", 0) + smile(100, 150, 8))),
        ("Elephant", head("#B5AFC6", ell(50, 128, 26, 32, "#B5AFC6", 5) + ell(150, 128, 26, 32, "#B5AFC6", 5),
                          eyes(100, 120, 16, 5) + line("M100 136 Q100 170 116 172", "#B5AFC6", 16) + line("M100 136 Q100 170 116 172", "#8E879C", 2))),
        ("Giraffe", head("#FFD23F", line("M82 90 L78 70 M118 90 L122 70", "#C8741E", 5) + circ(78, 68, 5, "#C8741E", 0) + circ(122, 68, 5, "#C8741E", 0),
                         circ(78, 112, 7, "#C8741E", 0) + circ(124, 150, 8, "#C8741E", 0) + eyes(100, 124, 14, 5) + ell(100, 148, 20, 12, "#FFE9A8", 3) + smile(100, 150, 6))),
        ("Monkey", head("#A86B3C", circ(52, 128, 14, "#E8B77A", 5) + circ(148, 128, 14, "#E8B77A", 5),
                        ell(100, 142, 32, 26, "#E8B77A", 0) + eyes(100, 124, 12, 5) + smile(100, 148, 10))),
        ("Panda", head("#FFFFFF", circ(64, 94, 14, "#2B2340", 4) + circ(136, 94, 14, "#2B2340", 4),
                       ell(84, 126, 11, 14, "#2B2340", 0, rot=30) + ell(116, 126, 11, 14, "#2B2340", 0, rot=-30) + circ(86, 124, 3, "#FFFFFF", 0) + circ(114, 124, 3, "#FFFFFF", 0) +
                       ell(100, 144, 7, 5, "#2B2340", 0) + smile(100, 150, 7))),
        ("Zebra", ['%s' % head("#FFFFFF", "", patterned(circle_d(100, 132, 46), "#FFFFFF", "stripes", "#2B2340", (52, 84, 96, 96), 5) +
                                ell(100, 150, 22, 14, "#D8D3E8", 3) + eyes(100, 124, 15, 5) + (smile(100, 152, 7) if k % 2 == 0 else ell(100, 154, 6, 5, "#2B2340", 0)))
                   for k in range(4)]),
    ]
    return dict(layers=["Chain", "Keychains"], bases={"Chain": ring_and_chain()}, fit=0.88,
                cats=[("Keychains", "KEYCHAINS", (34, 62, 132, 136), keys)])


def parkplace():
    shapes = {
        "TShirt": "M60 40 L84 32 Q100 44 116 32 L140 40 L170 70 L150 88 L140 80 L140 180 L60 180 L60 80 L50 88 L30 70 Z",
        "LongSleeve": "M60 40 L84 32 Q100 44 116 32 L140 40 L164 120 L146 124 L140 90 L140 180 L60 180 L60 90 L54 124 L36 120 Z",
        "Tank": "M70 36 L84 36 Q100 60 116 36 L130 36 L140 80 L140 180 L60 180 L60 80 Z",
        "Hoodie": "M60 40 L80 30 Q100 6 120 30 L140 40 L166 118 L148 122 L140 92 L140 180 L60 180 L60 92 L52 122 L34 118 Z",
    }
    cols = {"TShirt": "#4FA3F7", "LongSleeve": "#63C96E", "Tank": "#FF7BAC", "Hoodie": "#FFB13B"}
    shirts = [(k, path(d, cols[k], 5) + shine(70, 50, 22, 8)) for k, d in shapes.items()]
    designs = [
        ("Star", star(100, 116, 30, "#FFE14D", 4)),
        ("Heart", heart(100, 114, 24, "#FF4F7B", 4)),
        ("Rocket", path("M100 80 Q118 98 114 140 L86 140 Q82 98 100 80 Z", "#FFFFFF", 4, "#8C95B8") + circ(100, 110, 7, "#7CC7F2", 3) +
         poly([(86, 130), (76, 148), (88, 140)], "#E8473B", 3) + poly([(114, 130), (124, 148), (112, 140)], "#E8473B", 3)),
        ("Smiley", circ(100, 116, 28, "#FFD23F", 4) + eyes(100, 108, 10, 4) + smile(100, 122, 12)),
        ("Paw", ell(100, 126, 18, 14, "#7A4A2E", 3) + "".join(circ(x, y, 7, "#7A4A2E", 3) for x, y in ((80, 104), (94, 96), (108, 96), (122, 104)))),
    ]
    trim = [
        ("Stripes", rr(60, 166, 80, 14, 0, "#FFFFFF", 0) + rr(60, 170, 80, 5, 0, "#E8473B", 0) + line("M84 34 Q100 46 116 34", "#E8473B", 6)),
        ("Dots", "".join(circ(x, 172, 4, "#FFFFFF", 0) for x in range(68, 136, 12)) + "".join(circ(84 + 8 * i, 36 + (4 if i in (1, 2, 3) else 0), 3.5, "#FFFFFF", 0) for i in range(5))),
        ("Zigzag", '<polyline points="%s" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>' % " ".join("%d,%d" % (x, 170 + (6 if i % 2 else 0)) for i, x in enumerate(range(62, 140, 8))) +
         line("M84 34 L92 42 L100 36 L108 42 L116 34", "#FFFFFF", 4)),
        ("Gold", rr(60, 168, 80, 10, 4, "#FFD23F", 3) + line("M84 34 Q100 48 116 34", "#FFD23F", 7)),
    ]
    # Trim and prints alone are white or thin on a white card: their icons show them on a shirt.
    plain = path(shapes["TShirt"], "#7D93B8", 5)
    return dict(layers=["Shirts", "Trim", "Designs"], bases={}, icon_under={"Trim": plain, "Designs": plain},
                cats=[("Designs", "DESIGNS", (62, 72, 76, 80), designs),
                      ("Shirts", "SHIRTS", (26, 4, 148, 180), shirts),
                      ("Trim", "TRIM", (50, 24, 100, 160), trim)])


def boardwalk():
    # Drawn for a disc of radius R, then shrunk to the frame: the sea and the planks end at the
    # round frame, and the decoration hangs between two poles inside it.
    fit = 0.8
    R = DISC[2] / fit
    sea_l, sea_r = chord(116, 8, R)
    n = int((sea_r - sea_l) // 25)
    boards = path(disc_band_d(100, 150, R), "#7CC7F2", 0) + \
        line("M%.1f 116 " % sea_l + " ".join("q12.5 -8 25 0" for _ in range(n)), "#FFFFFF", 4) + \
        path(disc_band_d(150, DISC[1] + R, R), "#D9A066", 5, "#9C6A36") + \
        "".join(line("M%d 153 L%d %.1f" % (x, x, DISC[1] + math.sqrt(R * R - (x - DISC[0]) ** 2) - 6), "#B9824A", 3) for x in range(26, 200, 30))
    def awning(c1, c2, y=58):
        # Striped with a scalloped edge, drawn stripe by stripe (the picture drawer has no clipping).
        out = line("M48 %d L48 150 M152 %d L152 150" % (y, y), "#8E879C", 5)
        out += "".join(rr(40 + i * 15, y, 15, 22, 0, c1 if i % 2 == 0 else c2, 0) for i in range(8))
        out += "".join(circ(47.5 + i * 15, y + 22, 7.5, c1 if i % 2 == 0 else c2, 0) for i in range(8))
        out += rr(40, y, 120, 22, 3, "none", 4, stroke=dk(c1))
        return out

    def counter(colour, sign=""):
        return rr(40, 112, 120, 44, 8, colour, 5) + shine(50, 118, 60, 6) + sign

    stalls = [
        ("Lemonade", awning("#FFE14D", "#FFFFFF") + counter("#FFC83D") +
         path("M74 112 L78 86 L98 86 L102 112 Z", "#FFF8C8", 4, "#C9A82A") + rr(78, 94, 20, 14, 2, "#FFE14D", 0) + circ(98, 88, 8, "#FFE14D", 3) +
         "".join(rr(x, 96, 12, 16, 3, "#FFF8C8", 3, stroke="#C9A82A") + rr(x + 2, 102, 8, 8, 1, "#FFE14D", 0) for x in (112, 130)) +
         circ(100, 134, 12, "#FFE14D", 4) + "".join(line("M100 134 l%.1f %.1f" % (10 * math.cos(a), 10 * math.sin(a)), "#FFF8C8", 2) for a in [i * math.pi / 3 for i in range(6)])),
        ("CottonCandy", awning("#FF8FB1", "#FFFFFF") + counter("#FF8FB1") +
         "".join(line("M%d 112 L%d 96" % (x, x), "#FFFFFF", 4) + circ(x - 6, 88, 11, c, 3, dk(c, 0.75)) + circ(x + 6, 86, 11, c, 3, dk(c, 0.75)) + circ(x, 78, 11, c, 3, dk(c, 0.75))
                 for x, c in ((70, "#FFC2DA"), (100, "#BDE3FF"), (130, "#FFC2DA"))) + heart(100, 134, 10, "#FFFFFF", 3)),
        ("HotDog", awning("#E8473B", "#FFFFFF") + counter("#E8473B") +
         rr(62, 88, 76, 22, 11, "#F1C27D", 4) + rr(58, 94, 84, 12, 6, "#C8552E", 3) + line("M66 99 q6 -5 12 0 t12 0 t12 0 t12 0 t12 0 t12 0", "#FFE14D", 3) +
         rr(70, 126, 60, 16, 8, "#FFFFFF", 3, stroke="#A83A32")),
        ("Popcorn", awning("#4FA3F7", "#FFFFFF") + counter("#4FA3F7") +
         "".join(circ(x, y, 9, "#FFF8DC", 3, "#D9B86A") for x, y in ((80, 92), (92, 84), (104, 88), (116, 84), (124, 94), (98, 76), (86, 78), (112, 74))) +
         path("M76 96 L124 96 L118 112 L82 112 Z", "#FFFFFF", 4, "#A83A32") + "".join(rr(x, 97, 5, 15, 0, "#E8473B", 0) for x in (84, 96, 108))),
        ("Balloons", counter("#63C96E") + "".join(line("M100 112 L%d %d" % (x, y + 14), "#8E879C", 2) + ell(x, y, 14, 17, c, 4) + shine(x - 8, y - 10, 6, 4) for x, y, c in (
            (66, 56, "#FF5C5C"), (100, 40, "#FFD23F"), (134, 58, "#4FA3F7"), (82, 80, "#B58CF0"), (118, 82, "#FF8FB1")))),
    ]

    def poles():
        return line("M30 150 L30 16 M170 150 L170 16", "#8E879C", 5) + circ(30, 14, 5, "#FFD23F", 3) + circ(170, 14, 5, "#FFD23F", 3)

    def bunting(colours, shape):
        # A string sagging between the poles, the pennants or lamps hanging from it.
        out = poles() + line("M30 20 Q100 48 170 20", "#8E879C", 3)
        for i in range(7):
            t = (i + 1) / 8
            x = (1 - t) ** 2 * 30 + 2 * (1 - t) * t * 100 + t * t * 170
            y = (1 - t) ** 2 * 20 + 2 * (1 - t) * t * 48 + t * t * 20
            c = colours[i % len(colours)]
            if shape == "flags":
                out += poly([(x - 9, y - 2), (x + 9, y - 2), (x, y + 16)], c, 3)
            elif shape == "lights":
                out += ell(x, y + 7, 6, 9, c, 2.5) + rr(x - 3.5, y - 3, 7, 5, 1, "#8E879C", 0)
            elif shape == "stars":
                out += star(x, y + 9, 11, c, 2.5)
        return out
    deco = [
        ("Flags", bunting(("#FF5C5C", "#FFD23F", "#4FA3F7", "#63C96E"), "flags")),
        ("Lights", [bunting(("#FFE14D", "#FF8FB1", "#7CC7F2") if k % 2 == 0 else ("#FFF8C8",), "lights") for k in range(6)]),
        ("Stars", bunting(("#FFD23F", "#FFFFFF"), "stars")),
        ("Pinwheels", "".join(line("M%d 44 L%d 150" % (x, x), "#8E879C", 4) + "".join(path("M%d 34 L%.1f %.1f L%.1f %.1f Z" % (x, x + 20 * math.cos(a), 34 + 20 * math.sin(a), x + 20 * math.cos(a + 1.2), 34 + 20 * math.sin(a + 1.2)), c, 2.5)
                                                                                  for a, c in ((0, "#FF5C5C"), (1.57, "#FFD23F"), (3.14, "#4FA3F7"), (4.71, "#63C96E"))) + circ(x, 34, 3.5, "#FFFFFF", 2, "#8E879C") for x in (30, 170))),
    ]
    return dict(layers=["Boards", "Stalls", "Decoration"], bases={"Boards": boards}, fit=fit,
                cats=[("Decoration", "DECORATION", (8, 6, 184, 56), deco),
                      ("Stalls", "STALLS", (30, 20, 140, 140), stalls)])
