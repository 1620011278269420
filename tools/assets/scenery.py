"""The scenery behind the tower: far sky (8 tiles), city and park layers, clouds."""

import random

from PIL import Image

from canvas import Canvas, mix, vgrad

SKY_W, SKY_ROW = 768, 700  # the far background: 2 columns x 4 rows of 384 x 700
CITY = (768, 760)          # depth background 1: far city blocks
PARK = (768, 320)          # depth background 2: street and park around the tower


def _skyline(c, rng, base_y, colour, lit, height, count, width):
    x = -10
    while x < c.w:
        w = rng.uniform(*width)
        h = rng.uniform(*height)
        top = base_y - h
        c.rect(x, top, x + w, base_y, colour)
        if rng.random() < 0.3:
            c.rect(x + w * 0.4, top - 14, x + w * 0.46, top, colour)
        if rng.random() < 0.35:
            c.rrect(x + 4, top - 10, x + w - 4, top + 2, 6, colour)
        if lit:
            for wy in range(int(top + 10), int(base_y - 8), 16):
                for wx in range(int(x + 6), int(x + w - 8), 12):
                    if rng.random() < 0.45:
                        c.rect(wx, wy, wx + 5, wy + 7, lit)
        x += w + rng.uniform(2, 10)


def far_sky():
    h = SKY_ROW * 4
    c = Canvas(SKY_W, h, ss=1)
    # top of the image is the night sky, the bottom is the day horizon
    c.rect(0, 0, SKY_W, h, vgrad(0, h, "skyNight", "skyDusk", "skyRose", "skyGlow", "skyDay",
                                 "skyHaze"))
    rng = random.Random(11)
    for _ in range(260):
        y = rng.random() ** 1.6 * h * 0.55
        r = rng.choice([0.8, 1.0, 1.2, 1.6, 2.2])
        alpha = int(255 * (1 - y / (h * 0.55)) ** 0.7)
        c.circle(rng.uniform(0, SKY_W), y, r, ("star", alpha))
    for _ in range(9):
        x, y = rng.uniform(20, SKY_W - 20), rng.uniform(60, h * 0.3)
        c.star(x, y, 7, 2.2, ("star", 230), points=4, rotation=0)
    c.circle(600, 260, 46, ("#fff7dc", 255))
    c.circle(622, 246, 40, mix("skyNight", "skyDusk", 0.1))
    c.circle(170, h * 0.62, 70, ("#fff0c4", 70), blur=18)
    sub = Canvas(SKY_W, 260, ss=2)
    rng = random.Random(5)
    _skyline(sub, rng, 260, "cityFar", None, (60, 190), 0, (34, 80))
    c.image(sub.finish(), 0, h - 260)
    return c.finish()


def city():
    w, h = CITY
    c = Canvas(w, h, ss=2)
    rng = random.Random(21)
    far, near = mix("cityMid", "skyHaze", 0.35), mix("cityNear", "skyHaze", 0.25)
    _skyline(c, rng, h, far, mix("cityWindow", far, 0.6), (260, 560), 0, (50, 110))
    rng = random.Random(22)
    _skyline(c, rng, h, near, mix("cityWindow", near, 0.35), (120, 330), 0, (60, 130))
    return c.finish()


def _tree(c, x, base, size):
    c.rect(x - size * 0.09, base - size * 0.9, x + size * 0.09, base, "trunk")
    c.circle(x, base - size * 1.05, size * 0.55, "treeLeafDark")
    c.circle(x - size * 0.28, base - size * 0.9, size * 0.38, "treeLeaf")
    c.circle(x + size * 0.25, base - size * 1.2, size * 0.36, "treeLeaf")
    c.circle(x - size * 0.12, base - size * 1.3, size * 0.22, ("white", 45))


def _lamp(c, x, base, height):
    c.rect(x - 2, base - height, x + 2, base, "ink")
    c.circle(x, base - height - 5, 7, "cityWindow")
    c.circle(x, base - height - 5, 14, ("cityWindow", 60), blur=4)


def park():
    """Street at the bottom, then sidewalk and a lawn that reaches under the tower base."""
    w, h = PARK
    c = Canvas(w, h, ss=2)
    axis = w / 2
    c.rect(0, 6, w, h, vgrad(6, h - 80, mix("grass", "white", 0.12), "grassDark"))
    for x in range(-10, w + 20, 34):  # hedge along the back edge of the lawn
        c.circle(x, 12, 20, "treeLeafDark")
        c.circle(x + 6, 8, 12, ("white", 30))
    c.poly([(axis - 46, 18), (axis + 46, 18), (axis + 110, h - 80), (axis - 110, h - 80)],
           vgrad(18, h - 80, "sidewalk", mix("sidewalk", "white", 0.3)))
    c.rect(0, h - 80, w, h - 56, "sidewalk")
    c.rect(0, h - 58, w, h - 54, ("shadow", 60))
    c.rect(0, h - 56, w, h, vgrad(h - 56, h, "street", mix("street", "shadow", 0.2)))
    for x in range(10, w, 64):
        c.rect(x, h - 30, x + 30, h - 26, ("white", 200))
    for x, s in ((70, 86), (170, 62), (610, 80), (705, 66)):
        _tree(c, x, h - 96, s)
    for x in (axis - 150, axis + 150):
        _lamp(c, x, h - 84, 118)
    for x in range(0, w, 26):
        if axis - 130 < x < axis + 130:
            continue
        c.ellipse(x - 16, h - 100, x + 16, h - 76, "treeLeafDark")
        c.ellipse(x - 10, h - 98, x + 4, h - 88, ("white", 40))
    return c.finish()


def cloud(seed, size, tint):
    w, h = size
    c = Canvas(w, h, ss=2)
    rng = random.Random(seed)
    puffs = []
    n = 5
    for i in range(n):
        t = (i + 0.5) / n
        r = h * (0.26 + 0.2 * (1 - abs(t - 0.5) * 2)) * rng.uniform(0.85, 1.05)
        puffs.append((w * (0.12 + 0.76 * t), h - 12 - r * 0.8, r))
    shade = mix(tint, "skyDusk", 0.25)
    for x, y, r in puffs:
        c.circle(x, y + 4, r, shade)
    c.rrect(w * 0.08, h * 0.55, w * 0.92, h - 6, h * 0.2, shade)
    for x, y, r in puffs:
        c.circle(x, y, r, tint)
    c.rrect(w * 0.1, h * 0.5, w * 0.9, h - 10, h * 0.2, tint)
    for x, y, r in puffs[1:3]:
        c.circle(x - r * 0.25, y - r * 0.3, r * 0.45, ("white", 120))
    return c.finish()


def generate(out):
    p = "game/images/p001/"
    sky = far_sky()
    # rows from the bottom: (03, 04), (01, 02), (07, 08), (05, 06)
    order = [(5, 6), (7, 8), (1, 2), (3, 4)]  # from the top of the image
    half = SKY_W // 2
    for row, (left, right) in enumerate(order):
        y = row * SKY_ROW
        out.png(p + "mainScenenBGP_%02d.png" % left, sky.crop((0, y, half, y + SKY_ROW)))
        out.png(p + "mainScenenBGP_%02d.png" % right, sky.crop((half, y, SKY_W, y + SKY_ROW)))
    out.png(p + "buttomFloor_001.png", city())
    out.png(p + "buttomFloor_002.png", park())
    clouds = [(1, (210, 92), "white"), (2, (170, 78), "white"), (3, (250, 100), "#f7fbff"),
              (4, (230, 84), "#ffe6ee"), (5, (190, 72), "#f3e8ff"), (6, (260, 90), "#ffeede")]
    for i, size, tint in clouds:
        out.png(p + "cloud%03d.png" % i, cloud(i, size, tint))


__all__ = ["generate", "Image"]
