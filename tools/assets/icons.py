"""White pictograms drawn into a box centred on (x, y) of size s."""

import math

from canvas import mix


def menu(c, x, y, s, col):
    for dy in (-0.28, 0, 0.28):
        c.line([(x - s * 0.32, y + dy * s), (x + s * 0.32, y + dy * s)], s * 0.13, col)


def close(c, x, y, s, col):
    d = s * 0.28
    c.line([(x - d, y - d), (x + d, y + d)], s * 0.16, col)
    c.line([(x - d, y + d), (x + d, y - d)], s * 0.16, col)


def home(c, x, y, s, col):
    c.poly([(x, y - s * 0.4), (x + s * 0.42, y - s * 0.02), (x - s * 0.42, y - s * 0.02)], col)
    c.rect(x - s * 0.28, y - s * 0.06, x + s * 0.28, y + s * 0.36, col)
    c.rrect(x - s * 0.08, y + s * 0.1, x + s * 0.08, y + s * 0.36, s * 0.04, ("ink", 90))


def back(c, x, y, s, col):
    c.poly([(x - s * 0.4, y), (x - s * 0.02, y - s * 0.34), (x - s * 0.02, y + s * 0.34)], col)
    c.rect(x - s * 0.06, y - s * 0.12, x + s * 0.38, y + s * 0.12, col)


def note(c, x, y, s, col, muted=False):
    c.circle(x - s * 0.16, y + s * 0.24, s * 0.14, col)
    c.circle(x + s * 0.22, y + s * 0.16, s * 0.14, col)
    c.rect(x - s * 0.06, y - s * 0.32, x + 0.0, y + s * 0.24, col)
    c.rect(x + s * 0.3, y - s * 0.4, x + s * 0.36, y + s * 0.16, col)
    c.poly([(x - s * 0.06, y - s * 0.32), (x + s * 0.36, y - s * 0.42),
            (x + s * 0.36, y - s * 0.26), (x - s * 0.06, y - s * 0.16)], col)
    if muted:
        c.line([(x - s * 0.4, y - s * 0.4), (x + s * 0.42, y + s * 0.42)], s * 0.11, "pinkDark")


def speaker(c, x, y, s, col, muted=False):
    c.rect(x - s * 0.38, y - s * 0.13, x - s * 0.18, y + s * 0.13, col)
    c.poly([(x - s * 0.2, y - s * 0.13), (x + s * 0.06, y - s * 0.36),
            (x + s * 0.06, y + s * 0.36), (x - s * 0.2, y + s * 0.13)], col)
    if muted:
        close(c, x + s * 0.26, y, s * 0.55, col)
    else:
        c.arc(x + s * 0.06, y, s * 0.2, -45, 45, s * 0.07, col)
        c.arc(x + s * 0.06, y, s * 0.34, -45, 45, s * 0.07, col)


def camera(c, x, y, s, col):
    c.rrect(x - s * 0.4, y - s * 0.22, x + s * 0.4, y + s * 0.3, s * 0.1, col)
    c.rrect(x - s * 0.14, y - s * 0.34, x + s * 0.14, y - s * 0.18, s * 0.04, col)
    c.circle(x, y + s * 0.04, s * 0.17, ("ink", 120))
    c.circle(x, y + s * 0.04, s * 0.1, col)


def star(c, x, y, s, col):
    c.star(x, y + s * 0.03, s * 0.45, s * 0.2, col)


def grid(c, x, y, s, col):
    for dx in (-1, 1):
        for dy in (-1, 1):
            c.rrect(x + dx * s * 0.21 - s * 0.16, y + dy * s * 0.21 - s * 0.16,
                    x + dx * s * 0.21 + s * 0.16, y + dy * s * 0.21 + s * 0.16, s * 0.06, col)


def share(c, x, y, s, col):
    pts = [(x + s * 0.24, y - s * 0.26), (x - s * 0.22, y), (x + s * 0.24, y + s * 0.26)]
    c.line(pts, s * 0.08, col)
    for px, py in pts:
        c.circle(px, py, s * 0.13, col)


def mail(c, x, y, s, col):
    c.rrect(x - s * 0.4, y - s * 0.26, x + s * 0.4, y + s * 0.28, s * 0.06, col)
    c.line([(x - s * 0.34, y - s * 0.18), (x, y + s * 0.06), (x + s * 0.34, y - s * 0.18)],
           s * 0.07, ("ink", 110))


def photo(c, x, y, s, col):
    c.rrect(x - s * 0.4, y - s * 0.3, x + s * 0.4, y + s * 0.3, s * 0.06, col)
    c.poly([(x - s * 0.32, y + s * 0.22), (x - s * 0.08, y - s * 0.06), (x + s * 0.06, y + s * 0.1),
            (x + s * 0.16, y + s * 0.0), (x + s * 0.32, y + s * 0.22)], ("ink", 110))
    c.circle(x + s * 0.18, y - s * 0.14, s * 0.07, ("ink", 110))


def pause(c, x, y, s, col):
    c.rrect(x - s * 0.26, y - s * 0.32, x - s * 0.06, y + s * 0.32, s * 0.05, col)
    c.rrect(x + s * 0.06, y - s * 0.32, x + s * 0.26, y + s * 0.32, s * 0.05, col)


def play(c, x, y, s, col):
    c.poly([(x - s * 0.22, y - s * 0.34), (x + s * 0.34, y), (x - s * 0.22, y + s * 0.34)], col)


def circular_arrow(c, x, y, s, col, start=-60, end=230):
    r = s * 0.3
    c.arc(x, y, r, start, end, s * 0.12, col)
    a = math.radians(start)
    px, py = x + r * math.cos(a), y + r * math.sin(a)
    d = s * 0.2
    c.poly([(px - d, py - d * 0.15), (px + d * 0.35, py - d * 0.95), (px + d * 0.75, py + d * 0.35)],
           col)


def undo(c, x, y, s, col):
    c.arc(x + s * 0.04, y + s * 0.06, s * 0.26, 180, 390, s * 0.12, col)
    c.poly([(x - s * 0.42, y + s * 0.04), (x - s * 0.08, y + s * 0.04), (x - s * 0.24, y + s * 0.3)],
           col)


def trophy(c, x, y, s, col):
    c.poly([(x - s * 0.3, y - s * 0.36), (x + s * 0.3, y - s * 0.36), (x + s * 0.22, y + s * 0.02),
            (x, y + s * 0.1), (x - s * 0.22, y + s * 0.02)], col)
    c.arc(x - s * 0.3, y - s * 0.2, s * 0.12, 90, 270, s * 0.07, col)
    c.arc(x + s * 0.3, y - s * 0.2, s * 0.12, -90, 90, s * 0.07, col)
    c.rect(x - s * 0.05, y + s * 0.04, x + s * 0.05, y + s * 0.26, col)
    c.rrect(x - s * 0.22, y + s * 0.24, x + s * 0.22, y + s * 0.38, s * 0.04, col)
    c.star(x, y - s * 0.16, s * 0.12, s * 0.05, ("goldDark", 200))


def gift(c, x, y, s, col, ribbon="pink"):
    c.rrect(x - s * 0.36, y - s * 0.08, x + s * 0.36, y + s * 0.38, s * 0.05, col)
    c.rrect(x - s * 0.42, y - s * 0.22, x + s * 0.42, y - s * 0.04, s * 0.05, col)
    c.rect(x - s * 0.07, y - s * 0.22, x + s * 0.07, y + s * 0.38, ribbon)
    c.ellipse(x - s * 0.3, y - s * 0.44, x - s * 0.02, y - s * 0.2, ribbon)
    c.ellipse(x + s * 0.02, y - s * 0.44, x + s * 0.3, y - s * 0.2, ribbon)


def rocket(c, x, y, s, col):
    c.poly([(x, y - s * 0.44), (x + s * 0.16, y - s * 0.2), (x + s * 0.16, y + s * 0.2),
            (x - s * 0.16, y + s * 0.2), (x - s * 0.16, y - s * 0.2)], col)
    c.poly([(x - s * 0.16, y), (x - s * 0.34, y + s * 0.28), (x - s * 0.16, y + s * 0.24)], "pink")
    c.poly([(x + s * 0.16, y), (x + s * 0.34, y + s * 0.28), (x + s * 0.16, y + s * 0.24)], "pink")
    c.circle(x, y - s * 0.1, s * 0.07, "blue")
    c.poly([(x - s * 0.1, y + s * 0.22), (x + s * 0.1, y + s * 0.22), (x, y + s * 0.46)], "orange")


def coin(c, x, y, s, label=""):
    c.circle(x, y + s * 0.04, s * 0.5, "goldDark")
    c.circle(x, y, s * 0.5, "gold")
    c.circle(x, y, s * 0.38, mix("gold", "goldDark", 0.45))
    c.circle(x, y - s * 0.02, s * 0.34, "gold")
    if label:
        c.text(x, y, label, s * 0.44, "goldDark")
    else:
        c.star(x, y, s * 0.2, s * 0.09, "goldDark")
    c.ellipse(x - s * 0.32, y - s * 0.4, x - s * 0.02, y - s * 0.2, ("white", 110))


def shield_heart(c, x, y, s, col):
    c.poly([(x, y - s * 0.42), (x + s * 0.36, y - s * 0.28), (x + s * 0.32, y + s * 0.12),
            (x, y + s * 0.44), (x - s * 0.32, y + s * 0.12), (x - s * 0.36, y - s * 0.28)], col)
    c.heart(x, y, s * 0.4, "heart")


def check(c, x, y, s, col):
    c.line([(x - s * 0.3, y), (x - s * 0.08, y + s * 0.24), (x + s * 0.34, y - s * 0.26)],
           s * 0.16, col)


def lock(c, x, y, s, col):
    c.arc(x, y - s * 0.08, s * 0.18, 180, 360, s * 0.09, col)
    c.rect(x - s * 0.18, y - s * 0.1, x - s * 0.09, y + s * 0.02, col)
    c.rect(x + s * 0.09, y - s * 0.1, x + s * 0.18, y + s * 0.02, col)
    c.rrect(x - s * 0.28, y - s * 0.02, x + s * 0.28, y + s * 0.36, s * 0.06, col)
    c.circle(x, y + s * 0.14, s * 0.06, ("ink", 120))


def heart(c, x, y, s, col):
    c.heart(x, y, s * 0.8, col)


def tower(c, x, y, s, body="p1Wall", trim="p1Trim", glass="p1Glass"):
    w = s * 0.42
    c.rect(x - w / 2, y - s * 0.3, x + w / 2, y + s * 0.42, body)
    for i in range(4):
        yy = y - s * 0.3 + i * s * 0.18
        c.rect(x - w / 2 - s * 0.02, yy, x + w / 2 + s * 0.02, yy + s * 0.035, trim)
        for dx in (-0.1, 0.06):
            c.rect(x + dx * s - s * 0.02, yy + s * 0.06, x + dx * s + s * 0.04, yy + s * 0.14, glass)
    c.poly([(x - w / 2 - s * 0.04, y - s * 0.3), (x, y - s * 0.46), (x + w / 2 + s * 0.04, y - s * 0.3)],
           trim)


def exclaim(c, x, y, s, col):
    c.rrect(x - s * 0.09, y - s * 0.36, x + s * 0.09, y + s * 0.12, s * 0.08, col)
    c.circle(x, y + s * 0.28, s * 0.1, col)


def info(c, x, y, s, col):
    c.circle(x, y - s * 0.26, s * 0.1, col)
    c.rrect(x - s * 0.09, y - s * 0.1, x + s * 0.09, y + s * 0.36, s * 0.06, col)
