#pragma once
// ZoLayerJson: a screen or dialog built from a UI-editor layout file in one of
// two JSON dialects, read by ZoLayerJson1x (older) or ZoLayerJson2x (newer).
// Every widget becomes a framework or engine node; every widget read (the
// layout itself excluded) is registered under its name, in reading order, so
// it can be fetched, given a click callback or replaced.
//
// A layout file is input a designer may have edited: a malformed item, a
// missing image or a cycle of nested layouts costs that widget (one log line),
// never the layout. Main thread only.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "eng/base/ref_ptr.h"
#include "ui/zo_json_node_type.h"
#include "ui/zo_layer.h"

namespace eng {
class Label;
class ParticleSystemQuad;
class TMXTiledMap;
}  // namespace eng
class ZoActionTimeline;
class ZoButton;
class ZoScrollLayer;
class ZoSkeletonAnimation;
class ZoSprite;
class ZoSpriteImageView;

class ZoLayerJson : public ZoLayer {
 public:
  using Json = nlohmann::json;
  // Called with the running timeline after it started and before it plays.
  using TimelineSetup = std::function<void(ZoActionTimeline*)>;
  // Action tag of layout timelines; tag of editor backgrounds in a panel's protected node.
  static constexpr int kTagTimeline = 32019;
  static constexpr int kTagEditorBackground = 32020;
  // Layout files larger than this are refused unread.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  // Reads the file and picks the dialect (isJson1x); null (logged) when the file is
  // missing, too large or not JSON.
  [[nodiscard]] static ZoLayerJson* create(const std::string& file);
  // The parsed file; false (one log line) when missing, too large or malformed.
  [[nodiscard]] static bool readJsonFromFile(const std::string& file, Json& json);
  // The older dialect has a "widgetTree" at its root.
  [[nodiscard]] static bool isJson1x(const Json& json);

  // Base part: remembers the file, removes every child with clean-up and empties the
  // registry. Dialects read the document after it; false when the document is unusable.
  virtual bool initFromJson(const Json& json, const std::string& file);
  [[nodiscard]] const std::string& getJsonFileName() const { return jsonFileName_; }

  // --- the registry of widgets --------------------------------------------------------
  [[nodiscard]] int getSubNodeCount() const { return static_cast<int>(subNodes_.size()); }
  // The first widget of that name; -1 when absent.
  [[nodiscard]] int getSubNodeIndexByKey(const std::string& name) const;
  // Null when the index is out of range.
  [[nodiscard]] const std::string* getSubKeyByIndex(int index) const;
  // Null when the node is not registered.
  [[nodiscard]] const std::string* getSubKeyByNode(const eng::Node* node) const;
  [[nodiscard]] eng::Node* getSubNodeByIndex(int index) const;
  [[nodiscard]] eng::Node* getSubNode(const std::string& name) const;
  // The widget's touch behaviour; null for an engine node or an absent name.
  [[nodiscard]] ZoBase* getSubBase(const std::string& name) const;
  // Typed look-ups: null when absent or of another kind.
  [[nodiscard]] ZoSprite* getSubSprite(const std::string& name) const;
  [[nodiscard]] ZoSpriteImageView* getSubImageView(const std::string& name) const;
  [[nodiscard]] ZoLayer* getSubLayer(const std::string& name) const;
  [[nodiscard]] ZoButton* getSubButton(const std::string& name) const;
  [[nodiscard]] eng::Label* getSubLabel(const std::string& name) const;
  [[nodiscard]] ZoSkeletonAnimation* getSubSkeleton(const std::string& name) const;
  [[nodiscard]] ZoScrollLayer* getSubScrollLayer(const std::string& name) const;
  [[nodiscard]] eng::ParticleSystemQuad* getSubParticle(const std::string& name) const;
  [[nodiscard]] ZoLayerJson* getSubLayerJson(const std::string& name) const;
  [[nodiscard]] eng::TMXTiledMap* getSubTMXTiledMap(const std::string& name) const;

  // On the named widget's touch behaviour (nothing when absent): the click callback; effect
  // 0 no press look, 1 the default one, other values leave the look; then swallowing and
  // touch priority. Returns the behaviour or null.
  ZoBase* setSubNodeOnClick(const std::string& name, ZoBase::TouchCallback callback, int effect = 1,
                            int touchPriority = 0, bool swallow = true);
  // Puts node in place of the named widget: its name, parent, z-order and tag, and with
  // copyLook its position, scale, rotation, opacity and colour; the old node is removed with
  // clean-up. The index, or -1 when the name is absent or node is null.
  int replaceSubNode(const std::string& name, eng::Node* node, bool copyLook);
  // Removes the named widget from its parent and from the registry; false when absent.
  bool removeSubNode(const std::string& name, bool cleanup = true);
  // Registers a further node (also under a name already taken).
  void addSubNode(const std::string& name, eng::Node* node);
  // Points the first entry of the name to node, or registers it when absent.
  void setSubNode(const std::string& name, eng::Node* node);

  // Makes the node of a widget kind. The skeleton (5) comes from the cache when file1 is
  // cached, else from file1 and file2; lists (7 to 9) are horizontal or vertical. Labels
  // (4, 6) and the file-backed kinds (11, 13) are made by the readers, which know their
  // fonts and files: null here, as for kind 0.
  virtual eng::Node* createJsonNodeByType(const std::string& name, JsonNodeType type,
                                          const std::string& file1, const std::string& file2,
                                          bool horizontal);
  // Called after each widget is read; the base does nothing.
  virtual void readJsonNodeCompleted(const std::string& name, eng::Node* node);

  // --- animations (the dialects override; the base has none) ------------------------------
  virtual ZoActionTimeline* playAllAnimation(bool stopOthers, bool loop, eng::Node* target,
                                             const TimelineSetup& setup);
  virtual ZoActionTimeline* playAnimation(const std::string& name, bool stopOthers, bool loop,
                                          eng::Node* target, const TimelineSetup& setup);
  virtual ZoActionTimeline* playAnimationOnly(const std::string& name, bool stopOthers, bool loop,
                                              eng::Node* target, const TimelineSetup& setup);
  virtual ZoActionTimeline* playAnimationRelative(eng::Node* node, const std::string& name,
                                                  bool stopOthers, bool loop,
                                                  const TimelineSetup& setup);
  virtual void stopAllAnimation() {}
  // Seconds; 0 when unknown.
  [[nodiscard]] virtual float getAnimationDuration(const std::string& name);
  [[nodiscard]] virtual ZoActionTimeline* getActionTimeline() { return nullptr; }

 protected:
  // Bounds of what one layout may hold.
  static constexpr int kMaxWidgets = 10000;
  static constexpr int kMaxWidgetDepth = 64;
  static constexpr int kMaxNestedLayouts = 8;

  // Marks a file as being read for as long as the scope lives, so a nested layout that
  // names a file already being read (a cycle), or nests too deep, is refused.
  class FileReadScope {
   public:
    explicit FileReadScope(const std::string& file);
    ~FileReadScope();
    FileReadScope(const FileReadScope&) = delete;
    FileReadScope& operator=(const FileReadScope&) = delete;
    // False (logged) when the file is already being read or nesting is too deep.
    [[nodiscard]] bool entered() const { return entered_; }

   private:
    bool entered_ = false;
  };

  // A new layout of the dialect T read from the file; null when it cannot be read.
  template <class T>
  [[nodiscard]] static T* createFromFile(const std::string& file) {
    T* layout = T::create();
    if (layout == nullptr || !layout->initFromJsonFile(file)) return nullptr;
    return layout;
  }
  // Reads the file and initFromJson's it; false (logged) when it cannot be read.
  bool readFile(const std::string& file);
  // Counts a widget at that depth; false (logged once) past the layout's bounds.
  [[nodiscard]] bool admitWidget(int depth);
  // Registers a widget and names its node.
  void registerWidget(const std::string& name, eng::Node* node);
  // Colour and opacity cascade from every widget node.
  static void enableCascading(eng::Node* node);
  // A list read from a file is built from its children once they are in place.
  static void buildScrollList(eng::Node* node);
  // A vertical list whose first child sticks out above it moves every child down by the
  // excess and saves their positions.
  static void correctVerticalList(eng::Node* node);
  // The folder of the layout file, ending in '/' ("" for a file at the root).
  [[nodiscard]] std::string fileFolder() const;

 private:
  std::string jsonFileName_;
  std::vector<std::string> subKeys_;
  std::vector<eng::RefPtr<eng::Node>> subNodes_;  // kept valid even when moved out of the tree
  int widgetsRead_ = 0;
  bool overBudgetLogged_ = false;
};
