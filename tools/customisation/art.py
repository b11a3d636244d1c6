"""Drawing helpers for the dress-up pictures: flat shapes with soft darker outlines and rounded
joins, the style of the board's buildings. Every picture of one property shares a 200 x 200
canvas, so its parts stack exactly on the preview, the board decoration and the trophy."""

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


_clip_id = [0]


def patterned(d, base, pattern, accent, box=(0, 0, SIZE, SIZE), sw=4, stroke=None):
    """A region filled with a pattern: plain, stripes, hstripes, dots, zigzag, checks, hearts,
    stars, waves or bricks; the outline is drawn over the pattern."""
    _clip_id[0] += 1
    cid = "clip%d" % _clip_id[0]
    x0, y0, w, h = box
    out = ['<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d), '<path d="%s" fill="%s"/>' % (d, base)]
    g = []
    if pattern == "stripes":
        for i in range(int(x0) - 10, int(x0 + w) + 10, 20):
            g.append('<rect x="%d" y="%d" width="10" height="%d" fill="%s"/>' % (i, y0 - 5, h + 10, accent))
    elif pattern == "hstripes":
        for j in range(int(y0), int(y0 + h) + 10, 18):
            g.append('<rect x="%d" y="%d" width="%d" height="9" fill="%s"/>' % (x0 - 5, j, w + 10, accent))
    elif pattern == "dots":
        for j, yy in enumerate(range(int(y0) + 6, int(y0 + h) + 8, 16)):
            for xx in range(int(x0) + 6 + (8 if j % 2 else 0), int(x0 + w) + 8, 16):
                g.append('<circle cx="%d" cy="%d" r="4.5" fill="%s"/>' % (xx, yy, accent))
    elif pattern == "zigzag":
        for j in range(int(y0) + 4, int(y0 + h) + 12, 20):
            pts = " ".join("%d,%d" % (xx, j + (0 if (k % 2) else 9)) for k, xx in enumerate(range(int(x0) - 10, int(x0 + w) + 12, 10)))
            g.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (pts, accent))
    elif pattern == "checks":
        for j, yy in enumerate(range(int(y0), int(y0 + h) + 14, 14)):
            for k, xx in enumerate(range(int(x0), int(x0 + w) + 14, 14)):
                if (j + k) % 2 == 0:
                    g.append('<rect x="%d" y="%d" width="14" height="14" fill="%s"/>' % (xx, yy, accent))
    elif pattern == "hearts":
        for j, yy in enumerate(range(int(y0) + 10, int(y0 + h) + 12, 24)):
            for xx in range(int(x0) + 10 + (12 if j % 2 else 0), int(x0 + w) + 12, 24):
                g.append('<path d="%s" fill="%s"/>' % (heart_d(xx, yy, 6), accent))
    elif pattern == "stars":
        for j, yy in enumerate(range(int(y0) + 10, int(y0 + h) + 12, 24)):
            for xx in range(int(x0) + 10 + (12 if j % 2 else 0), int(x0 + w) + 12, 24):
                g.append(poly(star_points(xx, yy, 8, 3.6), accent, 0))
    elif pattern == "waves":
        for j in range(int(y0) + 6, int(y0 + h) + 12, 16):
            dd = "M%d %d" % (x0 - 10, j) + "".join(" q7 -7 14 0 t14 0" for _ in range(int(w / 28) + 2))
            g.append('<path d="%s" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>' % (dd, accent))
    elif pattern == "bricks":
        for j, yy in enumerate(range(int(y0), int(y0 + h) + 14, 14)):
            g.append('<rect x="%d" y="%d" width="%d" height="2.5" fill="%s"/>' % (x0 - 5, yy, w + 10, accent))
            for xx in range(int(x0) + (12 if j % 2 else 0), int(x0 + w) + 24, 24):
                g.append('<rect x="%d" y="%d" width="2.5" height="14" fill="%s"/>' % (xx, yy, accent))
    if g:
        out.append('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(g)))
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
    """A sauce or syrup poured from the top: the picture is revealed downwards."""
    out = []
    for i in range(1, n + 1):
        _clip_id[0] += 1
        cid = "wipe%d" % _clip_id[0]
        hgt = (bottom - top) * i / n
        out.append('<clipPath id="%s"><rect x="0" y="%.1f" width="%d" height="%.1f"/></clipPath><g clip-path="url(#%s)">%s</g>'
                   % (cid, top - 20, SIZE, hgt + 20, cid, body))
    return out


def spin_frames(body, cx, cy, steps=(0, 45, 90, 135, 180, 225, 270, 315, 360)):
    return ['<g transform="rotate(%d %.1f %.1f)">%s</g>' % (a, cx, cy, body) for a in steps]
