"""The resource-name scan accepts names the manifest lists (plain, patterned, sound lists)
and reports the ones it does not."""

import os
import subprocess
import sys
import tempfile
import unittest

SCANNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                       "scan-resource-names")
MANIFEST = """# header
game/images/UI/stop.png image 90x90
game/images/p001/cloud001.png image 10x10
game/images/p002/flyingFloor_04.png image 32x64
sound/a_1.mp3 sound
sound/a_2.mp3 sound
"""


class ScanResourceNamesTest(unittest.TestCase):
    def scan(self, source):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "src", "game"))
            with open(os.path.join(root, "src", "game", "scene.cpp"), "w") as f:
                f.write(source)
            manifest = os.path.join(root, "manifest.txt")
            with open(manifest, "w") as f:
                f.write(MANIFEST)
            done = subprocess.run([sys.executable, SCANNER, "--manifest", manifest,
                                   os.path.join(root, "src")], capture_output=True, text=True)
            return done.returncode, done.stdout

    def test_listed_names_pass(self):
        source = "\n".join([
            'auto* b = ZoButton::create("game/images/UI/stop.png");',
            'format("%s/cloud%03d.png", folder.c_str(), 1);',
            'format("game/images/p%03d/flyingFloor_%02d.png", skin, style);',
            '{"Common:003", "sound/a_1.mp3:sound/a_2.mp3"},',
            'const char* ext = ".json";',
            'save(dir + "/last.png");  // not-a-resource: a screenshot the game writes',
        ])
        code, out = self.scan(source)
        self.assertEqual(code, 0, out)

    def test_unlisted_names_are_reported(self):
        cases = [
            ("plain", 'load("game/images/UI/gone.png");', "game/images/UI/gone.png"),
            ("pattern without a match", 'format("%s/tree%03d.png", f, 1);', "%s/tree%03d.png"),
            ("wrong padding", 'format("game/images/p%03d/flyingFloor_%03d.png", s, i);',
             "flyingFloor_%03d.png"),
            ("one of a sound list", '"sound/a_1.mp3:sound/a_9.mp3"', "sound/a_9.mp3"),
        ]
        for name, source, expected in cases:
            with self.subTest(name):
                code, out = self.scan(source + "\n")
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertIn("scene.cpp:1:", out)


if __name__ == "__main__":
    unittest.main()
