"""Two layouts that use every widget kind of their dialect — the older one
(layouts/allWidgets1x.json) and the newer one (layouts/allWidgets2x.json, with a
nested layout, a tiled map and a looping timeline) — for the demo screens and the
layout benchmark. They draw on the game's own images, fonts, skeleton and particles;
only the map's tiles and the nested layout's badge are their own."""

import json

from canvas import Canvas, mix

FOLDER = "layouts/"
UI = "game/images/UI/"
SKELETON = "game/skeleton/star/skeleton"
W, H = 768, 1363


# --- older dialect ------------------------------------------------------------------
def _widget(classname, name, x, y, children=(), **options):
    opts = {"name": name, "x": x, "y": y, "anchorPointX": 0.5, "anchorPointY": 0.5,
            "scaleX": 1, "scaleY": 1, "rotation": 0, "visible": True, "tag": 0, "ZOrder": 0,
            "ignoreSize": True, "width": 0, "height": 0, "colorR": 255, "colorG": 255,
            "colorB": 255, "opacity": 255, "flipX": False, "flipY": False}
    opts.update(options)
    return {"classname": classname, "name": name, "options": opts, "children": list(children)}


def _file(path):
    return {"path": path, "plistFile": "", "resourceType": 0}


def _image(name, x, y, path, **options):
    return _widget("ImageView", name, x, y, fileNameData=_file(path), **options)


def _list(classname, name, x, y, w, h, direction, children):
    # a list is placed by its lower-left corner (the parent's centre + x, y)
    return _widget(classname, name, x, y, children, ignoreSize=False, width=w, height=h,
                   direction=direction, editorClipAble=True)


def _icons(prefix, count, step, horizontal, length):
    # children of a list one after another from its start (the left, or the top); positions
    # count from the list's centre
    out = []
    for i in range(count):
        along = -length / 2 + step / 2 + i * step
        x, y = (along, 0) if horizontal else (0, -along)
        out.append(_image("%s%d" % (prefix, i), x, y, UI + "achi%02d.png" % (i % 11 + 1)))
    return out


def widgets_1x():
    spine = {"JsonFile": SKELETON + ".json", "AtlasFile": SKELETON + ".atlas",
             "Skin": "", "Animation": "animation", "AniLoop": True}
    children = [
        _widget("Label", "title", 0, 600, text="Older dialect", fontName="", fontSize=44,
                colorR=255, colorG=246, colorB=220),
        _widget("Panel", "panel", -344, 340, [
            _image("panelImage", 0, 0, UI + "skin01.png"),
        ], ignoreSize=False, width=320, height=200, clipAble=True),
        _image("image", 200, 440, UI + "medal.png", rotation=-8),
        _widget("Button", "button", 200, 300, normalData=_file("button/music_on.png"),
                pressedData=_file("button/music_off.png")),
        _widget("LabelBMFont", "bmfont", 0, 180, fileNameData=_file(UI + "number.fnt"),
                text="4567"),
        _widget("MuSpineView", "skeleton", 0, 40, customProperty=json.dumps(spine), scaleX=0.4,
                scaleY=0.4),
        _list("ScrollView", "scroll", -344, -180, 320, 120, 1, _icons("scrollItem", 5, 110, True, 320)),
        _list("ListView", "list", 24, -440, 320, 340, 2, _icons("listItem", 4, 110, False, 340)),
        _list("PageView", "pages", -344, -500, 320, 120, 1, _icons("pageItem", 3, 320, True, 320)),
    ]
    root = _widget("Panel", "root", 0, 0, children, ignoreSize=False, width=W, height=H)
    frames = [{"frameid": f, "positionx": 200, "positiony": 440, "scalex": s, "scaley": s,
               "opacity": 255, "rotation": r, "tweenType": 3}
              for f, s, r in ((0, 1, -8), (10, 1.15, 8), (20, 1, -8))]
    layout = {"version": "1.6.0.0", "designWidth": W, "designHeight": H, "textures": [],
              "texturesPng": [], "widgetTree": root,
              "animation": {"classname": None, "name": "AnimationManager", "actionlist": [
                  {"name": "wiggle", "loop": True, "unittime": 0.1, "actionnodelist": [
                      {"name": "image", "ActionTag": 7101, "actionframelist": frames}]}]}}
    return json.dumps(layout, indent=1, ensure_ascii=False) + "\n"


# --- newer dialect ------------------------------------------------------------------
def _node(ctype, name, x, y, tag, children=(), anchor=(0.5, 0.5), **extra):
    n = {"ctype": ctype, "Name": name, "ActionTag": tag, "Tag": tag,
         "Position": {"X": x, "Y": y}, "Scale": {"ScaleX": 1, "ScaleY": 1},
         "AnchorPoint": {"ScaleX": anchor[0], "ScaleY": anchor[1]},
         "CColor": {"R": 255, "G": 255, "B": 255}, "Alpha": 255, "VisibleForFrame": True,
         "Children": list(children)}
    n.update(extra)
    return n


def _path(path, kind="Normal"):
    return {"Type": kind, "Path": path, "Plist": ""}


def _size(w, h):
    return {"X": w, "Y": h}


def _colour(r, g, b):
    return {"R": r, "G": g, "B": b}


def _sprite(name, x, y, tag, path):
    return _node("SpriteObjectData", name, x, y, tag, FileData=_path(path))


def _items(prefix, count, step, horizontal, size, tag):
    # children of a list one after another from its start (the left, or the top); positions
    # count from its lower-left corner
    w, h = size
    out = []
    for i in range(count):
        x, y = (step / 2 + i * step, h / 2) if horizontal else (w / 2, h - step / 2 - i * step)
        out.append(_sprite("%s%d" % (prefix, i), x, y, tag + i, UI + "achi%02d.png" % (i % 11 + 1)))
    return out


def _list2(ctype, name, x, y, w, h, tag, vertical, children, direction_key="DirectionType"):
    return _node(ctype, name, x, y, tag, children, anchor=(0, 0), Size=_size(w, h),
                 ClipAble=True, **{direction_key: "Vertical" if vertical else "Horizontal"})


def _frames(tag, prop, keys):
    frames = []
    for index, value in keys:
        f = {"FrameIndex": index, "Tween": True, "EasingData": {"Type": 0}}
        f.update(value)
        frames.append(f)
    return {"ActionTag": tag, "Property": prop, "Frames": frames}


def _layout_doc(name, root, duration, timelines, ranges):
    return {"ID": "tovira-" + name, "Version": "3.10.0.0", "Name": name, "Type": "Layer",
            "Content": {"Content": {
                "Animation": {"Duration": duration, "Speed": 1.0, "Timelines": timelines},
                "AnimationList": [{"Name": n, "StartIndex": s, "EndIndex": e}
                                  for n, s, e in ranges],
                "ObjectData": root}}}


def nested_2x():
    badge = _sprite("badge", 60, 60, 2201, FOLDER + "badge.png")
    root = _node("SingleNodeObjectData", "nestedRoot", 0, 0, 2200, [badge], anchor=(0, 0),
                 Size=_size(120, 120))
    spin = _frames(2201, "RotationSkew", [(0, {"X": 0, "Y": 0}), (60, {"X": 360, "Y": 360})])
    doc = _layout_doc("allWidgetsNested", root, 60, [spin], [("spin", 0, 60)])
    return json.dumps(doc, indent=1) + "\n"


def widgets_2x():
    children = [
        _node("TextObjectData", "title", W / 2, 1300, 2101, LabelText="Newer dialect",
              FontSize=44, CColor=_colour(255, 246, 220), HorizontalAlignmentType="HT_Center",
              VerticalAlignmentType="VT_Center"),
        _node("PanelObjectData", "gradientPanel", 40, 1040, 2102,
              [_sprite("panelSprite", 160, 100, 2103, UI + "skin02.png")], anchor=(0, 0),
              Size=_size(320, 200), ClipAble=True, ComboBoxIndex=2, BackColorAlpha=255,
              FirstColor=_colour(90, 120, 220), EndColor=_colour(250, 160, 190),
              ColorVector={"ScaleX": 0, "ScaleY": -1}),
        _node("PanelObjectData", "imagePanel", 408, 1040, 2104, anchor=(0, 0),
              Size=_size(320, 200), FileData=_path(UI + "frame.png"), Scale9Enable=True,
              Scale9OriginX=30, Scale9OriginY=30, Scale9Width=220, Scale9Height=53),
        _sprite("sprite", 120, 940, 2105, UI + "medal.png"),
        _node("ImageViewObjectData", "imageView", 400, 940, 2106, Size=_size(300, 90),
              FileData=_path("infoDialog/likeUs.png"), Scale9Enable=True, Scale9OriginX=50,
              Scale9OriginY=30, Scale9Width=300, Scale9Height=40),
        _node("ButtonObjectData", "button", 660, 940, 2107, Size=_size(100, 100),
              NormalFileData=_path("button/music_on.png"),
              PressedFileData=_path("button/music_off.png"), ButtonText="", FontSize=14,
              CallBackName="onMusic", DisplayState=True),
        _node("TextBMFontObjectData", "bmfont", W / 2, 830, 2108,
              LabelBMFontFile_CNB=_path(UI + "number.fnt"), LabelText="0123"),
        _node("ParticleObjectData", "particle", 140, 700, 2109,
              FileData=_path("particles/good.plist"), BlendFunc={"Src": 770, "Dst": 1}),
        _node("MuSpineObjectData", "skeleton", W / 2, 660, 2110,
              JsonFile=_path(SKELETON + ".json"), Animation="animation", Loop=True,
              AutoPlay=True, Skin="", Scale={"ScaleX": 0.4, "ScaleY": 0.4}),
        _node("ProjectNodeObjectData", "nested", 600, 640, 2111, anchor=(0, 0),
              FileData=_path(FOLDER + "allWidgetsNested.json")),
        _node("GameMapObjectData", "map", 40, 430, 2112, anchor=(0, 0),
              FileData=_path(FOLDER + "tiles.tmx")),
        _list2("ScrollViewObjectData", "scroll", 408, 430, 320, 120, 2120, False,
               _items("scrollItem", 5, 110, True, (320, 120), 2121), "ScrollDirectionType"),
        _list2("ListViewObjectData", "list", 408, 40, 320, 340, 2130, True,
               _items("listItem", 4, 110, False, (320, 340), 2131)),
        _list2("PageViewObjectData", "pages", 40, 200, 320, 180, 2140, False,
               _items("pageItem", 3, 320, True, (320, 180), 2141)),
    ]
    root = _node("LayerObjectData", "allWidgets2x", 0, 0, 2100, children, anchor=(0, 0),
                 Size=_size(W, H))
    timelines = [
        _frames(2107, "Scale", [(0, {"X": 1, "Y": 1}), (30, {"X": 1.2, "Y": 1.2}),
                                (60, {"X": 1, "Y": 1})]),
        _frames(2105, "RotationSkew", [(0, {"X": -10, "Y": -10}), (30, {"X": 10, "Y": 10}),
                                       (60, {"X": -10, "Y": -10})]),
        _frames(2101, "Alpha", [(0, {"Value": 255}), (30, {"Value": 160}),
                                (60, {"Value": 255})]),
        {"ActionTag": 2111, "Property": "ActionValue", "Frames": [
            {"FrameIndex": 0, "Tween": False, "InnerActionType": "LoopAction",
             "CurrentAniamtionName": "spin", "SingleFrameIndex": 0}]},
    ]
    doc = _layout_doc("allWidgets2x", root, 60, timelines, [("pulse", 0, 60)])
    return json.dumps(doc, indent=1) + "\n"


# --- the map and the badge ------------------------------------------------------------
TILE = 32
MAP_COLUMNS, MAP_ROWS = 8, 4


def tiles_image():
    c = Canvas(TILE * 4, TILE)
    for i, colour in enumerate(("grass", "grassDark", "sidewalk", "street")):
        c.rect(i * TILE, 0, (i + 1) * TILE, TILE, colour)
        c.rect(i * TILE + 2, 2, (i + 1) * TILE - 2, TILE - 2, mix(colour, "white", 0.15))
    return c.finish()


def tiles_map():
    rows = []
    for row in range(MAP_ROWS):
        rows.append(",".join(str((row + column) % 4 + 1) for column in range(MAP_COLUMNS)))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<map version="1.0" orientation="orthogonal" width="%d" height="%d" '
            'tilewidth="%d" tileheight="%d">\n'
            ' <tileset firstgid="1" name="tiles" tilewidth="%d" tileheight="%d">\n'
            '  <image source="tiles.png" width="%d" height="%d"/>\n'
            ' </tileset>\n'
            ' <layer name="ground" width="%d" height="%d">\n'
            '  <data encoding="csv">\n%s\n  </data>\n'
            ' </layer>\n'
            '</map>\n') % (MAP_COLUMNS, MAP_ROWS, TILE, TILE, TILE, TILE, TILE * 4, TILE,
                           MAP_COLUMNS, MAP_ROWS, ",\n".join(rows))


def badge_image():
    c = Canvas(100, 100)
    c.circle(50, 50, 46, "gold")
    c.star(50, 50, 38, 16, "white")
    return c.finish()


def generate(out):
    out.text(FOLDER + "allWidgets1x.json", widgets_1x(), "layout")
    out.text(FOLDER + "allWidgets2x.json", widgets_2x(), "layout")
    out.text(FOLDER + "allWidgetsNested.json", nested_2x(), "layout")
    out.text(FOLDER + "tiles.tmx", tiles_map(), "tilemap")
    out.png(FOLDER + "tiles.png", tiles_image())
    out.png(FOLDER + "badge.png", badge_image())
