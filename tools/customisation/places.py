"""Museum, library, go-karts, swimming pool, Ferris wheel and roller coaster."""
from art import *  # noqa: F401,F403
import math


def museum():
    # A round room: the wall and the floor end at the frame; the whole is shrunk into it.
    fit = 0.82
    R = DISC[2] / fit
    wall = path(disc_band_d(DISC[1] - R, 150, R), "#F3E6CF", 5, "#B59C7A") + path(disc_band_d(150, DISC[1] + R, R), "#C98F5A", 5, "#8A5A32") + \
        line("M%.1f 166 L%.1f 166" % chord(166, 6, R), "#B27A47", 3)
    frame = rr(62, 18, 76, 58, 6, "#E9B84A", 5, stroke="#9C7424")

    def painting(inner):
        # The frame is drawn again over the picture, so nothing pokes out of it.
        return frame + inner + rr(62, 18, 76, 58, 6, "none", 9, stroke="#E9B84A") + rr(62, 18, 76, 58, 6, "none", 2.5, stroke="#9C7424")
    paintings = [
        ("Sunset", painting(rr(70, 26, 60, 42, 0, "#FFB36B", 0) + circ(112, 46, 10, "#FF6B3D", 0) + path("M70 68 Q90 48 108 60 Q120 52 130 62 L130 68 Z", "#6BAE4E", 0))),
        ("Flower", painting(rr(70, 26, 60, 42, 0, "#BFE6FF", 0) + line("M100 70 L100 48", "#4E8A26", 4) +
                            "".join(circ(100 + 8 * math.cos(a), 42 + 8 * math.sin(a), 6, "#FF7BAC", 2) for a in [i * math.pi / 3 for i in range(6)]) + circ(100, 42, 5, "#FFD23F", 2))),
        ("Smiley", painting(rr(70, 26, 60, 42, 0, "#D9C2FF", 0) + circ(100, 47, 16, "#FFD23F", 3) + eyes(100, 43, 6, 2.5) + smile(100, 51, 7, sw=2.5))),
        ("Waves", painting(rr(70, 26, 60, 42, 0, "#7CC7F2", 0) + line("M72 42 q7 -7 14 0 t14 0 t14 0 t14 0", "#FFFFFF", 4) +
                           line("M72 56 q7 -7 14 0 t14 0 t14 0 t14 0", "#2E7FC8", 4))),
    ]
    ped = rr(16, 126, 72, 34, 5, "#E5E1EA", 4, stroke="#8E879C") + line("M20 134 L84 134", "#F7F5FA", 3)

    exhibits = [
        ("Dinosaur", ped + path("M28 122 Q20 112 10 116 Q18 104 32 106 Z", "#6BC46D", 4) +
         ell(48, 106, 26, 17, "#6BC46D", 4) + line("M64 100 Q74 80 72 58", "#6BC46D", 11) + line("M64 100 Q74 80 72 58", "#3F8F45", 1.5) +
         ell(78, 54, 13, 9, "#6BC46D", 4) + circ(82, 51, 2.5, "#2B2340", 0) + smile(80, 57, 4, sw=2) +
         rr(32, 114, 9, 14, 3, "#6BC46D", 3) + rr(54, 114, 9, 14, 3, "#6BC46D", 3) +
         "".join(circ(x, y, 4, "#A6E39A", 0) for x, y in ((40, 100), (52, 96), (50, 110)))),
        ("Statue", ped + circ(52, 70, 20, "#D7D3E0", 4, "#8E879C") + path("M26 126 Q26 94 52 92 Q78 94 78 126 Z", "#D7D3E0", 4, "#8E879C") +
         line("M45 70 l0 1 M59 70 l0 1", "#8E879C", 5) + smile(52, 78, 6, "#8E879C") + path("M34 58 Q52 40 70 58 Q60 50 52 52 Q44 50 34 58 Z", "#6BC46D", 3)),
        ("Rocket", ped + path("M52 30 Q72 52 68 108 L36 108 Q32 52 52 30 Z", "#FFFFFF", 4, "#8C95B8") + circ(52, 66, 9, "#7CC7F2", 4) +
         poly([(36, 96), (22, 122), (38, 112)], "#E8473B", 3) + poly([(68, 96), (82, 122), (66, 112)], "#E8473B", 3) +
         path("M42 110 Q52 134 62 110 Z", "#FFB13B", 3) + path("M44 42 Q52 32 60 42 Z", "#E8473B", 0)),
        ("Gem", ped + poly([(26, 92), (38, 70), (66, 70), (78, 92), (52, 124)], "#5ED1E6", 4) +
         line("M26 92 L78 92 M38 70 L52 92 L66 70 M52 92 L52 124", "#3A9DB3", 2.5) + shine(38, 75, 10, 5) + star(74, 66, 6, "#FFFFFF", 0)),
        ("Mummy", ped + rr(34, 52, 36, 74, 16, "#F2EAD3", 4, stroke="#A69E8C") + "".join(line("M36 %d L68 %d" % (y, y + 5), "#D8CDB0", 3) for y in range(62, 122, 9)) +
         rr(40, 64, 24, 10, 4, "#3A3350", 0) + circ(46, 69, 2.5, "#FFFFFF", 0) + circ(58, 69, 2.5, "#FFFFFF", 0)),
    ]
    plinth = rr(126, 132, 56, 28, 4, "#E5E1EA", 4, stroke="#8E879C")
    vases = [
        ("Amphora", plinth + path("M140 132 Q128 112 142 96 Q136 86 144 84 L164 84 Q172 86 166 96 Q180 112 168 132 Z", "#E07A3D", 4) +
         line("M136 110 L172 110", "#3A2A20", 4) + line("M140 118 L168 118", "#3A2A20", 3)),
        ("Flowers", plinth + path("M140 132 Q134 112 146 106 L162 106 Q174 112 168 132 Z", "#4FA3F7", 4) + line("M150 106 L146 84 M156 106 L158 80 M160 106 L168 88", "#4E8A26", 3) +
         circ(146, 82, 6, "#FF7BAC", 3) + circ(158, 78, 6, "#FFD23F", 3) + circ(168, 86, 6, "#B06CF0", 3)),
        ("Striped", plinth + patterned("M144 132 Q138 100 146 78 L162 78 Q170 100 164 132 Z", "#FFFFFF", "hstripes", "#63C96E", (136, 76, 36, 58), 4)),
        ("Fishbowl", plinth + circ(154, 108, 24, "#CFF0FF", 4, "#6AA9C9") + path("M146 110 q8 -8 16 0 q-8 8 -16 0 Z", "#FF9A3D", 2) +
         poly([(146, 110), (140, 104), (140, 116)], "#FF9A3D", 2)),
    ]
    return dict(layers=["Wall", "Paintings", "Exhibits", "Vases"], bases={"Wall": wall}, fit=fit,
                cats=[("Exhibits", "EXHIBITS", (6, 28, 88, 134), exhibits),
                      ("Paintings", "PAINTINGS", (56, 12, 88, 70), paintings),
                      ("Vases", "VASES", (118, 60, 72, 104), vases)])


def library():
    walls_d = "M24 86 L176 86 L176 186 L24 186 Z"
    walls = [
        ("Brick", patterned(walls_d, "#D9674E", "bricks", "#F4D2C4", (22, 84, 156, 104), 5)),
        ("Stone", patterned(walls_d, "#C9C4D6", "checks", "#B5AFC6", (22, 84, 156, 104), 5)),
        ("Stripes", patterned(walls_d, "#8FD3FF", "stripes", "#DFF3FF", (22, 84, 156, 104), 5)),
        ("Sunny", patterned(walls_d, "#FFE07A", "dots", "#FFC83D", (22, 84, 156, 104), 5)),
    ]
    roofs = [
        ("Pointed", poly([(14, 90), (100, 26), (186, 90)], "#4F7FD9", 5) + circ(100, 62, 10, "#FFFFFF", 4)),
        ("Dome", path("M30 90 Q30 26 100 24 Q170 26 170 90 Z", "#63C96E", 5) + line("M100 24 L100 8", "#8E879C", 4) + circ(100, 8, 5, "#FFD23F", 3)),
        ("Castle", rr(20, 60, 160, 30, 3, "#B58CF0", 5) + "".join(rr(x, 44, 20, 20, 3, "#B58CF0", 5) for x in (20, 56, 90, 124, 160)) +
         line("M100 44 L100 14", "#6E5A8C", 4) + poly([(100, 14), (122, 20), (100, 28)], "#FF5C5C", 3)),
        ("Clock", poly([(14, 90), (100, 40), (186, 90)], "#E07A3D", 5) + rr(80, 10, 40, 46, 6, "#E07A3D", 5) + circ(100, 32, 13, "#FFFFFF", 4) +
         line("M100 32 L100 24 M100 32 L106 34", "#3A2A20", 3)),
    ]

    def columns(kind):
        out = ""
        for x in (34, 158):
            if kind == "Plain":
                out += rr(x, 92, 12, 92, 3, "#FFFFFF", 4, stroke="#9C97A8")
            elif kind == "Candy":
                out += patterned("M%d 92 h12 v92 h-12 Z" % x, "#FFFFFF", "zigzag", "#FF5C8A", (x - 2, 90, 16, 96), 4)
            elif kind == "Rings":
                out += rr(x, 92, 12, 92, 3, "#FFD23F", 4) + "".join(rr(x - 3, y, 18, 6, 3, "#E0A526", 3) for y in (100, 130, 160))
            elif kind == "Trees":
                out += rr(x + 2, 130, 8, 54, 3, "#8A5A32", 3) + circ(x + 6, 120, 16, "#5DBB4A", 4)
        return out
    cols = [(k, columns(k)) for k in ("Plain", "Candy", "Rings", "Trees")]
    doors = [
        ("Arched", path("M80 186 L80 148 Q80 126 100 126 Q120 126 120 148 L120 186 Z", "#A86B3C", 5) + circ(112, 158, 3, "#FFD23F", 0)),
        ("Round", circ(100, 160, 24, "#63C96E", 5) + circ(100, 160, 4, "#FFD23F", 2) + rr(76, 180, 48, 6, 3, "#63C96E", 3)),
        ("Double", rr(78, 136, 22, 50, 4, "#4F7FD9", 5) + rr(100, 136, 22, 50, 4, "#4F7FD9", 5) + circ(96, 160, 3, "#FFFFFF", 0) + circ(104, 160, 3, "#FFFFFF", 0)),
        ("Star", rr(80, 132, 40, 54, 8, "#E8473B", 5) + star(100, 154, 11, "#FFD23F", 3)),
    ]

    def windows(kind):
        out = ""
        for x in (62, 138):
            if kind == "Square":
                out += rr(x - 14, 100, 28, 26, 3, "#BDEBFF", 4, stroke="#5F7FA8") + line("M%d 100 L%d 126 M%d 113 L%d 113" % (x, x, x - 14, x + 14), "#5F7FA8", 3)
            elif kind == "Round":
                out += circ(x, 113, 14, "#BDEBFF", 4, "#5F7FA8") + line("M%d 99 L%d 127" % (x, x), "#5F7FA8", 3)
            elif kind == "Arched":
                out += path("M%d 128 L%d 110 Q%d 96 %d 96 Q%d 96 %d 110 L%d 128 Z" % (x - 13, x - 13, x - 13, x, x + 13, x + 13, x + 13), "#FFB6D5", 4, "#A0527A") + \
                    path("M%d 128 L%d 110 Q%d 96 %d 96 L%d 128 Z" % (x - 13, x - 13, x - 13, x, x), "#B9E4A0", 0)
            elif kind == "Hearts":
                out += heart(x, 113, 12, "#FF7BAC", 4)
        return out
    wins = [(k, windows(k)) for k in ("Square", "Round", "Arched", "Hearts")]
    return dict(layers=["Building2", "Building3", "Building4", "Building5", "Building1"], bases={}, fit=0.86,
                cats=[("Building1", "BUILDING-1", (8, 2, 184, 94), roofs),
                      ("Building2", "BUILDING-2", (20, 80, 160, 110), walls),
                      ("Building3", "BUILDING-3", (20, 86, 160, 104), cols),
                      ("Building4", "BUILDING-4", (66, 120, 68, 72), doors),
                      ("Building5", "BUILDING-5", (40, 90, 120, 42), wins)])


def gokarts():
    kart = [
        ("Racer", path("M20 140 L40 112 L150 112 L184 132 L184 150 L20 150 Z", "#E8473B", 5)),
        ("Buggy", path("M22 150 Q20 108 70 106 L140 106 Q182 108 180 150 Z", "#4FA3F7", 5)),
        ("Rocket", path("M16 150 L16 116 L136 110 Q190 118 190 140 L190 150 Z", "#FFB13B", 5) + poly([(16, 120), (4, 112), (4, 150), (16, 146)], "#FF6A1A", 4)),
        ("Bug", path("M24 150 Q24 100 100 100 Q176 100 176 150 Z", "#63C96E", 5) + circ(60, 116, 6, "#2B2340", 0) + circ(140, 116, 6, "#2B2340", 0)),
    ]

    def wheel(kind, x, y=154):
        if kind == "Slick":
            return circ(x, y, 20, "#3A3350", 5) + circ(x, y, 8, "#D8D3E8", 3)
        if kind == "Monster":
            return circ(x, y, 26, "#2F2A40", 5) + "".join(rr(x - 3 + 24 * math.cos(a), y - 3 + 24 * math.sin(a), 6, 6, 1, "#2F2A40", 0) for a in [i * math.pi / 5 for i in range(10)]) + circ(x, y, 10, "#FF5C5C", 3)
        if kind == "Star":
            return circ(x, y, 20, "#3A3350", 5) + star(x, y, 13, "#FFD23F", 2)
        if kind == "Flower":
            return circ(x, y, 20, "#3A3350", 5) + "".join(circ(x + 8 * math.cos(a), y + 8 * math.sin(a), 5, "#FF9FCB", 0) for a in [i * math.pi / 3 for i in range(6)]) + circ(x, y, 4, "#FFE14D", 0)
    wheels = [(k, "".join(wheel(k, x) for x in (50, 152))) for k in ("Slick", "Monster", "Flower")]
    wheels.insert(2, ("Star", spin_frames("".join(wheel("Star", x) for x in (50,)), 50, 154)))
    # a spinning pair: each frame turns both wheels together
    wheels[2] = ("Star", ['<g transform="rotate(%d 50 154)">%s</g><g transform="rotate(%d 152 154)">%s</g>' % (a, wheel("Star", 50), a, wheel("Star", 152))
                          for a in range(0, 361, 40)])
    seats = [
        ("Bucket", path("M78 114 L76 76 Q76 66 88 66 L98 66 Q106 66 106 76 L106 114 Z", "#3A3350", 5)),
        ("Throne", path("M72 114 L72 56 L80 64 L88 50 L96 64 L104 50 L112 64 L112 114 Z", "#B58CF0", 5) + circ(92, 86, 5, "#FFD23F", 2)),
        ("Cushion", rr(70, 92, 46, 24, 10, "#FF7BAC", 5) + rr(74, 70, 38, 30, 12, "#FF7BAC", 5)),
        ("Saddle", path("M70 114 Q68 90 80 92 Q92 100 104 92 Q116 90 114 114 Z", "#A86B3C", 5) + line("M80 100 L104 100", "#6E4526", 3)),
    ]
    spoilers = [
        ("Wing", line("M152 130 L152 84 M172 130 L172 84", "#3A3350", 6) + rr(140, 72, 52, 14, 5, "#3A3350", 4)),
        ("Double", line("M160 130 L160 70", "#3A3350", 6) + rr(140, 82, 50, 10, 4, "#4FA3F7", 4) + rr(144, 62, 44, 10, 4, "#4FA3F7", 4)),
        ("Fin", path("M140 130 L174 56 L184 60 L172 130 Z", "#63C96E", 5)),
        ("Flag", line("M170 130 L170 40", "#8E879C", 4) + '<g>%s</g>' % path("M170 40 L196 46 L170 56 Z", "#FF5C5C", 3)),
    ]
    deco_box = (44, 118, 110, 28)
    decals = [
        ("Flames", path("M76 134 Q82 114 92 126 Q98 108 108 124 Q114 110 124 134 Z", "#FFB13B", 3, "#E8473B")),
        ("Number", circ(100, 130, 15, "#FFFFFF", 4, "#3A3350") + line("M95 124 L101 120 L101 140 M95 140 L107 140", "#3A3350", 4)),
        ("Lightning", poly([(88, 118), (108, 118), (100, 128), (114, 128), (86, 146), (94, 132), (82, 132)], "#FFE14D", 3)),
        ("Stars", star(80, 126, 9, "#FFFFFF", 3) + star(100, 128, 11, "#FFFFFF", 3) + star(120, 126, 9, "#FFFFFF", 3)),
    ]
    # White stickers alone vanish on a white card: their icons show them on the first kart.
    return dict(layers=["Spoilers", "Seats", "Kart", "Decals", "Wheels"], bases={}, fit=0.86, icon_under={"Decals": kart[0][1]},
                cats=[("Decals", "DECALS", (66, 104, 68, 46), decals),
                      ("Kart", "KART", (0, 94, 196, 62), kart),
                      ("Seats", "SEATS", (60, 44, 64, 74), seats),
                      ("Spoilers", "SPOILERS", (132, 34, 66, 98), spoilers),
                      ("Wheels", "WHEELS", (20, 124, 162, 60), wheels)])


def pool():
    # Poolside tiles to the round frame, a round pool with its gleams and a striped parasol; the
    # whole is shrunk into the frame.
    fit = 0.8
    R = DISC[2] / fit
    water = path(disc_band_d(94, DISC[1] + R, R), "#F4EEE6", 5, "#B8AC9C") + \
        "".join(line("M%d 98 L%d %.1f" % (x, x, DISC[1] + math.sqrt(R * R - (x - DISC[0]) ** 2) - 6), "#E2D8CA", 2) for x in range(24, 190, 20)) + \
        ell(100, 150, 86, 40, "#5EC8F2", 4, stroke="#3A93C4") + \
        line("M44 138 q10 -7 20 0 t20 0 t20 0 t20 0 t20 0 t20 0", "#BDEBFF", 4) + \
        line("M54 166 q10 -7 20 0 t20 0 t20 0 t20 0 t20 0", "#BDEBFF", 4) + \
        rr(158, 40, 5, 58, 2, "#8E879C", 0) + \
        "".join(path("M160 20 L%.1f %.1f L%.1f %.1f Z" % (160 + 36 * math.cos(a0), 46 + 10 * math.sin(a0), 160 + 36 * math.cos(a0 + 0.8), 46 + 10 * math.sin(a0 + 0.8)),
                     c, 3, "#A8322B" if c == "#FF5C5C" else "#B8AC9C") for a0, c in ((3.14, "#FF5C5C"), (2.34, "#FFFFFF"), (1.54, "#FF5C5C"), (0.74, "#FFFFFF"), (-0.06, "#FF5C5C")))

    def ladder():
        return line("M14 112 L14 40 M34 112 L34 40", "#B5AFC6", 5) + "".join(line("M14 %d L34 %d" % (y, y), "#B5AFC6", 4) for y in (56, 72, 88, 104))

    def chute(d, colour):
        return line(d, dk(colour, 0.75), 16) + line(d, colour, 11) + line(d, lt(colour, 0.5), 3)
    slides = [
        ("Straight", ladder() + rr(10, 34, 30, 8, 3, "#B5AFC6", 3) + chute("M36 40 L82 126", "#FF5C5C")),
        ("Spiral", ladder() + rr(10, 34, 30, 8, 3, "#B5AFC6", 3) + chute("M36 40 Q76 44 62 66 Q44 90 70 100 Q86 108 80 128", "#FFB13B")),
        ("Wavy", ladder() + rr(10, 34, 30, 8, 3, "#B5AFC6", 3) + chute("M36 40 Q52 56 48 72 Q44 90 64 98 Q80 106 84 126", "#63C96E")),
        ("Tube", ladder() + rr(10, 34, 30, 8, 3, "#B5AFC6", 3) + line("M32 42 Q86 44 70 82 Q60 108 86 124", "#7C5AB5", 22) +
         line("M32 42 Q86 44 70 82 Q60 108 86 124", "#B58CF0", 16) + circ(86, 124, 10, "#5A3F8A", 0)),
        ("Elephant", ladder() + ell(32, 60, 24, 22, "#B5AFC6", 4) + circ(20, 52, 12, "#D8D3E8", 3, "#8E879C") + circ(36, 54, 3, "#2B2340", 0) +
         chute("M46 66 Q70 78 66 100 Q64 118 84 126", "#9AA9C0")),
    ]

    def float_ring(cx, cy, r, colour, stripe):
        out = circ(cx, cy, r, colour, 5) + circ(cx, cy, r * 0.42, "#5EC8F2", 4, "#3A93C4")
        for k in range(4):
            a0 = k * math.pi / 2 + 0.35
            a1 = a0 + 0.7
            mid = r * 0.72
            out += '<path d="M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="butt"/>' % (
                cx + mid * math.cos(a0), cy + mid * math.sin(a0), mid, mid, cx + mid * math.cos(a1), cy + mid * math.sin(a1), stripe, r * 0.5)
        return out + circ(cx, cy, r, "none", 4, dk(colour))
    toys = [
        ("Duck", ell(124, 142, 26, 16, "#FFD23F", 4) + circ(140, 120, 13, "#FFD23F", 4) + poly([(150, 118), (164, 122), (150, 127)], "#FF8A3D", 3) +
         circ(142, 116, 2.8, "#2B2340", 0) + path("M108 138 Q116 126 128 136", "none", 3, "#D9A826")),
        ("Ring", float_ring(124, 142, 26, "#FF5C5C", "#FFFFFF")),
        ("Ball", pop_frames(circ(124, 136, 22, "#FFFFFF", 4, "#8E879C") + path("M124 114 Q110 136 124 158 Q108 148 104 136 Q108 122 124 114 Z", "#FF5C5C", 0) +
                            path("M124 114 Q138 136 124 158 Q140 148 144 136 Q140 122 124 114 Z", "#4FA3F7", 0) + circ(124, 136, 22, "none", 4, "#8E879C"), 124, 136)),
        ("Flamingo", ell(124, 150, 28, 12, "#FF8FB1", 4) + line("M140 146 Q154 112 138 104", "#FF8FB1", 9) + circ(136, 102, 9, "#FF8FB1", 4) +
         poly([(129, 102), (118, 108), (129, 110)], "#3A3350", 2) + circ(138, 99, 2.2, "#2B2340", 0)),
        ("Whale", path("M100 152 Q100 122 130 122 Q158 122 158 148 Q158 160 140 160 L112 160 Q100 160 100 152 Z", "#4F7FD9", 4) + path("M102 150 L86 136 L88 160 Z", "#4F7FD9", 4) +
         circ(142, 136, 2.8, "#2B2340", 0) + smile(140, 146, 5) + line("M130 120 Q126 106 118 104 M130 120 Q134 106 142 104", "#BDEBFF", 3)),
        ("Boat", path("M98 142 L152 142 L142 160 L108 160 Z", "#FF8A3D", 4) + line("M124 142 L124 106", "#8E879C", 3) + poly([(126, 108), (150, 136), (126, 136)], "#FFFFFF", 3, "#B8AC9C")),
    ]
    return dict(layers=["Water", "Slides", "Toys"], bases={"Water": water}, fit=fit,
                cats=[("Slides", "SLIDES", (4, 28, 96, 110), slides),
                      ("Toys", "TOYS", (82, 94, 90, 72), toys)])


def ferris():
    C = (100, 88)
    lower = [
        ("Legs", line("M100 88 L56 190 M100 88 L144 190", "#8E879C", 9) + rr(40, 184, 120, 10, 5, "#8E879C", 3)),
        ("Tower", rr(88, 88, 24, 100, 6, "#E8473B", 4) + rr(56, 180, 88, 14, 6, "#E8473B", 4)),
        ("Castle", line("M100 88 L66 160 M100 88 L134 160", "#B5AFC6", 8) + rr(50, 150, 100, 44, 4, "#B58CF0", 4) + "".join(rr(x, 140, 14, 14, 2, "#B58CF0", 4) for x in (50, 80, 106, 136)) +
         path("M90 194 L90 174 Q100 164 110 174 L110 194 Z", "#6E5A8C", 3)),
        ("Tree", rr(92, 110, 16, 80, 5, "#8A5A32", 4) + circ(72, 176, 18, "#5DBB4A", 4) + circ(128, 176, 18, "#5DBB4A", 4)),
    ]

    def ring(colour, deco):
        out = circ(*C, 72, "none", 8, colour)
        for i in range(12):
            a = i * math.pi / 6
            x, y = C[0] + 72 * math.cos(a), C[1] + 72 * math.sin(a)
            if deco == "bulbs":
                out += circ(x, y, 5, "#FFF3A0", 2, "#D9A826")
            elif deco == "hearts":
                out += heart(x, y, 6, "#FF5C8A", 2)
            elif deco == "stars":
                out += star(x, y, 7, "#FFD23F", 2)
            elif deco == "flowers":
                out += circ(x, y, 6, "#FFFFFF", 2, "#D98AA8") + circ(x, y, 2.5, "#FFB13B", 0)
        return out
    outer = [
        ("Hearts", ring("#FF8FB1", "hearts")),
        ("Bulbs", ['%s' % (ring("#4F7FD9", "bulbs") + ("" if k % 2 else "".join(circ(C[0] + 72 * math.cos(i * math.pi / 6), C[1] + 72 * math.sin(i * math.pi / 6), 9, "#FFF8C8", 0, extra=' fill-opacity="0.6"') for i in range(12))))
                   for k in range(6)]),
        ("Stars", ring("#3A3350", "stars")),
        ("Flowers", ring("#63C96E", "flowers")),
    ]

    def spokes(kind):
        out = ""
        if kind == "Spokes":
            out = "".join(line("M100 88 L%.1f %.1f" % (C[0] + 70 * math.cos(i * math.pi / 4), C[1] + 70 * math.sin(i * math.pi / 4)), "#8E879C", 5) for i in range(8))
        elif kind == "Rays":
            out = "".join(poly([C, (C[0] + 70 * math.cos(i * math.pi / 4 - 0.15), C[1] + 70 * math.sin(i * math.pi / 4 - 0.15)), (C[0] + 70 * math.cos(i * math.pi / 4 + 0.15), C[1] + 70 * math.sin(i * math.pi / 4 + 0.15))],
                               "#FFC83D", 3) for i in range(8))
        elif kind == "Rings":
            out = circ(*C, 46, "none", 6, "#FF5C5C") + circ(*C, 24, "none", 6, "#4FA3F7") + "".join(line("M100 88 L%.1f %.1f" % (C[0] + 70 * math.cos(i * math.pi / 3), C[1] + 70 * math.sin(i * math.pi / 3)), "#8E879C", 4) for i in range(6))
        elif kind == "Zigzag":
            pts = [(C[0] + (70 if i % 2 else 34) * math.cos(i * math.pi / 8), C[1] + (70 if i % 2 else 34) * math.sin(i * math.pi / 8)) for i in range(16)]
            out = poly(pts, "none", 5, "#B58CF0")
        return out
    inner = [(k, spokes(k)) for k in ("Spokes", "Rays", "Rings", "Zigzag")]
    shapes = [
        ("Sun", circ(*C, 18, "#FFD23F", 4) + eyes(100, 84, 6, 2.5) + smile(100, 92, 6, sw=2.5)),
        ("Flower", "".join(circ(C[0] + 13 * math.cos(a), C[1] + 13 * math.sin(a), 9, "#FF8FB1", 3) for a in [i * math.pi / 3 for i in range(6)]) + circ(*C, 9, "#FFE14D", 3)),
        ("Star", star(*C, 22, "#FFFFFF", 4, stroke="#8E879C")),
        ("Heart", heart(100, 90, 16, "#FF4F7B", 4)),
    ]

    def cabins(kind):
        out = ""
        for i in range(6):
            a = i * math.pi / 3 + math.pi / 6
            x, y = C[0] + 72 * math.cos(a), C[1] + 72 * math.sin(a) + 12
            colour = ("#FF5C5C", "#FFB13B", "#63C96E", "#4FA3F7", "#B58CF0", "#FF8FB1")[i]
            if kind == "Cabins":
                out += path("M%.1f %.1f q12 -14 24 0 l0 12 q-12 8 -24 0 Z" % (x - 12, y - 2), colour, 3)
            elif kind == "Baskets":
                out += patterned("M%.1f %.1f h24 l-4 16 h-16 Z" % (x - 12, y - 4), "#E9B84A", "checks", "#C98F45", (x - 14, y - 6, 28, 22), 3)
            elif kind == "Balloons":
                out += ell(x, y - 2, 10, 12, colour, 3) + line("M%.1f %.1f l0 8" % (x, y + 10), "#8E879C", 2)
            elif kind == "Teacups":
                out += path("M%.1f %.1f h24 q0 16 -12 16 q-12 0 -12 -16 Z" % (x - 12, y - 6), "#FFFFFF", 3, colour) + circ(x + 14, y, 4, "none", 2.5, colour)
        return out
    ride = [(k, cabins(k)) for k in ("Cabins", "Baskets", "Balloons", "Teacups")]
    return dict(layers=["Lower", "Outer", "Inner", "Shapes", "Ride"], bases={}, fit=0.88,
                cats=[("Inner", "INNER", (26, 14, 148, 148), inner),
                      ("Lower", "LOWER", (36, 80, 128, 118), lower),
                      ("Outer", "OUTER", (16, 4, 168, 168), outer),
                      ("Ride", "RIDE", (14, 10, 172, 176), ride),
                      ("Shapes", "SHAPES", (72, 60, 56, 56), shapes)])


def coaster():
    # The rails and the ground end where the round frame does (the picture is shrunk by 0.8).
    R = DISC[2] / 0.8
    track = line("M26 178 Q44 178 60 120 Q80 60 110 64 Q150 70 160 120 Q170 170 178 168", "#8E879C", 8) + \
        "".join(line("M%d 190 L%d %d" % (x, x, y), "#C9C4D6", 5) for x, y in ((36, 174), (60, 124), (150, 100), (170, 162))) + \
        line("M%.1f 192 L%.1f 192" % chord(192, 6, R), "#8E879C", 6)
    carts = [
        ("Classic", rr(56, 120, 88, 36, 10, "#E8473B", 5)),
        ("Dragon", path("M56 156 L56 124 L130 124 Q150 100 170 112 Q176 126 160 130 L146 156 Z", "#63C96E", 5) + circ(160, 116, 3, "#2B2340", 0) +
         poly([(70, 124), (78, 110), (86, 124)], "#B9F0BF", 3) + poly([(94, 124), (102, 110), (110, 124)], "#B9F0BF", 3)),
        ("Rocket", path("M50 156 L50 124 L130 124 Q166 128 170 140 Q166 152 130 156 Z", "#FFFFFF", 5, "#8C95B8") + circ(148, 140, 6, "#7CC7F2", 3) +
         poly([(50, 128), (36, 120), (36, 160), (50, 152)], "#E8473B", 4)),
        ("Train", rr(56, 120, 88, 36, 6, "#4F7FD9", 5) + rr(120, 96, 18, 26, 4, "#3A3350", 4) + path("M144 146 L162 156 L144 156 Z", "#FFD23F", 3)),
    ]
    seats = [
        ("Bench", rr(66, 104, 70, 20, 6, "#8A5A32", 4)),
        ("Buckets", "".join(path("M%d 124 L%d 98 Q%d 92 %d 92 L%d 92 Q%d 92 %d 98 L%d 124 Z" % (x, x, x, x + 8, x + 16, x + 24, x + 24, x + 24), "#3A3350", 4) for x in (66, 104))),
        ("Hearts", heart(82, 112, 14, "#FF4F7B", 4) + heart(118, 112, 14, "#FF4F7B", 4)),
        ("Thrones", "".join(path("M%d 124 L%d 90 L%d 98 L%d 86 L%d 98 L%d 90 L%d 124 Z" % (x, x, x + 8, x + 14, x + 20, x + 28, x + 28), "#B58CF0", 4) for x in (64, 104))),
    ]
    decals = [
        ("Stripes", rr(60, 132, 80, 8, 4, "#FFFFFF", 0) + rr(60, 144, 80, 5, 2.5, "#FFD23F", 0)),
        ("Flames", path("M62 152 Q70 128 80 146 Q86 124 98 144 Q104 126 116 146 Q124 132 130 152 Z", "#FFB13B", 3, "#E8473B")),
        ("Stars", star(76, 140, 9, "#FFFFFF", 3) + star(100, 140, 10, "#FFE14D", 3) + star(124, 140, 9, "#FFFFFF", 3)),
        ("Hearts", heart(80, 140, 8, "#FFFFFF", 3) + heart(100, 140, 9, "#FF8FB1", 3) + heart(120, 140, 8, "#FFFFFF", 3)),
    ]

    def wheelpair(kind, a=0):
        out = ""
        for x in (76, 124):
            g = circ(x, 160, 12, "#3A3350", 4)
            if kind == "Round":
                g += circ(x, 160, 5, "#D8D3E8", 0)
            elif kind == "Star":
                g += star(x, 160, 8, "#FFD23F", 2)
            elif kind == "Gear":
                g = "".join(rr(x - 3 + 13 * math.cos(t), 157 + 13 * math.sin(t), 6, 6, 1, "#8E879C", 0) for t in [i * math.pi / 4 for i in range(8)]) + circ(x, 160, 12, "#8E879C", 4) + circ(x, 160, 4, "#3A3350", 0)
            elif kind == "Flower":
                g += "".join(circ(x + 5 * math.cos(t), 160 + 5 * math.sin(t), 3.2, "#FF9FCB", 0) for t in [i * math.pi / 3 for i in range(6)])
            out += '<g transform="rotate(%d %d 160)">%s</g>' % (a, x, g)
        return out
    wheels = [("Round", wheelpair("Round")), ("Star", wheelpair("Star")), ("Gear", [wheelpair("Gear", a) for a in range(0, 181, 22)]), ("Flower", wheelpair("Flower"))]
    return dict(layers=["Track", "Seats", "Carts", "Decals", "Wheels"], bases={"Track": track}, fit=0.8,
                cats=[("Carts", "CARTS", (30, 90, 150, 74), carts),
                      ("Decals", "DEALS", (56, 120, 88, 40), decals),
                      ("Seats", "SEATS", (58, 80, 86, 48), seats),
                      ("Wheels", "WHEELS", (60, 144, 80, 32), wheels)])
