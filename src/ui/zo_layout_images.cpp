/*
 * Lists the image files a layout or atlas refers to, so they can be loaded ahead of time. ofLayout
 * hands the file to a new Collector, which parses it, adds its sprite sheets and walks the whole
 * JSON tree, testing each object as a file item. The extension then decides: images are added
 * directly, while fonts, particles and skeletons are opened for the images they name, and nested
 * layouts go back through addLayout. ofAtlas works alone on plain text and also serves the
 * Collector for skeletons.
 */
#include "ui/zo_layout_images.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "eng/base/log.h"
#include "eng/base/value.h"
#include "eng/io/file_utils.h"
#include "eng/io/plist.h"
#include "eng/text/bitmap_font.h"

namespace zo_layout_images {
namespace {

using Json = nlohmann::json;

// Bounds of what one preload follows.
constexpr std::size_t kMaxImages = 4096;
// Counts levels of JSON inside one file, arrays and objects alike; anything deeper is skipped
// without a log line.
constexpr int kMaxDepth = 64;
// The outermost layout is nesting 0, so a chain is followed through nesting 7, eight files in all.
constexpr int kMaxNestedFiles = 8;
// 16 MiB, compared once the text has been read and before it is parsed.
constexpr std::size_t kMaxFileBytes = 16u << 20;

void logError(const std::string& message) {
  eng::log("ZoUtils", "%s: %s", "ZoLayerJsonPreload", message.c_str());
}

// The slash stays on, so a name can be appended directly: "ui/main.json" gives "ui/". A bare file
// name gives an empty folder.
std::string folderOf(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Compares from the end backwards. Only the text is lowered, so the suffix has to be passed in
// lower case: "A.PNG" matches ".png". The length test comes first because the comparison runs over
// the full suffix and would otherwise read past the start of a shorter text.
bool endsWith(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

bool isImage(const std::string& path) {
  return endsWith(path, ".png") || endsWith(path, ".jpg") || endsWith(path, ".jpeg");
}

// Collects the images of one preload, each once, up to kMaxImages.
class Collector {
 public:
  // Names that are no file (sprite-frame names) are left to the sheets that hold them.
  void add(const std::string& image) {
    // Each distinct name enters seen_ whether or not it is a file, so the limit counts names tried
    // rather than images found, and the disk is asked once per name.
    if (image.empty() || seen_.size() >= kMaxImages || !seen_.insert(image).second) return;
    if (eng::FileUtils::getInstance().isFileExist(image)) images_.push_back(image);
  }
  void addLayout(const std::string& file, int nesting);
  [[nodiscard]] std::vector<std::string> take() { return std::move(images_); }

 private:
  void walk(const Json& value, int depth, int nesting);
  void addFile(const Json& item, int nesting);
  void addSpriteSheets(const Json& root);
  void addFontPages(const std::string& fntFile);
  void addParticleTexture(const std::string& plistFile);
  void addSkeleton(const std::string& customProperty);

  std::set<std::string> seen_;
  std::vector<std::string> images_;
  std::vector<std::string> layouts_;  // being read, outermost first
};

// layouts_ holds the chain of files now being read. If A contains B and B names A again, the chain
// is A, B and the second A is refused, which ends the cycle. A layout used twice side by side is
// read both times, because it has left the chain by then; add drops the repeated images.
void Collector::addLayout(const std::string& file, int nesting) {
  if (nesting >= kMaxNestedFiles || std::count(layouts_.begin(), layouts_.end(), file) > 0) {
    logError(file + ": nested too deep or names itself, not followed");
    return;
  }
  if (!eng::FileUtils::getInstance().isFileExist(file)) {
    logError(file + ": layout file not found");
    return;
  }
  const std::string text = eng::FileUtils::getInstance().getStringFromFile(file);
  if (text.size() > kMaxFileBytes) {
    logError(file + ": layout file too large");
    return;
  }
  // With exceptions turned off, bad text comes back as a discarded value, which the next test
  // catches.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    logError(file + ": not JSON");
    return;
  }
  // Has to come before addSpriteSheets, which takes the folder from the last entry of layouts_.
  // The matching pop keeps the chain right for the layout that contains this one.
  layouts_.push_back(file);
  addSpriteSheets(root);
  walk(root, 0, nesting);
  layouts_.pop_back();
}

// The older dialect's sheets: "texturesPng" beside the layout file.
void Collector::addSpriteSheets(const Json& root) {
  const auto images = root.find("texturesPng");
  if (images == root.end() || !images->is_array()) return;
  const std::string folder = folderOf(layouts_.back());
  for (const Json& image : *images) {
    if (image.is_string()) add(folder + image.get<std::string>());
  }
}

// An object is tested as a file item and still searched further, since its members can hold more
// items. nesting is passed on unchanged because the walk stays inside one file; only addFile
// raises it.
void Collector::walk(const Json& value, int depth, int nesting) {
  if (depth > kMaxDepth) return;
  if (value.is_array()) {
    for (const Json& item : value) walk(item, depth + 1, nesting);
    return;
  }
  if (!value.is_object()) return;
  addFile(value, nesting);
  if (const auto custom = value.find("customProperty");
      custom != value.end() && custom->is_string()) {
    addSkeleton(custom->get<std::string>());
  }
  for (const auto& item : value) walk(item, depth + 1, nesting);
}

// A file item of either dialect ({"path": ...} or {"Path": ..., "Type": ...}).
void Collector::addFile(const Json& item, int nesting) {
  const auto found = item.contains("Path") ? item.find("Path") : item.find("path");
  if (found == item.end() || !found->is_string()) return;
  const std::string path = found->get<std::string>();
  const auto type = item.find("Type");
  // An item without a "Type" passes this test and is treated as an ordinary file.
  if (type != item.end() && type->is_string() && type->get<std::string>() != "Normal") {
    return;  // the editor's placeholder, or a frame of a sheet
  }
  if (isImage(path)) {
    add(path);
  } else if (endsWith(path, ".fnt")) {
    addFontPages(path);
  } else if (endsWith(path, ".plist")) {
    addParticleTexture(path);
  } else if (endsWith(path, ".json")) {
    // A skeleton's JSON has its atlas beside it; any other JSON is a nested layout.
    const std::string atlas = path.substr(0, path.size() - 5) + ".atlas";
    // Five characters are the length of ".json", so "ui/hero.json" looks for "ui/hero.atlas".
    if (eng::FileUtils::getInstance().isFileExist(atlas)) {
      for (const std::string& page : ofAtlas(atlas)) add(page);
    } else {
      addLayout(path, nesting + 1);
    }
  }
}

void Collector::addSkeleton(const std::string& customProperty) {
  // The property is a string that itself holds JSON. Text that doesn't parse gives a discarded
  // value, which is not an object either, so the single test below covers both cases.
  const Json custom = Json::parse(customProperty, nullptr, false);
  if (!custom.is_object()) return;
  const auto atlas = custom.find("AtlasFile");
  if (atlas == custom.end() || !atlas->is_string()) return;
  for (const std::string& page : ofAtlas(atlas->get<std::string>())) add(page);
}

void Collector::addFontPages(const std::string& fntFile) {
  const std::string path = eng::FileUtils::getInstance().fullPathForFilename(fntFile);
  if (path.empty()) return;
  const std::unique_ptr<eng::BitmapFont> font = eng::BitmapFont::loadFile(path);
  if (font == nullptr) return;
  for (int page = 0; page < font->pageCount(); ++page) add(font->pagePath(page));
}

void Collector::addParticleTexture(const std::string& plistFile) {
  const eng::ValueMap dict = eng::readPlistFile(plistFile);
  const auto texture = dict.find("textureFileName");
  if (texture == dict.end() || texture->second.getType() != eng::Value::Type::kString) return;
  const std::string name = texture->second.asString();
  const std::string beside = folderOf(plistFile) + name;
  // An image beside the plist wins. Otherwise the name is tried as written, and add drops it when
  // no such file exists.
  add(eng::FileUtils::getInstance().isFileExist(beside) ? beside : name);
}

}  // namespace

std::vector<std::string> ofLayout(const std::string& file) {
  Collector collector;
  collector.addLayout(file, 0);
  return collector.take();
}

// A page starts at the first line of the file or after a blank line; its first line is the
// page image's name.
std::vector<std::string> ofAtlas(const std::string& atlasFile) {
  // For the lines "a.png", "size: 64,64", a blank one and "b.png", the result is a.png and b.png,
  // each with the atlas's folder in front. The size line is passed over because pageStarts is
  // already false. The pages are not checked for existence here; the Collector does that in add.
  std::istringstream text(eng::FileUtils::getInstance().getStringFromFile(atlasFile));
  const std::string folder = folderOf(atlasFile);
  std::vector<std::string> pages;
  bool pageStarts = true;
  for (std::string line; std::getline(text, line) && pages.size() < kMaxImages;) {
    // In files with Windows line ends getline leaves the carriage return. It would end up in the
    // page name and keep an empty line from counting as blank, so the next page would be missed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool blank = line.find_first_not_of(" \t") == std::string::npos;
    if (blank) {
      pageStarts = true;
    } else if (pageStarts) {
      pages.push_back(folder + line);
      pageStarts = false;
    }
  }
  return pages;
}

}  // namespace zo_layout_images
