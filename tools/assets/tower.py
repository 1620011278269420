"""The floor pieces of both skins: cover, tiles, fillers, decorations, cut piece, base."""

import json
import os

from canvas import Canvas, HERE, mix, rgba, vgrad, hgrad

SRC = os.path.join(HERE, "..", "..", "assets", "src", "tower.json")


def load():
    with open(SRC, encoding="utf-8") as f:
        return json.load(f)


def _bands(c, w, wall, wall_dark, trim, trim_dark, top=0):
    """The horizontal bands every floor shares: cornice, wall, base (64 high)."""
    c.rect(0, top + 6, w, top + 60, vgrad(top + 6, top + 60, wall, wall_dark))
    c.rect(0, top + 6, w, top + 8, ("shadow", 50))
    c.rect(0, top + 60, w, top + 64, mix(wall_dark, "shadow", 0.18))
    c.rect(0, top, w, top + 6, vgrad(top, top + 6, mix(trim, "white", 0.25), trim))
    c.rect(0, top + 5, w, top + 6, trim_dark)


def _glass(c, x0, y0, x1, y1, skin, r=0):
    c.rrect(x0, y0, x1, y1, r, vgrad(y0, y1, mix(skin["glass"], "white", 0.35), skin["glassDark"]))
    w, h = x1 - x0, y1 - y0
    c.poly([(x0 + w * 0.15, y1), (x0 + w * 0.55, y0), (x0 + w * 0.8, y0), (x0 + w * 0.4, y1)],
           ("white", 70))


def _frame(c, x0, y0, x1, y1, skin, r=0, width=2):
    c.rrect(x0 - width, y0 - width, x1 + width, y1 + width, r + width, skin["frame"])


def _window(c, kind, skin, style):
    f = skin["frame"]
    if kind == "arch":
        c.rrect(5, 13, 27, 47, 11, f)
        _glass(c, 7.5, 15.5, 24.5, 45, skin, r=8.5)
        c.rect(15.25, 16, 16.75, 45, f)
        c.rect(4, 45, 28, 49, f)
        c.rect(4, 48, 28, 49.5, ("shadow", 60))
    elif kind == "cross":
        _frame(c, 7, 16, 25, 46, skin)
        _glass(c, 7, 16, 25, 46, skin)
        c.rect(15, 16, 17, 46, f)
        c.rect(7, 29, 25, 31, f)
        c.rect(5, 46, 27, 49, f)
    elif kind == "shutters":
        _frame(c, 10, 17, 22, 45, skin, width=1.5)
        _glass(c, 10, 17, 22, 45, skin)
        for x0 in (4, 22.5):
            c.rrect(x0, 15.5, x0 + 5.5, 46.5, 1, style["shutter"])
            for y in range(18, 46, 4):
                c.rect(x0 + 1, y, x0 + 4.5, y + 1, mix(style["shutter"], "shadow", 0.3))
        c.rect(3, 46, 29, 49, f)
    elif kind == "slit":
        c.rect(3, 9, 5, 57, (skin["trim"], 150))
        c.rect(27, 9, 29, 57, (skin["trim"], 150))
        _frame(c, 11, 12, 21, 50, skin)
        _glass(c, 11, 12, 21, 50, skin, r=4)
        c.rect(11, 30, 21, 31.5, f)
    elif kind == "panes":
        _frame(c, 4, 11, 28, 55, skin, width=1.5)
        _glass(c, 4, 11, 28, 55, skin)
        c.rect(15.25, 11, 16.75, 55, f)
    elif kind == "grid":
        _frame(c, 6, 12, 26, 54, skin, width=1.5)
        _glass(c, 6, 12, 26, 54, skin)
        c.rect(15.25, 12, 16.75, 54, f)
        for y in (26, 40):
            c.rect(6, y, 26, y + 1.5, f)
    elif kind == "ribbon":
        _ribbon(c, 32, skin)
        c.rect(0, 17, 1.5, 45, f)
        c.rect(30.5, 17, 32, 45, f)
    elif kind == "band":
        _frame(c, 9, 10, 23, 56, skin, width=1.5)
        _glass(c, 9, 10, 23, 56, skin)
        c.rect(7, 31, 25, 34, skin["trim"])


def _ribbon(c, w, skin):
    c.rect(0, 17, w, 45, skin["frame"])
    c.rect(0, 19, w, 43, vgrad(19, 43, mix(skin["glass"], "white", 0.35), skin["glassDark"]))
    c.rect(0, 22, w, 24, ("white", 80))


def tile(skin, style):
    c = Canvas(32, 64)
    _bands(c, 32, style["wall"], style["wallDark"], skin["trim"], skin["trimDark"])
    _window(c, style["window"], skin, style)
    return c.finish()


def filler(skin, style):
    if "pillar" in style:
        c = Canvas(4, 64)
        c.rect(0, 0, 4, 64, hgrad(0, 4, mix(style["pillar"], "white", 0.3), style["pillar"],
                                 mix(style["pillar"], "shadow", 0.3)))
        return c.finish()
    c = Canvas(16, 64)
    _bands(c, 16, style["wall"], style["wallDark"], skin["trim"], skin["trimDark"])
    if style["window"] == "ribbon":
        _ribbon(c, 16, skin)
    return c.finish()


def cover(skin, size):
    w, h = size
    c = Canvas(w, h, ss=2)
    top, bottom = skin["cover"]
    _bands(c, w, top, bottom, skin["trim"], skin["trimDark"])
    c.rect(0, 18, w, 44, vgrad(18, 44, (mix(skin["glass"], "white", 0.5)), skin["glass"]))
    c.rect(0, 22, w, 25, ("white", 110))
    c.rect(0, 0, 3, h, ("shadow", 45))
    c.rect(w - 3, 0, w, h, ("shadow", 45))
    return c.finish()


def die_floor(skin, size):
    w, h = size
    c = Canvas(w, h)
    top, bottom = skin["cover"]
    _bands(c, w, mix(top, "shadow", 0.15), mix(bottom, "shadow", 0.25),
           mix(skin["trim"], "shadow", 0.15), skin["trimDark"])
    c.rect(0, 18, w, 44, mix(skin["glassDark"], "shadow", 0.2))
    c.rect(0, 30, w, 31.5, ("shadow", 70))
    return c.finish()


def decorations():
    """Skin 1 decorations: flower box at the sill, pot plant, awning (hangs), AC unit."""
    out = {}
    c = Canvas(22, 30)  # 01: flower box, its bottom at sill height (15 above the floor)
    for i, (x, col) in enumerate([(5, "pink"), (11, "yellow"), (17, "pink"), (8, "purple"),
                                  (14, "heart")]):
        y = 6 if i < 3 else 4
        c.circle(x, y + 3, 3.2, "treeLeafDark")
        c.circle(x, y, 3, col)
        c.circle(x, y, 1.2, "white")
    c.rrect(1, 9, 21, 15, 2, vgrad(9, 15, "p1Trim", "p1TrimDark"))
    c.rect(1, 9, 21, 10.5, ("white", 90))
    out["01"] = c.finish()

    c = Canvas(14, 24)  # 02: potted plant on the floor's base ledge
    c.ellipse(1, 0, 13, 13, "treeLeaf")
    c.ellipse(3, 3, 11, 13, "treeLeafDark")
    c.ellipse(4, 1, 9, 7, ("white", 60))
    c.poly([(2, 13), (12, 13), (10.5, 23), (3.5, 23)], vgrad(13, 23, "#f2a07b", "p1TrimDark"))
    c.rect(1.5, 13, 12.5, 15, "p1Trim")
    out["02"] = c.finish()

    c = Canvas(26, 11)  # 03: striped awning, hangs from its top edge
    c.rect(1, 0, 25, 2, "p1TrimDark")
    for i in range(6):
        col = "p1Trim" if i % 2 == 0 else "white"
        c.poly([(1 + i * 4, 1), (5 + i * 4, 1), (5 + i * 4, 8), (1 + i * 4, 8)], col)
    for i in range(6):
        col = "p1Trim" if i % 2 == 0 else "white"
        c.ellipse(1 + i * 4, 6, 5 + i * 4, 10, col)
    out["03"] = c.finish()

    c = Canvas(18, 16)  # 04: air conditioner on a bracket
    c.rrect(1, 1, 17, 12, 2, vgrad(1, 12, "#f4f6fb", "grey"))
    c.circle(6, 6.5, 3.5, "greyDark")
    c.circle(6, 6.5, 2.2, "#dfe3ee")
    for y in (3.5, 6, 8.5):
        c.rect(11, y, 15.5, y + 1, "greyDark")
    c.rect(2, 12, 4, 16, "inkSoft")
    c.rect(14, 12, 16, 16, "inkSoft")
    out["04"] = c.finish()
    return out


def _p001_base(skin, params):
    w, h = params["size"]
    axis, top = params["axisFromLeft"], params["top"]
    c = Canvas(w, h, ss=3)
    lx, rx = axis - 172, axis + 172
    # cafe wing on the right
    c.rect(rx - 10, 120, w - 6, h - 12, vgrad(120, h, "#ffc9a3", "#f2a57c"))
    _glass(c, rx + 8, 170, w - 20, h - 22, skin, r=3)
    for i in range(7):
        col = "pink" if i % 2 == 0 else "white"
        c.rect(rx - 10 + i * 11.5, 116, rx + 1.5 + i * 11.5, 140, col)
        c.ellipse(rx - 10 + i * 11.5, 134, rx + 1.5 + i * 11.5, 146, col)
    c.rect(rx - 12, 112, w - 4, 118, "pinkDark")
    # lobby block
    c.rect(lx, top + 10, rx, h - 14, vgrad(top + 10, h, "#fff1d6", "p1WallDark"))
    c.rect(lx, top + 10, rx, top + 16, ("shadow", 45))
    c.rect(lx - 8, top, rx + 8, top + 12, vgrad(top, top + 12, mix("p1Trim", "white", 0.25),
                                                  "p1TrimDark"))
    # pilasters and shop windows
    for x in (lx + 8, lx + 86, rx - 100, rx - 22):
        c.rect(x, top + 12, x + 14, h - 14, hgrad(x, x + 14, "#fffaf0", "#f3d3a8"))
    for x0 in (lx + 28, rx - 80):
        c.rrect(x0 - 2, 96, x0 + 54, 208, 26, skin["frame"])
        _glass(c, x0 + 2, 100, x0 + 50, 204, skin, r=23)
        c.rect(x0 + 25, 100, x0 + 27, 204, skin["frame"])
        c.rect(x0 - 6, 204, x0 + 58, 210, skin["frame"])
    # entrance with canopy and sign
    c.rrect(axis - 40, 112, axis + 40, h - 14, 36, skin["frame"])
    c.rrect(axis - 34, 118, axis + 34, h - 14, 32, vgrad(118, h, "#ffe9a8", "#ffc66e"))
    c.rect(axis - 1, 140, axis + 1, h - 14, ("p1TrimDark", 160))
    c.circle(axis - 8, 200, 2.5, "p1TrimDark")
    c.circle(axis + 8, 200, 2.5, "p1TrimDark")
    c.poly([(axis - 58, 96), (axis + 58, 96), (axis + 48, 114), (axis - 48, 114)], "p1Trim")
    c.rect(axis - 58, 94, axis + 58, 98, "p1TrimDark")
    c.rrect(axis - 46, top + 24, axis + 46, top + 42, 9, "p1Trim")
    for i, x in enumerate(range(-24, 25, 16)):
        c.star(axis + x, top + 33, 6, 2.6, "yellow")
    # plinth, steps, planters
    c.rect(lx - 4, h - 16, rx + 4, h - 6, mix("p1WallDark", "shadow", 0.2))
    c.rect(axis - 48, h - 8, axis + 48, h, "sidewalk")
    for x in (axis - 62, axis + 62):
        c.ellipse(x - 16, h - 52, x + 16, h - 22, "treeLeaf")
        c.ellipse(x - 10, h - 48, x + 4, h - 34, ("white", 50))
        c.rrect(x - 13, h - 30, x + 13, h - 8, 3, vgrad(h - 30, h - 8, "p1Trim", "p1TrimDark"))
    return c.finish()


def _p002_base(skin, params):
    w, h = params["size"]
    axis = params["axisFromLeft"]
    c = Canvas(w, h, ss=3)
    lx, rx = axis - 176, axis + 176
    c.rect(lx, 10, rx, h - 12, vgrad(10, h, "#35507f", "#223961"))
    c.rect(lx - 10, 0, rx + 10, 12, vgrad(0, 12, mix("p2Trim", "white", 0.3), "p2TrimDark"))
    c.rect(lx, 12, rx, 16, ("shadow", 70))
    for i in range(8):
        x0 = lx + 10 + i * 43
        if abs(x0 + 18 - axis) < 50:
            continue
        _glass(c, x0, 40, x0 + 36, h - 30, skin, r=2)
        c.rect(x0, 110, x0 + 36, 112, skin["frame"])
    for x in (lx, lx + 4, rx - 4):
        c.rect(x, 16, x + 4, h - 12, "p2Trim")
    # revolving door under a gold canopy
    c.rect(axis - 46, 60, axis + 46, h - 12, skin["frame"])
    _glass(c, axis - 42, 64, axis + 42, h - 12, skin)
    c.rect(axis - 1.5, 64, axis + 1.5, h - 12, skin["frame"])
    c.rect(axis - 62, 44, axis + 62, 60, vgrad(44, 60, mix("p2Trim", "white", 0.3), "p2TrimDark"))
    c.rrect(axis - 40, 22, axis + 40, 40, 4, "p2TrimDark")
    for x in range(-24, 25, 16):
        c.circle(axis + x, 31, 4, "white")
    c.rect(lx - 6, h - 14, rx + 6, h - 4, "#1c2f52")
    c.rect(axis - 60, h - 6, axis + 60, h, "sidewalk")
    return c.finish()


def generate(out):
    params = load()
    for name, skin in params["skins"].items():
        folder = "game/images/%s/" % name
        for sid, style in skin["styles"].items():
            out.png(folder + "flyingFloor_%s.png" % sid, tile(skin, style))
            out.png(folder + "flyingFloor_%splus.png" % sid, filler(skin, style))
        out.png(folder + "flyingFloorCover.png", cover(skin, params["cover"]))
        out.png(folder + "dieFloor.png", die_floor(skin, params["dieFloor"]))
        base = _p001_base if name == "p001" else _p002_base
        out.png(folder + "buttomFloor_003.png", base(skin, skin["bottom"]))
    for k, img in decorations().items():
        out.png("game/images/p001/flyingFloor_add%s.png" % k, img)
