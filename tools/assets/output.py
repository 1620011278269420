"""Writes generated files under one root and records each in the manifest."""

import os


class Output:
    def __init__(self, root):
        self.root = root
        self.entries = {}  # resource path -> (kind, detail)

    def _path(self, rel):
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    def record(self, rel, kind, detail=""):
        if rel in self.entries:
            raise ValueError("generated twice: " + rel)
        self.entries[rel] = (kind, detail)

    def png(self, rel, img, kind="image"):
        img.save(self._path(rel), "PNG", optimize=False, compress_level=9)
        self.record(rel, kind, "%dx%d" % img.size)

    def text(self, rel, content, kind):
        with open(self._path(rel), "w", encoding="utf-8", newline="\n") as f:
            f.write(content)
        self.record(rel, kind)

    def data(self, rel, content, kind):
        with open(self._path(rel), "wb") as f:
            f.write(content)
        self.record(rel, kind)

    def write_manifest(self, header):
        lines = [header]
        for rel in sorted(self.entries):
            kind, detail = self.entries[rel]
            lines.append(("%s %s %s" % (rel, kind, detail)).rstrip())
        with open(self._path("manifest.txt"), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines) + "\n")
