// Layout files a designer may have broken: each loads without a crash, gives one log line
// and a layout without what was broken (or no layout when nothing of it can be read).

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/log_capture.h"
#include "ui/zo_layer_json_fixture.h"

namespace {

using test::Json;

struct MalformedCase {
  // Names both the written file and the test, so it has to be unique and made of letters, digits
  // and underscores, as GoogleTest asks of parameter names.
  const char* name;
  std::string text;
  // When false, the test ends after the log check and both lists below stay empty.
  bool loads;                        // a layout comes back
  std::vector<const char*> present;  // widgets that must be there
  std::vector<const char*> absent;   // widgets that must be gone
};

Json root1x(Json children) { return test::doc1x(test::widget1x("Panel", "root", {}, children)); }
Json root2x(Json children) {
  return test::doc2x(test::widget2x("LayerObjectData", "root", {}, children));
}

// Panels nested `depth` deep, the innermost named "deepest".
Json nestedPanels(int depth) {
  Json widget = test::widget2x("PanelObjectData", "deepest");
  // Each round wraps the tree built so far, so p0 is the panel right around "deepest" and the last
  // one, p199 for a depth of 200, is the outermost.
  for (int i = 0; i < depth; ++i) {
    widget = test::widget2x("PanelObjectData", "p" + std::to_string(i), {},
                            Json::array({std::move(widget)}));
  }
  return widget;
}

// The cases run from texts that give no layout to layouts with one bad part. A good "ok" widget
// beside the bad one shows that reading goes on after it. A bad number costs the value and not the
// widget: "img" stays although its x is text. In the deep tree the outermost panel p199 is kept,
// while "deepest" lies beyond what is read.
std::vector<MalformedCase> cases() {
  return {
      {"not_json", "{\"widgetTree\": {", false, {}, {}},
      {"an_array", "[1, 2, 3]", false, {}, {}},
      {"no_tree", Json{{"widgetTree", "text"}}.dump(), false, {}, {}},
      {"no_object_data", Json{{"Content", {{"Content", 5}}}}.dump(), false, {}, {}},
      {"text_for_a_number",
       root1x({test::image1x("img", "btn.png", {{"x", "ten"}}), test::image1x("ok", "btn.png")})
           .dump(),
       true,
       {"img", "ok"},
       {}},
      {"missing_image",
       root1x({test::image1x("gone", "no_such.png"), test::image1x("ok", "btn.png")}).dump(),
       true,
       {"ok"},
       {"gone"}},
      {"options_not_an_object",
       root1x({Json{{"classname", "ImageView"}, {"options", Json::array()}}}).dump(),
       true,
       {},
       {}},
      {"children_not_a_list",
       test::doc2x(test::widget2x("LayerObjectData", "root", {{"Children", 5}})).dump(),
       true,
       {},
       {}},
      {"huge_numbers",
       root2x({test::sprite2x("big", "btn.png",
                              {{"Position", {{"X", 1e300}, {"Y", -1e300}}}, {"Alpha", 100000}}),
               test::widget2x("TextObjectData", "text", {{"FontSize", 1e9}})})
           .dump(),
       true,
       {"big", "text"},
       {}},
      {"deep_nesting", root2x({nestedPanels(200)}).dump(), true, {"p199"}, {"deepest"}},
      {"missing_nested_file",
       root2x({test::widget2x("ProjectNodeObjectData", "nested",
                              {{"FileData", {{"Path", "no_such.json"}}}}),
               test::sprite2x("ok", "btn.png")})
           .dump(),
       true,
       {"ok"},
       {"nested"}},
      {"bad_skeleton",
       root1x({test::widget1x("MuSpineView", "spine", {{"customProperty", "{not json"}}),
               test::image1x("ok", "btn.png")})
           .dump(),
       true,
       {"ok"},
       {"spine"}},
  };
}

class ZoLayerJsonMalformed : public test::ZoLayerJsonFixture,
                             public testing::WithParamInterface<MalformedCase> {};

TEST_P(ZoLayerJsonMalformed, LoadsWhatItCanWithOneLogLine) {
  const MalformedCase& c = GetParam();
  const std::string file = std::string(c.name) + ".json";
  writeLayout(file, c.text);
  // Opened after the file is written and right before the load, so the lines counted below belong
  // to reading the layout.
  test::LogCapture log;
  ZoLayerJson* layout = ZoLayerJson::create(file);
  EXPECT_EQ(layout != nullptr, c.loads);
  // The first line is printed when the count is wrong. front() may not be called on an empty
  // vector, hence the check before it.
  EXPECT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines().front());
  if (layout == nullptr) return;
  // getSubNode gives null for a name that is not registered, which serves both lists.
  for (const char* name : c.present) EXPECT_NE(layout->getSubNode(name), nullptr) << name;
  for (const char* name : c.absent) EXPECT_EQ(layout->getSubNode(name), nullptr) << name;
}

INSTANTIATE_TEST_SUITE_P(Files, ZoLayerJsonMalformed, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<MalformedCase>& param) {
                           // Without this function the tests would be numbered. With it a failure
                           // shows the case's own name.
                           return std::string(param.param.name);
                         });

class ZoLayerJsonCycle : public test::ZoLayerJsonFixture {
 protected:
  // The sprite beside the nested layout takes its name from it, such as "toBSprite". Finding the
  // sprite shows that the file around it was read, even when the nested layout was left out.
  static Json nesting(const std::string& file, const std::string& name) {
    return root2x({test::widget2x("ProjectNodeObjectData", name, {{"FileData", {{"Path", file}}}}),
                   test::sprite2x(name + "Sprite", "btn.png")});
  }
};

TEST_F(ZoLayerJsonCycle, ALayoutNestingItselfStopsAtTheRepeatWithOneLogLine) {
  // The first two files nest each other and the third nests itself, which makes one cycle across
  // two files and one within a single file.
  writeLayout("cycle_a.json", nesting("cycle_b.json", "toB").dump());
  writeLayout("cycle_b.json", nesting("cycle_a.json", "toA").dump());
  writeLayout("self.json", nesting("self.json", "toSelf").dump());
  for (const char* file : {"cycle_a.json", "self.json"}) {
    test::LogCapture log;
    ZoLayerJson* layout = ZoLayerJson::create(file);
    ASSERT_NE(layout, nullptr) << file;
    // One line mentions the cycle and, by the next check, no other line is logged, so the repeat
    // is reported once and not again at each level.
    EXPECT_EQ(log.count("a cycle"), 1) << file;
    EXPECT_EQ(log.lines().size(), 1u) << file;
  }
  // Loaded again outside the loop to look inside. cycle_a.json holds "toB", which is cycle_b.json.
  // That one's "toA" would be cycle_a.json again and is missing, while its sibling "toASprite" is
  // there.
  ZoLayerJson* a = ZoLayerJson::create("cycle_a.json");
  ASSERT_NE(a, nullptr);
  ZoLayerJson* b = a->getSubLayerJson("toB");
  ASSERT_NE(b, nullptr) << "the first nesting is read";
  EXPECT_NE(b->getSubNode("toASprite"), nullptr);
  EXPECT_EQ(b->getSubNode("toA"), nullptr) << "the repeat of cycle_a.json is left out";
  EXPECT_NE(a->getSubNode("toBSprite"), nullptr);
}

}  // namespace
