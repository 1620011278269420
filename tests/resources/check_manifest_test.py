"""The manifest checker reports each kind of fault and accepts a consistent folder."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                       "check-manifest")


def png(width, height):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + b"\x00\x00\x00\x00" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


GOOD_FILES = {"a/tile.png": png(32, 64), "sound/s.mp3": b"ID3", "README.md": b"not listed",
              "src/palette.json": b"{}"}
GOOD_MANIFEST = "# header\na/tile.png image 32x64\nsound/s.mp3 sound\n"


class CheckManifestTest(unittest.TestCase):
    def run_checker(self, files, manifest):
        with tempfile.TemporaryDirectory() as root:
            for rel, content in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
                with open(os.path.join(root, rel), "wb") as f:
                    f.write(content)
            with open(os.path.join(root, "manifest.txt"), "w") as f:
                f.write(manifest)
            done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
            return done.returncode, done.stdout

    def test_consistent_folder_passes(self):
        code, out = self.run_checker(GOOD_FILES, GOOD_MANIFEST)
        self.assertEqual(code, 0, out)

    def test_each_fault_is_reported(self):
        cases = [
            ("missing file", GOOD_MANIFEST + "b/gone.png image 4x4\n", {}, "missing: b/gone.png"),
            ("wrong size", GOOD_MANIFEST.replace("32x64", "32x32"), {},
             "size of a/tile.png is 32x64"),
            ("not a png", GOOD_MANIFEST, {"a/tile.png": b"GIF89a" + b"\x00" * 30},
             "not a PNG: a/tile.png"),
            ("unlisted file", GOOD_MANIFEST, {"extra/new.plist": b"<plist/>"},
             "not in the manifest: extra/new.plist"),
            ("unknown kind", GOOD_MANIFEST + "x.bin blob\n", {"x.bin": b"1"}, "expected 'path kind"),
            ("listed twice", GOOD_MANIFEST + "sound/s.mp3 sound\n", {}, "listed twice: sound/s.mp3"),
            ("empty file", GOOD_MANIFEST, {"sound/s.mp3": b""}, "empty: sound/s.mp3"),
        ]
        for name, manifest, changes, expected in cases:
            with self.subTest(name):
                files = dict(GOOD_FILES, **changes)
                code, out = self.run_checker(files, manifest)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
