"""The information dialog (older layout dialect), the loading panel (newer dialect
with its looping "aniLoading" timeline), their images, and the share card."""

import json

import icons
import ui
from canvas import Canvas, mix, vgrad

INFO = "infoDialog/"
LOADING = "game/json/"


# --- information dialog (older dialect) ----------------------------------------
def _widget(classname, name, x, y, children=(), **options):
    opts = {"name": name, "x": x, "y": y, "anchorPointX": 0.5, "anchorPointY": 0.5,
            "scaleX": 1, "scaleY": 1, "rotation": 0, "visible": True, "tag": 0, "ZOrder": 0,
            "ignoreSize": True, "width": 0, "height": 0, "colorR": 255, "colorG": 255,
            "colorB": 255, "opacity": 255, "flipX": False, "flipY": False}
    opts.update(options)
    return {"classname": classname, "name": name, "options": opts, "children": list(children)}


def _image(path):
    return {"path": path, "plistFile": "", "resourceType": 0}


def _button(name, x, y, path):
    # no pressed image: the button keeps the framework's own press look
    return _widget("Button", name, x, y, normalData=_image(path))


def info_dialog():
    bg = _widget("ImageView", "bg", 0, 0, children=[
        _button("close", 235, 245, INFO + "close.png"),
        _button("likeUs", 0, 90, INFO + "likeUs.png"),
        _button("contactUs", 0, -30, INFO + "contactUs.png"),
        _button("rateUs", 0, -150, INFO + "rateUs.png"),
    ], fileNameData=_image(INFO + "infoBg.png"))
    root = _widget("Panel", "root", 0, 0, children=[bg], width=768, height=1363,
                   ignoreSize=False, clipAble=False)
    layout = {"version": "1.6.0.0", "designWidth": 768, "designHeight": 1363,
              "textures": [], "texturesPng": [], "widgetTree": root,
              "animation": {"classname": None, "name": "AnimationManager",
                            "actionlist": [{"name": "pop", "loop": False, "unittime": 0.1,
                                            "actionnodelist": [{
                                                "name": "bg", "ActionTag": 7001,
                                                "actionframelist": [
                                                    {"frameid": 0, "positionx": 0, "positiony": 0,
                                                     "scalex": 0.9, "scaley": 0.9, "opacity": 200,
                                                     "rotation": 0, "tweenType": 24},
                                                    {"frameid": 3, "positionx": 0, "positiony": 0,
                                                     "scalex": 1, "scaley": 1, "opacity": 255,
                                                     "rotation": 0, "tweenType": 0}]}]}]}}
    return json.dumps(layout, indent=1, ensure_ascii=False) + "\n"


def info_images(out, words):
    for prefix, lang in ui.LANGS:
        out.png(prefix + INFO + "infoBg.png", ui.panel(560, 620, words["about"][lang], lang,
                                                       header="blue"))
        for name, colour, icon in (("likeUs", "pink", icons.heart), ("contactUs", "blue", icons.mail),
                                   ("rateUs", "orange", icons.star)):
            out.png(prefix + INFO + name + ".png", ui.wide_button(words[name][lang], lang, colour,
                                                                  icon, w=400, h=100))
    c = Canvas(72, 72)
    c.image(ui.round_button(72, "pink", icons.close, icon_scale=0.56), 0, 0)
    out.png(INFO + "close.png", c.finish())


# --- loading panel (newer dialect) ----------------------------------------------
def _node(ctype, name, x, y, tag, size=None, path=None, anchor=(0.5, 0.5), scale=(1, 1),
          children=(), **extra):
    n = {"ctype": ctype, "Name": name, "ActionTag": tag, "Tag": tag,
         "Position": {"X": x, "Y": y}, "Scale": {"ScaleX": scale[0], "ScaleY": scale[1]},
         "AnchorPoint": {"ScaleX": anchor[0], "ScaleY": anchor[1]},
         "CColor": {"R": 255, "G": 255, "B": 255}, "Alpha": 255, "VisibleForFrame": True,
         "Children": list(children)}
    if size:
        n["Size"] = {"X": size[0], "Y": size[1]}
    if path:
        n["FileData"] = {"Type": "Normal", "Path": path, "Plist": ""}
    n.update(extra)
    return n


def _frames(kind, keys):
    frames = []
    for index, value in keys:
        f = {"FrameIndex": index, "Tween": True, "EasingData": {"Type": 0}}
        f.update(value)
        frames.append(f)
    return {"ActionTag": kind[0], "Property": kind[1], "Frames": frames}


def loading_layout():
    w, h = 768, 1363
    dots = [_node("SpriteObjectData", "dot%d" % i, 334 + 50 * i, 560, 1103 + i, size=(24, 24),
                  path=LOADING + "loadingDot.png") for i in range(3)]
    children = [
        _node("SpriteObjectData", "bg", w / 2, h / 2, 1101, size=(192, 341), scale=(4, 4),
              path=LOADING + "loadingBg.png"),
        _node("SpriteObjectData", "icon", w / 2, 760, 1102, size=(140, 140),
              path=LOADING + "loadingIcon.png"),
        _node("SpriteObjectData", "text", w / 2, 630, 1106, size=(300, 60),
              path=LOADING + "loadingText.png"),
    ] + dots
    timelines = [
        _frames((1102, "Position"), [(0, {"X": w / 2, "Y": 760}), (30, {"X": w / 2, "Y": 790}),
                                     (60, {"X": w / 2, "Y": 760})]),
        _frames((1102, "RotationSkew"), [(0, {"X": -6, "Y": -6}), (30, {"X": 6, "Y": 6}),
                                         (60, {"X": -6, "Y": -6})]),
    ]
    for i in range(3):
        start = i * 10
        timelines.append(_frames((1103 + i, "Scale"), [
            (0, {"X": 1, "Y": 1}), (start + 10, {"X": 1.5, "Y": 1.5}), (start + 20, {"X": 1, "Y": 1}),
            (60, {"X": 1, "Y": 1})]))
        timelines.append(_frames((1103 + i, "Alpha"), [
            (0, {"Value": 150}), (start + 10, {"Value": 255}), (start + 20, {"Value": 150}),
            (60, {"Value": 150})]))
    root = _node("LayerObjectData", "loading", 0, 0, 1100, size=(w, h), anchor=(0, 0),
                 children=children)
    doc = {"ID": "tovira-loading", "Version": "3.10.0.0", "Name": "loading", "Type": "Layer",
           "Content": {"Content": {
               "Animation": {"Duration": 60, "Speed": 1.0, "Timelines": timelines},
               "AnimationList": [{"Name": "aniLoading", "StartIndex": 0, "EndIndex": 60}],
               "ObjectData": root, "UsedResources": [
                   LOADING + n for n in ("loadingBg.png", "loadingIcon.png", "loadingDot.png",
                                         "loadingText.png")]}}}
    return json.dumps(doc, indent=1) + "\n"


def loading_images(out, words):
    c = Canvas(192, 341, ss=2)
    c.rect(0, 0, 192, 341, vgrad(0, 341, "skyDusk", "skyRose", "skyGlow", "skyDay"))
    for i, (x, y) in enumerate(((30, 40), (150, 70), (90, 24), (170, 20), (20, 110))):
        c.circle(x, y, 1.5 if i % 2 else 1.0, ("star", 220))
    out.png(LOADING + "loadingBg.png", c.finish())
    c = Canvas(140, 140)
    c.circle(70, 74, 62, ("shadow", 60), blur=3)
    c.circle(70, 70, 62, "white")
    c.circle(70, 70, 56, vgrad(14, 126, "skyDay", "skyHaze"))
    icons.tower(c, 70, 72, 100)
    out.png(LOADING + "loadingIcon.png", c.finish())
    c = Canvas(24, 24)
    c.circle(12, 12, 10, "white")
    c.circle(12, 12, 7, mix("yellow", "white", 0.4))
    out.png(LOADING + "loadingDot.png", c.finish())
    for prefix, lang in ui.LANGS:
        c = Canvas(300, 60)
        ui.label(c, 150, 30, words["loading"][lang], 38, lang, 280, stroke=2.5)
        out.png(prefix + LOADING + "loadingText.png", c.finish())


def share_card(words, w=720, h=960):
    c = Canvas(w, h, ss=2)
    c.rrect(0, 0, w, h, 40, vgrad(0, h, "skyDusk", "skyRose", "skyGlow", "skyDay"))
    for x, y, r in ((80, 70, 2), (200, 140, 1.5), (620, 90, 2.2), (520, 180, 1.4), (340, 60, 1.8)):
        c.circle(x, y, r, ("star", 230))
    c.rrect(60, h / 2 - 250, w - 60, h / 2 - 110, 40, ("white", 215))
    c.image(ui.title_banner(words["title"]["en"]), (w - 420) / 2, 60)
    for i, (x, s) in enumerate(((150, 180), (w / 2, 330), (w - 150, 220))):
        icons.tower(c, x, h - 40 - s * 0.42, s, body="p1Wall" if i != 1 else "#fff1d6")
    c.rect(0, h - 60, w, h, vgrad(h - 60, h, "grass", "grassDark"))
    c.rrect(0, h - 40, w, h, 40, "grassDark")
    return c.finish()


def generate(out):
    words = ui.texts()
    out.text(INFO + "infoDialog.json", info_dialog(), "layout")
    info_images(out, words)
    out.text(LOADING + "loading.json", loading_layout(), "layout")
    loading_images(out, words)
    out.png("game/images/UI/shareimage.png", share_card(words))
