"""The painting screen's toolbar: its panel, the colour swatch (white, tinted by the code),
the selection ring, the plain tile under the pen widths and the tool buttons."""

from canvas import Canvas

P = "painting/"
TILE = 76


def _panel():
    c = Canvas(756, 204)
    c.rrect(2, 6, 754, 204, 30, ("shadow", 60), blur=3)
    c.rrect(0, 0, 756, 198, 30, "panelEdge")
    c.rrect(4, 4, 752, 194, 26, "panel")
    c.rrect(24, 112, 732, 114, 1, ("panelEdge", 160))
    return c.finish()


def _swatch():
    c = Canvas(52, 52)
    c.circle(26, 27, 25, ("shadow", 70), blur=1)
    c.circle(26, 26, 24, "greyDark")
    c.circle(26, 26, 21, "white")
    return c.finish()


def _ring():
    c = Canvas(84, 84)
    c.arc(42, 42, 38, 0, 360, 5, "ink")
    c.arc(42, 42, 34, 0, 360, 2, "white")
    return c.finish()


def _tile(c):
    c.rrect(2, 4, TILE - 2, TILE, 16, ("shadow", 60), blur=1.5)
    c.rrect(2, 2, TILE - 2, TILE - 4, 16, "panelEdge")
    c.rrect(5, 5, TILE - 5, TILE - 7, 13, "white")


def _plain_tile():
    c = Canvas(TILE, TILE)
    _tile(c)
    return c.finish()


def _eraser():
    c = Canvas(TILE, TILE)
    _tile(c)
    c.poly([(22, 48), (44, 22), (58, 34), (36, 60)], "pink")
    c.poly([(22, 48), (30, 39), (44, 51), (36, 60)], "pinkDark")
    c.line([(20, 62), (56, 62)], 2.5, "greyDark")
    return c.finish()


def _fill():
    c = Canvas(TILE, TILE)
    _tile(c)
    c.poly([(18, 38), (36, 20), (54, 38), (36, 56)], "blue")
    c.poly([(24, 38), (36, 26), (48, 38)], ("white", 120))
    c.line([(36, 20), (30, 13)], 3, "ink")
    c.circle(58, 52, 6, "blue")
    c.poly([(52, 52), (58, 40), (64, 52)], "blue")
    return c.finish()


def _undo():
    c = Canvas(TILE, TILE)
    _tile(c)
    c.arc(40, 42, 15, 180, 450, 6, "ink")
    c.poly([(15, 42), (25, 30), (35, 42)], "ink")
    return c.finish()


def _clear():
    c = Canvas(TILE, TILE)
    _tile(c)
    c.rrect(26, 28, 50, 58, 4, "greyDark")
    c.rrect(29, 31, 47, 55, 3, "grey")
    c.rrect(22, 22, 54, 27, 2, "ink")
    c.rrect(33, 17, 43, 22, 2, "ink")
    for x in (34, 38, 42):
        c.rect(x, 34, x + 2, 52, "greyDark")
    return c.finish()


def _save():
    c = Canvas(TILE, TILE)
    _tile(c)
    c.rrect(18, 24, 58, 56, 5, "green")
    c.rrect(22, 28, 54, 52, 3, "white")
    c.poly([(24, 50), (34, 38), (42, 46), (46, 42), (52, 50)], "greenDark")
    c.circle(46, 34, 3, "yellow")
    return c.finish()


def generate(out):
    out.png(P + "panel.png", _panel())
    out.png(P + "swatch.png", _swatch())
    out.png(P + "ring.png", _ring())
    out.png(P + "tile.png", _plain_tile())
    out.png(P + "eraser.png", _eraser())
    out.png(P + "fill.png", _fill())
    out.png(P + "undo.png", _undo())
    out.png(P + "clear.png", _clear())
    out.png(P + "save.png", _save())
