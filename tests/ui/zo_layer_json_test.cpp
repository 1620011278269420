/*
 * Loads small layout documents of both dialects and checks the nodes that come out of them. The
 * first tests cover reading: positions, defaults, lists, text, buttons and sprite sheets. The
 * later ones work on the registry, which maps widget names to nodes and is how the tests reach
 * what was built. Most tests build a JSON tree with the fixture's helpers, pass it to load and
 * inspect the result at once. A layout that has to take touches or follow frames is added to
 * scene_ first.
 */
#include "ui/zo_layer_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "eng/scene/label.h"
#include "eng/text/system_fonts.h"
#include "support/log_capture.h"
#include "ui/zo_button.h"
#include "ui/zo_layer_json_1x.h"
#include "ui/zo_layer_json_2x.h"
#include "ui/zo_layer_json_fixture.h"
#include "ui/zo_scroll_layer.h"
#include "ui/zo_v_scroll_layer.h"

namespace {

using eng::Vec2;
using test::Json;

class ZoLayerJsonTest : public test::ZoLayerJsonFixture {};

// Returns the names in registry order, with repeated names kept. The index stays below the count,
// so the pointer is not null when it is read.
std::vector<std::string> keysOf(const ZoLayerJson& layout) {
  std::vector<std::string> keys;
  for (int i = 0; i < layout.getSubNodeCount(); ++i) keys.push_back(*layout.getSubKeyByIndex(i));
  return keys;
}

// --- reading -----------------------------------------------------------------------------

TEST_F(ZoLayerJsonTest, OlderDialectPlacesChildrenFromTheParentAnchorAndSkipsUnknownKinds) {
  // The panel's anchor lies at (100, 50), so the image's (10, 20) ends up at (110, 70).
  const Json panel = test::widget1x("Panel", "panel", {{"width", 200}, {"height", 100}},
                                    {test::image1x("img", "btn.png", {{"x", 10}, {"y", 20}})});
  const Json unknown = test::widget1x("CheckBox", "box", {}, {test::image1x("hidden", "btn.png")});
  // The name "img" is used twice, once inside the panel and once directly under the root, to see
  // which of them a lookup finds.
  const Json root =
      test::widget1x("Panel", "root", {{"width", 300}, {"height", 300}},
                     {panel, unknown, test::widget1x("Label", "title", {{"text", "Hi"}}),
                      test::image1x("img", "stripe.png", {{"x", 5}})});
  test::LogCapture log;
  ZoLayerJson* layout = load("placing.json", test::doc1x(root));
  ASSERT_NE(layout, nullptr);
  EXPECT_NE(dynamic_cast<ZoLayerJson1x*>(layout), nullptr) << "a widget tree picks the older";

  // A widget is registered before its children and these before its next sibling: the panel, the
  // image in it, then the title and the root's own image. The second "img" keeps an entry although
  // a lookup by name finds the first.
  EXPECT_EQ(keysOf(*layout), (std::vector<std::string>{"panel", "img", "title", "img"}));
  // The panel states no position and so stands on the anchor of its 300 x 300 parent.
  EXPECT_EQ(layout->getSubNode("panel")->getPosition(), Vec2(150, 150));
  eng::Node* image = layout->getSubNode("img");
  EXPECT_EQ(image->getParent(), layout->getSubNode("panel")) << "the first of two equal names";
  EXPECT_EQ(image->getPosition(), Vec2(110, 70)) << "200 x 100 anchored at its centre";
  EXPECT_EQ(image->getName(), "img");
  EXPECT_EQ(layout->getSubNode("box"), nullptr);
  EXPECT_EQ(layout->getSubNode("hidden"), nullptr) << "the unknown kind's subtree is skipped";
  EXPECT_EQ(log.count("CheckBox"), 1);

  // The typed getters find the widget by name and give null when it is of another kind, so a null
  // from them does not prove that the name is missing.
  EXPECT_NE(layout->getSubSprite("img"), nullptr);
  EXPECT_EQ(layout->getSubButton("img"), nullptr);
  EXPECT_NE(layout->getSubLayer("panel"), nullptr);
  EXPECT_EQ(layout->getSubSprite("panel"), nullptr);
  EXPECT_NE(layout->getSubLabel("title"), nullptr);
  EXPECT_EQ(layout->getSubBase("title"), nullptr) << "a label has no touch behaviour";
  // Indexes follow the order above: panel 0, img 1, title 2.
  EXPECT_EQ(layout->getSubNodeIndexByKey("title"), 2);
  EXPECT_EQ(layout->getSubNodeIndexByKey("nothing"), -1);
  // There are four entries, so 4 is the first index past the end.
  EXPECT_EQ(layout->getSubKeyByIndex(4), nullptr);
  ASSERT_NE(layout->getSubKeyByNode(layout->getSubNode("title")), nullptr);
  EXPECT_EQ(*layout->getSubKeyByNode(layout->getSubNode("title")), "title");
  EXPECT_EQ(layout->getSubKeyByNode(layout), nullptr) << "the layout itself is not registered";
}

TEST_F(ZoLayerJsonTest, NewerDialectOrdersChildrenTruncatesNumbersAndLeavesEditorOnlyOut) {
  // This is the one widget here with an anchor other than (0, 0), which the last checks of the
  // test compare with the root.
  const Json panel = test::widget2x(
      "PanelObjectData", "panel",
      {{"AnchorPoint", {{"ScaleX", 0.5}, {"ScaleY", 0.5}}}, {"Size", {{"X", 40}, {"Y", 30}}}});
  const Json root = test::widget2x(
      "LayerObjectData", "root", {},
      {test::sprite2x("a", "btn.png",
                      {{"Position", {{"X", 10.567}, {"Y", -1.239}}},
                       {"RotationSkewX", 12.345},
                       {"RotationSkewY", 12.345},
                       {"UserData", "note"},
                       {"ActionTag", 77}}),
       test::sprite2x("editor", "btn.png", {{"EditorOnly", true}}),
       test::sprite2x("b", "btn.png", {{"CallBackName", "onB"}, {"Scale", {{"ScaleX", 0.29}}}}),
       test::sprite2x("plain", "btn.png", {{"LayoutOnly", true}}), panel});
  ZoLayerJson* layout = load("newer.json", test::doc2x(root));
  ASSERT_NE(layout, nullptr);
  EXPECT_NE(dynamic_cast<ZoLayerJson2x*>(layout), nullptr);

  EXPECT_EQ(keysOf(*layout), (std::vector<std::string>{"a", "b", "plain", "panel"}));
  EXPECT_EQ(layout->getSubNode("editor"), nullptr);
  EXPECT_EQ(layout->getChildrenCount(), 4u) << "EditorOnly is not in the tree either";
  // The order goes up by 10 with each child that is kept. The editor-only sprite uses up no step,
  // otherwise "b" would stand at 30.
  std::vector<int> zOrders;
  for (const char* name : {"a", "b", "plain", "panel"}) {
    zOrders.push_back(layout->getSubNode(name)->getLocalZOrder());
  }
  EXPECT_EQ(zOrders, (std::vector<int>{10, 20, 30, 40}));

  ZoSprite* a = layout->getSubSprite("a");
  // Numbers are cut to two decimals toward zero. Rounding would give 10.57 and -1.24, and cutting
  // downward would also give -1.24 for the y.
  EXPECT_FLOAT_EQ(a->getPositionX(), 10.56f);
  EXPECT_FLOAT_EQ(a->getPositionY(), -1.23f);
  EXPECT_FLOAT_EQ(a->getRotationSkewX(), 12.34f);
  // In binary 0.29 x 100 comes out slightly below 29, so a plain cut to whole hundredths would
  // turn the scale into 0.28.
  EXPECT_FLOAT_EQ(layout->getSubNode("b")->getScaleX(), 0.29f) << "no cut below what was written";
  EXPECT_EQ(a->getUserString(), "note");
  // The action tag is kept apart from the node's ordinary tag and is what timelines use to find
  // the widget.
  EXPECT_EQ(a->getAnimationActionTag(), 77);
  EXPECT_FALSE(a->isClickAble());

  ZoBase* b = layout->getSubBase("b");
  EXPECT_TRUE(b->isClickAble()) << "a callback name makes it clickable";
  EXPECT_TRUE(b->isTouchSwallowsTouches());
  EXPECT_FALSE(b->getClickEffect());
  EXPECT_TRUE(b->isCustomizeTouchRectEnabled());
  // The rectangle is the image's 20 x 10 in the sprite's own units, so the scale of 0.29 in x does
  // not shrink it.
  EXPECT_EQ(b->getCustomizeTouchRect(), eng::Rect(0, 0, 20, 10));

  // LayoutOnly takes away the touch behaviour and nothing else: the node is still registered and
  // keeps its place in the drawing order.
  EXPECT_EQ(ZoBase::convertToZoBase(layout->getSubNode("plain")), nullptr) << "a plain node";
  EXPECT_FALSE(layout->getSubNode("panel")->isIgnoreAnchorPointForPosition());
  EXPECT_TRUE(layout->isIgnoreAnchorPointForPosition()) << "the root's anchor is (0, 0)";
}

// What a widget that states nothing becomes, per dialect.
struct DefaultsCase {
  // Becomes part of the file's name and also the name of the test, so it has to be a plain word.
  const char* dialect;
  Json doc;
  Vec2 anchor;
  int tag;
  // Expected for the sprite "s", which is the first child of the root in both documents.
  int zOrder;
  eng::TextHAlignment labelH;
  eng::TextVAlignment labelV;
};

class ZoLayerJsonDefaults : public test::ZoLayerJsonFixture,
                            public testing::WithParamInterface<DefaultsCase> {};

TEST_P(ZoLayerJsonDefaults, AWidgetWithoutOptionsTakesTheDialectsDefaults) {
  const DefaultsCase& c = GetParam();
  ZoLayerJson* layout = load(std::string(c.dialect) + "_defaults.json", c.doc);
  ASSERT_NE(layout, nullptr);
  // Both documents of the suite have to hold a sprite "s" and a label "t", since the same checks
  // run on either.
  ZoSprite* sprite = layout->getSubSprite("s");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getPosition(), Vec2::ZERO);
  EXPECT_EQ(sprite->getAnchorPoint(), c.anchor);
  EXPECT_EQ(sprite->getScaleX(), 1.0f);
  EXPECT_EQ(sprite->getScaleY(), 1.0f);
  EXPECT_EQ(sprite->getRotation(), 0.0f);
  EXPECT_EQ(sprite->getTag(), c.tag);
  EXPECT_EQ(sprite->getLocalZOrder(), c.zOrder);
  EXPECT_TRUE(sprite->isVisible());
  EXPECT_EQ(sprite->getOpacity(), 255);
  EXPECT_EQ(sprite->getColor(), eng::Color3B::WHITE);
  EXPECT_FALSE(sprite->isFlippedX());
  EXPECT_TRUE(sprite->isCascadeOpacityEnabled());
  EXPECT_EQ(sprite->getContentSize(), eng::Size(20, 10)) << "the image's own size";
  eng::Label* label = layout->getSubLabel("t");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getHorizontalAlignment(), c.labelH);
  EXPECT_EQ(label->getVerticalAlignment(), c.labelV);
  EXPECT_TRUE(label->isCascadeColorEnabled());
}

// The dialects differ in six values: the older one centres anchor and text and leaves tag and
// order at 0, the newer one starts from (0, 0), left and top, with tag -1. Its order of 10 comes
// from the sprite being the first child; as the second it would be 20.
INSTANTIATE_TEST_SUITE_P(
    BothDialects, ZoLayerJsonDefaults,
    testing::Values(DefaultsCase{"older",
                                 test::doc1x(test::widget1x("Panel", "root", {},
                                                            {test::image1x("s", "btn.png"),
                                                             test::widget1x("Label", "t")})),
                                 Vec2(0.5f, 0.5f), 0, 0, eng::TextHAlignment::kCenter,
                                 eng::TextVAlignment::kCenter},
                    DefaultsCase{
                        "newer",
                        test::doc2x(test::widget2x("LayerObjectData", "root", {},
                                                   {test::sprite2x("s", "btn.png"),
                                                    test::widget2x("TextObjectData", "t")})),
                        Vec2::ZERO, -1, 10, eng::TextHAlignment::kLeft, eng::TextVAlignment::kTop}),
    [](const testing::TestParamInfo<DefaultsCase>& param) { return param.param.dialect; });

TEST_F(ZoLayerJsonTest, AVerticalListWhoseFirstChildSticksOutMovesAllChildrenDown) {
  // Direction 2 makes a vertical list and 1 a horizontal one. The names of the children start with
  // the list's name, so both lists can be looked up in one layout.
  const auto list = [](const char* name, int direction) {
    // 100 x 100, anchored at its centre: a child at y 50 sits at 100, its top (10 high) at 105.
    return test::widget1x("ListView", name,
                          {{"width", 100}, {"height", 100}, {"direction", direction}},
                          {test::image1x(std::string(name) + "Top", "btn.png", {{"y", 50}}),
                           test::image1x(std::string(name) + "Low", "btn.png", {{"y", 0}})});
  };
  ZoLayerJson* layout =
      load("lists.json", test::doc1x(test::widget1x("Panel", "root", {},
                                                    {list("vertical", 2), list("horizontal", 1)})));
  ASSERT_NE(layout, nullptr);
  auto* vertical = dynamic_cast<ZoVScrollLayer*>(layout->getSubScrollLayer("vertical"));
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(vertical->getItemCount(), 2) << "built from its children";
  // The first child's top at 105 is 5 above the list's height of 100, so both children go down by
  // 5: from 100 to 95 and from 50 to 45.
  EXPECT_FLOAT_EQ(layout->getSubNode("verticalTop")->getPositionY(), 95.0f);
  EXPECT_FLOAT_EQ(layout->getSubNode("verticalLow")->getPositionY(), 45.0f);
  // The saved position has to move along with the node, or the two would disagree by the 5 units
  // of the shift.
  EXPECT_FLOAT_EQ(layout->getSubBase("verticalTop")->getSavedPosition().y, 95.0f);
  ZoScrollLayer* horizontal = layout->getSubScrollLayer("horizontal");
  ASSERT_NE(horizontal, nullptr);
  EXPECT_TRUE(horizontal->isHScrollbox());
  EXPECT_FLOAT_EQ(layout->getSubNode("horizontalTop")->getPositionY(), 100.0f) << "unchanged";
}

TEST_F(ZoLayerJsonTest, TextWithAFontFileGetsItsOutlineAndShadowBehindIt) {
  const auto face = eng::SystemFonts::getInstance().resolve("DejaVu Sans");
  // The font comes from the machine that runs the test. A .ttc file holds several faces and would
  // not do as the single face.ttf named in the layout, so the test is skipped then, as it is when
  // no font is found.
  if (!face || face->path.ends_with(".ttc")) GTEST_SKIP() << "no single-face font installed";
  // Puts the font beside the layout under the name the JSON uses. Overwriting keeps a copy left
  // from an earlier run from failing the test.
  std::filesystem::copy_file(face->path, folder_ + "/face.ttf",
                             std::filesystem::copy_options::overwrite_existing);
  // Neither the outline's size nor the shadow's offset is stated, so the checks below also pin
  // their defaults.
  const Json text = {{"LabelText", "Ab"},      {"FontResource", {{"Path", "face.ttf"}}},
                     {"OutlineEnabled", true}, {"OutlineColor", {{"R", 0}, {"G", 0}, {"B", 255}}},
                     {"ShadowEnabled", true},  {"CColor", {{"R", 255}, {"G", 0}, {"B", 0}}}};
  ZoLayerJson* layout =
      load("text.json", test::doc2x(test::widget2x(
                            "LayerObjectData", "root", {},
                            {test::widget2x("TextObjectData", "t", text),
                             test::widget2x("TextObjectData", "plain",
                                            {{"LabelText", "Ab"}, {"ShadowEnabled", true}})})));
  ASSERT_NE(layout, nullptr);
  eng::Label* label = layout->getSubLabel("t");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getTextColor(), eng::Color4B(255, 0, 0, 255)) << "CColor is the text colour";
  EXPECT_EQ(label->getColor(), eng::Color3B::WHITE) << "and not the node's";
  ASSERT_EQ(label->getChildrenCount(), 9u) << "eight outline copies and a shadow";
  std::vector<Vec2> outline;
  Vec2 shadow;
  // The copies are children of the label. The shadow is told by its z-order of -2 and the outline
  // copies by their blue text, which the shadow does not have.
  for (const eng::RefPtr<eng::Node>& copy : label->getChildren()) {
    auto* behind = static_cast<eng::Label*>(copy.get());
    EXPECT_EQ(behind->getString(), "Ab");
    if (behind->getLocalZOrder() == -2) shadow = behind->getPosition();
    if (behind->getTextColor() == eng::Color4B(0, 0, 255, 255))
      outline.push_back(copy->getPosition());
  }
  EXPECT_EQ(shadow, Vec2(2, -2)) << "the default shadow offset";
  EXPECT_EQ(outline.size(), 8u);
  // The copies stand around the text, and this is one of the corners at a distance of 2 in both
  // directions.
  EXPECT_NE(std::find(outline.begin(), outline.end(), Vec2(-2, 2)), outline.end()) << "size 2";
  // This label asks for a shadow too but names no font, so it gets no copies at all.
  EXPECT_EQ(layout->getSubLabel("plain")->getChildrenCount(), 0u) << "effects need a font file";
}

TEST_F(ZoLayerJsonTest, OlderButtonsTakeTheirImagesAndAPressedImageReplacesThePressLook) {
  // The first button gives an image and nothing else. The second adds the images for the other
  // states and a size, which counts because ignoreSize is false.
  const Json root =
      test::widget1x("Panel", "root", {},
                     {test::widget1x("Button", "plain", {{"normalData", {{"path", "btn.png"}}}}),
                      test::widget1x("Button", "pressed",
                                     {{"normalData", {{"path", "btn.png"}}},
                                      {"pressedData", {{"path", "btn_s.png"}}},
                                      {"disabledData", {{"path", "stripe.png"}}},
                                      {"ignoreSize", false},
                                      {"width", 60},
                                      {"height", 40}})});
  ZoLayerJson* layout = load("buttons.json", test::doc1x(root));
  ASSERT_NE(layout, nullptr);
  ZoButton* plain = layout->getSubButton("plain");
  ZoButton* pressed = layout->getSubButton("pressed");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(pressed, nullptr);
  // Without a stated size the button is as large as btn.png, while the other one takes its 60 x 40
  // from the options.
  EXPECT_EQ(plain->getContentSize(), eng::Size(20, 10));
  EXPECT_TRUE(plain->getClickEffect()) << "no pressed image: the framework's look stays";
  EXPECT_EQ(pressed->getContentSize(), eng::Size(60, 40));
  EXPECT_EQ(pressed->getNormalFileName(), "btn.png");
  EXPECT_EQ(pressed->getSelectedFileName(), "btn_s.png");
  EXPECT_EQ(pressed->getDisabledFileName(), "stripe.png");
  // The pressed image already shows the press, so the built-in effect is switched off.
  EXPECT_FALSE(pressed->getClickEffect());
}

TEST_F(ZoLayerJsonTest, OlderSpriteSheetsBesideTheLayoutNameImagesByFrame) {
  // stripe.png (8 x 8) cut into its red and its green half.
  const auto frame = [](int x) {
    // The argument is the left edge of a cell 4 wide and 8 high: 0 gives the red half and 4 the
    // green one.
    return "<key>frame</key><string>{{" + std::to_string(x) +
           ",0},{4,8}}</string><key>offset</key><string>{0,0}</string><key>rotated</key>"
           "<false/><key>sourceSize</key><string>{4,8}</string>";
  };
  // Describes both halves as frames of one picture. The keys red.png and green.png are the names
  // the widgets below use as if they were files.
  writeLayout("sheets/halves.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
              "<key>frames</key><dict><key>red.png</key><dict>" +
                  frame(0) + "</dict><key>green.png</key><dict>" + frame(4) +
                  "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                  "</dict></dict></plist>");
  // The sheet's picture has to lie in the same folder as the plist and the layout.
  std::filesystem::copy_file(folder_ + "/stripe.png", folder_ + "/sheets/halves.png",
                             std::filesystem::copy_options::overwrite_existing);
  Json doc = test::doc1x(test::widget1x(
      "Panel", "root", {},
      {test::image1x("red", "red.png"),
       test::widget1x("Button", "green", {{"normalData", {{"path", "green.png"}}}})}));
  // Both lists give bare names, while the files lie in sheets/ next to framed.json: they are
  // looked up from the layout's own folder.
  doc["textures"] = {"halves.plist"};
  doc["texturesPng"] = {"halves.png"};
  auto* layout = dynamic_cast<ZoLayerJson1x*>(load("sheets/framed.json", doc));
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(layout->isUseSpriteFrames());
  ASSERT_NE(layout->getSubSprite("red"), nullptr);
  // The whole picture is 8 x 8, so a size of 4 x 8 shows that the image was taken from its frame.
  EXPECT_EQ(layout->getSubSprite("red")->getContentSize(), eng::Size(4, 8));
  ASSERT_NE(layout->getSubButton("green"), nullptr);
  // A button's normal image goes through the frames in the same way as an image widget's.
  EXPECT_EQ(layout->getSubButton("green")->getContentSize(), eng::Size(4, 8));
}

TEST_F(ZoLayerJsonTest, NewerListsTakeTheirDirectionPagingAndAStillEditorBackground) {
  const auto list = [](const char* ctype, const char* name, Json extra) {
    // The size and clipping are the same for the three lists; the caller's items state what
    // differs.
    extra["Size"] = {{"X", 60}, {"Y", 40}};
    extra["ClipAble"] = true;
    return test::widget2x(ctype, name, extra,
                          {test::sprite2x(std::string(name) + "0", "btn.png"),
                           test::sprite2x(std::string(name) + "1", "btn.png",
                                          {{"Position", {{"X", 30}, {"Y", 0}}}})});
  };
  // The scroll view carries two direction keys that disagree, to show which one counts for its
  // kind. The page view states no direction at all and has a background picture.
  const Json root = test::widget2x(
      "LayerObjectData", "root", {},
      {list("ScrollViewObjectData", "scroll",
            {{"ScrollDirectionType", "Vertical"}, {"DirectionType", "Horizontal"}}),
       list("ListViewObjectData", "list", {{"DirectionType", "Horizontal"}}),
       list("PageViewObjectData", "pages",
            {{"FileData", {{"Path", "stripe.png"}}}, {"Position", {{"X", 10}, {"Y", 10}}}})});
  ZoLayerJson* layout = load("lists2x.json", test::doc2x(root));
  ASSERT_NE(layout, nullptr);
  ZoScrollLayer* scroll = layout->getSubScrollLayer("scroll");
  ZoScrollLayer* horizontal = layout->getSubScrollLayer("list");
  ZoScrollLayer* pages = layout->getSubScrollLayer("pages");
  ASSERT_TRUE(scroll != nullptr && horizontal != nullptr && pages != nullptr);
  EXPECT_FALSE(scroll->isHScrollbox()) << "a scroll view reads ScrollDirectionType";
  // The list view has no ScrollDirectionType and takes its direction from DirectionType.
  EXPECT_TRUE(horizontal->isHScrollbox());
  EXPECT_FALSE(horizontal->isPagingEnabled());
  EXPECT_TRUE(pages->isPagingEnabled());
  EXPECT_TRUE(pages->isHScrollbox()) << "anything but Vertical is horizontal";
  // The two sprites are the items. The picture from FileData is kept out of the count.
  EXPECT_EQ(pages->getItemCount(), 2) << "the background is no item";
  EXPECT_TRUE(pages->isClipAreaEnabled());

  scene_->addChild(layout);
  // The background hangs under the protected node, apart from the list's items, and is found there
  // by its tag.
  eng::Node* background =
      pages->getProtectedNode()->getChildByTag(ZoLayerJson::kTagEditorBackground);
  ASSERT_NE(background, nullptr);
  // The protected node draws in the list's space: where the background stands on screen.
  const auto onScreen = [&] { return pages->getPosition() + background->getPosition(); };
  frame();
  const Vec2 before = onScreen();
  // The list stands at (10, 10) and is 60 x 40, so its centre is at (10 + 30, 10 + 20).
  EXPECT_EQ(before, Vec2(40, 30)) << "the centre of the list's window";
  pages->setPositionX(pages->getPositionX() - 25);  // as a drag would move it
  // The check follows a frame because the background has to make up for the list's move: it goes
  // 25 to the right within the list while the list goes 25 to the left.
  frame();
  EXPECT_EQ(onScreen(), before) << "the editor background stays";
}

// --- the registry ------------------------------------------------------------------------

TEST_F(ZoLayerJsonTest, SubNodeClicksReachTheirCallbacksAndSwallowingChangesOnARunningLayout) {
  // Both sprites cover the same area. "over" is the later child and so has the higher z-order,
  // which makes it the first to get a touch.
  const Json root =
      test::widget2x("LayerObjectData", "root", {},
                     {test::sprite2x("under", "btn.png", {{"Position", {{"X", 10}, {"Y", 10}}}}),
                      test::sprite2x("over", "btn.png", {{"Position", {{"X", 10}, {"Y", 10}}}})});
  ZoLayerJson* layout = load("clicks.json", test::doc2x(root));
  ASSERT_NE(layout, nullptr);
  scene_->addChild(layout);
  std::vector<std::string> clicks;
  // Makes a handler that notes its name, so the vector shows both which widgets were clicked and
  // in what order.
  const auto record = [&clicks](const char* name) {
    return [&clicks, name](eng::Node*, ZoTouchEvent*) { clicks.emplace_back(name); };
  };
  // An unknown name gives null and sets nothing, so the result has to be checked before it is
  // used.
  EXPECT_EQ(layout->setSubNodeOnClick("missing", record("missing")), nullptr);
  // The number after the handler is the press effect, 1 for on and 0 for off, and the last
  // argument says whether the widget swallows the touch.
  ZoBase* under = layout->setSubNodeOnClick("under", record("under"), 1, 0, true);
  ZoBase* over = layout->setSubNodeOnClick("over", record("over"), 0, 0, false);
  ASSERT_NE(under, nullptr);
  ASSERT_NE(over, nullptr);
  EXPECT_TRUE(under->getClickEffect());
  EXPECT_FALSE(over->getClickEffect());

  // The sprites reach from (10, 10) to (30, 20), so this point is inside both.
  tap({15, 15});
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"})) << "over lets the touch pass";

  clicks.clear();
  // Sets the handler a second time while the layout is running. The tap below gives one "over" and
  // not two, so the new handler replaces the old one.
  layout->setSubNodeOnClick("over", record("over"), 2, 0, true);
  EXPECT_FALSE(over->getClickEffect()) << "effect 2 leaves the look";
  tap({15, 15});
  EXPECT_EQ(clicks, (std::vector<std::string>{"over"})) << "now it swallows";
}

TEST_F(ZoLayerJsonTest, ReplaceRemoveAndAddKeepTheRegistryAndTheTreeInStep) {
  // The image gets a value other than the default for its place, tag, order, scale, opacity and
  // colour, so a value that is not copied to the replacement would be noticed.
  const Json box = test::widget1x("Panel", "box", {{"width", 100}, {"height", 100}},
                                  {test::image1x("img", "btn.png",
                                                 {{"x", 10},
                                                  {"tag", 7},
                                                  {"ZOrder", 3},
                                                  {"scaleX", 2},
                                                  {"opacity", 100},
                                                  {"colorR", 10}})});
  ZoLayerJson* layout =
      load("replace.json", test::doc1x(test::widget1x("Panel", "root", {}, {box})));
  ASSERT_NE(layout, nullptr);
  // Keeps the replaced node alive, since the registry and the tree both let go of it and its
  // position is still compared below.
  const eng::RefPtr<eng::Node> old = layout->getSubNode("img");
  ZoSprite* replacement = ZoSprite::create("stripe.png", true);

  // The new node takes over the old one's parent, name, order and tag. With true as the last
  // argument it also gets the look: position, scale, opacity and colour.
  EXPECT_EQ(layout->replaceSubNode("img", replacement, true), 1);
  EXPECT_EQ(layout->getSubNode("img"), replacement);
  EXPECT_EQ(old->getParent(), nullptr);
  EXPECT_EQ(replacement->getParent(), layout->getSubNode("box"));
  EXPECT_EQ(replacement->getName(), "img");
  EXPECT_EQ(replacement->getLocalZOrder(), 3);
  EXPECT_EQ(replacement->getTag(), 7);
  EXPECT_EQ(replacement->getPosition(), old->getPosition());
  EXPECT_EQ(replacement->getScaleX(), 2.0f);
  EXPECT_EQ(replacement->getOpacity(), 100);
  EXPECT_EQ(replacement->getColor().r, 10);

  ZoSprite* second = ZoSprite::create("btn.png", true);
  EXPECT_EQ(layout->replaceSubNode("img", second, false), 1);
  EXPECT_EQ(second->getPosition(), Vec2::ZERO) << "without copyLook the node keeps its own";
  // An unknown name and a null node are both refused with -1. The registry is left as it was:
  // "img" is still the second sprite further down.
  EXPECT_EQ(layout->replaceSubNode("absent", ZoSprite::create(), true), -1);
  EXPECT_EQ(layout->replaceSubNode("img", nullptr, true), -1);

  const eng::RefPtr<eng::Node> boxNode = layout->getSubNode("box");
  // Takes the box out of the tree and the registry in one call. A second call finds no such name
  // and returns false.
  EXPECT_TRUE(layout->removeSubNode("box", true));
  EXPECT_EQ(boxNode->getParent(), nullptr);
  EXPECT_EQ(layout->getSubNode("box"), nullptr);
  EXPECT_FALSE(layout->removeSubNode("box", true));
  // The image was a child of the removed box but has an entry of its own, which is not removed
  // along with its parent's.
  EXPECT_EQ(layout->getSubNode("img"), second) << "a registered node outlives its parent";

  eng::Node* extra = eng::Node::create();
  eng::Node* other = eng::Node::create();
  layout->addSubNode("extra", extra);
  // Setting a known name swaps the node and keeps the entry's place, while a new name such as
  // "fresh" is added at the end. The node first added as "extra" is then found under "fresh".
  layout->setSubNode("extra", other);
  layout->setSubNode("fresh", extra);
  EXPECT_EQ(keysOf(*layout), (std::vector<std::string>{"img", "extra", "fresh"}));
  EXPECT_EQ(layout->getSubNode("extra"), other);
}

}  // namespace
