// Subtree bounds kept up to date as children move, grow, shrink, come and go: each step of
// a table, and a long random sequence, against the bounds walked afresh over the tree.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "eng/base/autorelease_pool.h"
#include "eng/base/ref_ptr.h"
#include "eng/scene/draw_bounds.h"
#include "eng/scene/node.h"

namespace {

using eng::DrawBounds;
using eng::Node;
using eng::Rect;
using eng::Size;
using eng::Vec2;

// Draws its content rectangle, as sprites and colour layers do.
class Box : public Node {
 public:
  static Box* create(Vec2 at, Size size) {
    auto* box = eng::createAutoreleased<Box>();
    if (box == nullptr) return nullptr;
    box->setAnchorPoint({0, 0});
    box->setPosition(at);
    box->setContentSize(size);
    return box;
  }
  [[nodiscard]] DrawBounds getOwnDrawBounds() const override { return contentDrawBounds(); }
};

// The bounds in the parent's space, walked over every descendant.
DrawBounds walkedBounds(const Node& node) {
  DrawBounds bounds = node.getOwnDrawBounds();
  for (const auto& child : node.getChildren()) bounds.add(walkedBounds(*child));
  return bounds.transformed(node.getNodeToParentTransform());
}

// layer (at 1000, 0) > boxes a (0..10), b (40..50), c (90..100) side by side, b also 20 high.
struct Row {
  eng::RefPtr<Node> layer = Node::create();
  Box* a = Box::create({0, 0}, {10, 10});
  Box* b = Box::create({40, 0}, {10, 20});
  Box* c = Box::create({90, 0}, {10, 10});
  Row() {
    layer->setPosition(1000, 0);
    for (Node* box : {static_cast<Node*>(a), static_cast<Node*>(b), static_cast<Node*>(c)}) {
      layer->addChild(box);
    }
    (void)layer->getSubtreeBoundsInParent();
  }
};

// The boxes are autoreleased: each case lets go of them when it ends, as a frame would.
class NodeBounds : public ::testing::Test {
 protected:
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }
};

TEST_F(NodeBounds, FollowEachChangeOfTheChildren) {
  struct Step {
    const char* name;
    void (*change)(Row&);
    Rect expected;  // in the layer's parent space
  };
  const std::vector<Step> steps = {
      {"an inner child moves within", [](Row& r) { r.b->setPositionX(30); }, {1000, 0, 100, 20}},
      {"an edge child moves outward", [](Row& r) { r.c->setPositionX(120); }, {1000, 0, 130, 20}},
      {"it moves back inward", [](Row& r) { r.c->setPositionX(60); }, {1000, 0, 70, 20}},
      {"and on, inward again", [](Row& r) { r.c->setPositionX(20); }, {1000, 0, 40, 20}},
      {"and out past the rest", [](Row& r) { r.c->setPositionX(200); }, {1000, 0, 210, 20}},
      {"the top edge's child shrinks",
       [](Row& r) {
         r.b->setContentSize({10, 5});
       },
       {1000, 0, 210, 10}},
      {"a child grows",
       [](Row& r) {
         r.a->setContentSize({10, 40});
       },
       {1000, 0, 210, 40}},
      {"two children move at once",
       [](Row& r) {
         r.a->setPositionX(-10);
         r.c->setPositionX(80);
       },
       {990, 0, 100, 40}},
      {"the edge child is removed", [](Row& r) { r.c->removeFromParent(); }, {990, 0, 50, 40}},
      {"a child comes outside the rest",
       [](Row& r) {
         r.layer->addChild(Box::create({300, 50}, {5, 5}));
       },
       {990, 0, 315, 55}},
      {"a grandchild comes inside, then moves out",
       [](Row& r) {
         Box* grandchild = Box::create({0, 0}, {1, 1});
         r.b->addChild(grandchild);
         EXPECT_EQ(r.layer->getSubtreeBoundsInParent(), DrawBounds::within({990, 0, 315, 55}));
         grandchild->setPosition(400, 0);
       },
       {990, 0, 441, 55}},
      {"the layer itself moves", [](Row& r) { r.layer->setPosition(0, 100); }, {-10, 100, 441, 55}},
  };
  // Each step on the state the steps before it left, the bounds asked after every one.
  Row row;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(row);
    const DrawBounds& kept = row.layer->getSubtreeBoundsInParent();
    EXPECT_EQ(kept, walkedBounds(*row.layer));
    EXPECT_EQ(kept, DrawBounds::within(step.expected));
  }
  // The same changes with the bounds asked only at the end.
  Row lazy;
  for (const Step& step : steps) step.change(lazy);
  EXPECT_EQ(lazy.layer->getSubtreeBoundsInParent(), DrawBounds::within(steps.back().expected));
}

// The node and all its descendants.
std::vector<eng::RefPtr<Node>> treeOf(Node& node) {
  std::vector<eng::RefPtr<Node>> tree = {&node};
  for (const auto& child : node.getChildren()) {
    const auto below = treeOf(*child);
    tree.insert(tree.end(), below.begin(), below.end());
  }
  return tree;
}

TEST_F(NodeBounds, StayTrueOverARandomRunOfMovesResizesAdditionsAndRemovals) {
  std::mt19937 random(17);
  const auto pick = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  const auto coordinate = [&pick] { return static_cast<float>(pick(400) - 200); };
  eng::RefPtr<Node> root = Node::create();
  std::vector<eng::RefPtr<Node>> nodes = {root};  // every node in the tree
  for (int i = 0; i < 5000; ++i) {
    Node* node = nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))].get();
    switch (pick(6)) {
      case 0:
        node->addChild(Box::create({coordinate(), coordinate()}, {10, 10}));
        nodes.emplace_back(node->getChildren().back().get());
        break;
      case 1:
        if (node != root.get()) {
          node->removeFromParent();
          nodes = treeOf(*root);
        }
        break;
      case 2:
        node->setContentSize({static_cast<float>(pick(50)), static_cast<float>(pick(50))});
        break;
      case 3:
        node->setScale(static_cast<float>(pick(3) + 1) * 0.5f);
        break;
      default:
        node->setPosition(coordinate(), coordinate());
    }
    if (pick(3) == 0) {
      ASSERT_EQ(root->getSubtreeBoundsInParent(), walkedBounds(*root)) << i;
    }
  }
}

}  // namespace
