/*
 * Builds a live node tree from an already parsed layout. initFromJson loads the sprite sheets,
 * walks the widget tree depth first and then reads the animations. The sheets come first because
 * useSpriteFrames_ decides how image names are looked up, and the animations last because they
 * find their widgets by registered name. For each widget readWidget has a make function create the
 * node, applies the shared options and only then reads the children, whose positions depend on the
 * parent's size and anchor. Problems go to one ZoLayoutFields, reported when the read ends. The
 * playback functions are lookups in animations_.
 */
#include "ui/zo_layer_json_1x.h"

#include "eng/scene/label.h"
#include "eng/scene/scale9_sprite.h"
#include "eng/scene/sprite_frame_cache.h"
#include "ui/zo_button.h"
#include "ui/zo_layout_widgets.h"
#include "ui/zo_scroll_layer.h"
#include "ui/zo_skeleton_animation.h"

namespace {

// Sprite sheets a layout may name.
constexpr std::size_t kMaxSpriteSheets = 256;

// Stands in for a widget's absent "options", so the readers run as usual and take their fallbacks.
// It is static because callers keep the returned reference.
const ZoLayoutFields::Json& emptyObject() {
  static const ZoLayoutFields::Json empty = ZoLayoutFields::Json::object();
  return empty;
}

// 0 is left and 2 is right; everything else, including 1 and out-of-range values, is centred.
eng::TextHAlignment hAlignmentOf(int value) {
  if (value == 0) return eng::TextHAlignment::kLeft;
  return value == 2 ? eng::TextHAlignment::kRight : eng::TextHAlignment::kCenter;
}

// The same numbering downwards: 0 top, 2 bottom, anything else centre.
eng::TextVAlignment vAlignmentOf(int value) {
  if (value == 0) return eng::TextVAlignment::kTop;
  return value == 2 ? eng::TextVAlignment::kBottom : eng::TextVAlignment::kCenter;
}

// A missing channel falls back to 255, so a widget without colour keys comes out white, which
// leaves its image untinted.
eng::Color3B colorOf(const ZoLayoutFields::Json& options, ZoLayoutFields& fields, const char* r,
                     const char* g, const char* b) {
  return {fields.byte(options, r, 255), fields.byte(options, g, 255), fields.byte(options, b, 255)};
}

eng::Size sizeOf(const ZoLayoutFields::Json& options, ZoLayoutFields& fields) {
  return {fields.real(options, "width", 0), fields.real(options, "height", 0)};
}

// Colour, opacity, flips and, unless the image keeps its own size, the widget's size.
void readImageLook(ZoSprite& sprite, const ZoLayoutFields::Json& options, ZoLayoutFields& fields) {
  // Callers load the image first, so a size set below is applied over whatever the image brought
  // with it.
  sprite.setColor(colorOf(options, fields, "colorR", "colorG", "colorB"));
  sprite.setOpacity(fields.byte(options, "opacity", 255));
  sprite.setFlippedX(fields.flag(options, "flipX", false));
  sprite.setFlippedY(fields.flag(options, "flipY", false));
  // "ignoreSize" falls back to true, so width and height count only when the file says false
  // outright.
  if (!fields.flag(options, "ignoreSize", true)) sprite.setContentSize(sizeOf(options, fields));
}

}  // namespace

ZoLayerJson1x::ZoLayerJson1x() = default;
ZoLayerJson1x::~ZoLayerJson1x() = default;

ZoLayerJson1x* ZoLayerJson1x::create(const std::string& file) {
  return createFromFile<ZoLayerJson1x>(file);
}

bool ZoLayerJson1x::initFromJsonFile(const std::string& file) { return readFile(file); }

// Fails only when a base init fails or the widget tree is absent. A single widget that cannot be
// made is left out and the layout still loads.
bool ZoLayerJson1x::initFromJson(const Json& json, const std::string& file) {
  if (!ZoLayer::init() || !ZoLayerJson::initFromJson(json, file)) return false;
  // Needed when a layout is read a second time: readAnimations returns early if the new file has
  // no "animation", which would otherwise leave the previous file's entries in place.
  animations_.clear();
  ZoLayoutFields fields(file);
  const Json* root = fields.object(json, "widgetTree");
  if (root == nullptr) {
    fields.warn("no \"widgetTree\": not an older-dialect layout");
    fields.report();
    return false;
  }
  useSpriteFrames_ = readSpriteSheets(json, fields);
  readWidget(*root, 0, this, fields);
  readAnimations(json, fields);
  fields.report();
  return true;
}

// Entry i of "textures" belongs to entry i of "texturesPng", so lists of different length are
// refused whole. Three sheets with two images load nothing and return false, and image names are
// then taken as files.
bool ZoLayerJson1x::readSpriteSheets(const Json& json, ZoLayoutFields& fields) {
  const Json* sheets = fields.array(json, "textures");
  const Json* images = fields.array(json, "texturesPng");
  if (sheets == nullptr || images == nullptr || sheets->empty() ||
      sheets->size() != images->size()) {
    return false;
  }
  // With 300 sheets listed, the first 256 are loaded and one warning covers the other 44.
  const std::size_t count = std::min(sheets->size(), kMaxSpriteSheets);
  if (count < sheets->size()) fields.warn("more than 256 sprite sheets, the rest left out");
  // Joined to the names below as it is; no separator is added here.
  const std::string folder = fileFolder();
  for (std::size_t i = 0; i < count; ++i) {
    // Either name being something other than text drops the pair, and the later pairs still load.
    if (!(*sheets)[i].is_string() || !(*images)[i].is_string()) {
      fields.warn("a sprite sheet name is not a text, left out");
      continue;
    }
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
        folder + (*sheets)[i].get<std::string>(), folder + (*images)[i].get<std::string>());
  }
  return true;
}

// --- widgets -----------------------------------------------------------------------------

eng::Node* ZoLayerJson1x::readWidget(const Json& widget, int depth, eng::Node* into,
                                     ZoLayoutFields& fields) {
  // Entries that are not objects are dropped before admitWidget is asked. A refusal there, based
  // on the depth, leaves out the widget and everything below it.
  if (!widget.is_object() || !admitWidget(depth)) return nullptr;
  const JsonNodeType type = jsonNodeTypeOfClassname(fields.text(widget, "classname"));
  // The root is exempt from this check: whatever its class name, it is read into the layout itself
  // and needs no node made for it.
  if (type == kJsonNodeSkipped && into == nullptr) {
    fields.warn("widget of unknown kind \"" + fields.text(widget, "classname") +
                "\" left out with its children");
    return nullptr;
  }
  const Json* found = fields.object(widget, "options");
  const Json& options = found != nullptr ? *found : emptyObject();
  eng::Node* node = into;
  if (node != nullptr) {
    readPanelOptions(node, options, fields);
  } else {
    node = makeWidget(type, options, fields);
    // The children have not been read yet, so they are left out together with their parent.
    if (node == nullptr) return nullptr;
  }
  readCommonOptions(node, type, options, fields);
  const std::string name = fields.text(options, "name");
  // Registering before readChildren puts a parent ahead of its descendants. The root is not
  // registered, as it is the layout.
  if (into == nullptr) registerWidget(name, node);
  readChildren(node, widget, depth, fields);
  // Has to wait until the children are in, since it works on the filled list.
  if (type == kJsonNodeList) correctVerticalList(node);
  // At this point the node has its children but, unless it is the root, no parent yet, and its
  // position is still the raw one from the file. readChildren shifts and attaches it after this
  // returns.
  readJsonNodeCompleted(name, node);
  return node;
}

// A kind without a case below gives null with no warning of its own, and readWidget then leaves
// the widget out.
eng::Node* ZoLayerJson1x::makeWidget(JsonNodeType type, const Json& options,
                                     ZoLayoutFields& fields) {
  eng::Node* node = nullptr;
  switch (type) {
    case kJsonNodeLayer:
      // The two empty strings are the skeleton's json and atlas files, and the last argument is
      // the horizontal flag of scroll lists; neither applies to a panel.
      node = createJsonNodeByType(fields.text(options, "name"), type, "", "", false);
      if (node != nullptr) readPanelOptions(node, options, fields);
      break;
    case kJsonNodeSprite:
      node = makeImage(options, fields);
      break;
    case kJsonNodeButton:
      node = makeButton(options, fields);
      break;
    case kJsonNodeLabel:
      node = makeLabel(options, fields);
      break;
    case kJsonNodeSkeleton:
      node = makeSkeleton(options, fields);
      break;
    case kJsonNodeBMFont:
      node = makeBMFont(options, fields);
      break;
    case kJsonNodeScroll:
    case kJsonNodeList:
    case kJsonNodePage:
      node = makeScrollList(type, options, fields);
      break;
    default:
      break;
  }
  // The root does not pass through here, so enableCascading is not called on it by this reader.
  if (node != nullptr) enableCascading(node);
  return node;
}

// A widget that names no image stays as an empty sprite. One that names an image which cannot be
// loaded is dropped, children included.
eng::Node* ZoLayerJson1x::makeImage(const Json& options, ZoLayoutFields& fields) {
  auto* sprite = dynamic_cast<ZoSprite*>(
      createJsonNodeByType(fields.text(options, "name"), kJsonNodeSprite, "", "", false));
  if (sprite == nullptr) return nullptr;
  const std::string path = fields.path(options, "fileNameData", "path");
  if (!path.empty() && !zo_layout::loadSprite(*sprite, path, useSpriteFrames_, fields)) {
    return nullptr;
  }
  readImageLook(*sprite, options, fields);
  return sprite;
}

// Only the normal image can cause the button to be left out. The pressed and disabled names are
// handed over without a check here.
eng::Node* ZoLayerJson1x::makeButton(const Json& options, ZoLayoutFields& fields) {
  auto* button = dynamic_cast<ZoButton*>(
      createJsonNodeByType(fields.text(options, "name"), kJsonNodeButton, "", "", false));
  if (button == nullptr) return nullptr;
  const std::string normal = fields.path(options, "normalData", "path");
  if (!normal.empty()) {
    if (!zo_layout::imageExists(normal, useSpriteFrames_, fields)) return nullptr;
    // A sheet frame is not a file, so it is set on the nine-slice sprite directly and
    // loadTextureAfter is given the name. The check above means the cache is asked only for a name
    // that was found.
    if (useSpriteFrames_) {
      button->getScale9Sprite()->setSpriteFrame(
          eng::SpriteFrameCache::getInstance().getSpriteFrameByName(normal));
      button->loadTextureAfter(normal);
    } else {
      button->loadSpriteTexture(normal, false, true);
    }
    button->setNormalFileName(normal);
  }
  // Any pressed image switches the click movement off here, even one equal to the normal image;
  // the newer dialect compares the two first.
  if (const std::string pressed = fields.path(options, "pressedData", "path"); !pressed.empty()) {
    button->setSelectedFileName(pressed);
    button->noClickMoveEffect();
  }
  if (const std::string disabled = fields.path(options, "disabledData", "path");
      !disabled.empty()) {
    button->setDisabledFileName(disabled);
  }
  // Both keys are required: a text without a font name gives a button with no title.
  if (fields.has(options, "text") && fields.has(options, "fontName")) {
    button->setTitle(fields.text(options, "text"), fields.text(options, "fontName"),
                     fields.real(options, "fontSize", 20),
                     colorOf(options, fields, "textColorR", "textColorG", "textColorB"));
  }
  readImageLook(*button, options, fields);
  return button;
}

eng::Node* ZoLayerJson1x::makeLabel(const Json& options, ZoLayoutFields& fields) {
  const int areaWidth = fields.integer(options, "areaWidth", 0);
  const int areaHeight = fields.integer(options, "areaHeight", 0);
  // Both sides must be non-zero to fix the text area: 200 by 50 is used as given, while 200 by 0
  // becomes Size::ZERO and not a box without height.
  const eng::Size dimensions =
      areaWidth != 0 && areaHeight != 0
          ? eng::Size(static_cast<float>(areaWidth), static_cast<float>(areaHeight))
          : eng::Size::ZERO;
  // Missing alignments fall back to 1, so text is centred both ways unless the file says
  // otherwise. The font size is read as a whole number here, unlike a button title's.
  eng::Label* label =
      zo_layout::makeLabel({fields.text(options, "text"), fields.text(options, "fontName"),
                            static_cast<float>(fields.integer(options, "fontSize", 20)), dimensions,
                            hAlignmentOf(fields.integer(options, "hAlignment", 1)),
                            vAlignmentOf(fields.integer(options, "vAlignment", 1))});
  if (label == nullptr) return nullptr;
  // The text colour itself stays opaque; the widget's opacity is set on the node below, so it is
  // applied once and not twice.
  label->setTextColor(eng::Color4B(colorOf(options, fields, "colorR", "colorG", "colorB"), 255));
  label->setOpacity(fields.byte(options, "opacity", 255));
  return label;
}

eng::Node* ZoLayerJson1x::makeBMFont(const Json& options, ZoLayoutFields& fields) {
  const std::string font = fields.path(options, "fileNameData", "path");
  eng::Label* label = eng::Label::createWithBMFont(font, fields.text(options, "text"));
  if (label == nullptr) {
    fields.warn("bitmap font \"" + font + "\" cannot be read, widget left out");
    return nullptr;
  }
  // Tints the whole node where makeLabel sets a text colour, because bitmap glyphs are ready-made
  // pictures.
  label->setColor(colorOf(options, fields, "colorR", "colorG", "colorB"));
  label->setOpacity(fields.byte(options, "opacity", 255));
  return label;
}

eng::Node* ZoLayerJson1x::makeSkeleton(const Json& options, ZoLayoutFields& fields) {
  // "customProperty" is a text that holds JSON of its own, such as
  // {"JsonFile":"a.json","AtlasFile":"a.atlas"}. The last argument turns exceptions off, so
  // malformed text gives a discarded value and does not abort the layout.
  const Json custom = Json::parse(fields.text(options, "customProperty"), nullptr, false);
  const std::string jsonFile = fields.text(custom, "JsonFile");
  const std::string atlasFile = fields.text(custom, "AtlasFile");
  // This dialect names the atlas explicitly and nothing is derived from the json name, so both are
  // required.
  if (jsonFile.empty() || atlasFile.empty()) {
    fields.warn(R"(skeleton widget without "JsonFile" and "AtlasFile", left out)");
    return nullptr;
  }
  auto* skeleton = dynamic_cast<ZoSkeletonAnimation*>(createJsonNodeByType(
      fields.text(options, "name"), kJsonNodeSkeleton, jsonFile, atlasFile, false));
  if (skeleton == nullptr) return nullptr;
  zo_layout::startSkeleton(*skeleton, fields.text(custom, "Skin"), fields.text(custom, "Animation"),
                           fields.flag(custom, "AniLoop", false));
  return skeleton;
}

eng::Node* ZoLayerJson1x::makeScrollList(JsonNodeType type, const Json& options,
                                         ZoLayoutFields& fields) {
  // Only 1 means horizontal. A missing direction reads as 2 and is vertical, as is every other
  // value.
  const bool horizontal = fields.integer(options, "direction", 2) == 1;
  auto* list = dynamic_cast<ZoScrollLayer*>(
      createJsonNodeByType(fields.text(options, "name"), type, "", "", horizontal));
  if (list == nullptr) return nullptr;
  list->setContentSize(sizeOf(options, fields));
  // Scroll kinds have a clip key of their own; "clipAble" is read only for panels and the root.
  if (fields.flag(options, "editorClipAble", false)) list->setClipArea(eng::Rect::ZERO, false);
  // Scroll, list and page share one class. Paging is what sets a page apart, and a list gets its
  // correction in readWidget once filled.
  if (type == kJsonNodePage) list->setPagingEnabled(true);
  return list;
}

// Serves both the root and layer widgets. The clip area starts at the node's own corner and covers
// its size: 300 by 200 gives {0, 0, 300, 200}.
void ZoLayerJson1x::readPanelOptions(eng::Node* node, const Json& options, ZoLayoutFields& fields) {
  const eng::Size size = sizeOf(options, fields);
  node->setContentSize(size);
  if (fields.flag(options, "clipAble", false)) {
    if (auto* layer = dynamic_cast<ZoLayer*>(node); layer != nullptr) {
      layer->setClipArea({0, 0, size.width, size.height}, false);
    }
  }
}

// Expects the kind's own options to be applied already and the node to have no parent yet, apart
// from the root.
void ZoLayerJson1x::readCommonOptions(eng::Node* node, JsonNodeType type, const Json& options,
                                      ZoLayoutFields& fields) {
  // Only stored for now; readChildren reads it back and passes it to addChild.
  node->setLocalZOrder(fields.integer(options, "ZOrder", 0));
  node->setPosition(fields.real(options, "x", 0), fields.real(options, "y", 0));
  node->setScale(fields.real(options, "scaleX", 1), fields.real(options, "scaleY", 1));
  node->setAnchorPoint(
      {fields.real(options, "anchorPointX", 0.5f), fields.real(options, "anchorPointY", 0.5f)});
  node->setRotation(fields.real(options, "rotation", 0));
  node->setTag(fields.integer(options, "tag", 0));
  node->setVisible(fields.flag(options, "visible", true));
  // For a skeleton the file's size sets the touchable area, not the content size.
  auto* skeleton = dynamic_cast<ZoSkeletonAnimation*>(node);
  if (type == kJsonNodeSkeleton && skeleton != nullptr &&
      !fields.flag(options, "ignoreSize", true)) {
    skeleton->setTouchAbleSize(sizeOf(options, fields));
  }
  // Kept after all the setters so that the saved state is the one the layout describes.
  if (ZoBase* base = ZoBase::convertToZoBase(node); base != nullptr) base->saveCurrentProperties();
}

void ZoLayerJson1x::readChildren(eng::Node* node, const Json& widget, int depth,
                                 ZoLayoutFields& fields) {
  const Json* children = fields.array(widget, "children");
  if (children == nullptr) return;
  // Child positions count from the parent's anchor point, while the engine counts from its
  // lower-left corner. With a 400 by 200 parent anchored at (0.5, 0.5), a child at (10, -20) ends
  // up at (210, 80).
  const eng::Size size = node->getContentSize();
  const eng::Vec2 anchor = node->getAnchorPoint();
  for (const Json& item : *children) {
    eng::Node* child = readWidget(item, depth + 1, nullptr, fields);
    if (child == nullptr) continue;
    child->setPosition(size.width * anchor.x + child->getPositionX(),
                       size.height * anchor.y + child->getPositionY());
    node->addChild(child, child->getLocalZOrder());
    // readCommonOptions saved the position before the shift above, so it is saved again here.
    if (ZoBase* base = ZoBase::convertToZoBase(child); base != nullptr) base->saveCurrentPosition();
    // Called for every child that was kept, once it has both its own children and its parent.
    buildScrollList(child);
  }
}

// --- animations ------------------------------------------------------------------------------

void ZoLayerJson1x::readAnimations(const Json& json, ZoLayoutFields& fields) {
  const Json* animation = fields.object(json, "animation");
  if (animation == nullptr) return;
  // Replaces the whole map. Widget names inside the animations are resolved by getSubNode on this
  // layout.
  animations_ = ZoJsonAnimation::read(*animation,
                                      [this](const std::string& name) { return getSubNode(name); });
}

ZoActionTimeline* ZoLayerJson1x::playAllAnimation(bool stopOthers, bool /*loop*/,
                                                  eng::Node* /*target*/,
                                                  const TimelineSetup& /*setup*/) {
  for (auto& [name, animation] : animations_) animation.play(stopOthers);
  return nullptr;
}

ZoActionTimeline* ZoLayerJson1x::playAnimation(const std::string& name, bool stopOthers,
                                               bool /*loop*/, eng::Node* /*target*/,
                                               const TimelineSetup& /*setup*/) {
  // An unknown name is ignored, and since the result is null either way, the caller cannot tell.
  if (const auto found = animations_.find(name); found != animations_.end()) {
    found->second.play(stopOthers);
  }
  return nullptr;
}

// The entries stay in the map, so a stopped animation can be played again.
void ZoLayerJson1x::stopAllAnimation() {
  for (auto& [name, animation] : animations_) animation.stop();
}

void ZoLayerJson1x::stopAnimation(const std::string& name) {
  if (const auto found = animations_.find(name); found != animations_.end()) found->second.stop();
}

float ZoLayerJson1x::getAnimationDuration(const std::string& name) {
  const auto found = animations_.find(name);
  return found != animations_.end() ? found->second.getDuration() : 0.0f;
}

// An unknown name also gives false, so false does not prove that the animation exists.
bool ZoLayerJson1x::isAnimationLoop(const std::string& name) {
  const auto found = animations_.find(name);
  return found != animations_.end() && found->second.isLoop();
}

// As with isAnimationLoop, false covers both an idle animation and an unknown name.
bool ZoLayerJson1x::isAnimationPlaying(const std::string& name) {
  const auto found = animations_.find(name);
  return found != animations_.end() && found->second.isPlaying();
}
