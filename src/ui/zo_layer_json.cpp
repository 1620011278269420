/*
 * Loads a layout file, picks the reader for its dialect and holds what both readers share.
 * create() parses the file and hands the document to the reader's initFromJson(), whose base part
 * here clears the results of any earlier read. The other helpers bound the number, depth and
 * nesting of widgets, make their nodes and adjust scroll lists. Widgets are kept in two parallel
 * vectors, names in one and counted node references in the other, joined by index, so a change to
 * one must be matched in the other. The animation calls have no effect here and return null or
 * zero.
 */
#include "ui/zo_layer_json.h"

#include <algorithm>

#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "eng/scene/label.h"
#include "eng/scene/particle_system_quad.h"
#include "eng/scene/tmx_tiled_map.h"
#include "ui/zo_button.h"
#include "ui/zo_h_scroll_layer.h"
#include "ui/zo_layer_json_1x.h"
#include "ui/zo_layer_json_2x.h"
#include "ui/zo_skeleton_animation.h"
#include "ui/zo_skeleton_data_cache.h"
#include "ui/zo_v_scroll_layer.h"

namespace {

void logError(const std::string& message) {
  eng::log("ZoUtils", "%s: %s", "ZoLayerJson", message.c_str());
}

template <class T>
T* as(eng::Node* node) {
  // The cast gives null both for a null node and for one of another kind, which is how the typed
  // getters cover an absent name and a wrong type alike.
  return dynamic_cast<T*>(node);
}

eng::Node* createScrollList(bool horizontal) {
  if (horizontal) return ZoHScrollLayer::create();
  return ZoVScrollLayer::create();
}

// Files whose reading is under way, outermost first (main thread only).
std::vector<std::string>& filesBeingRead() {
  // One list shared by all layouts, so a nested layout sees the files its outer layouts are still
  // reading.
  static std::vector<std::string> files;
  return files;
}

}  // namespace

// --- reading -------------------------------------------------------------------------------

bool ZoLayerJson::readJsonFromFile(const std::string& file, Json& json) {
  const eng::FileUtils& files = eng::FileUtils::getInstance();
  if (!files.isFileExist(file)) {
    logError(file + ": layout file not found");
    return false;
  }
  const std::string text = files.getStringFromFile(file);
  // Tested before parsing, so an oversized text never reaches the parser. A text of exactly 16 <<
  // 20 = 16777216 bytes still passes.
  if (text.size() > kMaxFileBytes) {
    logError(file + ": layout file larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return false;
  }
  // The last argument turns exceptions off, so malformed text comes back as a discarded value. The
  // caller's json is overwritten even when the result is then refused, so it must not be used
  // after false.
  json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    logError(file + ": not a JSON object");
    return false;
  }
  return true;
}

bool ZoLayerJson::isJson1x(const Json& json) {
  // Just the presence of the key decides; create() treats every other object as the newer dialect.
  return json.is_object() && json.contains("widgetTree");
}

ZoLayerJson* ZoLayerJson::create(const std::string& file) {
  Json json;
  if (!readJsonFromFile(file, json)) return nullptr;
  ZoLayerJson* layout = nullptr;
  if (isJson1x(json)) {
    layout = ZoLayerJson1x::create();
  } else {
    layout = ZoLayerJson2x::create();
  }
  if (layout == nullptr || !layout->initFromJson(json, file)) return nullptr;
  return layout;
}

bool ZoLayerJson::readFile(const std::string& file) {
  Json json;
  return readJsonFromFile(file, json) && initFromJson(json, file);
}

// A dialect must call this before it adds anything, because it removes all children and registry
// entries. Resetting the counter and the log flag gives a layout that is read again its full
// widget budget and its own log line.
bool ZoLayerJson::initFromJson(const Json& /*json*/, const std::string& file) {
  jsonFileName_ = file;
  removeAllChildrenWithCleanup(true);
  subKeys_.clear();
  subNodes_.clear();
  widgetsRead_ = 0;
  overBudgetLogged_ = false;
  return true;
}

std::string ZoLayerJson::fileFolder() const {
  const std::size_t slash = jsonFileName_.find_last_of('/');
  // The slash is kept so a file name can be appended directly: "ui/shop/main.json" gives
  // "ui/shop/".
  return slash == std::string::npos ? std::string() : jsonFileName_.substr(0, slash + 1);
}

// A refusal leaves entered_ false and does not throw, so the caller has to test entered() before
// reading on. Paths are compared as exact text.
ZoLayerJson::FileReadScope::FileReadScope(const std::string& file) {
  std::vector<std::string>& files = filesBeingRead();
  if (std::find(files.begin(), files.end(), file) != files.end()) {
    logError(file + ": nested layout names itself (a cycle), left out");
    return;
  }
  // With a limit of 8, eight files may be under way at once and the ninth is refused.
  if (files.size() >= static_cast<std::size_t>(kMaxNestedLayouts)) {
    logError(file + ": layouts nested deeper than " + std::to_string(kMaxNestedLayouts) +
             ", left out");
    return;
  }
  files.push_back(file);
  entered_ = true;
}

ZoLayerJson::FileReadScope::~FileReadScope() {
  // A refused scope pushed nothing, and popping here would drop the entry of an outer file.
  // Popping the last entry relies on scopes ending in reverse order, as local variables do.
  if (entered_) filesBeingRead().pop_back();
}

bool ZoLayerJson::admitWidget(int depth) {
  // Widgets 1 to 10000 are admitted and depth 64 is still allowed, 65 is not. A widget refused for
  // its depth is not counted, so shallower ones read after it can still get in.
  if (widgetsRead_ < kMaxWidgets && depth <= kMaxWidgetDepth) {
    ++widgetsRead_;
    return true;
  }
  if (!overBudgetLogged_) {
    logError(jsonFileName_ + ": more than " + std::to_string(kMaxWidgets) +
             " widgets or nesting deeper than " + std::to_string(kMaxWidgetDepth) +
             ", the rest left out");
    overBudgetLogged_ = true;
  }
  return false;
}

void ZoLayerJson::registerWidget(const std::string& name, eng::Node* node) {
  // The node must not be null here: it is used before addSubNode() makes its own null check.
  node->setName(name);
  addSubNode(name, node);
}

void ZoLayerJson::enableCascading(eng::Node* node) {
  node->setCascadeColorEnabled(true);
  node->setCascadeOpacityEnabled(true);
}

void ZoLayerJson::buildScrollList(eng::Node* node) {
  // Nodes that are not scroll lists are ignored, so this can be called for a widget of any kind.
  if (auto* list = dynamic_cast<ZoScrollLayer*>(node); list != nullptr) {
    list->initWithSubNodes(list->isClipAreaEnabled());
  }
}

void ZoLayerJson::correctVerticalList(eng::Node* node) {
  auto* list = dynamic_cast<ZoScrollLayer*>(node);
  if (list == nullptr || list->isHScrollbox() || list->getChildrenCount() == 0) return;
  const eng::Node& first = *list->getChildren().front();
  // The top edge is the position plus the scaled height above the anchor. With y 480, height 100,
  // scale 1 and anchor 0.5 it is 480 + 50 = 530; in a list 500 high the excess is 30, and every
  // child moves down by 30, which keeps their spacing.
  const float top = first.getPositionY() + first.getContentSize().height * first.getScaleY() *
                                               (1.0f - first.getAnchorPoint().y);
  const float excess = top - list->getContentSize().height;
  if (excess <= 0.0f) return;
  for (const eng::RefPtr<eng::Node>& child : list->getChildren()) {
    child->setPositionY(child->getPositionY() - excess);
    if (ZoBase* base = ZoBase::convertToZoBase(child.get()); base != nullptr) {
      // Saved after the move, so the stored position is the corrected one. Plain engine nodes have
      // none to save and are just moved.
      base->saveCurrentPosition();
    }
  }
}

// --- widget kinds ------------------------------------------------------------------------

eng::Node* ZoLayerJson::createJsonNodeByType(const std::string& /*name*/, JsonNodeType type,
                                             const std::string& file1, const std::string& file2,
                                             bool horizontal) {
  switch (type) {
    case kJsonNodeLayer:
      return ZoLayer::create();
    case kJsonNodeSprite:
      return ZoSprite::create();
    case kJsonNodeButton:
      return ZoButton::create();
    case kJsonNodeImageView:
      return ZoSpriteImageView::create();
    case kJsonNodeLayerJson:
      // The nested layout comes back empty: neither file name is used here, so the caller has to
      // have it read.
      return ZoLayerJson2x::create();
    case kJsonNodeSkeleton: {
      // Cached data is tried first, and the files are used just when there is none.
      ZoSkeletonData* cached = ZoSkeletonDataCache::getInstance()->getSkeletonData(file1);
      ZoSkeletonAnimation* skeleton = cached != nullptr
                                          ? ZoSkeletonAnimation::createWithData(cached)
                                          : ZoSkeletonAnimation::createWithFile(file1, file2, 1);
      if (skeleton != nullptr) {
        // Data from the cache is passed without its file names, so they are recorded here for both
        // ways of creation.
        skeleton->setSkeletonDataFile(file1);
        skeleton->setAtlasFile(file2);
      }
      return skeleton;
    }
    case kJsonNodeScroll:
    case kJsonNodeList:
    case kJsonNodePage:
      return createScrollList(horizontal);
    default:
      return nullptr;
  }
}

void ZoLayerJson::readJsonNodeCompleted(const std::string& /*name*/, eng::Node* /*node*/) {}

// --- registry ------------------------------------------------------------------------------

int ZoLayerJson::getSubNodeIndexByKey(const std::string& name) const {
  // With duplicate names the first one registered wins; later ones can still be reached by index
  // or by node.
  const auto found = std::find(subKeys_.begin(), subKeys_.end(), name);
  return found == subKeys_.end() ? -1 : static_cast<int>(found - subKeys_.begin());
}

const std::string* ZoLayerJson::getSubKeyByIndex(int index) const {
  if (index < 0 || index >= getSubNodeCount()) return nullptr;
  return &subKeys_[static_cast<std::size_t>(index)];
}

const std::string* ZoLayerJson::getSubKeyByNode(const eng::Node* node) const {
  const auto found = std::find_if(subNodes_.begin(), subNodes_.end(),
                                  [node](const auto& entry) { return entry.get() == node; });
  // The position in subNodes_ is also the position of the name in subKeys_, as long as both
  // vectors change together.
  if (node == nullptr || found == subNodes_.end()) return nullptr;
  return &subKeys_[static_cast<std::size_t>(found - subNodes_.begin())];
}

eng::Node* ZoLayerJson::getSubNodeByIndex(int index) const {
  if (index < 0 || index >= getSubNodeCount()) return nullptr;
  return subNodes_[static_cast<std::size_t>(index)].get();
}

eng::Node* ZoLayerJson::getSubNode(const std::string& name) const {
  // An absent name gives index -1, which the range check in getSubNodeByIndex() turns into null.
  return getSubNodeByIndex(getSubNodeIndexByKey(name));
}

ZoBase* ZoLayerJson::getSubBase(const std::string& name) const {
  return ZoBase::convertToZoBase(getSubNode(name));
}

ZoSprite* ZoLayerJson::getSubSprite(const std::string& name) const {
  return as<ZoSprite>(getSubNode(name));
}
ZoSpriteImageView* ZoLayerJson::getSubImageView(const std::string& name) const {
  return as<ZoSpriteImageView>(getSubNode(name));
}
ZoLayer* ZoLayerJson::getSubLayer(const std::string& name) const {
  return as<ZoLayer>(getSubNode(name));
}
ZoButton* ZoLayerJson::getSubButton(const std::string& name) const {
  return as<ZoButton>(getSubNode(name));
}
eng::Label* ZoLayerJson::getSubLabel(const std::string& name) const {
  return as<eng::Label>(getSubNode(name));
}
ZoSkeletonAnimation* ZoLayerJson::getSubSkeleton(const std::string& name) const {
  return as<ZoSkeletonAnimation>(getSubNode(name));
}
eng::ParticleSystemQuad* ZoLayerJson::getSubParticle(const std::string& name) const {
  return as<eng::ParticleSystemQuad>(getSubNode(name));
}
ZoScrollLayer* ZoLayerJson::getSubScrollLayer(const std::string& name) const {
  return as<ZoScrollLayer>(getSubNode(name));
}
ZoLayerJson* ZoLayerJson::getSubLayerJson(const std::string& name) const {
  return as<ZoLayerJson>(getSubNode(name));
}
eng::TMXTiledMap* ZoLayerJson::getSubTMXTiledMap(const std::string& name) const {
  return as<eng::TMXTiledMap>(getSubNode(name));
}

ZoBase* ZoLayerJson::setSubNodeOnClick(const std::string& name, ZoBase::TouchCallback callback,
                                       int effect, int touchPriority, bool swallow) {
  ZoBase* base = getSubBase(name);
  // Engine nodes have no touch behaviour, so for them, as for an absent name, the callback is
  // dropped and null tells the caller.
  if (base == nullptr) return nullptr;
  base->setOnClick(std::move(callback));
  if (effect == 0) base->noClickMoveEffect();
  if (effect == 1) base->defaultClickMoveEffect();
  base->setTouchSwallowsTouches(swallow);
  base->setTouchPriority(touchPriority);
  return base;
}

int ZoLayerJson::replaceSubNode(const std::string& name, eng::Node* node, bool copyLook) {
  const int index = getSubNodeIndexByKey(name);
  if (index < 0 || node == nullptr) return -1;
  // A counted copy rather than a reference into the vector: the old node is still needed after it
  // leaves its parent, and its slot is overwritten below.
  const eng::RefPtr<eng::Node> old = subNodes_[static_cast<std::size_t>(index)];
  // Without this return, a node replacing itself would be added again and then removed from its
  // parent.
  if (old.get() == node) return index;
  node->setName(name);
  if (copyLook) {
    node->setPosition(old->getPosition());
    node->setScale(old->getScaleX(), old->getScaleY());
    node->setRotationSkewX(old->getRotationSkewX());
    node->setRotationSkewY(old->getRotationSkewY());
    node->setOpacity(old->getOpacity());
    node->setColor(old->getColor());
  }
  // If the old node is in no parent, just the registry entry changes and the new node stays where
  // it is.
  if (eng::Node* parent = old->getParent(); parent != nullptr) {
    const eng::RefPtr<eng::Node> keep(node);  // moving it out of another parent must not free it
    // Detached without clean-up because the node is moving, not ending; the old node below is
    // removed with clean-up.
    if (node->getParent() != nullptr) node->removeFromParentAndCleanup(false);
    parent->addChild(node, old->getLocalZOrder(), old->getTag());
    old->removeFromParentAndCleanup(true);
  }
  // The slot is reused, so the indices of all widgets stay as they were.
  subNodes_[static_cast<std::size_t>(index)] = node;
  return index;
}

bool ZoLayerJson::removeSubNode(const std::string& name, bool cleanup) {
  const int index = getSubNodeIndexByKey(name);
  if (index < 0) return false;
  // The registry may hold the last reference, so one is taken before the entry is erased; the node
  // is still needed for the removal below.
  const eng::RefPtr<eng::Node> node = subNodes_[static_cast<std::size_t>(index)];
  // Both vectors lose the same position, and later widgets move down by one: after index 2 is
  // removed, the former index 3 is 2. Indices kept by callers must be looked up again.
  subKeys_.erase(subKeys_.begin() + index);
  subNodes_.erase(subNodes_.begin() + index);
  node->removeFromParentAndCleanup(cleanup);
  return true;
}

void ZoLayerJson::addSubNode(const std::string& name, eng::Node* node) {
  // Refusing null before either push keeps the vectors equally long and free of null nodes.
  if (node == nullptr) return;
  subKeys_.push_back(name);
  subNodes_.emplace_back(node);
}

// Changes the registry alone: unlike replaceSubNode(), it neither moves nodes in the tree nor sets
// the node's name. A null node changes nothing, whether or not the name exists.
void ZoLayerJson::setSubNode(const std::string& name, eng::Node* node) {
  const int index = getSubNodeIndexByKey(name);
  if (index < 0) {
    addSubNode(name, node);
  } else if (node != nullptr) {
    subNodes_[static_cast<std::size_t>(index)] = node;
  }
}

// --- animations: none in the base ------------------------------------------------------------

ZoActionTimeline* ZoLayerJson::playAllAnimation(bool /*stopOthers*/, bool /*loop*/,
                                                eng::Node* /*target*/,
                                                const TimelineSetup& /*setup*/) {
  // No timeline starts here, so setup is not called, and callers have to expect null.
  return nullptr;
}

ZoActionTimeline* ZoLayerJson::playAnimation(const std::string& /*name*/, bool /*stopOthers*/,
                                             bool /*loop*/, eng::Node* /*target*/,
                                             const TimelineSetup& /*setup*/) {
  return nullptr;
}

ZoActionTimeline* ZoLayerJson::playAnimationOnly(const std::string& /*name*/, bool /*stopOthers*/,
                                                 bool /*loop*/, eng::Node* /*target*/,
                                                 const TimelineSetup& /*setup*/) {
  return nullptr;
}

ZoActionTimeline* ZoLayerJson::playAnimationRelative(eng::Node* /*node*/,
                                                     const std::string& /*name*/,
                                                     bool /*stopOthers*/, bool /*loop*/,
                                                     const TimelineSetup& /*setup*/) {
  return nullptr;
}

float ZoLayerJson::getAnimationDuration(const std::string& /*name*/) { return 0.0f; }
