"""The committed resources hold what the game's code expects of them: the derived file
families it builds names for, the sizes its layout formulas rely on, and the contents
each loader looks up (font characters, skeleton animation, layout nodes, particle and
physics keys). Standard library only, so it runs wherever the suite runs."""

import base64
import gzip
import json
import os
import plistlib
import unittest

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def manifest():
    entries = {}
    with open(os.path.join(ASSETS, "manifest.txt"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                fields = line.split()
                entries[fields[0]] = fields[1:]
    return entries


def size(entries, rel):
    w, h = entries[rel][1].split("x")
    return int(w), int(h)


def derived_names():
    """Every name the code builds from a pattern (floor styles, families, suffixes)."""
    names = ["button/menu_opened.png"]
    names += ["button/snapshot/%s_selected.png" % n for n in ("facebook", "email", "photos")]
    for skin in ("p001", "p002"):
        f = "game/images/%s/" % skin
        names += [f + "flyingFloor_%02d.png" % i for i in range(1, 5)]
        names += [f + "flyingFloor_%02dplus.png" % i for i in range(1, 4)]
        names += [f + n for n in ("flyingFloorCover.png", "dieFloor.png", "buttomFloor_003.png")]
    f = "game/images/p001/"
    names += [f + "flyingFloor_add%02d.png" % i for i in range(1, 5)]
    names += [f + "mainScenenBGP_%02d.png" % i for i in range(1, 9)]
    names += [f + "buttomFloor_%03d.png" % i for i in (1, 2)]
    names += [f + "cloud%03d.png" % i for i in range(1, 7)]
    names += ["game/images/UI/achi%02d.png" % i for i in range(1, 12)]
    names += ["game/images/UI/skin%02d.png" % i for i in (1, 2)]
    return names


def read_fnt(rel):
    chars, common, page = {}, {}, None
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            fields = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
            if parts and parts[0] == "char":
                chars[int(fields["id"])] = {k: int(v) for k, v in fields.items()}
            elif parts and parts[0] == "common":
                common = {k: int(v) for k, v in fields.items()}
            elif parts and parts[0] == "page":
                page = fields["file"].strip('"')
    return chars, common, page


def load_json(rel):
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        return json.load(f)


def load_plist(rel):
    with open(os.path.join(ASSETS, rel), "rb") as f:
        return plistlib.load(f)


class ResourcesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.entries = manifest()

    def test_derived_families_are_complete(self):
        missing = [n for n in derived_names() if n not in self.entries]
        self.assertEqual(missing, [])

    def test_sizes_the_layout_formulas_use(self):
        e = self.entries
        for skin in ("p001", "p002"):
            for i in range(1, 5):
                self.assertEqual(size(e, "game/images/%s/flyingFloor_%02d.png" % (skin, i)), (32, 64))
            self.assertEqual(size(e, "game/images/%s/flyingFloorCover.png" % skin)[1], 64)
        tiles = {i: size(e, "game/images/p001/mainScenenBGP_%02d.png" % i) for i in range(1, 9)}
        for left, right in ((3, 4), (1, 2), (7, 8), (5, 6)):
            self.assertEqual(tiles[left][0] + tiles[right][0], 768)
            self.assertEqual(tiles[left][1], tiles[right][1])
        height = sum(tiles[i][1] for i in (3, 1, 7, 5))
        self.assertGreater(height - 1363, 36 * 20, "far background should scroll ~36 floors")
        frame = size(e, "game/images/UI/frame.png")
        self.assertEqual(frame[1], 113)
        self.assertGreaterEqual(frame[0], 235)
        for i in (1, 2):
            w, h = size(e, "game/images/UI/skin%02d.png" % i)
            self.assertLessEqual(2 * (w + 20), 235)
            self.assertLessEqual(h, 113)
        panel = size(e, "game/images/UI/achiPanel.png")
        self.assertGreaterEqual(panel[0], 456)
        self.assertGreaterEqual(panel[1] / 2 - 60 - 300, 0, "list must fit inside the panel")
        for name in ("achiPanel", "dailyPanel", "pauseRightBGP", "headStartPanel"):
            w, h = size(e, "game/images/UI/%s.png" % name)
            self.assertLessEqual((w, h), (768, 1363))
        base = size(e, "game/images/p001/buttomFloor_003.png")
        self.assertGreater(base[1], 45, "floor 0 stands 45 below the base's top edge")

    def test_bitmap_fonts_cover_what_is_printed(self):
        for name in ("number", "numberHD"):
            rel = "game/images/UI/%s.fnt" % name
            chars, common, page = read_fnt(rel)
            page_rel = os.path.join(os.path.dirname(rel), page).replace(os.sep, "/")
            self.assertIn(page_rel, self.entries)
            self.assertEqual(size(self.entries, page_rel), (common["scaleW"], common["scaleH"]))
            for ch in "0123456789+-x /":
                self.assertIn(ord(ch), chars, "%s lacks %r" % (name, ch))
                c = chars[ord(ch)]
                self.assertLessEqual(c["x"] + c["width"], common["scaleW"])
                self.assertLessEqual(c["y"] + c["height"], common["scaleH"])

    def test_skeleton_has_the_animation_and_its_regions(self):
        data = load_json("game/skeleton/star/skeleton.json")
        self.assertIn("animation", data["animations"])
        bones = {b["name"] for b in data["bones"]}
        with open(os.path.join(ASSETS, "game/skeleton/star/skeleton.atlas"), encoding="utf-8") as f:
            lines = [line.rstrip("\n") for line in f]
        page = next(line for line in lines if line.strip())
        self.assertIn("game/skeleton/star/" + page, self.entries)
        regions = {line for line in lines if line and not line.startswith(" ") and ":" not in line}
        for slot in data["slots"]:
            self.assertIn(slot["bone"], bones)
            self.assertIn(slot["attachment"], data["skins"]["default"][slot["name"]])
            self.assertIn(slot["attachment"], regions)
        for bone in data["animations"]["animation"]["bones"]:
            self.assertIn(bone, bones)

    def test_layouts_have_their_nodes_animation_and_images(self):
        info = load_json("infoDialog/infoDialog.json")
        names, paths = set(), []

        def walk(widget):
            names.add(widget["options"]["name"])
            for key in ("fileNameData", "normalData", "pressedData", "disabledData"):
                if key in widget["options"]:
                    paths.append(widget["options"][key]["path"])
            for child in widget["children"]:
                walk(child)

        walk(info["widgetTree"])
        self.assertTrue({"close", "likeUs", "contactUs", "rateUs"} <= names)
        content = load_json("game/json/loading.json")["Content"]["Content"]
        self.assertIn("aniLoading", [a["Name"] for a in content["AnimationList"]])
        self.assertGreaterEqual(content["Animation"]["Duration"], 1)
        tags = set()

        def walk2(node):
            tags.add(node["ActionTag"])
            if "FileData" in node:
                paths.append(node["FileData"]["Path"])
            for child in node["Children"]:
                walk2(child)

        walk2(content["ObjectData"])
        for timeline in content["Animation"]["Timelines"]:
            self.assertIn(timeline["ActionTag"], tags)
        self.assertEqual([p for p in paths if p not in self.entries], [])

    def test_particles_name_an_existing_texture(self):
        keys = {"maxParticles", "duration", "emitterType", "gravityx", "gravityy",
                "particleLifespan", "startColorRed", "finishColorAlpha", "startParticleSize",
                "finishParticleSize", "speed", "angle", "textureFileName"}
        for rel in ("particles/good.plist", "particles/getButton.plist"):
            d = load_plist(rel)
            self.assertTrue(keys <= set(d), rel)
            self.assertIn("particles/" + d["textureFileName"], self.entries)
            png = gzip.decompress(base64.b64decode(d["textureImageData"]))
            self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")

    def test_physics_shapes_are_well_formed(self):
        d = load_plist("game/box2d/p003_test.plist")
        self.assertGreater(d["metadata"]["ptm_ratio"], 0)
        for name, body in d["bodies"].items():
            self.assertTrue(body["fixtures"], name)
            for fixture in body["fixtures"]:
                self.assertIn(fixture["fixture_type"], ("POLYGON", "CIRCLE"))
                for polygon in fixture.get("polygons", []):
                    self.assertTrue(3 <= len(polygon) <= 8, name)

    def test_sounds_are_mp3(self):
        sounds = [r for r, f in self.entries.items() if f[0] == "sound"]
        self.assertGreaterEqual(len(sounds), 15)
        for rel in sounds:
            with open(os.path.join(ASSETS, rel), "rb") as f:
                head = f.read(3)
            self.assertTrue(head == b"ID3" or (head[0] == 0xFF and head[1] & 0xE0 == 0xE0), rel)


if __name__ == "__main__":
    unittest.main()
