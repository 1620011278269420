#pragma once
// Shared fixtures of the skeleton tests: a small hand-made atlas and skeleton, read without
// textures (the drawing test gives its own), and helpers to build state and pose.

#include <gtest/gtest.h>

#include <string>

#include "eng/base/autorelease_pool.h"
#include "eng/base/ref_ptr.h"
#include "eng/skeleton/skeleton_json.h"
#include "eng/skeleton/texture_atlas.h"

namespace test {

// A page of 64 x 32 pixels with two regions, the second stored turned.
inline constexpr const char* kAtlasText = R"(
parts.png
size: 64,32
format: RGBA8888
filter: Nearest,Linear
repeat: xy
red
  rotate: false
  xy: 0, 0
  size: 16, 8
  orig: 20, 10
  offset: 2, 1
  index: -1
blue
  rotate: true
  xy: 16, 0
  size: 16, 8
  orig: 16, 8
  offset: 0, 0
  index: 3
)";

// Root, an upper bone turned up, a lower bone turned back and stretched; two slots.
// "walk" loops over 2 s with events; "jump", "left" and "right" move the root.
inline constexpr const char* kSkeletonJson = R"({
  "skeleton": {"hash": "test", "width": 40, "height": 80, "images": "./"},
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "length": 50, "x": 10, "y": 20, "rotation": 90},
    {"name": "lower", "parent": "upper", "length": 40, "x": 50, "rotation": -90, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "upper", "attachment": "red"},
    {"name": "hand", "bone": "lower", "color": "ffffff80", "attachment": "blue"}
  ],
  "skins": {
    "default": {
      "body": {"red": {"width": 20, "height": 10}},
      "hand": {"blue": {"x": 4, "width": 8, "height": 8}, "fist": {"name": "red", "width": 4, "height": 2}}
    },
    "gloves": {
      "hand": {"blue": {"name": "red", "x": 4, "width": 6, "height": 6}}
    }
  },
  "events": {"step": {"int": 1, "string": "left"}, "tick": {}},
  "animations": {
    "walk": {
      "bones": {"upper": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}, {"time": 2, "angle": 0}]}},
      "events": [{"time": 0, "name": "tick"}, {"time": 0.5, "name": "step"},
                 {"time": 1.5, "name": "step", "string": "right", "int": 2}]
    },
    "jump": {"bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 100}]}}},
    "left": {"bones": {"root": {"translate": [{"time": 0, "x": -100}, {"time": 1, "x": -100}]},
                       "upper": {"rotate": [{"time": 0, "angle": 30}, {"time": 1, "angle": 30}]}}},
    "right": {"bones": {"root": {"translate": [{"time": 0, "x": 100}, {"time": 1, "x": 100}]}},
              "slots": {"hand": {"attachment": [{"time": 0.5, "name": "fist"}],
                                 "color": [{"time": 0, "color": "ff000080"}, {"time": 1, "color": "0000ff80"}]}}}
  }
})";

// Page textures are not loaded: tests of data and pose need none.
inline eng::Texture2D* noTexture(const eng::TextureAtlasPage&, const std::string&) {
  return nullptr;
}

inline eng::RefPtr<eng::TextureAtlas> makeAtlas(const char* text = kAtlasText) {
  return eng::TextureAtlas::createWithText(text, "", noTexture);
}

inline eng::RefPtr<eng::SkeletonData> makeSkeletonData(const std::string& json = kSkeletonJson) {
  eng::SkeletonJson reader(makeAtlas());
  return reader.readSkeletonData(json, "test.json");
}

class SkeletonTest : public ::testing::Test {
 protected:
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }
};

}  // namespace test
