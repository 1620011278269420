"""The demo screens' pictures: the physics demo's pieces, sized to their shapes in
game/box2d/p003_test.plist, the pets of the pet picker and the test menu's button."""

import json

from canvas import Canvas, mix
import icons
from widget_layouts import _image, _list, _widget

W, H = 768, 1363

D = "game/images/demo/"


def _floor():
    c = Canvas(320, 64)
    c.rrect(0, 6, 320, 64, 10, "street")
    c.rrect(0, 0, 320, 22, 10, "grass")
    c.rect(0, 14, 320, 22, "grassDark")
    for x in range(16, 320, 40):
        c.rrect(x, 34, x + 24, 46, 4, ("sidewalk", 200))
    return c.finish()


def _block():
    c = Canvas(32, 64)
    c.rrect(0, 0, 32, 64, 4, "p1WallDark")
    c.rrect(2, 2, 30, 62, 3, "p1Wall")
    for y in (10, 36):
        c.rrect(7, y, 25, y + 18, 3, "p1Glass")
        c.rect(7, y + 8, 25, y + 10, "p1Frame")
    return c.finish()


def _roof():
    # The body's origin is a quarter up the picture (y 48 here): a gable 40 high above it on
    # a beam 16 deep below it, as the shape file gives them.
    c = Canvas(96, 64)
    c.poly([(0, 48), (96, 48), (48, 8)], "p1TrimDark")
    c.poly([(5, 46), (91, 46), (48, 12)], "p1Roof")
    c.circle(48, 32, 7, "p1Frame")
    c.circle(48, 32, 5, "p1Glass")
    c.rect(0, 48, 96, 64, "p1Wall")
    c.rect(0, 48, 96, 52, "p1WallDark")
    return c.finish()


def _coin():
    c = Canvas(32, 32)
    icons.coin(c, 16, 16, 30)
    return c.finish()


def _star():
    c = Canvas(64, 64)
    c.star(32, 33, 31, 13, "goldDark")
    c.star(32, 32, 29, 12, "gold")
    c.star(32, 32, 14, 6, mix("gold", "white", 0.5))
    return c.finish()


def _menu_button():
    c = Canvas(440, 100)
    c.rrect(4, 10, 436, 100, 26, ("shadow", 70), blur=3)
    c.rrect(0, 0, 440, 92, 26, "orangeDark")
    c.rrect(4, 4, 436, 84, 22, "orange")
    c.rrect(14, 10, 426, 36, 14, ("white", 60))
    return c.finish()


PETS = [("orange", "orangeDark"), ("blue", "blueDark"), ("pink", "pinkDark"),
        ("green", "greenDark"), ("purple", "purpleDark")]


def _pet(body, dark, kind):
    c = Canvas(200, 200)
    c.ellipse(40, 176, 160, 196, ("shadow", 60))
    if kind % 2 == 0:  # ears up
        c.poly([(52, 70), (70, 16), (96, 62)], dark)
        c.poly([(148, 70), (130, 16), (104, 62)], dark)
    else:  # round ears
        c.circle(54, 58, 24, dark)
        c.circle(146, 58, 24, dark)
    c.ellipse(24, 44, 176, 188, dark)
    c.ellipse(28, 46, 172, 182, body)
    c.ellipse(62, 112, 138, 176, mix(body, "white", 0.55))
    for x in (74, 126):
        c.circle(x, 98, 17, "white")
        c.circle(x + 3, 100, 9, "ink")
        c.circle(x + 6, 96, 3, "white")
    c.ellipse(90, 118, 110, 130, "ink")
    c.arc(100, 128, 12, 20, 160, 4, "ink")
    for x in (52, 148):
        c.ellipse(x - 12, 118, x + 12, 130, ("pink", 150))
    if kind >= 2:
        c.star(100, 40, 14, 6, "gold")
    return c.finish()


# The pet picker's layout (older dialect): the chosen pet large with its name, and a paging
# list of every pet, three to a page.
PET_STEP = 229


def _pet_layout():
    pets = [_image("pet%d" % i, -344 + PET_STEP / 2 + i * PET_STEP, 0, D + "pet%02d.png" % (i + 1),
                   scaleX=0.9, scaleY=0.9) for i in range(len(PETS))]
    children = [
        _widget("Label", "title", 0, 500, text="Pick a pet · 选宠物", fontName="", fontSize=48,
                colorR=47, colorG=53, colorB=89),
        _image("choice", 0, 160, D + "pet01.png", scaleX=1.8, scaleY=1.8),
        _widget("Label", "petName", 0, -90, text="", fontName="", fontSize=40,
                colorR=47, colorG=53, colorB=89),
        _list("PageView", "pets", -344, -430, 688, 220, 1, pets),
    ]
    root = _widget("Panel", "root", 0, 0, children, ignoreSize=False, width=W, height=H)
    layout = {"version": "1.6.0.0", "designWidth": W, "designHeight": H, "textures": [],
              "texturesPng": [], "widgetTree": root}
    return json.dumps(layout, indent=1, ensure_ascii=False) + "\n"


def generate(out):
    out.png(D + "floor.png", _floor())
    out.png(D + "block.png", _block())
    out.png(D + "roof.png", _roof())
    out.png(D + "coin.png", _coin())
    out.png(D + "star.png", _star())
    out.png(D + "menuButton.png", _menu_button())
    for i, (body, dark) in enumerate(PETS):
        out.png(D + "pet%02d.png" % (i + 1), _pet(body, dark, i))
    out.text("game/json/p002_selectPet.json", _pet_layout(), "layout")
