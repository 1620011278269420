"""The layer check accepts a tree that keeps the layering and reports each kind of break.

Each case runs scripts/check-layers on a small tree with a file-API reply written by hand: the
targets, their sources and include folders, and the links each declares.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                       "check-layers")

FILES = {
    "engine/include/eng/base/log.h": "#pragma once\n",
    "engine/src/base/log.cpp": '#include "eng/base/log.h"\n',
    "engine/include/eng/scene/node.h": '#pragma once\n#include "eng/base/log.h"\n',
    "engine/src/scene/node_parts.h": '#pragma once\n#include "eng/base/log.h"\n',
    "engine/src/scene/node.cpp": ('#include "eng/scene/node.h"\n#include "scene/node_parts.h"\n'
                                  "#include <EGL/egl.h>\n"),
    "src/bridge/zo_utils.h": '#pragma once\n#include "eng/base/log.h"\n',
    "src/bridge/zo_utils.cpp": '#include "bridge/zo_utils.h"\n',
    "src/ui/zo_button.h": '#pragma once\n#include "eng/scene/node.h"\n',
    "src/ui/zo_button.cpp": '#include "ui/zo_button.h"\n#include "bridge/zo_utils.h"\n',
    "src/game/main_scene.h": '#pragma once\n#include "ui/zo_button.h"\n',
    "src/game/main_scene.cpp": '#include "main_scene.h"\n#include "eng/base/log.h"\n',
    "host/main.cpp": ('#include "game/main_scene.h"\n#include "eng/scene/node.h"\n'
                      "#include <SDL.h>\n"),
}

# name: (type, sources, include folders, links, public links)
TARGETS = {
    "eng_base": ("STATIC_LIBRARY", ["engine/src/base/log.cpp", "engine/include/eng/base/log.h"],
                 ["engine/include", "engine/src"], [], []),
    "eng_scene": ("STATIC_LIBRARY",
                  ["engine/src/scene/node.cpp", "engine/include/eng/scene/node.h"],
                  ["engine/include", "engine/src"], ["eng_base"], ["eng_base"]),
    "eng": ("INTERFACE_LIBRARY", [], [], [], ["eng_base", "eng_scene"]),
    "tovira_bridge": ("STATIC_LIBRARY", ["src/bridge/zo_utils.cpp"], ["src", "engine/include"],
                      ["eng_base"], ["eng_base"]),
    "tovira_ui": ("STATIC_LIBRARY", ["src/ui/zo_button.cpp"], ["src", "engine/include"],
                  ["eng_scene", "tovira_bridge"], ["eng_scene"]),
    "tovira_game": ("STATIC_LIBRARY", ["src/game/main_scene.cpp"], ["src", "engine/include"],
                    ["tovira_ui", "eng_base"], ["tovira_ui", "eng_base"]),
    "tovira": ("EXECUTABLE", ["host/main.cpp"], ["src", "engine/include"], ["tovira_game", "eng"],
               []),
}


def write_tree(root, files, targets):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    build = os.path.join(root, "build")
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    os.makedirs(reply)
    ids = {name: f"{name}::@1" for name in targets}
    entries = []
    for name, (kind, sources, includes, links, _) in targets.items():
        if kind == "INTERFACE_LIBRARY":
            continue
        model = {
            "name": name, "id": ids[name], "type": kind,
            "sources": [{"path": s} for s in sources],
            "compileGroups": [{"sourceIndexes": list(range(len(sources))),
                               "includes": [{"path": os.path.join(root, i)} for i in includes]}],
            "dependencies": [{"id": ids[link], "backtrace": 0} for link in links
                             if targets[link][0] != "INTERFACE_LIBRARY"],
            "backtraceGraph": {"nodes": [{"file": 0, "line": 7}],
                               "files": [f"{os.path.dirname(sources[0])}/CMakeLists.txt"]},
        }
        dump(os.path.join(reply, f"target-{name}.json"), model)
        entries.append({"name": name, "id": ids[name], "jsonFile": f"target-{name}.json"})
    dump(os.path.join(reply, "codemodel-v2-1.json"),
         {"paths": {"source": root, "build": build}, "configurations": [{"targets": entries}]})
    dump(os.path.join(reply, "index-1.json"),
         {"reply": {"codemodel-v2": {"jsonFile": "codemodel-v2-1.json"}}})
    dump(os.path.join(build, "declared-links.json"),
         {name: {"type": kind, "links": links, "public": public}
          for name, (kind, _, _, links, public) in targets.items()})
    return build


def dump(path, value):
    with open(path, "w") as f:
        json.dump(value, f)


class CheckLayersTest(unittest.TestCase):
    def check(self, files=None, targets=None):
        with tempfile.TemporaryDirectory() as root:
            build = write_tree(root, dict(FILES, **(files or {})), dict(TARGETS, **(targets or {})))
            done = subprocess.run([sys.executable, CHECKER, build], capture_output=True, text=True)
            return done.returncode, done.stdout

    def test_a_tree_that_keeps_the_layering_passes(self):
        code, out = self.check()
        self.assertEqual((code, out), (0, ""))

    def test_each_break_is_reported_at_its_place(self):
        cases = [
            ("header of a target not linked",
             {"src/game/main_scene.cpp": '#include "main_scene.h"\n#include "bridge/zo_utils.h"\n'},
             {}, 'src/game/main_scene.cpp:2: "bridge/zo_utils.h" is a header of tovira_bridge, '
                 "which tovira_game does not link"),
            ("public header through a private link",
             {"src/ui/zo_button.h": '#pragma once\n#include "bridge/zo_utils.h"\n'}, {},
             'src/ui/zo_button.h:2: public header includes "bridge/zo_utils.h" of tovira_bridge, '
             "which tovira_ui links PRIVATE"),
            ("link to a library never included", {},
             {"tovira_game": ("STATIC_LIBRARY", ["src/game/main_scene.cpp"], ["src"],
                              ["tovira_ui", "eng_base", "tovira_bridge"], ["tovira_ui"])},
             "src/game/CMakeLists.txt:7: tovira_game links tovira_bridge but includes none of "
             "its headers"),
            ("two libraries in one folder", {"src/game/floor.cpp": ""},
             {"tovira_tower": ("STATIC_LIBRARY", ["src/game/floor.cpp"], ["src"], [], [])},
             "src/game/floor.cpp:1: folder src/game holds sources of tovira_game and "
             "tovira_tower"),
            ("engine including the game library",
             {"engine/src/scene/node.cpp":
                  '#include "eng/scene/node.h"\n#include "ui/zo_button.h"\n'},
             {}, "engine/src/scene/node.cpp:2: engine/ includes src/ui/zo_button.h"),
            ("touch framework including game code",
             {"src/ui/zo_button.cpp": '#include "ui/zo_button.h"\n#include "game/main_scene.h"\n'},
             {}, "src/ui/zo_button.cpp:2: src/ui includes game code: src/game/main_scene.h"),
            ("bridge including the touch framework",
             {"src/bridge/zo_utils.cpp":
                  '#include "bridge/zo_utils.h"\n#include "ui/zo_button.h"\n'},
             {}, "src/bridge/zo_utils.cpp:2: src/bridge includes game code: src/ui/zo_button.h"),
            ("SDL named in the game library",
             {"src/game/main_scene.cpp": '#include "main_scene.h"\n#include <SDL.h>\n'}, {},
             "src/game/main_scene.cpp:2: SDL.h names SDL or EGL outside host/ and engine/src/"),
            ("EGL named in a public engine header",
             {"engine/include/eng/base/log.h": "#pragma once\n#include <EGL/egl.h>\n"}, {},
             "engine/include/eng/base/log.h:2: EGL/egl.h names SDL or EGL outside host/ and "
             "engine/src/"),
        ]
        for name, files, targets, expected in cases:
            with self.subTest(name):
                code, out = self.check(files, targets)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
