// Transforms, bounding boxes, space conversions and colour cascading of nodes.

#include <gtest/gtest.h>

#include <ostream>

#include "eng/scene/node.h"
#include "engine/scene/director_fixture.h"

namespace {

using eng::Node;
using eng::Rect;
using eng::RefPtr;
using eng::Size;
using eng::Vec2;

// Compares x and y separately, so a failure shows which axis is off, and the label tells apart
// several checks made in one test. The tolerance of 1e-3 leaves room for float error and for
// expected values written to three decimals, such as 34.641 for 40 * cos 30°.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Hands the corner to the point overload and compares the size here under the same tolerance.
// There is no label parameter, so a caller with several rectangles to check would need a trace of
// its own.
void expectNear(const Rect& actual, const Rect& expected) {
  expectNear(actual.origin, expected.origin, "origin");
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

// One row of the table: the settings for a single node and the results expected in its parent's
// space. Rows are filled by position, not by field name, so a field added or moved here shifts the
// meaning of every row below.
struct TransformCase {
  // Also becomes the suffix of the generated test's name, so it has to be unique in the table and
  // made of letters, digits and underscores.
  const char* name;
  Vec2 position;
  // A fraction of the size, not a distance: {0.5, 0.5} on a 40 x 20 node is the point (20, 10).
  // That point lands on the position, and scaling and turning happen about it, so at scale 2 x 3
  // the lower-left corner goes to (100 - 40, 50 - 30) = (60, 20).
  Vec2 anchor;
  Size size;
  float scaleX, scaleY;
  // Degrees. The X value turns the node's y axis and the Y value its x axis, so equal values make
  // a plain rotation and unequal ones a shear. With 45 and 0, (0, 20) goes to (14.142, 14.142)
  // while the x axis stays put.
  float rotationSkewX, rotationSkewY;
  // Degrees too, but a skew slides points by the tangent of the angle instead of turning the axis.
  // A skewX of 45 takes (0, 20) to (20, 20), so the height stays 20, where the same rotationSkewX
  // would shorten it to 14.142.
  float skewX, skewY;
  // When true, the position places the lower-left corner instead of the anchor, yet turning is
  // still about the anchor. For the quarter turn at (100, 50) the centre therefore rests at (120,
  // 60), and the box is 20 x 40 around it.
  bool ignoreAnchor;
  // The upright rectangle around the transformed corners, with its origin at the lowest x and y
  // and a size that is not negative. Mirrored by a scale of -1 at x = 100, a node 40 wide spans 60
  // to 100, so the box starts at 60 with width 40.
  Rect boundingBox;  // in the parent
  Vec2 probe;        // a point of the node
  Vec2 probeInParent;
  // Found by GoogleTest through argument-dependent lookup. Without it, a failing parameter would
  // be printed as the raw bytes of the struct.
  friend void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface is mixed in alone because DirectorFixture already brings in the GoogleTest
// base class; TestWithParam would add a second copy of it.
class NodeTransform : public test::DirectorFixture,
                      public ::testing::WithParamInterface<TransformCase> {};

// Sets every property on one parentless node, then checks the box, the forward transform and the
// inverse against the row. The rows keep both scales nonzero and the skews short of 90 degrees,
// since a flattened node would have no inverse to check.
TEST_P(NodeTransform, BoundingBoxAndPointsInTheParent) {
  const TransformCase& c = GetParam();
  RefPtr<Node> node = Node::create();
  node->setPosition(c.position);
  // The anchor is set before the size it is a fraction of, so its offset in points has to follow
  // the later size change: {0.5, 0.5} must end up as (20, 10) once the size is 40 x 20.
  node->setAnchorPoint(c.anchor);
  node->setContentSize(c.size);
  node->setScale(c.scaleX, c.scaleY);
  node->setRotationSkewX(c.rotationSkewX);
  node->setRotationSkewY(c.rotationSkewY);
  node->setSkewX(c.skewX);
  node->setSkewY(c.skewY);
  node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);

  expectNear(node->getBoundingBox(), c.boundingBox);
  // The box alone cannot tell which corner went where. A quarter turn either way about the centre
  // gives {90, 30, 20, 40}; that the corner (0, 0) lands on (90, 70), and not on (110, 30), fixes
  // the direction.
  expectNear(node->getNodeToParentTransform().apply(c.probe), c.probeInParent, "probe");
  // Starts from the expected point rather than the computed one, so an error in the forward
  // transform cannot cancel out against the same error in the inverse.
  expectNear(node->getParentToNodeTransform().apply(c.probeInParent), c.probe, "inverse");
}

// Rotations are clockwise: a quarter turn takes the node's +x axis to the parent's -y.
INSTANTIATE_TEST_SUITE_P(Table, NodeTransform,
                         ::testing::Values(TransformCase{"plain",
                                                         {100, 50},
                                                         {0, 0},
                                                         {40, 20},
                                                         1,
                                                         1,
                                                         0,
                                                         0,
                                                         0,
                                                         0,
                                                         false,
                                                         {100, 50, 40, 20},
                                                         {40, 20},
                                                         {140, 70}},
                                           TransformCase{"anchoredAtCentre",
                                                         {100, 50},
                                                         {0.5f, 0.5f},
                                                         {40, 20},
                                                         1,
                                                         1,
                                                         0,
                                                         0,
                                                         0,
                                                         0,
                                                         false,
                                                         {80, 40, 40, 20},
                                                         {20, 10},
                                                         {100, 50}},
                                           TransformCase{"scaledAboutTheAnchor",
                                                         {100, 50},
                                                         {0.5f, 0.5f},
                                                         {40, 20},
                                                         2,
                                                         3,
                                                         0,
                                                         0,
                                                         0,
                                                         0,
                                                         false,
                                                         {60, 20, 80, 60},
                                                         {0, 0},
                                                         {60, 20}},
                                           TransformCase{"quarterTurnAboutTheCentre",
                                                         {100, 50},
                                                         {0.5f, 0.5f},
                                                         {40, 20},
                                                         1,
                                                         1,
                                                         90,
                                                         90,
                                                         0,
                                                         0,
                                                         false,
                                                         {90, 30, 20, 40},
                                                         {0, 0},
                                                         {90, 70}},
                                           TransformCase{"thirtyDegreesAboutTheCorner",
                                                         {0, 0},
                                                         {0, 0},
                                                         {40, 0},
                                                         1,
                                                         1,
                                                         30,
                                                         30,
                                                         0,
                                                         0,
                                                         false,
                                                         {0, -20, 34.641f, 20},
                                                         {40, 0},
                                                         {34.641f, -20}},
                                           TransformCase{"ignoreAnchorPlacesTheCorner",
                                                         {100, 50},
                                                         {0.5f, 0.5f},
                                                         {40, 20},
                                                         1,
                                                         1,
                                                         0,
                                                         0,
                                                         0,
                                                         0,
                                                         true,
                                                         {100, 50, 40, 20},
                                                         {0, 0},
                                                         {100, 50}},
                                           TransformCase{"ignoreAnchorStillTurnsAboutIt",
                                                         {100, 50},
                                                         {0.5f, 0.5f},
                                                         {40, 20},
                                                         1,
                                                         1,
                                                         90,
                                                         90,
                                                         0,
                                                         0,
                                                         true,
                                                         {110, 40, 20, 40},
                                                         {20, 10},
                                                         {120, 60}},
                                           TransformCase{"mirroredOnX",
                                                         {100, 50},
                                                         {0, 0},
                                                         {40, 20},
                                                         -1,
                                                         1,
                                                         0,
                                                         0,
                                                         0,
                                                         0,
                                                         false,
                                                         {60, 50, 40, 20},
                                                         {40, 0},
                                                         {60, 50}},
                                           TransformCase{"skewXLeansTheVerticalEdges",
                                                         {100, 50},
                                                         {0, 0},
                                                         {40, 20},
                                                         1,
                                                         1,
                                                         0,
                                                         0,
                                                         45,
                                                         0,
                                                         false,
                                                         {100, 50, 60, 20},
                                                         {0, 20},
                                                         {120, 70}},
                                           TransformCase{"skewYLiftsTheHorizontalEdges",
                                                         {0, 0},
                                                         {0, 0},
                                                         {40, 20},
                                                         1,
                                                         1,
                                                         0,
                                                         0,
                                                         0,
                                                         45,
                                                         false,
                                                         {0, 0, 40, 60},
                                                         {40, 0},
                                                         {40, 40}},
                                           TransformCase{"rotationSkewXTurnsOnlyTheYAxis",
                                                         {0, 0},
                                                         {0, 0},
                                                         {40, 20},
                                                         1,
                                                         1,
                                                         45,
                                                         0,
                                                         0,
                                                         0,
                                                         false,
                                                         {0, 0, 54.142f, 14.142f},
                                                         {0, 20},
                                                         {14.142f, 14.142f}},
                                           TransformCase{"rotationSkewYTurnsOnlyTheXAxis",
                                                         {0, 0},
                                                         {0, 0},
                                                         {40, 20},
                                                         1,
                                                         1,
                                                         0,
                                                         45,
                                                         0,
                                                         0,
                                                         false,
                                                         {0, -28.284f, 28.284f, 48.284f},
                                                         {40, 0},
                                                         {28.284f, -28.284f}}),
                         [](const auto& param) { return std::string(param.param.name); });

// A chain of three nodes whose combined transform is easy to follow by hand: the child's corner
// offset, then the parent's scale, turn and position, then the root's position, which starts out
// adding nothing.
class NodeSpaces : public test::DirectorFixture {
 protected:
  // A parent scaled by 2 and turned a quarter clockwise at (100, 100), with a 4x4
  // child centred at (10, 0) of the parent.
  void SetUp() override {
    // GoogleTest calls just the most derived SetUp, so the base fixture's has to be called by
    // hand.
    DirectorFixture::SetUp();
    root_ = Node::create();
    parent_ = Node::create();
    parent_->setPosition(100, 100);
    // The parent's anchor is left at its default, and the expected points rely on that being the
    // lower-left corner. With a centred anchor this size would matter, and the child's centre
    // would land on (50, 130) instead of (100, 80).
    parent_->setContentSize(Size(50, 50));
    parent_->setScale(2);
    parent_->setRotation(90);
    child_ = Node::create();
    child_->setContentSize(Size(4, 4));
    // Centring the 4 x 4 child on (10, 0) puts its lower-left corner at (8, -2) in the parent, so
    // the child's own point (2, 2) is its anchor.
    child_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child_->setPosition(10, 0);
    root_->addChild(parent_);
    parent_->addChild(child_);
  }
  // The fixture holds its own references beside those of the tree. They are released when the
  // fixture object is destroyed, which is after TearDown has run.
  RefPtr<Node> root_, parent_, child_;
};

TEST_F(NodeSpaces, ConversionsThroughANestedTransform) {
  struct Case {
    Vec2 inChild;  // measured from the child's lower-left corner
    Vec2 inWorld;
  };
  // Traced for (4, 2): adding the corner (8, -2) gives (12, 0) in the parent, scaling gives (24,
  // 0), the clockwise turn (x, y) to (y, -x) gives (0, -24), and the position gives (100, 76). The
  // second and third points each step along one axis of the child, so swapped or flipped axes
  // would show.
  const Case cases[] = {{{2, 2}, {100, 80}}, {{4, 2}, {100, 76}}, {{2, 4}, {104, 80}}};
  for (const Case& c : cases) {
    expectNear(child_->convertToWorldSpace(c.inChild), c.inWorld, "toWorld");
    expectNear(child_->convertToNodeSpace(c.inWorld), c.inChild, "toNode");
    // The AR conversions measure from the anchor instead of the corner. The anchor is at (2, 2),
    // so (4, 2) becomes (2, 0), and both forms must reach the same world point.
    const Vec2 fromAnchor = c.inChild - child_->getAnchorPointInPoints();
    expectNear(child_->convertToWorldSpaceAR(fromAnchor), c.inWorld, "toWorldAR");
    expectNear(child_->convertToNodeSpaceAR(c.inWorld), fromAnchor, "toNodeAR");
  }
  // Moving the root moves everything below it.
  root_->setPosition(-100, 0);
  // No visit is made between the move and this check, so the conversion has to take in an
  // ancestor's change by itself: (100, 80) shifted by -100 on x.
  expectNear(child_->convertToWorldSpace({2, 2}), {0, 80}, "afterRootMoved");
}

// Reads the transform a node holds after a visit, where the test above converts on demand. The
// same arguments go into every visit, so a different result can only come from changes to the
// nodes.
TEST_F(NodeSpaces, VisitRecomputesWorldTransformsOnlyFromWhatChanged) {
  root_->visit(nullptr, eng::Mat4::IDENTITY, 0);
  expectNear(child_->getModelViewTransform().transformPoint({2, 2}), {100, 80}, "first visit");

  // An ancestor's move reaches a descendant that did not change itself.
  parent_->setPosition(0, 0);
  root_->visit(nullptr, eng::Mat4::IDENTITY, 0);
  // With the parent at the origin just the scale and turn remain: (10, 0) becomes (20, 0), then
  // (0, -20).
  expectNear(child_->getModelViewTransform().transformPoint({2, 2}), {0, -20}, "parent moved");

  // A move made while the child was hidden is picked up when it shows again.
  child_->setVisible(false);
  root_->visit(nullptr, eng::Mat4::IDENTITY, 0);
  // The order matters: the parent moves while the child is hidden, and two visits follow. The
  // second finds nothing newly changed, so by the time the child shows again, the visit that dealt
  // with the move is past. A child relying on news from the current visit alone would still be at
  // (0, -20).
  parent_->setPosition(50, 50);
  root_->visit(nullptr, eng::Mat4::IDENTITY, 0);
  root_->visit(nullptr, eng::Mat4::IDENTITY, 0);
  child_->setVisible(true);
  root_->visit(nullptr, eng::Mat4::IDENTITY, 0);
  expectNear(child_->getModelViewTransform().transformPoint({2, 2}), {50, 30}, "shown again");
}

using NodeCascade = test::DirectorFixture;

// Follows opacity down three levels, where a node's displayed value is its own times the parent's
// displayed value over 255, provided the parent cascades. The steps build on one another, so
// moving one changes the numbers after it.
TEST_F(NodeCascade, OpacityCascadesOnlyThroughNodesThatEnableIt) {
  RefPtr<Node> parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);

  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);  // cascading is off by default
  // Switching cascading on has to refresh children at once, because the opacity was set earlier
  // and is not set again.
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getOpacity(), 255);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade

  child->setCascadeOpacityEnabled(true);
  child->setOpacity(128);
  // 128 * 128 / 255 is 64.25, kept as 64. The grandchild's own 255 then passes that on unchanged,
  // which shows that the product, not the child's own 128, travels down.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

  // A child added later takes the parent's displayed opacity at once.
  Node* late = Node::create();
  // Set before the node joins the tree, so addChild itself has to bring the displayed value up to
  // date. Using the child's own 128 instead of its displayed 64 would give 100, not 50.
  late->setOpacity(200);
  child->addChild(late);
  EXPECT_EQ(late->getDisplayedOpacity(), 50);  // 200 * 64 / 255

  // The child falls back to its own 128 and, as it still cascades, the grandchild must follow from
  // 64 to 128. The parent's own display does not depend on its switch, which governs what it
  // passes down.
  parent->setCascadeOpacityEnabled(false);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
  EXPECT_EQ(parent->getDisplayedOpacity(), 128);
}

// Cascading is enabled before the colours are set here, the reverse of the opacity test, so the
// setters have to push the change down.
TEST_F(NodeCascade, ColourMultipliesPerChannel) {
  RefPtr<Node> parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setCascadeColorEnabled(true);
  parent->setColor({255, 128, 0});
  child->setColor({128, 255, 255});
  // Per channel over 255: red 255 * 128 gives 128, green 128 * 255 gives 128, and blue 0 * 255
  // gives 0.
  EXPECT_EQ(child->getDisplayedColor(), (eng::Color3B{128, 128, 0}));
  EXPECT_EQ(child->getColor(), (eng::Color3B{128, 255, 255}));
  parent->setCascadeColorEnabled(false);
  // Blue comes back from 0 to 255, which is possible because the child's own colour is kept apart
  // from the displayed one.
  EXPECT_EQ(child->getDisplayedColor(), (eng::Color3B{128, 255, 255}));
}

}  // namespace
