#pragma once
// ZoLayerJson2x: a layout read from the newer UI-editor dialect — the root's
// "Content"."Content" holds the widget tree ("ObjectData": widgets with
// "ctype", "Name" and "Children") and a keyframe timeline, which the layout
// keeps (tagged 32019) and plays in clones on its widgets, on one node, or
// relative to a node. Every number of the general options is cut to two
// decimals, as the editor shows them.

#include <string>

#include "eng/base/ref_ptr.h"
#include "ui/zo_action_timeline.h"
#include "ui/zo_layer_json.h"
#include "ui/zo_layout_fields.h"

class ZoLayerJson2x : public ZoLayerJson {
 public:
  // An empty layout; read one with initFromJsonFile.
  [[nodiscard]] static ZoLayerJson2x* create() { return eng::createAutoreleased<ZoLayerJson2x>(); }
  // Reads the file in this dialect whatever its root holds; null when it cannot be read.
  [[nodiscard]] static ZoLayerJson2x* create(const std::string& file);
  ZoLayerJson2x();
  ~ZoLayerJson2x() override;

  bool initFromJson(const Json& json, const std::string& file) override;
  virtual bool initFromJsonFile(const std::string& file);

  // --- option readers: each returns the node to keep (made here for the kinds that need
  // their files first), or null to leave the widget out ----------------------------------
  // Tag, anchor, position, scale, rotation, colour (not for text), visibility, opacity and,
  // for framework nodes, user data, action tag and the click callback name.
  virtual void readJsonNodeOptionsGeneral(eng::Node* node, const Json& object, JsonNodeType type);
  virtual eng::Node* readJsonNodeOptionsLayer(eng::Node* node, const Json& object);
  virtual eng::Node* readJsonNodeOptionsSprite(eng::Node* node, const Json& object);
  virtual eng::Node* readJsonNodeOptionsImageView(eng::Node* node, const Json& object);
  virtual eng::Node* readJsonNodeOptionsButton(eng::Node* node, const Json& object);
  virtual eng::Node* readJsonNodeOptionsParticle(const Json& object);
  virtual eng::Node* readJsonNodeOptionsSpine(const Json& object);
  virtual eng::Node* readJsonNodeOptionsLabel(const Json& object);
  virtual eng::Node* readJsonNodeOptionsBMFont(const Json& object);
  virtual eng::Node* readJsonNodeOptionsScrollLayer(JsonNodeType type, const Json& object);
  virtual eng::Node* readJsonNodeOptionsTMXTiledMap(const Json& object);
  virtual eng::Node* readJsonNodeOptionsLayerJson(eng::Node* node, const Json& object);

  // --- animations (all null, or 0, without a timeline) -----------------------------------
  ZoActionTimeline* playAllAnimation(bool stopOthers, bool loop, eng::Node* target,
                                     const TimelineSetup& setup) override;
  ZoActionTimeline* playAnimation(const std::string& name, bool stopOthers, bool loop,
                                  eng::Node* target, const TimelineSetup& setup) override;
  ZoActionTimeline* playAnimationOnly(const std::string& name, bool stopOthers, bool loop,
                                      eng::Node* target, const TimelineSetup& setup) override;
  ZoActionTimeline* playAnimationRelative(eng::Node* node, const std::string& name, bool stopOthers,
                                          bool loop, const TimelineSetup& setup) override;
  // Stops every timeline (tag 32019) running on the layout node.
  void stopAllAnimation() override;
  // Seconds of the named range, or of the whole timeline for "".
  [[nodiscard]] float getAnimationDuration(const std::string& name) override;
  [[nodiscard]] ZoActionTimeline* getActionTimeline() override { return actionTimeline_.get(); }

 private:
  // The widget as a node with its options applied and its children read; null when it is
  // left out. The root (`into` this layout) is read into the layout itself.
  eng::Node* readWidget(const Json& widget, int depth, eng::Node* into);
  // The kind's option reader on the node (made first unless the reader makes it).
  eng::Node* readKindOptions(JsonNodeType type, const std::string& name, eng::Node* node,
                             const Json& object);
  void readChildren(eng::Node* node, const Json& widget, int depth);
  // "EditorOnly" leaves a widget out, "LayoutOnly" puts a plain node in its place.
  [[nodiscard]] bool isEditorOnly(const Json& object);
  // The image of "FileData" in the sprite; false (logged) when it cannot be had.
  bool loadFileData(ZoSprite& sprite, const Json& object, const char* key);
  void addPanelBackgrounds(ZoLayer& panel, const Json& object);
  // The existing file of "FileData"; "" (noted, naming `what`) when missing.
  std::string existingFileData(const Json& object, const char* what);
  void readTimeline(const Json& content);
  // A tagged clone of the timeline; with a known `range` only the property timelines that
  // animate inside it.
  [[nodiscard]] ZoActionTimeline* cloneTimeline(const std::string& range) const;
  // Plays a clone on the widgets (or on `target`): the named range, the whole timeline for
  // ""; null without a timeline.
  ZoActionTimeline* playOnWidgets(const std::string& name, const std::string& range,
                                  bool stopOthers, bool loop, eng::Node* target,
                                  const TimelineSetup& setup);

  ZoLayoutFields fields_{""};
  eng::RefPtr<ZoActionTimeline> actionTimeline_;
};
