/*
 * Builds a live node tree from the object nested under two "Content" levels. readWidget handles
 * one object at a time: readKindOptions sends it to the reader of its kind, the shared options
 * follow, then the children. A reader may fill the node it is given, make one itself, put a plain
 * node in its place or return null to drop the widget, so only the returned pointer counts. All
 * readers share the fields_ member, which is renewed for each file and reported at the end. The
 * timeline is read after the whole tree.
 */
#include "ui/zo_layer_json_2x.h"

#include "eng/io/file_utils.h"
#include "eng/scene/label.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/particle_system_quad.h"
#include "eng/scene/scale9_sprite.h"
#include "eng/scene/sprite_frame_cache.h"
#include "eng/scene/tmx_tiled_map.h"
#include "ui/zo_button.h"
#include "ui/zo_layout_widgets.h"
#include "ui/zo_scroll_layer.h"
#include "ui/zo_skeleton_animation.h"

namespace {

using Json = ZoLayoutFields::Json;

// The first child's z-order and the step between siblings.
constexpr int kChildZOrderStep = 10;

// Decides which nodes need their anchor switched on in readJsonNodeOptionsGeneral.
bool isPanelKind(JsonNodeType type) { return type == kJsonNodeLayer || isScrollNodeType(type); }

// Kinds whose node the option reader makes, once it knows their files or fonts.
bool isMadeByReader(JsonNodeType type) {
  // Must agree with the switch in readKindOptions: the readers of these kinds take no node, so one
  // made beforehand would go unused.
  switch (type) {
    case kJsonNodeLabel:
    case kJsonNodeSkeleton:
    case kJsonNodeBMFont:
    case kJsonNodeScroll:
    case kJsonNodeList:
    case kJsonNodePage:
    case kJsonNodeParticle:
    case kJsonNodeTiledMap:
      return true;
    default:
      return false;
  }
}

// The absent key is what stands for left. When the key is there, "HT_Center" centres and any other
// text aligns right.
eng::TextHAlignment hAlignmentOf(ZoLayoutFields& fields, const Json& object) {
  if (!fields.has(object, "HorizontalAlignmentType")) return eng::TextHAlignment::kLeft;
  return fields.text(object, "HorizontalAlignmentType") == "HT_Center"
             ? eng::TextHAlignment::kCenter
             : eng::TextHAlignment::kRight;
}

// Works like the horizontal case: no key is top, "VT_Center" is centre, any other text is bottom.
eng::TextVAlignment vAlignmentOf(ZoLayoutFields& fields, const Json& object) {
  if (!fields.has(object, "VerticalAlignmentType")) return eng::TextVAlignment::kTop;
  return fields.text(object, "VerticalAlignmentType") == "VT_Center" ? eng::TextVAlignment::kCenter
                                                                     : eng::TextVAlignment::kBottom;
}

eng::Vec2 truncated(eng::Vec2 v) {
  return {zoTruncateTwoDecimals(v.x), zoTruncateTwoDecimals(v.y)};
}

// A GL blend factor from the file; the fallback for values no GL enum has.
unsigned blendFactor(ZoLayoutFields& fields, const Json& blend, const char* key,
                     unsigned fallback) {
  constexpr int kMaxGlEnum = 0xFFFF;
  const int value = fields.integer(blend, key, static_cast<int>(fallback));
  // The range is checked before the cast because a negative number would turn into a huge unsigned
  // one. Both -1 and 70000 give the fallback.
  return value >= 0 && value <= kMaxGlEnum ? static_cast<unsigned>(value) : fallback;
}

// Each factor falls back separately, so a "BlendFunc" with only "Src" still gets 771 for "Dst".
eng::BlendFunc blendOf(ZoLayoutFields& fields, const Json& object) {
  const Json* blend = fields.object(object, "BlendFunc");
  if (blend == nullptr) return eng::BlendFunc::ALPHA_PREMULTIPLIED;
  return {blendFactor(fields, *blend, "Src", 1), blendFactor(fields, *blend, "Dst", 771)};
}

// Missing keys read as 0, so an object with none of them gives an empty rectangle.
eng::Rect capInsetsOf(ZoLayoutFields& fields, const Json& object) {
  return {fields.real(object, "Scale9OriginX", 0), fields.real(object, "Scale9OriginY", 0),
          fields.real(object, "Scale9Width", 0), fields.real(object, "Scale9Height", 0)};
}

// "name.json" -> "name.atlas".
std::string atlasFileFor(const std::string& jsonFile) {
  constexpr std::string_view kJson = ".json";
  if (jsonFile.ends_with(kJson))
    return jsonFile.substr(0, jsonFile.size() - kJson.size()) + ".atlas";
  // Any other ending is kept and extended: "hero.skel" becomes "hero.skel.atlas". The match is
  // case-sensitive, so "hero.JSON" becomes "hero.JSON.atlas".
  return jsonFile + ".atlas";
}

}  // namespace

ZoLayerJson2x::ZoLayerJson2x() = default;
ZoLayerJson2x::~ZoLayerJson2x() = default;

ZoLayerJson2x* ZoLayerJson2x::create(const std::string& file) {
  return createFromFile<ZoLayerJson2x>(file);
}

bool ZoLayerJson2x::initFromJsonFile(const std::string& file) { return readFile(file); }

bool ZoLayerJson2x::initFromJson(const Json& json, const std::string& file) {
  // A named object because it has to last for the whole read: nested layouts are read during the
  // walk below, and the scope is how a file that includes itself is refused. If it was not
  // entered, nothing in this layout has been touched yet.
  const FileReadScope reading(file);
  if (!reading.entered() || !ZoLayer::init() || !ZoLayerJson::initFromJson(json, file)) {
    return false;
  }
  fields_ = ZoLayoutFields(file);
  // Dropped before the root is looked up, so a file of the wrong dialect does not leave the
  // previous timeline behind.
  actionTimeline_.reset();
  const Json* outer = fields_.object(json, "Content");
  const Json* content = outer != nullptr ? fields_.object(*outer, "Content") : nullptr;
  const Json* root = content != nullptr ? fields_.object(*content, "ObjectData") : nullptr;
  // Each lookup above passes null along, so this one check covers a gap at any of the three
  // levels.
  if (root == nullptr) {
    fields_.warn(R"(no "Content"."Content"."ObjectData": not a newer-dialect layout)");
    fields_.report();
    return false;
  }
  readWidget(*root, 0, this);
  // Takes the inner "Content", the parent of "ObjectData". By now the widgets carry the action
  // tags set in readJsonNodeOptionsGeneral.
  readTimeline(*content);
  fields_.report();
  return true;
}

// --- widgets -----------------------------------------------------------------------------

eng::Node* ZoLayerJson2x::readWidget(const Json& widget, int depth, eng::Node* into) {
  if (!widget.is_object() || !admitWidget(depth)) return nullptr;
  const std::string ctype = fields_.text(widget, "ctype");
  // The root is treated as a panel whatever its "ctype" says, because the layout itself takes that
  // role.
  const JsonNodeType type = into != nullptr ? kJsonNodeLayer : jsonNodeTypeOfCtype(ctype);
  if (type == kJsonNodeSkipped) {
    fields_.warn("widget of unknown kind \"" + ctype + "\" left out with its children");
    return nullptr;
  }
  const std::string name = fields_.text(widget, "Name");
  // For the root this fills the layout; for the rest `into` is null and a node is made. Null
  // covers editor-only widgets as well as failures, and drops the children too.
  eng::Node* node = readKindOptions(type, name, into, widget);
  if (node == nullptr) return nullptr;
  if (into == nullptr) enableCascading(node);
  // Follows the kind's reader because the touch rectangle is taken from the content size set
  // there, and because the reader may have returned a different node.
  readJsonNodeOptionsGeneral(node, widget, type);
  // The root only gets its name; it is not registered among its own widgets.
  if (into == nullptr) {
    registerWidget(name, node);
  } else {
    node->setName(name);
  }
  readChildren(node, widget, depth);
  if (type == kJsonNodeList) correctVerticalList(node);
  // The children are attached by now, but a widget other than the root gets its parent and z-order
  // only after this returns, in readChildren.
  readJsonNodeCompleted(name, node);
  return node;
}

// Returns the node to go on with, which need not be the one passed in. The root arrives with its
// node; other kinds get one here unless their reader makes it.
eng::Node* ZoLayerJson2x::readKindOptions(JsonNodeType type, const std::string& name,
                                          eng::Node* node, const Json& object) {
  if (node == nullptr && !isMadeByReader(type)) {
    node = createJsonNodeByType(name, type, "", "", false);
    if (node == nullptr) return nullptr;
  }
  switch (type) {
    case kJsonNodeLayer:
      return readJsonNodeOptionsLayer(node, object);
    case kJsonNodeSprite:
      return readJsonNodeOptionsSprite(node, object);
    case kJsonNodeImageView:
      return readJsonNodeOptionsImageView(node, object);
    case kJsonNodeButton:
      return readJsonNodeOptionsButton(node, object);
    case kJsonNodeLabel:
      return readJsonNodeOptionsLabel(object);
    case kJsonNodeBMFont:
      return readJsonNodeOptionsBMFont(object);
    case kJsonNodeSkeleton:
      return readJsonNodeOptionsSpine(object);
    case kJsonNodeParticle:
      return readJsonNodeOptionsParticle(object);
    case kJsonNodeTiledMap:
      return readJsonNodeOptionsTMXTiledMap(object);
    case kJsonNodeLayerJson:
      return readJsonNodeOptionsLayerJson(node, object);
    default:
      // Scroll, list and page end up here. They are made in their reader because the direction has
      // to be known at creation.
      return readJsonNodeOptionsScrollLayer(type, object);
  }
}

void ZoLayerJson2x::readChildren(eng::Node* node, const Json& widget, int depth) {
  const Json* children = fields_.array(widget, "Children");
  if (children == nullptr) return;
  // Drawing order follows the order in the file: three children get 10, 20 and 30. The step is
  // taken only for a child that was kept, so if the second is left out the others get 10 and 20.
  int zOrder = 0;
  for (const Json& item : *children) {
    eng::Node* child = readWidget(item, depth + 1, nullptr);
    if (child == nullptr) continue;
    zOrder += kChildZOrderStep;
    // The position is used as read, with no shift by the parent's anchor as in the older dialect.
    node->addChild(child, zOrder);
    // The shared options do not save the state themselves in this dialect, so it is done here,
    // after everything has been set.
    if (ZoBase* base = ZoBase::convertToZoBase(child); base != nullptr) {
      base->saveCurrentProperties();
    }
    buildScrollList(child);
  }
}

void ZoLayerJson2x::readJsonNodeOptionsGeneral(eng::Node* node, const Json& object,
                                               JsonNodeType type) {
  node->setTag(fields_.integer(object, "Tag", -1));
  const eng::Vec2 anchor =
      truncated(fields_.pair(object, "AnchorPoint", "ScaleX", "ScaleY", eng::Vec2::ZERO));
  node->setAnchorPoint(anchor);
  // Layer-like nodes ignore their anchor when placed, so a real anchor has to be switched on. At
  // (0, 0) both modes give the same place and the flag is left alone.
  if (isPanelKind(type) && anchor != eng::Vec2::ZERO) node->setIgnoreAnchorPointForPosition(false);
  node->setPosition(truncated(fields_.pair(object, "Position", "X", "Y", eng::Vec2::ZERO)));
  const eng::Vec2 scale = truncated(fields_.pair(object, "Scale", "ScaleX", "ScaleY", {1, 1}));
  node->setScale(scale.x, scale.y);
  const float rotation = zoTruncateTwoDecimals(fields_.number(object, "Rotation", 0));
  node->setRotation(rotation);
  // Both skews fall back to the rotation and not to 0. A file with only "Rotation" 30 therefore
  // sets 30 throughout, and the skew setters do not undo the rotation.
  node->setRotationSkewX(zoTruncateTwoDecimals(fields_.number(object, "RotationSkewX", rotation)));
  node->setRotationSkewY(zoTruncateTwoDecimals(fields_.number(object, "RotationSkewY", rotation)));
  // A label already used "CColor" as its text colour; tinting the node as well would apply it
  // twice.
  if (type != kJsonNodeLabel) node->setColor(fields_.color(object, "CColor", eng::Color3B::WHITE));
  node->setVisible(fields_.flag(object, "VisibleForFrame", true));
  node->setOpacity(fields_.byte(object, "Alpha", 255));
  ZoBase* base = ZoBase::convertToZoBase(node);
  // Nodes that are not a ZoBase have everything they can take by now; the user data, action tag
  // and touch settings need that interface.
  if (base == nullptr) return;
  base->setUserString(fields_.text(object, "UserData"));
  base->setAnimationActionTag(fields_.integer(object, "ActionTag", 0));
  // The presence of the key is enough to make the widget clickable; its text is not read here. The
  // touch area is the whole content, from (0, 0) to its size.
  if (fields_.has(object, "CallBackName")) {
    base->setClickAble(true);
    base->setTouchSwallowsTouches(true);
    base->noClickMoveEffect();
    const eng::Size size = node->getContentSize();
    base->setCustomizeTouchRect({0, 0, size.width, size.height}, true);
  }
}

// Also used for the root and, through readJsonNodeOptionsScrollLayer, for the scroll kinds.
eng::Node* ZoLayerJson2x::readJsonNodeOptionsLayer(eng::Node* node, const Json& object) {
  if (fields_.has(object, "Size")) {
    const eng::Vec2 size = fields_.pair(object, "Size", "X", "Y", eng::Vec2::ZERO);
    node->setContentSize({size.x, size.y});
  }
  auto* panel = dynamic_cast<ZoLayer*>(node);
  if (panel == nullptr) return node;
  // Read back from the panel so that, without a "Size" key, the clip area follows the size it
  // already has.
  const eng::Size size = panel->getContentSize();
  if (fields_.flag(object, "ClipAble", false))
    panel->setClipArea({0, 0, size.width, size.height}, false);
  addPanelBackgrounds(*panel, object);
  return node;
}

void ZoLayerJson2x::addPanelBackgrounds(ZoLayer& panel, const Json& object) {
  const eng::Size size = panel.getContentSize();
  const std::uint8_t alpha = fields_.byte(object, "BackColorAlpha", 255);
  // Filled from back to front: the colour goes in first and the image second. All are added with
  // z-order 0, so the order of adding puts the image on top.
  std::vector<eng::Node*> backgrounds;
  switch (fields_.integer(object, "ComboBoxIndex", 0)) {
    case 1:
      backgrounds.push_back(eng::LayerColor::create(
          eng::Color4B(fields_.color(object, "SingleColor", eng::Color3B::WHITE), alpha),
          size.width, size.height));
      break;
    case 2: {
      eng::LayerGradient* gradient = eng::LayerGradient::create(
          eng::Color4B(fields_.color(object, "FirstColor", eng::Color3B::WHITE), alpha),
          eng::Color4B(fields_.color(object, "EndColor", eng::Color3B::WHITE), alpha),
          fields_.pair(object, "ColorVector", "ScaleX", "ScaleY", {0, -1}));
      // Unlike the plain colour layer, the gradient is created without a size and has to be given
      // the panel's.
      if (gradient != nullptr) gradient->setContentSize(size);
      backgrounds.push_back(gradient);
      break;
    }
    default:
      break;
  }
  if (const std::string image = fields_.path(object, "FileData", "Path"); !image.empty()) {
    if (!zo_layout::imageExists(image, false, fields_)) return;
    // Only the nine-slice version is stretched to the panel; a plain sprite keeps its own size and
    // is just centred.
    if (fields_.flag(object, "Scale9Enable", false)) {
      eng::Scale9Sprite* slices = eng::Scale9Sprite::create(image, capInsetsOf(fields_, object));
      if (slices != nullptr) slices->setPreferredSize(size);
      backgrounds.push_back(slices);
    } else {
      backgrounds.push_back(eng::Sprite::create(image));
    }
  }
  for (eng::Node* background : backgrounds) {
    // The create calls above can give null, and their results were collected unchecked.
    if (background == nullptr) continue;
    // Colour layers ignore their anchor by default. Without this the centring below would put
    // their corner in the middle: in a 400 by 300 panel the anchor goes to (200, 150).
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    background->setPosition(size.width / 2, size.height / 2);
    // The protected node keeps backgrounds apart from the panel's ordinary children, and the tag
    // marks them as coming from the editor.
    panel.getProtectedNode()->addChild(background, 0, kTagEditorBackground);
  }
}

// Asked by the sprite reader, which image views and buttons go through as well, and by the
// skeleton reader. The other kinds do not look at it.
bool ZoLayerJson2x::isEditorOnly(const Json& object) {
  return fields_.flag(object, "EditorOnly", false);
}

// True also means there was nothing to load, in which case the sprite stays without an image.
// False is returned only when a named image could not be loaded, and the caller then drops the
// widget.
bool ZoLayerJson2x::loadFileData(ZoSprite& sprite, const Json& object, const char* key) {
  const Json* file = fields_.object(object, key);
  if (file == nullptr) return true;
  const std::string path = fields_.text(*file, "Path");
  const std::string type = fields_.text(*file, "Type");
  if (path.empty() || type == "Default") return true;  // the editor's own placeholder
  const std::string sheet = fields_.text(*file, "Plist");
  // Both conditions are needed to treat the path as a frame name; otherwise it is a file. The
  // sheet is added to the cache first so that loadSprite can find the frame.
  const bool spriteFrame = type == "PlistSubImage" && !sheet.empty();
  if (spriteFrame) eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
  return zo_layout::loadSprite(sprite, path, spriteFrame, fields_);
}

eng::Node* ZoLayerJson2x::readJsonNodeOptionsSprite(eng::Node* node, const Json& object) {
  if (isEditorOnly(object)) return nullptr;
  // The sprite is swapped for a plain node that loads no image. It still gets the shared options
  // and its children, so the widget keeps its place in the tree.
  if (fields_.flag(object, "LayoutOnly", false)) return eng::Node::create();
  auto* sprite = dynamic_cast<ZoSprite*>(node);
  if (sprite == nullptr) return node;
  if (!loadFileData(*sprite, object, "FileData")) return nullptr;
  sprite->setFlippedX(fields_.flag(object, "FlipX", false));
  sprite->setFlippedY(fields_.flag(object, "FlipY", false));
  // Image views are tried first because they are sprites too and set the blend through their own
  // class.
  if (auto* view = dynamic_cast<ZoSpriteImageView*>(sprite); view != nullptr) {
    view->setBlendFunc(blendOf(fields_, object));
  } else {
    sprite->setBlendFunc(blendOf(fields_, object));
  }
  return sprite;
}

eng::Node* ZoLayerJson2x::readJsonNodeOptionsImageView(eng::Node* node, const Json& object) {
  // A null or a layout-only node coming back fails the cast below and is passed on unchanged.
  node = readJsonNodeOptionsSprite(node, object);
  auto* view = dynamic_cast<ZoSpriteImageView*>(node);
  if (view == nullptr) return node;
  // Applied after the sprite reader has loaded the image, so the size from the file is the one
  // that stays.
  if (fields_.has(object, "Size")) {
    const eng::Vec2 size = fields_.pair(object, "Size", "X", "Y", eng::Vec2::ZERO);
    view->setContentSize({size.x, size.y});
  }
  if (fields_.flag(object, "Scale9Enable", false)) {
    view->setCapInsets(capInsetsOf(fields_, object));
    view->setScale9Enabled(true);
  }
  return view;
}

// Builds on the image view reader, which builds on the sprite reader, so the options of all three
// apply. A dropped or layout-only widget leaves at the first cast.
eng::Node* ZoLayerJson2x::readJsonNodeOptionsButton(eng::Node* node, const Json& object) {
  node = readJsonNodeOptionsImageView(node, object);
  auto* button = dynamic_cast<ZoButton*>(node);
  if (button == nullptr) return node;
  const std::string normal = fields_.path(object, "NormalFileData", "Path");
  if (!normal.empty()) {
    // Button images are looked up as files here, never as sheet frames. A missing normal image
    // drops the button, while the other two names are passed on unchecked.
    if (!zo_layout::imageExists(normal, false, fields_)) return nullptr;
    button->loadSpriteTexture(normal, false, true);
    button->setNormalFileName(normal);
  }
  if (const std::string disabled = fields_.path(object, "DisabledFileData", "Path");
      !disabled.empty()) {
    button->setDisabledFileName(disabled);
  }
  if (const std::string pressed = fields_.path(object, "PressedFileData", "Path");
      !pressed.empty()) {
    button->setSelectedFileName(pressed);
    // With the same picture for both states a press would not show, so the click movement is
    // switched off only when they differ.
    if (pressed != normal) button->noClickMoveEffect();
  }
  const std::string title = fields_.text(object, "ButtonText");
  if (!title.empty()) {
    const std::string font = fields_.path(object, "FontResource", "Path");
    const float size = fields_.real(object, "FontSize", 14);
    const eng::Color3B color = fields_.color(object, "TextColor", eng::Color3B::WHITE);
    // Without a font file the size and colour are set separately, after the title has been given.
    if (!font.empty()) {
      button->setTitle(title, font, size, color);
    } else {
      button->setTitle(title);
      button->setTitleFontSize(size);
      button->setTitleColor(color);
    }
  }
  button->setEnabled(fields_.flag(object, "DisplayState", true));
  return button;
}

eng::Node* ZoLayerJson2x::readJsonNodeOptionsLabel(const Json& object) {
  // Stays at its default unless the file asks for a custom size; a "Size" without "IsCustomSize"
  // is ignored.
  eng::Size dimensions;
  if (fields_.flag(object, "IsCustomSize", false)) {
    const eng::Vec2 size = fields_.pair(object, "Size", "X", "Y", eng::Vec2::ZERO);
    dimensions = {size.x, size.y};
  }
  const std::string font = fields_.path(object, "FontResource", "Path");
  // Kept in a variable because the outline and the shadow are built from the same style as the
  // label.
  const zo_layout::LabelStyle style{
      fields_.text(object, "LabelText"),    font,
      fields_.real(object, "FontSize", 14), dimensions,
      hAlignmentOf(fields_, object),        vAlignmentOf(fields_, object)};
  eng::Label* label = zo_layout::makeLabel(style);
  if (label == nullptr) return nullptr;
  label->setTextColor(eng::Color4B(fields_.color(object, "CColor", eng::Color3B::WHITE), 255));
  // Outline and shadow are read only for labels with a font file of their own.
  if (font.empty()) return label;
  if (fields_.flag(object, "OutlineEnabled", false)) {
    zo_layout::addOutline(*label, style, fields_.color(object, "OutlineColor", eng::Color3B::BLACK),
                          fields_.real(object, "OutlineSize", 2));
  }
  // Each missing offset falls back separately: 2 across and -2 up, which puts the shadow to the
  // lower right.
  if (fields_.flag(object, "ShadowEnabled", false)) {
    zo_layout::addShadow(
        *label, style, fields_.color(object, "ShadowColor", eng::Color3B::BLACK),
        {fields_.real(object, "ShadowOffsetX", 2), fields_.real(object, "ShadowOffsetY", -2)});
  }
  return label;
}

eng::Node* ZoLayerJson2x::readJsonNodeOptionsBMFont(const Json& object) {
  const std::string font = fields_.path(object, "LabelBMFontFile_CNB", "Path");
  eng::Label* label = eng::Label::createWithBMFont(font, fields_.text(object, "LabelText"));
  if (label == nullptr)
    fields_.warn("bitmap font \"" + font + "\" cannot be read, widget left out");
  // No colour is set here: this kind is not exempt in readJsonNodeOptionsGeneral, which tints the
  // node with "CColor".
  return label;
}

eng::Node* ZoLayerJson2x::readJsonNodeOptionsSpine(const Json& object) {
  if (isEditorOnly(object)) return nullptr;
  if (fields_.flag(object, "LayoutOnly", false)) return eng::Node::create();
  const std::string jsonFile = fields_.path(object, "JsonFile", "Path");
  if (jsonFile.empty()) {
    fields_.warn("skeleton widget without \"JsonFile\", left out");
    return nullptr;
  }
  // This dialect names only the json file, so the atlas name is derived and the two must lie side
  // by side.
  auto* skeleton = dynamic_cast<ZoSkeletonAnimation*>(createJsonNodeByType(
      fields_.text(object, "Name"), kJsonNodeSkeleton, jsonFile, atlasFileFor(jsonFile), false));
  if (skeleton == nullptr) return nullptr;
  const bool autoPlay = fields_.flag(object, "AutoPlay", true);
  // With "AutoPlay" off the skin is still applied but no animation name is passed. Looping is on
  // unless the file says otherwise, the reverse of the older dialect.
  zo_layout::startSkeleton(*skeleton, fields_.text(object, "Skin"),
                           autoPlay ? fields_.text(object, "Animation") : std::string(),
                           fields_.flag(object, "Loop", true));
  return skeleton;
}

eng::Node* ZoLayerJson2x::readJsonNodeOptionsScrollLayer(JsonNodeType type, const Json& object) {
  // The scroll kind keeps its direction under a different key from lists and pages. Anything but
  // "Vertical", a missing key included, is horizontal, whereas the older dialect falls back to
  // vertical.
  const char* directionKey = type == kJsonNodeScroll ? "ScrollDirectionType" : "DirectionType";
  const bool horizontal = fields_.text(object, directionKey) != "Vertical";
  auto* list = dynamic_cast<ZoScrollLayer*>(
      createJsonNodeByType(fields_.text(object, "Name"), type, "", "", horizontal));
  if (list == nullptr) return nullptr;
  readJsonNodeOptionsLayer(list, object);
  // Has to follow the panel options, since that is where a background and its protected node are
  // added.
  if (list->hasProtectedNode()) list->lockLayerJsonBackground();
  if (type == kJsonNodePage) list->setPagingEnabled(true);
  return list;
}

// The path when the file exists, otherwise an empty string after a warning that names `what`.
// Callers need only test for empty, and the engine is not asked to open a file that is not there.
std::string ZoLayerJson2x::existingFileData(const Json& object, const char* what) {
  std::string file = fields_.path(object, "FileData", "Path");
  if (file.empty() || !eng::FileUtils::getInstance().isFileExist(file)) {
    fields_.warn(std::string(what) + " \"" + file + "\" not found, widget left out");
    return {};
  }
  return file;
}

eng::Node* ZoLayerJson2x::readJsonNodeOptionsParticle(const Json& object) {
  const std::string file = existingFileData(object, "particle file");
  if (file.empty()) return nullptr;
  eng::ParticleSystemQuad* particles = eng::ParticleSystemQuad::create(file);
  // The file can exist and still fail to load, hence the check; a null goes back and drops the
  // widget.
  if (particles != nullptr) particles->setBlendFunc(blendOf(fields_, object));
  return particles;
}

eng::Node* ZoLayerJson2x::readJsonNodeOptionsTMXTiledMap(const Json& object) {
  const std::string file = existingFileData(object, "tiled map");
  return file.empty() ? nullptr : eng::TMXTiledMap::create(file);
}

// The node arrives as an empty layout and is filled from its own file, with its own fields_ and
// report. The outer object's shared options are applied to the same node afterwards, so its
// position, scale and tag replace those the nested root set.
eng::Node* ZoLayerJson2x::readJsonNodeOptionsLayerJson(eng::Node* node, const Json& object) {
  auto* nested = dynamic_cast<ZoLayerJson2x*>(node);
  const std::string file = fields_.path(object, "FileData", "Path");
  if (nested == nullptr || file.empty()) {
    fields_.warn("nested layout without a file, left out");
    return nullptr;
  }
  // Reading logs why a file cannot be had (missing, malformed, a cycle).
  return nested->initFromJsonFile(file) ? nested : nullptr;
}
