"""Drawing helpers for the dress-up pictures: flat shapes with soft darker outlines and rounded
joins, the style of the board's buildings. Every picture of one property shares a 200 x 200
canvas, so its parts stack exactly on the preview, the board decoration and the trophy."""

import math
import re

SIZE = 200


def dk(colour, f=0.62):
    """The outline colour of a fill: the same hue, darker."""
    c = colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def lt(colour, f=0.45):
    c = colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02X%02X%02X" % (int(r + (255 - r) * f), int(g + (255 - g) * f), int(b + (255 - b) * f))


def _stroke(fill, sw, stroke):
    if sw <= 0:
        return ""
    return ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke or dk(fill), sw)


def path(d, fill, sw=4, stroke=None, extra=""):
    f = fill if fill != "none" else "none"
    s = _stroke(fill if fill != "none" else (stroke or "#444444"), sw, stroke)
    return '<path d="%s" fill="%s"%s%s/>' % (d, f, s, extra)


def line(d, colour, sw=5, extra=""):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"%s/>' % (
        d, colour, sw, extra)


def circ(cx, cy, r, fill, sw=4, stroke=None, extra=""):
    return '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"%s%s/>' % (cx, cy, r, fill, _stroke(fill, sw, stroke), extra)


def ell(cx, cy, rx, ry, fill, sw=4, rot=0, stroke=None):
    t = ' transform="rotate(%.1f %.1f %.1f)"' % (rot, cx, cy) if rot else ""
    return '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"%s%s/>' % (
        cx, cy, rx, ry, fill, _stroke(fill, sw, stroke), t)


def rr(x, y, w, h, r, fill, sw=4, rot=0, stroke=None):
    t = ' transform="rotate(%.1f %.1f %.1f)"' % (rot, x + w / 2, y + h / 2) if rot else ""
    return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"%s%s/>' % (
        x, y, w, h, r, fill, _stroke(fill, sw, stroke), t)


def poly(points, fill, sw=4, stroke=None):
    pts = " ".join("%.1f,%.1f" % p for p in points)
    return '<polygon points="%s" fill="%s"%s/>' % (pts, fill, _stroke(fill, sw, stroke))


def star_points(cx, cy, R, r, n=5, rot=-90):
    import math
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rad = R if i % 2 == 0 else r
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return pts


def star(cx, cy, R, fill, sw=4, n=5, inner=0.45, stroke=None):
    return poly(star_points(cx, cy, R, R * inner, n), fill, sw, stroke)


def heart_d(cx, cy, s):
    return ("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z" % (
        cx, cy + s * 0.9,
        cx - s * 1.6, cy - s * 0.1, cx - s * 0.7, cy - s * 1.3, cx, cy - s * 0.45,
        cx + s * 0.7, cy - s * 1.3, cx + s * 1.6, cy - s * 0.1, cx, cy + s * 0.9))


def heart(cx, cy, s, fill, sw=4):
    return path(heart_d(cx, cy, s), fill, sw)


def shine(x, y, w, h, r=None):
    """The soft white gleam the board's pictures carry on their upper left."""
    return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#FFFFFF" fill-opacity="0.35"/>' % (
        x, y, w, h, r if r is not None else min(w, h) / 2)


def eyes(cx, cy, gap, r=4.5):
    return circ(cx - gap, cy, r, "#2B2340", 0) + circ(cx + gap, cy, r, "#2B2340", 0) + \
        circ(cx - gap + 1.5, cy - 1.5, 1.5, "#FFFFFF", 0) + circ(cx + gap + 1.5, cy - 1.5, 1.5, "#FFFFFF", 0)


def smile(cx, cy, w, colour="#2B2340", sw=3.5):
    return line("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - w, cy, cx, cy + w * 0.8, cx + w, cy), colour, sw)


def circle_d(cx, cy, r, n=48):
    """A circle as a polygon path, for regions that get a pattern."""
    pts = [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]
    return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"


def flatten(d):
    """The subpaths of a path as polygons (M L H V Q C Z, absolute and relative; no arcs)."""
    tokens = re.findall(r"[A-Za-z]|-?\d*\.?\d+(?:e-?\d+)?", d)
    polys, cur = [], []
    x = y = sx = sy = 0.0
    i, cmd = 0, None

    def num():
        nonlocal i
        v = float(tokens[i])
        i += 1
        return v
    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            i += 1
        rel = cmd.islower()
        c = cmd.upper()
        if c == "Z":
            if cur:
                polys.append(cur)
            cur, x, y = [], sx, sy
            continue
        if c == "M":
            nx, ny = num(), num()
            if rel:
                nx, ny = nx + x, ny + y
            if cur:
                polys.append(cur)
            cur = [(nx, ny)]
            x, y, sx, sy = nx, ny, nx, ny
            cmd = "l" if rel else "L"
        elif c == "L":
            nx, ny = num(), num()
            if rel:
                nx, ny = nx + x, ny + y
            cur.append((nx, ny))
            x, y = nx, ny
        elif c == "H":
            nx = num() + (x if rel else 0)
            cur.append((nx, y))
            x = nx
        elif c == "V":
            ny = num() + (y if rel else 0)
            cur.append((x, ny))
            y = ny
        elif c == "Q":
            qx, qy, nx, ny = num(), num(), num(), num()
            if rel:
                qx, qy, nx, ny = qx + x, qy + y, nx + x, ny + y
            for k in range(1, 13):
                t = k / 12
                cur.append(((1 - t) ** 2 * x + 2 * (1 - t) * t * qx + t * t * nx, (1 - t) ** 2 * y + 2 * (1 - t) * t * qy + t * t * ny))
            x, y = nx, ny
        elif c == "C":
            ax, ay, bx, by, nx, ny = num(), num(), num(), num(), num(), num()
            if rel:
                ax, ay, bx, by, nx, ny = ax + x, ay + y, bx + x, by + y, nx + x, ny + y
            for k in range(1, 17):
                t = k / 16
                u = 1 - t
                cur.append((u ** 3 * x + 3 * u * u * t * ax + 3 * u * t * t * bx + t ** 3 * nx,
                            u ** 3 * y + 3 * u * u * t * ay + 3 * u * t * t * by + t ** 3 * ny))
            x, y = nx, ny
        else:
            raise ValueError("path command %s cannot take a pattern: %s" % (cmd, d))
    if cur:
        polys.append(cur)
    return polys


def _crossings(polys, y):
    xs = []
    for poly_ in polys:
        for (x1, y1), (x2, y2) in zip(poly_, poly_[1:] + poly_[:1]):
            if (y1 <= y < y2) or (y2 <= y < y1):
                xs.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
    xs.sort()
    return list(zip(xs[0::2], xs[1::2]))


def _inside(polys, x, y):
    return any(a <= x <= b for a, b in _crossings(polys, y))


def patterned(d, base, pattern, accent, box=(0, 0, SIZE, SIZE), sw=4, stroke=None):
    """A region filled with a pattern: plain, stripes, hstripes, dots, zigzag, checks, hearts,
    stars, waves or bricks; the outline is drawn over the pattern. The pattern is cut to the
    region here (rows of small rectangles, whole motifs inside it), since the picture drawer
    knows no clipping."""
    out = ['<path d="%s" fill="%s"/>' % (d, base)]
    x0, y0 = box[0], box[1]
    polys = flatten(d) if pattern != "plain" else []
    masks = {
        "stripes": lambda x, y: (x - x0) % 20 < 10,
        "hstripes": lambda x, y: (y - y0) % 18 < 9,
        "checks": lambda x, y: (math.floor((x - x0) / 14) + math.floor((y - y0) / 14)) % 2 == 0,
        "bricks": lambda x, y: (y - y0) % 14 < 2.5 or (x - x0 - (12 if math.floor((y - y0) / 14) % 2 else 0)) % 24 < 2.5,
        "zigzag": lambda x, y: (y - y0 - 9 * abs(((x - x0) / 10) % 2 - 1)) % 20 < 5,
        "waves": lambda x, y: (y - y0 - 4 * math.sin(2 * math.pi * (x - x0) / 28)) % 16 < 4.5,
    }
    if pattern in masks:
        mask = masks[pattern]
        ys = [p[1] for poly_ in polys for p in poly_]
        row, step = min(ys), 2.5
        rects = []
        while row < max(ys):
            yc = row + step / 2
            for a, b in _crossings(polys, yc):
                xx, start = math.ceil(a), None
                while xx <= b:
                    on = mask(xx + 0.5, yc) and xx + 1 <= b + 0.5
                    if on and start is None:
                        start = xx
                    if not on and start is not None:
                        rects.append((start, row, xx - start))
                        start = None
                    xx += 1
                if start is not None:
                    rects.append((start, row, min(b, xx) - start))
            row += step
        out.append("".join('<rect x="%.1f" y="%.2f" width="%.1f" height="%.2f" fill="%s"/>' % (x, y, w, step + 0.5, accent)
                           for x, y, w in rects if w > 0.4))
    elif pattern in ("dots", "hearts", "stars"):
        spacing = 16 if pattern == "dots" else 24
        r = 4.5 if pattern == "dots" else 8
        xs = [p[0] for poly_ in polys for p in poly_]
        ys = [p[1] for poly_ in polys for p in poly_]
        j = 0
        yy = min(ys) + spacing / 2
        while yy < max(ys):
            xx = min(xs) + spacing / 2 + (spacing / 2 if j % 2 else 0)
            while xx < max(xs):
                if all(_inside(polys, xx + dx, yy + dy) for dx, dy in ((0, 0), (-r, 0), (r, 0), (0, -r), (0, r))):
                    if pattern == "dots":
                        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (xx, yy, r, accent))
                    elif pattern == "hearts":
                        out.append('<path d="%s" fill="%s"/>' % (heart_d(xx, yy, 6), accent))
                    else:
                        out.append(poly(star_points(xx, yy, 8, 3.6), accent, 0))
                xx += spacing
            yy += spacing
            j += 1
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        d, stroke or dk(base), sw))
    return "".join(out)


def svg(body, view=(0, 0, SIZE, SIZE)):
    x, y, w, h = view
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%.1f %.1f %.1f %.1f">\n%s\n</svg>\n'
            % (round(w), round(h), x, y, w, h, body))


def pop_frames(body, cx, cy):
    """A little bounce for an option with several pictures: it grows in, overshoots, settles."""
    out = []
    for s in (0.35, 0.7, 1.0, 1.18, 1.08, 0.96, 1.0):
        out.append('<g transform="translate(%.1f %.1f) scale(%.2f) translate(%.1f %.1f)">%s</g>' % (cx, cy, s, -cx, -cy, body))
    return out


def wipe_frames(body, top, bottom, n=6):
    """A sauce or syrup poured from the top: the picture stretches down into place."""
    out = []
    for i in range(1, n + 1):
        k = i / n
        out.append('<g transform="translate(0 %.1f) scale(1 %.3f) translate(0 %.1f)">%s</g>' % (top, k, -top, body))
    return out


def spin_frames(body, cx, cy, steps=(0, 45, 90, 135, 180, 225, 270, 315, 360)):
    return ['<g transform="rotate(%d %.1f %.1f)">%s</g>' % (a, cx, cy, body) for a in steps]


# The round frame every dress-up picture is shown in: the stage of the preview, the badge on the
# board. A picture that keeps inside this disc never spills over the frame.
DISC = (100, 100, 92)


def disc_band_d(y0, y1, r=DISC[2], cx=DISC[0], cy=DISC[1], steps=32):
    """The part of the disc between two heights, as a path: ground, water or a floor that ends
    at the round frame instead of a square edge."""
    a0 = math.asin(max(-1.0, min(1.0, (y0 - cy) / r)))
    a1 = math.asin(max(-1.0, min(1.0, (y1 - cy) / r)))
    angles = [a0 + (a1 - a0) * k / steps for k in range(steps + 1)]
    left = [(cx - r * math.cos(a), cy + r * math.sin(a)) for a in angles]
    right = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in reversed(angles)]
    return "M" + " L".join("%.1f %.1f" % p for p in left + right) + " Z"


def chord(y, inset=0, r=DISC[2], cx=DISC[0], cy=DISC[1]):
    """Where a level line at height y meets the disc, moved in by `inset` at each end."""
    h = math.sqrt(max(0.0, r * r - (y - cy) ** 2)) - inset
    return cx - h, cx + h


def fitted(body, scale):
    """A drawing shrunk about the disc's centre, so a composition made for the square canvas
    keeps inside the round frame."""
    cx, cy = DISC[0], DISC[1]
    return '<g transform="translate(%.1f %.1f) scale(%.3f) translate(%.1f %.1f)">%s</g>' % (cx, cy, scale, -cx, -cy, body)
