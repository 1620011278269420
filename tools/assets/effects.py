"""Particle files, the star-rain skeleton with its atlas, and the physics demo shapes."""

import base64
import gzip
import io
import json
import math
import random
from xml.sax.saxutils import escape

from canvas import Canvas, mix, rgba


def sparkle(size=32):
    c = Canvas(size, size)
    m = size / 2
    c.circle(m, m, m * 0.7, ("white", 90), blur=size * 0.08)
    c.star(m, m, m * 0.95, m * 0.22, "white", points=4, rotation=0)
    c.circle(m, m, m * 0.22, "white")
    return c.finish()


def star_region(size, colour):
    c = Canvas(size, size)
    m = size / 2
    c.circle(m, m, m * 0.8, (colour, 80), blur=size * 0.08)
    c.star(m, m, m * 0.92, m * 0.42, mix(colour, "goldDark", 0.35))
    c.star(m, m - 1, m * 0.86, m * 0.38, colour)
    c.star(m - m * 0.12, m - m * 0.16, m * 0.3, m * 0.13, ("white", 200))
    return c.finish()


# --- particle-designer property lists --------------------------------------
def _plist_value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return "<integer>%d</integer>" % v
    if isinstance(v, float):
        return "<real>%s</real>" % repr(v)
    return "<string>%s</string>" % escape(v)


def plist(d):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n' + "\n".join(_plist_lines(d)) + "\n</plist>\n")


def _plist_lines(v):
    if isinstance(v, dict):
        lines = ["<dict>"]
        for k, item in v.items():
            lines.append("\t<key>%s</key>" % escape(k))
            lines.extend("\t" + line for line in _plist_lines(item))
        return lines + ["</dict>"]
    if isinstance(v, list):
        return ["<array>"] + ["\t" + line for item in v for line in _plist_lines(item)] + ["</array>"]
    return [_plist_value(v)]


def _colour(prefix, colour, alpha):
    r, g, b, _ = rgba(colour)
    return {prefix + "Red": round(r / 255, 4), prefix + "Green": round(g / 255, 4),
            prefix + "Blue": round(b / 255, 4), prefix + "Alpha": float(alpha)}


def emitter(texture_file, texture_png, **over):
    """A gravity-mode emitter with every key of the format; `over` replaces defaults."""
    d = {
        "angle": 90.0, "angleVariance": 180.0,
        "blendFuncSource": 770, "blendFuncDestination": 1,
        "duration": 0.2, "emitterType": 0,
        "finishParticleSize": 4.0, "finishParticleSizeVariance": 2.0,
        "gravityx": 0.0, "gravityy": -300.0,
        "maxParticles": 30, "maxRadius": 0.0, "maxRadiusVariance": 0.0,
        "minRadius": 0.0, "minRadiusVariance": 0.0,
        "particleLifespan": 0.7, "particleLifespanVariance": 0.25,
        "radialAccelVariance": 0.0, "radialAcceleration": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "rotationEnd": 180.0, "rotationEndVariance": 90.0,
        "rotationStart": 0.0, "rotationStartVariance": 90.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "speed": 160.0, "speedVariance": 60.0,
        "startParticleSize": 26.0, "startParticleSizeVariance": 10.0,
        "tangentialAccelVariance": 0.0, "tangentialAcceleration": 0.0,
    }
    d.update(_colour("startColor", "white", 1.0))
    d.update(_colour("startColorVariance", "#000000", 0.0))
    d.update(_colour("finishColor", "yellow", 0.0))
    d.update(_colour("finishColorVariance", "#000000", 0.0))
    d.update(over)
    d["textureFileName"] = texture_file
    buf = io.BytesIO()
    texture_png.save(buf, "PNG", optimize=False, compress_level=9)
    d["textureImageData"] = base64.b64encode(gzip.compress(buf.getvalue(), 9, mtime=0)).decode()
    return dict(sorted(d.items()))


def particles(out):
    tex = sparkle()
    out.png("particles/sparkle.png", tex)
    good = emitter("sparkle.png", tex, duration=0.25, maxParticles=40, angle=-90.0,
                   angleVariance=25.0, speed=50.0, speedVariance=0.0, gravityx=0.0, gravityy=-120.0,
                   particleLifespan=0.8, startParticleSize=22.0, finishParticleSize=6.0,
                   **_colour("startColor", "#fff6c8", 1.0), **_colour("finishColor", "gold", 0.0))
    out.text("particles/good.plist", plist(good), "particle")
    get = emitter("sparkle.png", tex, duration=0.2, maxParticles=36, speed=190.0,
                  speedVariance=70.0, gravityy=-260.0, particleLifespan=0.6,
                  startParticleSize=24.0, **_colour("startColor", "#fffbe0", 1.0),
                  **_colour("finishColor", "orange", 0.0))
    out.text("particles/getButton.plist", plist(get), "particle")


# --- star-rain skeleton ------------------------------------------------------
STAR_COUNT = 18
DURATION = 2.4
FALL = 1500.0  # from 750 above to 750 below the node (the node stands at the window centre)


def atlas_text(page, size, regions):
    lines = ["", page, "size: %d,%d" % size, "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    for name, (x, y, w, h) in regions:
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def skeleton(out):
    folder = "game/skeleton/star/"
    big, small = star_region(64, "gold"), star_region(40, "#fff2a8")
    from PIL import Image
    page = Image.new("RGBA", (128, 64), (0, 0, 0, 0))
    page.alpha_composite(big, (0, 0))
    page.alpha_composite(small, (66, 2))
    out.png(folder + "skeleton.png", page)
    out.text(folder + "skeleton.atlas",
             atlas_text("skeleton.png", page.size, [("star", (0, 0, 64, 64)),
                                                    ("sparkle", (66, 2, 40, 40))]), "atlas")
    rng = random.Random(40)
    bones = [{"name": "root"}]
    slots, attachments, bone_tl, slot_tl = [], {}, {}, {}
    top = FALL / 2
    for i in range(STAR_COUNT):
        name = "star%02d" % (i + 1)
        x = round(-360 + 720 * (i + rng.random() * 0.8) / STAR_COUNT, 1)
        region = "star" if i % 3 else "sparkle"
        scale = round(rng.uniform(0.6, 1.1), 2)
        bones.append({"name": name, "parent": "root", "x": x, "y": top, "scaleX": scale,
                      "scaleY": scale})
        slots.append({"name": name, "bone": name, "attachment": region})
        w = 64 if region == "star" else 40
        attachments[name] = {region: {"width": w, "height": w}}
        phase = round((i * 5 % STAR_COUNT + 0.1 + 0.8 * rng.random()) / STAR_COUNT, 3)
        drift = round(rng.uniform(-60, 60), 1)
        t_wrap = round(DURATION * (1 - phase), 4)
        y0 = round(-FALL * phase, 1)
        tl = [{"time": 0, "x": round(drift * phase, 1), "y": y0},
              {"time": t_wrap, "x": drift, "y": -FALL, "curve": "stepped"},
              {"time": min(round(t_wrap + 0.0001, 4), DURATION), "x": 0, "y": 0},
              {"time": DURATION, "x": round(drift * phase, 1), "y": y0}]
        spin = 360 if i % 2 else -360
        bone_tl[name] = {"translate": tl,
                         "rotate": [{"time": 0, "angle": 0},
                                    {"time": DURATION / 2, "angle": spin / 2},
                                    {"time": DURATION, "angle": spin}]}
        slot_tl[name] = {"color": [{"time": 0, "color": "ffffffff"},
                                   {"time": DURATION / 2, "color": "fff2b0c8"},
                                   {"time": DURATION, "color": "ffffffff"}]}
    data = {
        "skeleton": {"hash": "tovira-star-rain", "width": 768, "height": FALL,
                     "images": "./"},
        "bones": bones,
        "slots": slots,
        "skins": {"default": attachments},
        "animations": {"animation": {"bones": bone_tl, "slots": slot_tl}},
    }
    out.text(folder + "skeleton.json", json.dumps(data, indent=1) + "\n", "skeleton")


# --- physics shapes ------------------------------------------------------------
def _pos(x, y):
    return "{%g,%g}" % (x, y)


def _fixture(kind, **geometry):
    f = {"density": 2.0, "filter_categoryBits": 1, "filter_groupIndex": 0,
         "filter_maskBits": 65535, "fixture_type": kind, "friction": 0.5, "isSensor": False,
         "restitution": 0.2, "userdataCbValue": 0}
    f.update(geometry)
    return f


def physics(out):
    bodies = {
        "floor": {"anchorpoint": _pos(0.5, 0.5), "fixtures": [_fixture("POLYGON", polygons=[
            [_pos(-160, -32), _pos(160, -32), _pos(160, 32), _pos(-160, 32)]])]},
        "block": {"anchorpoint": _pos(0.5, 0.5), "fixtures": [_fixture("POLYGON", polygons=[
            [_pos(-16, -32), _pos(16, -32), _pos(16, 32), _pos(-16, 32)]])]},
        "roof": {"anchorpoint": _pos(0.5, 0.25), "fixtures": [_fixture("POLYGON", polygons=[
            [_pos(-48, 0), _pos(48, 0), _pos(0, 40)],
            [_pos(-48, -16), _pos(48, -16), _pos(48, 0), _pos(-48, 0)]])]},
        "coin": {"anchorpoint": _pos(0.5, 0.5), "fixtures": [
            _fixture("CIRCLE", circle={"position": _pos(0, 0), "radius": 16.0}, restitution=0.6)]},
        "star": {"anchorpoint": _pos(0.5, 0.5), "fixtures": [_fixture("POLYGON", polygons=[
            [_pos(32 * math.cos(math.radians(90 + 72 * k)), 32 * math.sin(math.radians(90 + 72 * k)))
             for k in range(5)]], isSensor=True, userdataCbValue=7)]},
    }
    for body in bodies.values():
        for f in body["fixtures"]:
            if "polygons" in f:
                f["polygons"] = [[_round_pos(p) for p in poly] for poly in f["polygons"]]
    d = {"bodies": bodies, "metadata": {"format": 1, "ptm_ratio": 32.0}}
    out.text("game/box2d/p003_test.plist", plist(d), "physics")


def _round_pos(p):
    x, y = p.strip("{}").split(",")
    return _pos(round(float(x), 2), round(float(y), 2))


def generate(out):
    particles(out)
    skeleton(out)
    physics(out)
