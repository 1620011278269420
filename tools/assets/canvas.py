"""A small vector-style drawing surface on top of PIL.

Shapes are drawn supersampled (every coordinate is in output pixels, the surface
is `ss` times larger) and the result is downsampled once, which gives clean
anti-aliased edges. Every shape is painted through its own coverage mask, so
fills may be translucent or gradients and always blend over what is below.
"""

import json
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

_palette = None


def palette():
    global _palette
    if _palette is None:
        src = os.path.join(HERE, "..", "..", "assets", "src", "palette.json")
        with open(src, encoding="utf-8") as f:
            _palette = {k: v for k, v in json.load(f).items() if k != "comment"}
    return _palette


def rgba(colour, alpha=255):
    """A palette name, "#rrggbb", an (r, g, b[, a]) tuple or (colour, alpha)."""
    if isinstance(colour, tuple) and len(colour) == 2 and not isinstance(colour[1], tuple):
        return rgba(colour[0], colour[1])
    if isinstance(colour, tuple):
        return tuple(colour) + (alpha,) if len(colour) == 3 else tuple(colour)
    if not colour.startswith("#"):
        colour = palette()[colour]
    v = colour.lstrip("#")
    return (int(v[0:2], 16), int(v[2:4], 16), int(v[4:6], 16), alpha)


def mix(a, b, t):
    ca, cb = rgba(a), rgba(b)
    return tuple(int(round(ca[i] + (cb[i] - ca[i]) * t)) for i in range(4))


class Gradient:
    """Linear gradient between stops [(t, colour)], along a line in output pixels."""

    def __init__(self, p0, p1, stops):
        self.p0, self.p1 = p0, p1
        self.stops = [(t, np.array(rgba(c), dtype=np.float64)) for t, c in stops]

    def render(self, ss, x0, y0, w, h):
        xs = (np.arange(w) + x0 + 0.5) / ss
        ys = (np.arange(h) + y0 + 0.5) / ss
        gx, gy = np.meshgrid(xs, ys)
        dx, dy = self.p1[0] - self.p0[0], self.p1[1] - self.p0[1]
        length2 = dx * dx + dy * dy or 1.0
        t = np.clip(((gx - self.p0[0]) * dx + (gy - self.p0[1]) * dy) / length2, 0.0, 1.0)
        out = np.zeros((h, w, 4), dtype=np.float64)
        ts = [s[0] for s in self.stops]
        for ch in range(4):
            out[..., ch] = np.interp(t, ts, [s[1][ch] for s in self.stops])
        return Image.fromarray(np.round(out).astype(np.uint8), "RGBA")


def vgrad(y0, y1, *colours):
    n = len(colours) - 1
    return Gradient((0, y0), (0, y1), [(i / n, c) for i, c in enumerate(colours)])


def hgrad(x0, x1, *colours):
    n = len(colours) - 1
    return Gradient((x0, 0), (x1, 0), [(i / n, c) for i, c in enumerate(colours)])


class Canvas:
    def __init__(self, w, h, ss=4):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))

    # --- core -------------------------------------------------------------
    def _paint(self, bbox, draw_mask, fill, blur=0):
        ss = self.ss
        pad = int(math.ceil(blur * ss * 3)) + 2
        x0 = max(int(math.floor(bbox[0] * ss)) - pad, 0)
        y0 = max(int(math.floor(bbox[1] * ss)) - pad, 0)
        x1 = min(int(math.ceil(bbox[2] * ss)) + pad, self.img.width)
        y1 = min(int(math.ceil(bbox[3] * ss)) + pad, self.img.height)
        if x1 <= x0 or y1 <= y0:
            return
        mask = Image.new("L", (x1 - x0, y1 - y0), 0)
        draw_mask(ImageDraw.Draw(mask), lambda v: v * ss, x0, y0)
        if blur:
            mask = mask.filter(ImageFilter.GaussianBlur(blur * ss))
        if isinstance(fill, Gradient):
            layer = fill.render(ss, x0, y0, x1 - x0, y1 - y0)
        else:
            layer = Image.new("RGBA", mask.size, rgba(fill))
        alpha = np.asarray(layer.getchannel("A"), dtype=np.uint16)
        alpha = (alpha * np.asarray(mask, dtype=np.uint16) + 127) // 255
        layer.putalpha(Image.fromarray(alpha.astype(np.uint8), "L"))
        self.img.alpha_composite(layer, (x0, y0))

    def _pts(self, pts, s, ox, oy):
        return [(s(x) - ox, s(y) - oy) for x, y in pts]

    # --- shapes (output-pixel coordinates, y down) ------------------------
    def rect(self, x0, y0, x1, y1, fill, blur=0):
        self._paint((x0, y0, x1, y1), lambda d, s, ox, oy: d.rectangle(
            (s(x0) - ox, s(y0) - oy, s(x1) - ox - 1, s(y1) - oy - 1), fill=255), fill, blur)

    def rrect(self, x0, y0, x1, y1, r, fill, blur=0):
        r = max(0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
        self._paint((x0, y0, x1, y1), lambda d, s, ox, oy: d.rounded_rectangle(
            (s(x0) - ox, s(y0) - oy, s(x1) - ox - 1, s(y1) - oy - 1), radius=s(r), fill=255),
            fill, blur)

    def ellipse(self, x0, y0, x1, y1, fill, blur=0):
        self._paint((x0, y0, x1, y1), lambda d, s, ox, oy: d.ellipse(
            (s(x0) - ox, s(y0) - oy, s(x1) - ox - 1, s(y1) - oy - 1), fill=255), fill, blur)

    def circle(self, cx, cy, r, fill, blur=0):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill, blur)

    def poly(self, pts, fill, blur=0):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self._paint((min(xs), min(ys), max(xs), max(ys)), lambda d, s, ox, oy: d.polygon(
            self._pts(pts, s, ox, oy), fill=255), fill, blur)

    def line(self, pts, width, fill, blur=0):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        hw = width / 2 + 1

        def draw(d, s, ox, oy):
            q = self._pts(pts, s, ox, oy)
            d.line(q, fill=255, width=int(round(s(width))), joint="curve")
            for x, y in (q[0], q[-1]):
                rr = s(width) / 2
                d.ellipse((x - rr, y - rr, x + rr, y + rr), fill=255)

        self._paint((min(xs) - hw, min(ys) - hw, max(xs) + hw, max(ys) + hw), draw, fill, blur)

    def arc(self, cx, cy, r, start, end, width, fill):
        """Arc of a circle, angles in degrees clockwise from 3 o'clock."""
        steps = max(8, int(abs(end - start) / 4))
        pts = [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
                cy + r * math.sin(math.radians(start + (end - start) * i / steps)))
               for i in range(steps + 1)]
        self.line(pts, width, fill)

    def star(self, cx, cy, r_out, r_in, fill, points=5, rotation=-90, blur=0):
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            a = math.radians(rotation + i * 180 / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.poly(pts, fill, blur)

    def heart(self, cx, cy, size, fill, blur=0):
        """A heart `size` wide, centred on (cx, cy)."""
        s = size / 2
        pts = []
        for i in range(73):
            t = math.radians(i * 5)
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((cx + x / 17 * s, cy - (y + 2.5) / 17 * s))
        self.poly(pts, fill, blur)

    def text(self, x, y, s, size, fill, font=FONT_BOLD, anchor="mm", stroke=0,
             stroke_fill="ink"):
        ss = self.ss
        f = ImageFont.truetype(font, int(round(size * ss)))
        probe = ImageDraw.Draw(Image.new("L", (1, 1)))
        l, t, r, b = probe.textbbox((x * ss, y * ss), s, font=f, anchor=anchor,
                                    stroke_width=int(round(stroke * ss)))
        box = (l / ss, t / ss, r / ss, b / ss)
        if stroke:
            self._paint(box, lambda d, sc, ox, oy: d.text(
                (x * ss - ox, y * ss - oy), s, font=f, anchor=anchor, fill=255,
                stroke_width=int(round(stroke * ss)), stroke_fill=255), stroke_fill)
        self._paint(box, lambda d, sc, ox, oy: d.text(
            (x * ss - ox, y * ss - oy), s, font=f, anchor=anchor, fill=255), fill)
        return box

    def image(self, img, x, y):
        """Composite an output-resolution image with its top-left at (x, y)."""
        big = img.resize((img.width * self.ss, img.height * self.ss), Image.LANCZOS)
        self.img.alpha_composite(big, (int(round(x * self.ss)), int(round(y * self.ss))))

    def finish(self):
        if self.ss == 1:
            return self.img
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def text_size(s, size, font=FONT_BOLD):
    f = ImageFont.truetype(font, size)
    l, t, r, b = ImageDraw.Draw(Image.new("L", (1, 1))).textbbox((0, 0), s, font=f)
    return r - l, b - t
