"""A small anti-aliased vector rasteriser for the screen kit's art.

Shapes are signed distance functions in design units (y down); a canvas maps design units to pixels
by its scale, fills shapes with colours or gradients and composites them one over another.
"""
import math
import os

from generate_toolkit import settings, write_png

HERE = os.path.dirname(os.path.abspath(__file__))


def clamp01(v):
    return 0.0 if v < 0 else (1.0 if v > 1 else v)


def mix(a, b, t):
    """Blends two colours (3 or 4 channels, 0..255)."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def tone(c, f):
    """A colour made lighter (f > 1) or darker (f < 1), keeping its alpha."""
    rgb = tuple(min(255.0, c[i] * f) for i in range(3))
    return rgb + tuple(c[3:])


# --- shapes ---------------------------------------------------------------------------------------

class Shape:
    """A signed distance (negative inside) and a bounding box (x0, y0, x1, y1)."""

    def __init__(self, d, box):
        self.d = d
        self.box = box

    def padded(self, r):
        b = self.box
        return (b[0] - r, b[1] - r, b[2] + r, b[3] + r)

    def grow(self, r):
        return Shape(lambda x, y: self.d(x, y) - r, self.padded(r))

    def stroke(self, w):
        h = w / 2.0
        return Shape(lambda x, y: abs(self.d(x, y)) - h, self.padded(h))

    def move(self, dx, dy):
        b = self.box
        return Shape(lambda x, y: self.d(x - dx, y - dy), (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy))

    def rotate(self, degrees, cx, cy):
        a = math.radians(degrees)
        ca, sa = math.cos(a), math.sin(a)
        b = self.box
        corners = [(b[0], b[1]), (b[2], b[1]), (b[0], b[3]), (b[2], b[3])]
        rot = [(cx + (px - cx) * ca - (py - cy) * sa, cy + (px - cx) * sa + (py - cy) * ca) for px, py in corners]
        box = (min(p[0] for p in rot), min(p[1] for p in rot), max(p[0] for p in rot), max(p[1] for p in rot))
        return Shape(lambda x, y: self.d(cx + (x - cx) * ca + (y - cy) * sa, cy - (x - cx) * sa + (y - cy) * ca), box)

    def __or__(self, other):
        a, b = self, other
        box = (min(a.box[0], b.box[0]), min(a.box[1], b.box[1]), max(a.box[2], b.box[2]), max(a.box[3], b.box[3]))
        return Shape(lambda x, y: min(a.d(x, y), b.d(x, y)), box)

    def __and__(self, other):
        a, b = self, other
        box = (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]), min(a.box[2], b.box[2]), min(a.box[3], b.box[3]))
        return Shape(lambda x, y: max(a.d(x, y), b.d(x, y)), box)

    def __sub__(self, other):
        a, b = self, other
        return Shape(lambda x, y: max(a.d(x, y), -b.d(x, y)), a.box)


def union(*shapes):
    out = shapes[0]
    for s in shapes[1:]:
        out = out | s
    return out


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    def d(x, y):
        u, v = (x - cx) / rx, (y - cy) / ry
        g = math.hypot(u / rx, v / ry)
        return (u * u + v * v - 1) / (2 * g) if g > 1e-9 else -min(rx, ry)
    return Shape(d, (cx - rx, cy - ry, cx + rx, cy + ry))


def rect(x0, y0, x1, y1, r=0.0):
    """A rectangle with corners rounded by r."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return Shape(d, (x0, y0, x1, y1))


def segment(ax, ay, bx, by, w):
    """A stroke from a to b, w wide, with round ends."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9
    h = w / 2.0

    def d(x, y):
        t = clamp01(((x - ax) * dx + (y - ay) * dy) / ll)
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - h
    return Shape(d, (min(ax, bx) - h, min(ay, by) - h, max(ax, bx) + h, max(ay, by) + h))


def polygon(points):
    pts = list(points)
    n = len(pts)

    def d(x, y):
        best = float("inf")
        sign = 1.0
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey or 1e-9))
            bx, by = wx - ex * t, wy - ey * t
            dd = bx * bx + by * by
            if dd < best:
                best = dd
            c1, c2, c3 = y >= yi, y < yj, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best)
    box = (min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts))
    return Shape(d, box)


def star_points(cx, cy, r_out, r_in, n=5, turn=0.0):
    pts = []
    for k in range(2 * n):
        a = math.radians(turn - 90) + k * math.pi / n
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r_out, r_in=None, n=5, turn=0.0, round_by=0.0):
    """An n-pointed star; round_by softens its points (the star keeps its size)."""
    r_in = r_out * 0.45 if r_in is None else r_in
    if round_by <= 0:
        return polygon(star_points(cx, cy, r_out, r_in, n, turn))
    return polygon(star_points(cx, cy, r_out - round_by * 1.6, r_in - round_by * 0.6, n, turn)).grow(round_by)


def chevron(cx, y, half_width, rise, thickness):
    """A rank chevron pointing up, its tip at (cx, y)."""
    return polygon([(cx - half_width, y + rise), (cx, y), (cx + half_width, y + rise),
                    (cx + half_width, y + rise + thickness), (cx, y + thickness),
                    (cx - half_width, y + rise + thickness)])


def regular(cx, cy, r, n, turn=0.0):
    return polygon([(cx + r * math.cos(math.radians(turn - 90) + k * 2 * math.pi / n),
                     cy + r * math.sin(math.radians(turn - 90) + k * 2 * math.pi / n)) for k in range(n)])


def half_plane_above(y0):
    """Everything above the line y = y0."""
    return Shape(lambda x, y: y - y0, (-1e4, -1e4, 1e4, y0))


def wedge(cx, cy, r, a0, a1):
    """A pie slice between angles a0 and a1 (degrees, clockwise from the right, y down)."""
    steps = max(2, int(abs(a1 - a0) / 10) + 1)
    pts = [(cx, cy)] + [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
                         cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    return polygon(pts)


# --- paints ---------------------------------------------------------------------------------------

def _stops(stops, t):
    t = clamp01(t)
    for i in range(len(stops) - 1):
        t0, c0 = stops[i]
        t1, c1 = stops[i + 1]
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0.0)
    return stops[-1][1]


def _spread(stops):
    if len(stops[0]) == 2 and isinstance(stops[0][1], tuple):
        return list(stops)
    return [(i / (len(stops) - 1), c) for i, c in enumerate(stops)]


def linear(x0, y0, x1, y1, *stops):
    """A gradient along the line from (x0, y0) to (x1, y1); stops are (t, colour) or colours evenly spread."""
    stops = _spread(stops)
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy or 1e-9
    return lambda x, y: _stops(stops, ((x - x0) * dx + (y - y0) * dy) / ll)


def vertical(y0, y1, *stops):
    return linear(0, y0, 0, y1, *stops)


def radial(cx, cy, r, *stops):
    stops = _spread(stops)
    return lambda x, y: _stops(stops, math.hypot(x - cx, y - cy) / r)


# --- canvas ---------------------------------------------------------------------------------------

class Canvas:
    """Premultiplied RGBA pixels; `scale` pixels to a design unit."""

    def __init__(self, width, height, scale=1.0):
        self.w, self.h, self.s = width, height, scale
        n = width * height
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    def fill(self, shape, paint, alpha=1.0, feather=0.0):
        """Paints a shape: `paint` a colour (r, g, b[, a]) or a function of the design point;
        `feather` (design units) widens the soft edge, for glows and shadows."""
        s = self.s
        soft = max(1.0, feather * s)
        pad = soft
        x0 = max(0, int(shape.box[0] * s - pad))
        y0 = max(0, int(shape.box[1] * s - pad))
        x1 = min(self.w, int(math.ceil(shape.box[2] * s + pad)))
        y1 = min(self.h, int(math.ceil(shape.box[3] * s + pad)))
        solid = not callable(paint)
        if solid:
            pr, pg, pb = paint[0] / 255.0, paint[1] / 255.0, paint[2] / 255.0
            pa = (paint[3] / 255.0 if len(paint) > 3 else 1.0) * alpha
        d = shape.d
        R, G, B, A, W = self.r, self.g, self.b, self.a, self.w
        for py in range(y0, y1):
            y = (py + 0.5) / s
            row = py * W
            for px in range(x0, x1):
                x = (px + 0.5) / s
                cov = 0.5 - d(x, y) * s / soft
                if cov <= 0:
                    continue
                if cov > 1:
                    cov = 1.0
                if not solid:
                    c = paint(x, y)
                    pr, pg, pb = c[0] / 255.0, c[1] / 255.0, c[2] / 255.0
                    pa = (c[3] / 255.0 if len(c) > 3 else 1.0) * alpha
                k = pa * cov
                if k <= 0:
                    continue
                i = row + px
                keep = 1.0 - k
                R[i] = pr * k + R[i] * keep
                G[i] = pg * k + G[i] * keep
                B[i] = pb * k + B[i] * keep
                A[i] = k + A[i] * keep

    def pixel(self, x, y):
        i = y * self.w + x
        a = self.a[i]
        if a <= 0:
            return (0, 0, 0, 0)
        return (min(255, int(self.r[i] / a * 255 + 0.5)), min(255, int(self.g[i] / a * 255 + 0.5)),
                min(255, int(self.b[i] / a * 255 + 0.5)), min(255, int(a * 255 + 0.5)))

    def save(self, name, **sprite_settings):
        """Writes assets/<name>.png and, when given, the sprite settings beside it."""
        path = os.path.join(HERE, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, self.w, self.h, self.pixel)
        if sprite_settings:
            settings(name + ".sprite.json", **sprite_settings)


# --- finishes shared by the art -------------------------------------------------------------------

OUTLINE = (34, 28, 24)
WHITE = (255, 255, 255)


def drop_shadow(c, shape, dy=3.0, blur=4.0, alpha=0.45):
    c.fill(shape.move(0, dy), (0, 0, 0), alpha, feather=blur)


def gloss(c, shape, inset=3.0, strength=0.45):
    """A soft white sheen over the top half of a shape."""
    b = shape.box
    mid = b[1] + (b[3] - b[1]) * 0.48
    c.fill(shape.grow(-inset) & half_plane_above(mid),
           vertical(b[1], mid, WHITE + (255 * strength,), WHITE + (255 * strength * 0.15,)))


def emboss(c, shape, top, bottom, outline=OUTLINE, width=3.0, shadow=True, sheen=0.4):
    """The kit's finish: a drop shadow, a dark outline, a top-to-bottom gradient and a sheen."""
    b = shape.box
    if shadow:
        drop_shadow(c, shape.grow(width), dy=width * 0.9, blur=width * 1.4)
    if width > 0:
        c.fill(shape.grow(width), outline)
    c.fill(shape, vertical(b[1], b[3], top, bottom))
    if sheen > 0:
        gloss(c, shape, inset=max(1.5, width * 0.8), strength=sheen)


def sparkle(c, x, y, r, colour=WHITE, alpha=1.0):
    """A four-pointed twinkle with a soft halo."""
    c.fill(circle(x, y, r * 0.8), radial(x, y, r * 0.8, colour + (150,), colour + (0,)), alpha)
    c.fill(star(x, y, r, r * 0.18, n=4), colour, alpha)
