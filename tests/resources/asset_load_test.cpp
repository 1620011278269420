// Every resource in the manifest loads through the engine's own loader for its kind and holds
// what the game looks up in it. One failure per bad entry, naming the file and the fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "eng/audio/audio_engine.h"
#include "eng/base/autorelease_pool.h"
#include "eng/io/file_utils.h"
#include "eng/io/json.h"
#include "eng/io/plist.h"
#include "eng/render/image.h"
#include "eng/scene/particle_system_quad.h"
#include "eng/scene/tmx_tiled_map.h"
#include "eng/skeleton/skeleton_json.h"
#include "eng/skeleton/texture_atlas.h"
#include "eng/text/font_cache.h"
#include "engine/render/render_test_support.h"
#include "resources/asset_manifest.h"

namespace {

using test::ManifestEntry;
using Problems = std::vector<std::string>;
using Loader = std::function<void(const ManifestEntry&, Problems&)>;

// What the game prints with its bitmap fonts: counters, prices, bonuses and "x2".
constexpr std::string_view kPrintedCharacters = "0123456789+-x /";

// The emitter keys of the particle format in gravity mode; the reader takes a missing key as 0.
const char* const kParticleKeys[] = {"maxParticles",
                                     "duration",
                                     "emitterType",
                                     "angle",
                                     "angleVariance",
                                     "particleLifespan",
                                     "particleLifespanVariance",
                                     "sourcePositionVariancex",
                                     "sourcePositionVariancey",
                                     "startColorRed",
                                     "startColorGreen",
                                     "startColorBlue",
                                     "startColorAlpha",
                                     "finishColorRed",
                                     "finishColorGreen",
                                     "finishColorBlue",
                                     "finishColorAlpha",
                                     "startParticleSize",
                                     "finishParticleSize",
                                     "gravityx",
                                     "gravityy",
                                     "speed",
                                     "speedVariance",
                                     "radialAcceleration",
                                     "tangentialAcceleration",
                                     "blendFuncSource",
                                     "blendFuncDestination",
                                     "textureFileName"};

// What a layout must hold: named widgets the code fetches, animations it plays in a loop.
struct LayoutNeeds {
  // Looked up among the names collected from the whole widget tree, so depth and order do not
  // matter.
  std::vector<std::string> nodes;
  // Looked up in the animation list, which is read by the newer dialect's keys.
  std::vector<std::string> loopingAnimations;
};
// Keyed by the path exactly as the manifest writes it. A layout without an entry here has its
// structure and files checked, but no widget or animation is required of it.
const std::map<std::string, LayoutNeeds> kLayoutNeeds = {
    {"infoDialog/infoDialog.json", {{"close", "likeUs", "contactUs", "rateUs"}, {}}},
    {"game/json/loading.json", {{}, {"aniLoading"}}},
};

// A missing key gives a null value and not an error, so lookups can be nested and a gap at any
// level ends in null. The null is static because the function returns a reference. A found value
// is a reference into `value`, which therefore has to outlive the result.
const eng::Value& item(const eng::Value& value, const std::string& key) {
  static const eng::Value kNull;
  const eng::ValueMap& map = value.asValueMap();
  const auto it = map.find(key);
  return it == map.end() ? kNull : it->second;
}

std::string sizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

void checkImage(const ManifestEntry& entry, Problems& problems) {
  const eng::Image* image = eng::Image::createWithImageFile(entry.path);
  if (image == nullptr) {
    problems.push_back("does not decode");
  } else if (image->getWidth() != entry.width || image->getHeight() != entry.height) {
    problems.push_back("decodes at " + sizeText(image->getWidth(), image->getHeight()) +
                       ", the manifest says " + sizeText(entry.width, entry.height));
  }
}

void checkFontPages(const eng::BitmapFont& font, Problems& problems) {
  std::vector<const eng::Image*> pages;
  for (int page = 0; page < font.pageCount(); ++page) {
    // A page that fails to load is stored as null all the same, so that the index in `pages` stays
    // equal to the page number the glyphs use.
    pages.push_back(eng::Image::createWithImageFile(font.pagePath(page)));
    if (pages.back() == nullptr) problems.push_back("page " + font.pagePath(page) + " missing");
  }
  if (pages.empty()) problems.push_back("has no page image");
  // Each character is checked by itself, so a font that lacks several reports all of them.
  for (const char c : kPrintedCharacters) {
    const eng::BitmapFont::Char* glyph = font.findChar(static_cast<char32_t>(c));
    if (glyph == nullptr) {
      problems.push_back(std::string("lacks '") + c + "'");
      continue;
    }
    // The cast turns a negative page number into a huge one, so the single comparison with the
    // page count covers both ends.
    const auto page = static_cast<std::size_t>(glyph->page);
    // A page that did not load has been reported above; without this the glyph would be measured
    // against a null image.
    if (page >= pages.size() || pages[page] == nullptr) continue;
    const eng::PixelRect& r = glyph->rect;
    // A glyph may touch the right and bottom edges but not cross them: on a page 256 wide, x 250
    // with width 6 ends at 256 and passes, while width 7 fails.
    if (r.x < 0 || r.y < 0 || r.x + r.width > pages[page]->getWidth() ||
        r.y + r.height > pages[page]->getHeight()) {
      problems.push_back(std::string("'") + c + "' lies outside its page");
    }
  }
}

// Found like a label finds it: the text module reads full paths only.
void checkFont(const ManifestEntry& entry, Problems& problems) {
  const std::string path = eng::FileUtils::getInstance().fullPathForFilename(entry.path);
  const eng::BitmapFont* font = eng::FontCache::getInstance().bitmapFont(path);
  if (font == nullptr) {
    problems.push_back("does not parse");
    // Everything below reads the font, so there is nothing more to check without it.
    return;
  }
  if (font->lineHeight() <= 0) problems.push_back("has no line height");
  checkFontPages(*font, problems);
}

void checkParticle(const ManifestEntry& entry, Problems& problems) {
  // The plain dictionary is read as well as the particle system, because once loaded a missing key
  // looks just like a real 0.
  const eng::ValueMap dict = eng::readPlistFile(entry.path);
  for (const char* key : kParticleKeys) {
    if (!dict.contains(key)) problems.push_back(std::string("lacks the key ") + key);
  }
  eng::ParticleSystemQuad* system = eng::ParticleSystemQuad::create(entry.path);
  if (system == nullptr) {
    problems.push_back("does not load as a particle system");
    return;
  }
  if (system->getTexture() == nullptr) problems.push_back("has no texture");
  // A single step made by hand, as the system is in no scene that would update it.
  system->update(0.25f);
  if (system->getParticleCount() == 0) problems.push_back("emits nothing in its first 0.25 s");
}

// The widgets of a layout in either dialect: their names and the images they show.
struct LayoutContents {
  // A set, because only the presence of a name is asked.
  std::set<std::string> names;
  // Holds every file path found, not only pictures; checkLayout() sorts them by extension. A file
  // used by several widgets appears, and is checked, once for each use.
  std::vector<std::string> images;
};

// Goes down the tree depth first. In this dialect a widget keeps its properties under "options",
// with its children beside them.
void collectOlderWidget(const eng::Value& widget, LayoutContents& out) {
  const eng::Value& options = item(widget, "options");
  out.names.insert(item(options, "name").asString());
  // Few widgets have all four keys. A missing one comes through item() as null, and its empty path
  // is skipped.
  for (const char* key : {"fileNameData", "normalData", "pressedData", "disabledData"}) {
    const std::string path = item(item(options, key), "path").asString();
    if (!path.empty()) out.images.push_back(path);
  }
  for (const eng::Value& child : item(widget, "children").asValueVector()) {
    collectOlderWidget(child, out);
  }
}

// The counterpart for the newer dialect: the keys are capitalised, and the name and files sit on
// the widget itself with no "options" between.
void collectNewerWidget(const eng::Value& widget, LayoutContents& out) {
  out.names.insert(item(widget, "Name").asString());
  for (const char* key : {"FileData", "NormalFileData", "PressedFileData", "DisabledFileData"}) {
    const std::string path = item(item(widget, key), "Path").asString();
    if (!path.empty()) out.images.push_back(path);
  }
  for (const eng::Value& child : item(widget, "Children").asValueVector()) {
    collectNewerWidget(child, out);
  }
}

// A key frame without its place in time, for comparing the values it holds.
eng::ValueMap frameValues(const eng::Value& frame) {
  // A copy, so the erasing leaves the layout as it was. The index has to go because the first and
  // last frames always differ in it; the other two describe the way to the next frame, not the
  // values at this one.
  eng::ValueMap values = frame.asValueMap();
  for (const char* key : {"FrameIndex", "Tween", "EasingData"}) values.erase(key);
  return values;
}

// The named animation of a newer-dialect layout exists, and every timeline has keys at both
// ends of its range holding the same values, so playing it in a loop shows no jump.
void checkLoopingAnimation(const eng::Value& content, const std::string& name, Problems& problems) {
  // Takes the inner content of the layout, where the list of names and ranges stands beside the
  // timelines.
  const eng::ValueVector& list = item(content, "AnimationList").asValueVector();
  const auto found = std::find_if(list.begin(), list.end(), [&](const eng::Value& animation) {
    return item(animation, "Name").asString() == name;
  });
  if (found == list.end()) {
    problems.push_back("has no animation " + name);
    return;
  }
  const int start = item(*found, "StartIndex").asInt();
  const int end = item(*found, "EndIndex").asInt();
  // The check goes on after an empty range, so its timelines are still reported if they lack a key
  // there.
  if (end <= start) problems.push_back("animation " + name + " is empty");
  // The timelines belong to the layout as a whole and the named animation is only a range of
  // frames on them, so every timeline has to have keys at both ends of the range.
  for (const eng::Value& timeline : item(item(content, "Animation"), "Timelines").asValueVector()) {
    // Collected by frame index, so the order of frames in the file does not matter; of two frames
    // with one index the later counts.
    std::map<int, eng::ValueMap> keys;
    for (const eng::Value& frame : item(timeline, "Frames").asValueVector()) {
      keys[item(frame, "FrameIndex").asInt()] = frameValues(frame);
    }
    // Presence is asked first because operator[] would add an empty entry for a missing key, and
    // two missing ends would then compare equal. For a range of 0 to 60, equal values at 0 and 60
    // pass; no key at 60 fails.
    if (!keys.contains(start) || !keys.contains(end) || keys[start] != keys[end]) {
      problems.push_back("animation " + name +
                         " jumps when it loops: " + item(timeline, "Property").asString() +
                         " of action tag " + item(timeline, "ActionTag").asString());
    }
  }
}

void checkLayout(const ManifestEntry& entry, Problems& problems) {
  const eng::Value root = eng::readJsonFile(entry.path);
  if (root.isNull()) {
    problems.push_back("is not JSON");
    return;
  }
  LayoutContents contents;
  // The newer dialect wraps its data in two levels, both called "Content". For an older layout
  // this is simply null, so it can be looked up before the dialect is known.
  const eng::Value& content = item(item(root, "Content"), "Content");
  // The dialect is recognised by the key that holds the widget tree, not by the file's name or a
  // version.
  if (!item(root, "widgetTree").isNull()) {
    collectOlderWidget(item(root, "widgetTree"), contents);
  } else if (!item(content, "ObjectData").isNull()) {
    collectNewerWidget(item(content, "ObjectData"), contents);
  } else {
    // There is no return here: nothing was collected, so a layout listed in kLayoutNeeds goes on
    // to report its required widgets as missing too.
    problems.push_back("is in neither layout dialect");
  }
  for (const std::string& file : contents.images) {
    // Fonts, particle files, nested layouts and maps are checked as their own kinds.
    const bool image = file.ends_with(".png") || file.ends_with(".jpg");
    // Files of other kinds need only exist at this point.
    if (!image && !eng::FileUtils::getInstance().isFileExist(file)) {
      problems.push_back("names " + file + ", which does not exist");
    } else if (image && eng::Image::createWithImageFile(file) == nullptr) {
      problems.push_back("shows " + file + ", which does not decode");
    }
  }
  const auto needs = kLayoutNeeds.find(entry.path);
  if (needs == kLayoutNeeds.end()) return;
  for (const std::string& node : needs->second.nodes) {
    // Names from either dialect land in the same set, so one check serves both.
    if (!contents.names.contains(node)) problems.push_back("has no widget " + node);
  }
  for (const std::string& animation : needs->second.loopingAnimations) {
    checkLoopingAnimation(content, animation, problems);
  }
}

void checkAtlasPages(const eng::TextureAtlas& atlas, Problems& problems) {
  if (atlas.getPages().empty() || atlas.getRegions().empty()) {
    problems.push_back("atlas has no pages or no regions");
  }
  for (const eng::TextureAtlasPage& page : atlas.getPages()) {
    // Reported page by page, so the failure names the page at fault and not just the atlas.
    if (page.texture == nullptr) problems.push_back("atlas page " + page.name + " does not load");
  }
}

void checkAtlas(const ManifestEntry& entry, Problems& problems) {
  const eng::TextureAtlas* atlas = eng::TextureAtlas::createWithFile(entry.path);
  if (atlas == nullptr) {
    problems.push_back("atlas does not parse");
    return;
  }
  checkAtlasPages(*atlas, problems);
}

// A skeleton reads with the atlas of the same name beside it.
void checkSkeleton(const ManifestEntry& entry, Problems& problems) {
  // Cuts at the last dot only: "a/hero.v2.json" leads to "a/hero.v2.atlas".
  const std::string atlasPath = entry.path.substr(0, entry.path.rfind('.')) + ".atlas";
  eng::TextureAtlas* atlas = eng::TextureAtlas::createWithFile(atlasPath);
  if (atlas == nullptr) {
    problems.push_back("has no readable atlas " + atlasPath);
    return;
  }
  // The atlas goes to the reader first, as the skeleton's attachments are looked up in it; this is
  // why a missing atlas ends the check above.
  eng::SkeletonJson reader(atlas);
  const eng::SkeletonData* data = reader.readSkeletonDataFile(entry.path);
  if (data == nullptr) {
    // The reader keeps the reason of its last failure, so it is asked before the reader goes out
    // of scope.
    problems.push_back("does not read: " + reader.getError());
    return;
  }
  if (data->getDefaultSkin() == nullptr) problems.push_back("has no default skin");
  const eng::SkeletonAnimation* animation = data->findAnimation("animation");
  // The null test stands first, so a missing animation is never asked for its duration. One that
  // exists with a duration of 0 counts as missing too.
  if (animation == nullptr || animation->getDuration() <= 0) {
    problems.push_back("has no animation \"animation\" with a duration");
  }
}

void checkSound(const ManifestEntry& entry, Problems& problems) {
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  audio.preload(entry.path);
  // preload() gives no result here, so the cache is asked instead: a sound that is in it has been
  // decoded. This expects the sound to be there by the time preload() returns.
  if (!audio.isCached(entry.path)) problems.push_back("does not decode");
  // Takes the sound out again, so that the decoded data of the whole manifest does not pile up in
  // memory.
  audio.uncache(entry.path);
}

void checkPhysicsFixture(const std::string& body, const eng::Value& fixture, Problems& problems) {
  const std::string type = item(fixture, "fixture_type").asString();
  if (type == "CIRCLE") {
    // A circle without the key reads as null and is expected to give 0, so a missing radius and a
    // zero one are caught together.
    if (item(item(fixture, "circle"), "radius").asFloat() <= 0) {
      problems.push_back("body " + body + " has a circle without a radius");
    }
    // Circles have no "polygons" entry, and without this return they would fail the test below.
    return;
  }
  const eng::ValueVector& polygons = item(fixture, "polygons").asValueVector();
  if (type != "POLYGON" || polygons.empty()) {
    problems.push_back("body " + body + " has a fixture that is neither polygon nor circle");
  }
  for (const eng::Value& polygon : polygons) {
    const std::size_t count = polygon.asValueVector().size();
    // Box2D builds polygons of 3 to 8 vertices by default, the same range the loader's own test
    // probes with nine.
    if (count < 3 || count > 8) {
      problems.push_back("body " + body + " has a polygon of " + std::to_string(count) +
                         " vertices");
    }
  }
}

void checkPhysics(const ManifestEntry& entry, Problems& problems) {
  // Wrapped in a Value so that item() can be used from the root downwards.
  const eng::Value root(eng::readPlistFile(entry.path));
  // Lengths in the file are divided by this ratio, so zero has to be refused, as does a missing
  // one.
  if (item(item(root, "metadata"), "ptm_ratio").asFloat() <= 0) {
    problems.push_back("has no positive metadata ptm_ratio");
  }
  const eng::ValueMap& bodies = item(root, "bodies").asValueMap();
  if (bodies.empty()) problems.push_back("has no bodies");
  // Each body is checked to the end even when another has failed, and the name goes into the
  // message because one file holds several.
  for (const auto& [name, body] : bodies) {
    const eng::ValueVector& fixtures = item(body, "fixtures").asValueVector();
    if (fixtures.empty()) problems.push_back("body " + name + " has no fixtures");
    for (const eng::Value& fixture : fixtures) checkPhysicsFixture(name, fixture, problems);
  }
}

void checkTileMap(const ManifestEntry& entry, Problems& problems) {
  const eng::TMXTiledMap* map = eng::TMXTiledMap::create(entry.path);
  if (map == nullptr) {
    problems.push_back("does not load as a tiled map");
    return;
  }
  // A map can parse without anything to draw, so the loaded object alone is not enough.
  if (map->getChildrenCount() == 0) problems.push_back("has no layer");
  for (const eng::TMXTileset& tileset : map->getTilesets()) {
    // Tilesets name their pictures in files of their own, so a map may load while one of these is
    // absent.
    if (!tileset.image.isValid()) problems.push_back("has a tileset without its image");
  }
}

// The loader of each kind the manifest uses.
const std::map<std::string, Loader> kLoaders = {
    {"image", checkImage},   {"font", checkFont},       {"particle", checkParticle},
    {"layout", checkLayout}, {"atlas", checkAtlas},     {"skeleton", checkSkeleton},
    {"sound", checkSound},   {"physics", checkPhysics}, {"tilemap", checkTileMap},
};

// One test for each kind of resource, the kind being the parameter. Textures need a graphics
// context, so SetUp makes one current before any loader runs.
class AssetLoad : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // Set before the audio engine is first asked for in a test, because SDL reads it when it opens
    // its audio. The dummy driver lets sounds load on a machine without a sound device; the 1
    // replaces a value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    context_ = test::headlessContext();
    ASSERT_NE(context_, nullptr) << "no headless GLES 2.0 context";
    ASSERT_TRUE(context_->makeCurrent());
  }
  void TearDown() override {
    eng::AudioEngine::end();
    // The loaders leave their objects in the pool and no frame loop runs here to empty it, so it
    // is drained by hand after each kind.
    eng::AutoreleasePool::getInstance().drain();
  }

  // Comes from the test support and is not deleted here.
  eng::GraphicsContext* context_ = nullptr;
};

// The tests below pick entries by the kinds in kLoaders, so an entry with a misspelt kind would be
// passed over in silence; this is where it shows.
TEST(AssetManifest, EveryKindHasALoader) {
  const std::vector<ManifestEntry> entries = test::readManifest();
  ASSERT_FALSE(entries.empty()) << "manifest.txt is missing or empty";
  for (const ManifestEntry& entry : entries) {
    EXPECT_TRUE(kLoaders.contains(entry.kind)) << entry.path << ": unknown kind " << entry.kind;
  }
}

TEST_P(AssetLoad, EveryEntryLoadsThroughTheEngine) {
  const Loader& load = kLoaders.at(GetParam());
  // Without the count, a kind the manifest no longer lists would pass with nothing checked.
  int checked = 0;
  for (const ManifestEntry& entry : test::readManifest()) {
    if (entry.kind != GetParam()) continue;
    ++checked;
    // A fresh list for each entry, so a problem is reported under the file it belongs to.
    Problems problems;
    load(entry, problems);
    // ADD_FAILURE does not stop the test, so one run reports every bad entry of the kind.
    for (const std::string& problem : problems) ADD_FAILURE() << entry.path << ": " << problem;
  }
  EXPECT_GT(checked, 0) << "the manifest lists no resource of kind " << GetParam();
}

// Taken from the keys of kLoaders, so a new loader there gets its test without another change, and
// the at() in the test always finds its key.
std::vector<std::string> kinds() {
  std::vector<std::string> names;
  for (const auto& [kind, loader] : kLoaders) names.push_back(kind);
  return names;
}

// Names each test after its kind, as in Kinds/AssetLoad.EveryEntryLoadsThroughTheEngine/image,
// where gtest would otherwise number them. Such names may hold only letters, digits and
// underscores, which limits what a kind can be called.
INSTANTIATE_TEST_SUITE_P(Kinds, AssetLoad, testing::ValuesIn(kinds()),
                         [](const auto& kind) { return kind.param; });

}  // namespace
