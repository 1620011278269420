#pragma once
// ZoLayerJson1x: a layout read from the older UI-editor dialect — a "widgetTree"
// of widgets with "classname", "options" and "children", optional sprite
// sheets ("textures" with "texturesPng") and key-frame animations per widget
// ("animation"), played as engine actions.

#include <map>
#include <string>

#include "ui/zo_json_animation.h"
#include "ui/zo_layer_json.h"
#include "ui/zo_layout_fields.h"

class ZoLayerJson1x : public ZoLayerJson {
 public:
  // An empty layout; read one with initFromJsonFile.
  [[nodiscard]] static ZoLayerJson1x* create() { return eng::createAutoreleased<ZoLayerJson1x>(); }
  // Reads the file in this dialect whatever its root holds; null when it cannot be read.
  [[nodiscard]] static ZoLayerJson1x* create(const std::string& file);
  ZoLayerJson1x();
  ~ZoLayerJson1x() override;

  bool initFromJson(const Json& json, const std::string& file) override;
  virtual bool initFromJsonFile(const std::string& file);
  // Images are sprite-frame names of the layout's sheets rather than files.
  [[nodiscard]] bool isUseSpriteFrames() const { return useSpriteFrames_; }

  // --- animations: each named animation runs one action per widget ------------------------
  // Plays every animation in name order; only stopOthers is used.
  ZoActionTimeline* playAllAnimation(bool stopOthers, bool loop, eng::Node* target,
                                     const TimelineSetup& setup) override;
  // Restarts the named animation; only stopOthers is used. Always null (no timeline).
  ZoActionTimeline* playAnimation(const std::string& name, bool stopOthers, bool loop,
                                  eng::Node* target, const TimelineSetup& setup) override;
  void stopAllAnimation() override;
  // The animation's length in seconds; 0 for an unknown name.
  [[nodiscard]] float getAnimationDuration(const std::string& name) override;
  virtual void stopAnimation(const std::string& name);
  [[nodiscard]] virtual bool isAnimationLoop(const std::string& name);
  [[nodiscard]] virtual bool isAnimationPlaying(const std::string& name);

 private:
  // Adds the layout's sprite sheets to the frame cache; true when there are any.
  bool readSpriteSheets(const Json& json, ZoLayoutFields& fields);
  // The widget as a node with its options applied and its children read; null when it is
  // left out. The root (`into` this layout) is read into the layout itself.
  eng::Node* readWidget(const Json& widget, int depth, eng::Node* into, ZoLayoutFields& fields);
  // The node of a widget kind, made or filled from its options; null to leave it out.
  eng::Node* makeWidget(JsonNodeType type, const Json& options, ZoLayoutFields& fields);
  eng::Node* makeImage(const Json& options, ZoLayoutFields& fields);
  eng::Node* makeButton(const Json& options, ZoLayoutFields& fields);
  eng::Node* makeLabel(const Json& options, ZoLayoutFields& fields);
  eng::Node* makeBMFont(const Json& options, ZoLayoutFields& fields);
  eng::Node* makeSkeleton(const Json& options, ZoLayoutFields& fields);
  eng::Node* makeScrollList(JsonNodeType type, const Json& options, ZoLayoutFields& fields);
  static void readPanelOptions(eng::Node* node, const Json& options, ZoLayoutFields& fields);
  static void readCommonOptions(eng::Node* node, JsonNodeType type, const Json& options,
                                ZoLayoutFields& fields);
  void readChildren(eng::Node* node, const Json& widget, int depth, ZoLayoutFields& fields);
  void readAnimations(const Json& json, ZoLayoutFields& fields);

  bool useSpriteFrames_ = false;
  std::map<std::string, ZoJsonAnimation> animations_;  // by name
};
