#pragma once
// Layout tests: documents of either dialect built in the test, written into the
// pictures folder of UiRenderFixture (btn.png, stripe.png, ... beside them) and
// read back through ZoLayerJson.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/scene/scene_render_fixture.h"
#include "ui/ui_render_fixture.h"
#include "ui/zo_layer_json.h"

namespace test {

using Json = nlohmann::json;

// Children written as one widget in braces (`{child}`) reach a Json parameter as the widget
// itself with clang and as a list of it with GCC: a lone widget becomes a list of one.
inline void listChildren(Json& children) {
  if (children.is_object()) children = Json::array({std::move(children)});
}

// An older-dialect widget.
inline Json widget1x(const std::string& classname, const std::string& name, Json options = {},
                     Json children = Json::array()) {
  if (!options.is_object()) options = Json::object();
  listChildren(children);
  options["name"] = name;
  return {
      {"classname", classname}, {"options", std::move(options)}, {"children", std::move(children)}};
}

inline Json image1x(const std::string& name, const std::string& file, Json options = {}) {
  if (!options.is_object()) options = Json::object();
  options["fileNameData"] = {{"path", file}};
  return widget1x("ImageView", name, options);
}

// An older-dialect document around its root widget.
inline Json doc1x(Json root) { return {{"widgetTree", root}}; }

// A newer-dialect widget; `extra` items are merged in.
inline Json widget2x(const std::string& ctype, const std::string& name, Json extra = {},
                     Json children = Json::array()) {
  listChildren(children);
  // Moved, not copied: a tree nested deep is built in time linear in its depth.
  Json widget = {{"ctype", ctype}, {"Name", name}, {"Children", std::move(children)}};
  if (extra.is_object()) widget.update(extra);
  return widget;
}

inline Json sprite2x(const std::string& name, const std::string& file, Json extra = {}) {
  if (!extra.is_object()) extra = Json::object();
  extra["FileData"] = {{"Type", "Normal"}, {"Path", file}};
  return widget2x("SpriteObjectData", name, extra);
}

// A newer-dialect document: the root widget, and the content's other items (animation).
inline Json doc2x(Json root, Json content = {}) {
  if (!content.is_object()) content = Json::object();
  content["ObjectData"] = root;
  return {{"Content", {{"Content", content}}}};
}

class ZoLayerJsonFixture : public UiRenderFixture {
 protected:
  // Writes text as name beside the test pictures.
  static void writeLayout(const std::string& name, const std::string& text) {
    writeFixture("ui_pictures/" + name, text);
  }
  // Writes the document and reads it (either dialect); null when it cannot be read.
  static ZoLayerJson* load(const std::string& name, const Json& doc) {
    writeLayout(name, doc.dump());
    return ZoLayerJson::create(name);
  }
};

}  // namespace test
