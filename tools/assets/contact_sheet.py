"""Composes a preview of generated assets: the scene as the game lays it out,
each skin's stack built with the game's floor-rebuild rules, panels and fonts.

Usage: contact_sheet.py GENERATED_DIR OUT.png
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
    top = widths[-1]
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


if __name__ == "__main__":
    main()
