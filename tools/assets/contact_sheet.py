"""Composes a preview of generated assets: the scene as the game lays it out,
each skin's stack built with the game's floor-rebuild rules, panels and fonts.

Usage: contact_sheet.py GENERATED_DIR OUT.png [scene | ui | PATH_PREFIX]
  scene        the main scene of each skin, and the stack 12 floors up
  ui           the heads-up controls and the panels over the scene
  PATH_PREFIX  a grid of every image whose path starts with the prefix
"""

import math
import os
import random
import sys

from PIL import Image, ImageDraw

W, H = 768, 1363


class Scene:
    """A game-coordinate (y up) picture of one screen."""

    def __init__(self, root):
        self.root = root
        self.img = Image.new("RGBA", (W, H), (40, 40, 60, 255))

    def load(self, rel):
        return Image.open(os.path.join(self.root, rel)).convert("RGBA")

    def put(self, img, x, y, ax=0.0, ay=0.0, sx=1.0, sy=1.0):
        if sx != 1.0 or sy != 1.0:
            img = img.resize((max(1, int(round(img.width * sx))),
                              max(1, int(round(img.height * sy)))), Image.BILINEAR)
        left = x - img.width * ax
        top = H - (y + img.height * (1 - ay))
        self.img.alpha_composite(img, (int(round(left)), int(round(top)))) if left >= 0 and top >= 0 \
            else self._clip(img, int(round(left)), int(round(top)))

    def _clip(self, img, left, top):
        box = (max(0, -left), max(0, -top), img.width, img.height)
        if box[0] >= box[2] or box[1] >= box[3]:
            return
        self.img.alpha_composite(img.crop(box), (max(0, left), max(0, top)))


def floor_image(scene, folder, width, index, skin, rng):
    """The landed floor picture exactly as the rebuild rule lays it out."""
    U = 32
    style = index % 4 + 1
    pic = Image.new("RGBA", (int(math.ceil(width)) + 64, 64), (0, 0, 0, 0))
    off = 32  # room for style-4 caps that stick out of narrow floors

    def put(img, x, ax=0.0, sx=1.0, y=0, ay=0.0):
        if sx != 1.0:
            img = img.resize((max(1, int(round(img.width * sx))), img.height), Image.BILINEAR)
        left = int(round(off + x - img.width * ax))
        top = int(round(64 - y - img.height * (1 - ay)))
        pic.alpha_composite(img, (max(0, left), max(0, top)))

    if width < U:
        a = scene.load(folder + "flyingFloor_04.png")
        put(a, 0)
        put(a, width, ax=1.0)
        return pic, off
    A = scene.load(folder + "flyingFloor_%02d.png" % style)
    B = scene.load(folder + "flyingFloor_%02dplus.png" % style)
    if width > 2 * U:
        n = int(width // U)
        g = (width - n * U) / (n + 1)
        m = n + 1
    else:
        n, g, m = 1, (width - U) * 0.5, 2
    if style in (1, 3):
        put(B, 0, sx=width / B.width)
    elif style == 2:
        for i in range(m):
            put(B, i * (g + U) - 1, sx=(g + 2) / B.width)
    for i in range(n):
        if style == 4:
            s = (width - U) / n
            if i == 0:
                put(A, 0)
            if i == n - 1:
                put(A, width, ax=1.0)
            put(A, U * 0.5 + i * s + s * 0.5, ax=0.5)
            tile_x = U * 0.5 + i * s + s * 0.5 - U * 0.5
        else:
            tile_x = g * (i + 1) + i * U
            put(A, tile_x)
        if skin == 1 and rng.random() > 0.5:
            k = rng.randrange(4) + 1
            d = scene.load(folder + "flyingFloor_add%02d.png" % k)
            r2 = rng.random()
            x = r2 * U - d.width * 0.5 if r2 > 0.5 else r2 * U + d.width * 0.5
            if k == 3:
                put(d, tile_x + x, ax=0.5, y=64 - 15, ay=1.0)
            else:
                put(d, tile_x + x, ax=0.5)
    return pic, off


def main_scene(root, skin, shift_floors=0):
    s = Scene(root)
    p = "game/images/p001/"
    tiles = {k: s.load(p + "mainScenenBGP_%02d.png" % k) for k in range(1, 9)}
    rows = [(3, 4), (1, 2), (7, 8), (5, 6)]
    bg_h = sum(tiles[a].height for a, _ in rows)
    step = (bg_h - H) / 36.0
    y = -min(shift_floors, 36) * step
    for a, b in rows:
        s.put(tiles[a], 0, y)
        s.put(tiles[b], tiles[a].width, y)
        y += tiles[a].height
    rng = random.Random(7)
    for i in range(6):
        c = s.load(p + "cloud%03d.png" % (rng.randrange(3) + (1 if i < 3 else 4)))
        q = 0.5 + rng.random() * 0.5
        c.putalpha(c.getchannel("A").point(lambda v: int(v * q)))
        s.put(c, rng.random() * 700 - 50, 500 + i * 260 - shift_floors * step, sx=q, sy=q)
    d1 = s.load(p + "buttomFloor_001.png")
    s.put(d1, W / 2, -shift_floors * d1.height / 20.0, ax=0.5)
    drop = 64 * shift_floors
    s.put(s.load(p + "buttomFloor_002.png"), W / 2, -drop, ax=0.5)
    folder = "game/images/p%03d/" % skin
    base = s.load(folder + "buttomFloor_003.png")
    if skin == 1:
        s.put(base, W / 2 + 22, 568 - drop, ax=0.5, ay=1.0)
        y0 = 523
    else:
        s.put(base, W / 2, 520 - drop, ax=0.5, ay=1.0)
        y0 = 520
    rng = random.Random(3)
    widths = [320, 320, 300, 300, 262, 262, 230, 180, 180, 140, 100, 64, 40, 24, 24]
    x = W / 2 - 160
    pictures = []
    for i, w in enumerate(widths):
        pic, off = floor_image(s, folder, w, i, skin, rng)
        x += (320 - w) / 2 if i == 0 else (widths[i - 1] - w) * (0.5 if i % 2 else 0.0)
        pictures.append((pic, x - off, y0 + 64 * i - drop))
    for pic, px, py in reversed(pictures):  # each floor is drawn behind the one below
        s.put(pic, px, py)
    cover = s.load(folder + "flyingFloorCover.png")
    s.put(cover, 60, y0 + 64 * len(widths) - drop, sx=180 / cover.width)
    return s.img


def grid(images, cols, cell, bg=(52, 58, 88, 255)):
    rows = (len(images) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell[0], rows * cell[1]), bg)
    d = ImageDraw.Draw(sheet)
    for i, (name, img) in enumerate(images):
        cx, cy = (i % cols) * cell[0], (i // cols) * cell[1]
        scale = min((cell[0] - 8) / img.width, (cell[1] - 22) / img.height, 2.0)
        im = img.resize((max(1, int(img.width * scale)), max(1, int(img.height * scale))),
                        Image.NEAREST if scale > 1 else Image.LANCZOS)
        checker = Image.new("RGBA", im.size, (90, 96, 130, 255))
        checker.alpha_composite(im)
        sheet.alpha_composite(checker, (cx + (cell[0] - im.width) // 2, cy + 4))
        d.text((cx + 4, cy + cell[1] - 16), name[-28:], fill=(230, 230, 240, 255))
    return sheet


def main():
    root, target = sys.argv[1], sys.argv[2]
    mode = sys.argv[3] if len(sys.argv) > 3 else "scene"
    if mode == "ui":
        ui_sheet(root, target)
        return
    if mode == "scene":
        shots = [main_scene(root, 1), main_scene(root, 2), main_scene(root, 1, 12)]
        sheet = Image.new("RGBA", (W * len(shots), H))
        for i, shot in enumerate(shots):
            sheet.alpha_composite(shot, (W * i, 0))
        sheet = sheet.resize((sheet.width // 2, sheet.height // 2), Image.LANCZOS)
    else:
        files = []
        for dirpath, _, names in os.walk(root):
            for n in sorted(names):
                rel = os.path.relpath(os.path.join(dirpath, n), root)
                if n.endswith(".png") and rel.startswith(mode):
                    files.append((rel, Image.open(os.path.join(root, rel)).convert("RGBA")))
        files.sort()
        sheet = grid(files, 8, (190, 170))
    sheet.convert("RGB").save(target)



def bm_text(scene, fnt_rel, text, scale):
    """Renders text with a generated .fnt font; returns the image."""
    chars, common, page = {}, {}, None
    with open(os.path.join(scene.root, fnt_rel)) as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            fields = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
            if parts[0] == "char":
                chars[int(fields["id"])] = {k: int(v) for k, v in fields.items()}
            elif parts[0] == "common":
                common = {k: int(v) for k, v in fields.items()}
            elif parts[0] == "page":
                page = fields["file"].strip('"')
    sheet = scene.load(os.path.join(os.path.dirname(fnt_rel), page))
    width = sum(chars[ord(ch)]["xadvance"] for ch in text) + 40
    img = Image.new("RGBA", (width, common["lineHeight"] + 20), (0, 0, 0, 0))
    x = 10
    for ch in text:
        g = chars[ord(ch)]
        glyph = sheet.crop((g["x"], g["y"], g["x"] + g["width"], g["y"] + g["height"]))
        img.alpha_composite(glyph, (max(0, x + g["xoffset"]), 10 + g["yoffset"]))
        x += g["xadvance"]
    img = img.crop(img.getbbox())
    return img.resize((max(1, int(img.width * scale)), max(1, int(img.height * scale))),
                      Image.LANCZOS)


def hud_scene(root):
    s = Scene(root)
    s.img = main_scene(root, 1, 0)
    u = "zh-cn/game/images/UI/" if os.path.isdir(os.path.join(root, "zh-cn")) else "game/images/UI/"
    g = "game/images/UI/"
    stop = s.load(g + "stop.png")
    s.put(stop, stop.width / 2 + 20, H - stop.height / 2 - 20, 0.5, 0.5)
    coin = s.load(g + "coin.png")
    cx, cy = W - coin.width / 2 - 10, H - 44
    s.put(coin, cx, cy, 0.5, 0.5)
    s.put(bm_text(s, g + "number.fnt", "12580", 0.4), cx - coin.width / 2 + coin.width - 45,
          cy + 5, 1.0, 0.5)
    s.put(bm_text(s, g + "numberHD.fnt", "27", 0.5), W / 2, H - 180, 0.5, 0.5)
    props = [s.load(g + n + ".png") for n in ("headstart", "coindoubler", "insurance")]
    w1 = props[0].width
    x = ((W - 100) - 3 * w1) * 0.5 + w1 * 0.5
    for i, p in enumerate(props):
        px, py = x + i * (w1 + 50), H - p.height - 75
        s.put(p, px, py, 0.5, 0.5)
        price = bm_text(s, g + "number.fnt", "1000" if i < 2 else "500", 0.4)
        s.put(price, px - p.width / 2 + 57, py - p.height / 2 + 40, 0.0, 0.5)
    daily = s.load(g + "dailybonus.png")
    s.put(daily, daily.width / 2 + 20, H * 0.6 - 30, 0.5, 0.5)
    frame = s.load(g + "frame.png")
    s.put(frame, W / 2, 0, 0.5, 0.0)
    left = W / 2 - 235 / 2
    s.put(s.load(g + "skin01.png"), left, 0)
    s.put(s.load(g + "skin02.png"), left + 116, -15)
    undo = s.load(g + "revocation.png")
    s.put(undo, undo.width / 2 + 20, undo.height * 1.5, 0.5, 0.5)
    s.put(bm_text(s, g + "number.fnt", "100", 0.3), 20 + 40, undo.height + 30, 0.0, 0.5)
    for i in range(3):
        heart = s.load(g + "hpNone.png")
        s.put(heart, W / 2 - 56 + i * 56, 140, 0.5, 0.5)
        if i < 2:
            s.put(s.load(g + "hpHad.png"), W / 2 - 56 + i * 56, 140, 0.5, 0.5)
    s.put(s.load(u + "perfect.png"), W / 2, 523 + 64 * 3 - 32, 0.5, 0.5)
    s.put(s.load(g + "medal.png"), W / 2, 523 + 64 * 8, 0.5, 0.0)
    s.put(s.load(g + "flag_L.png"), W / 2 - 160 + 5, 523 + 64 * 2 + 64, 1.0, 1.0)
    s.put(s.load(g + "flag_R.png"), W / 2 + 160 - 5, 523 + 64 * 2 + 64, 0.0, 1.0)
    return s.img


def panel_scene(root, which):
    s = Scene(root)
    s.img = main_scene(root, 2, 3)
    dim = Image.new("RGBA", (W, H), (0, 0, 0, 102))
    s.img.alpha_composite(dim)
    u = "zh-cn/game/images/UI/"
    g = "game/images/UI/"
    if which == "achi":
        p = s.load(u + "achiPanel.png")
        px, py = W / 2 - p.width / 2, H / 2 + 20 - p.height / 2
        s.put(p, W / 2, H / 2 + 20, 0.5, 0.5)
        s.put(s.load(g + "achiClose.png"), px + p.width - 50, py + p.height - 155, 0.5, 0.5)
        top = py + p.height / 2 - 60 + 300
        for i in range(4):
            frame = s.load(g + ("iconframe_s.png" if i < 2 else "iconframe.png"))
            fx, fy = px + p.width / 2 - 228, top - (i + 1) * (frame.height + 10) + 5
            s.put(frame, fx, fy)
            s.put(s.load(g + ("achi%02d.png" % (i + 1) if i < 2 else "undone.png")), fx + 60,
                  fy + frame.height / 2, 0.5, 0.5)
            btn = s.load(u + "get.png") if i == 0 else s.load(g + "ok.png")
            bx, by = fx + frame.width - 50, fy + frame.height / 2 - 20
            s.put(btn, bx, by, 0.5, 0.5)
            s.put(s.load(g + "coin01.png"), bx - 20, by + 40, 0.5, 0.5)
            if i == 0:
                s.put(s.load(g + "new.png"), fx + 30, fy + frame.height, 0.5, 0.75)
    elif which == "pause":
        best = s.load(u + "best.png")
        s.put(best, W / 2, H - 1.5 * best.height - 20, 0.5, 0.5)
        s.put(bm_text(s, g + "number.fnt", "137", 0.65), W / 2 - best.width / 2 + best.width / 2 + 30,
              H - 1.5 * best.height - 20 - best.height / 2 + 45, 0.0, 0.5)
        for name, x in (("play", 75), ("sound", W - 75)):
            s.put(s.load(g + name + ".png"), x, H - 75, 0.5, 0.5)
        side = s.load(g + "pauseRightBGP.png")
        s.put(side, W, H / 2, 1.0, 0.5, sy=0.7)
        sh = side.height * 0.7
        s.put(s.load(u + "resume.png"), W, H / 2 - sh / 2 + sh * 0.75 - 20 * 0.7, 1.0, 0.5)
        s.put(s.load(u + "newgame.png"), W, H / 2 - sh / 2 + sh * 0.25 + 20 * 0.7, 1.0, 0.5)
        s.put(s.load(g + "star.png"), 75, 175, 0.5, 0.5)
        s.put(s.load(g + "achievement.png"), 75, 305, 0.5, 0.5)
    elif which == "daily":
        p = s.load(u + "dailyPanel.png")
        px, py = W / 2 - p.width / 2, H / 2 + 20 - p.height / 2
        s.put(p, W / 2, H / 2 + 20, 0.5, 0.5)
        s.put(s.load(g + "achiClose.png"), px + p.width - 50, py + p.height - 155, 0.5, 0.5)
        y = py + 30
        for i in range(3):
            frame = s.load(g + ("dailyframe_s.png" if i else "dailyframe.png"))
            s.put(frame, W / 2, y + 5, 0.5, 0.0)
            fx = W / 2 - frame.width / 2
            s.put(s.load(g + "coin01.png"), fx + frame.width * 2 / 3, y + 5 + frame.height / 2, 0.5, 0.5)
            if i:
                s.put(s.load(g + "ok.png"), fx + frame.width - 50, y + 5 + frame.height / 2, 0.5, 0.5)
            y += frame.height + 10 + 10
    elif which == "over":
        best = s.load(u + "best.png")
        s.put(best, W / 2, H - 1.5 * best.height - 20, 0.5, 0.5)
        for name, x, y in (("camera", 75, 175), ("achievement", 75, 305), ("moregame", 75, 435),
                           ("restart", W - 75, 175), ("continue", W - 75, 320)):
            s.put(s.load(g + name + ".png"), x, y, 0.5, 0.5)
        s.put(s.load(g + "hint.png"), 75 + 30, 305 + 30, 0.5, 0.5)
        gauge = s.load(g + "headStartPanel.png")
        s.put(gauge, W / 2, H / 2, 0.5, 0.5)
        s.put(s.load(g + "headStartArrow.png"), W / 2 + gauge.width / 2, H / 2 - 100, 1.0, 0.5)
        s.put(bm_text(s, g + "number.fnt", "8", 0.6), W / 2, H / 2, 0.5, 0.5)
    return s.img


def ui_sheet(root, target):
    shots = [hud_scene(root)] + [panel_scene(root, k) for k in ("achi", "pause", "daily", "over")]
    sheet = Image.new("RGBA", (W * len(shots), H))
    for i, shot in enumerate(shots):
        sheet.alpha_composite(shot, (W * i, 0))
    sheet = sheet.resize((sheet.width * 2 // 5, sheet.height * 2 // 5), Image.LANCZOS)
    sheet.convert("RGB").save(target)


if __name__ == "__main__":
    main()
