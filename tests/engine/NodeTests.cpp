/*
 * Builds small node trees on the engine fixture and checks draw order, lookup, transforms, enter
 * and exit, cleanup, refused edits and opacity. Nodes made by the factories are autoreleased, so a
 * parent, a scene or a RefPtr has to hold whatever must outlive a step(). Tests about running
 * state begin with runScene(), because timers and actions advance only under a running scene.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Logs its own enter after the base call and its own exit before it, so the log exposes the order
// in which a subtree is visited.
class Hooked : public Node {
 public:
  // The log is borrowed: it must outlive the last enter or exit, since both hooks use the pointer
  // unchecked.
  static Hooked* make(std::vector<std::string>* log, std::string name) {
    Hooked* h = createAutoreleased<Hooked>();
    h->log_ = log;
    h->name_ = std::move(name);
    return h;
  }
  void onEnter() override {
    // The base call passes the event on to the children, so it has to come first for "child.enter"
    // to precede "parent.enter".
    Node::onEnter();
    log_->push_back(name_ + ".enter");
  }
  void onExit() override {
    log_->push_back(name_ + ".exit");
    Node::onExit();
  }

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

// Reduces nodes to their tags so an order can be compared with a literal list; entries must not be
// null.
std::vector<int> tagsOf(const std::vector<Node*>& nodes) {
  std::vector<int> tags;
  for (Node* n : nodes) tags.push_back(n->getTag());
  return tags;
}

TEST_F(EngineTest, ChildrenDrawByZThenByArrival) {
  RefPtr<Node> parent(Node::create());
  // Pairs are (z, tag), and the tags count arrivals. Sorting gives 2 and 5 at z 34, then 1 and 3
  // at 40, then 4 at 62.
  for (auto [z, tag] : std::vector<std::pair<int, int>>{{40, 1}, {34, 2}, {40, 3}, {62, 4}, {34, 5}}) {
    parent->addChild(Node::create(), z, tag);
  }
  EXPECT_EQ(tagsOf(parent->getSortedChildren()), (std::vector<int>{2, 5, 1, 3, 4}));
  // Asking for the sorted view must not disturb the insertion order.
  EXPECT_EQ(tagsOf(parent->getChildren()), (std::vector<int>{1, 2, 3, 4, 5}));
  parent->getChildByTag(2)->setZOrder(34);  // same z: order stays
  EXPECT_EQ(tagsOf(parent->getSortedChildren()), (std::vector<int>{2, 5, 1, 3, 4}));
  // Tag 1 is already at 40, so this must not count as a new arrival: it stays ahead of tag 3
  // below.
  parent->reorderChild(parent->getChildByTag(1), 40);
  parent->getChildByTag(2)->setZOrder(40);  // moves behind the others at 40
  EXPECT_EQ(tagsOf(parent->getSortedChildren()), (std::vector<int>{5, 1, 3, 2, 4}));
}

TEST_F(EngineTest, LookupByTagAndName) {
  RefPtr<Node> root(Node::create());
  Node* panel = Node::create();
  Node* button = Node::create();
  button->setName("btn_back");
  panel->setName("panel");
  panel->addChild(button, 0, 7);
  root->addChild(panel);
  EXPECT_EQ(root->getChildByName("panel"), panel);
  // Lookup by name stops at direct children; only findDescendantByName goes deeper.
  EXPECT_EQ(root->getChildByName("btn_back"), nullptr);
  EXPECT_EQ(root->findDescendantByName("btn_back"), button);
  EXPECT_EQ(panel->getChildByTag(7), button);
  EXPECT_EQ(root->getChildByTag(7), nullptr);
}

TEST_F(EngineTest, TransformsFollowPositionAnchorScaleAndRotation) {
  RefPtr<Node> parent(Node::create());
  parent->setPosition(100, 50);
  parent->setScale(2);
  Node* child = Node::create();
  child->setContentSize({20, 10});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 10);
  parent->addChild(child);
  // The child's centre sits at its position in the parent, which is scaled by 2.
  Vec2 centre = child->convertToWorldSpace({10, 5});
  // Traced: (10, 5) less the anchor offset (20 * 0.5, 10 * 0.5) is (0, 0); adding position (10,
  // 10), scaling by 2 and adding (100, 50) gives (120, 70).
  EXPECT_FLOAT_EQ(centre.x, 120);
  EXPECT_FLOAT_EQ(centre.y, 70);
  Vec2 back = child->convertToNodeSpace({120, 70});
  EXPECT_NEAR(back.x, 10, 1e-4);
  EXPECT_NEAR(back.y, 5, 1e-4);
  // The box is in the parent's space, so the parent's scale of 2 plays no part: its corner is (10
  // - 10, 10 - 5).
  EXPECT_EQ(child->boundingBox(), Rect(0, 5, 20, 10));
  child->setRotation(90);  // clockwise: the node's +x points down the screen
  // The AR variant measures from the anchor. A quarter turn takes (10, 0) to (0, -10), the
  // position makes it (10, 0), and the parent maps that to (120, 50).
  Vec2 right = child->convertToWorldSpaceAR({10, 0});
  EXPECT_NEAR(right.x, 120, 1e-4);
  EXPECT_NEAR(right.y, 50, 1e-4);
  EXPECT_NEAR(child->boundingBox().size.width, 10, 1e-4);
}

TEST_F(EngineTest, LayersPlaceTheirCornerButScaleAroundTheirCentre) {
  RefPtr<Layer> layer(Layer::create());
  EXPECT_EQ(layer->getContentSize(), Size(640, 960));
  EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(0, 0));
  layer->setScale(0.5f);
  // The fixed point is the centre (320, 480), so the corner lands at 320 - 0.5 * 320 = 160 and 480
  // - 0.5 * 480 = 240.
  EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(160, 240));
}

TEST_F(EngineTest, EnterAndExitReachTheWholeSubtree) {
  std::vector<std::string> log;
  Scene* scene = runScene();
  Hooked* parent = Hooked::make(&log, "parent");
  // The child is attached before the parent enters, so a single addChild on the scene has to start
  // both.
  parent->addChild(Hooked::make(&log, "child"));
  scene->addChild(parent);
  EXPECT_TRUE(parent->isRunning());
  parent->removeFromParentAndCleanup(true);
  EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "parent.enter", "parent.exit", "child.exit"}));
}

TEST_F(EngineTest, RemovalWithCleanupStopsActionsAndSchedulesOfTheSubtree) {
  Scene* scene = runScene();
  // Keeps the subtree alive while it is outside the scene and frames drain the pool.
  RefPtr<Node> parent(Node::create());
  Node* child = Node::create();
  parent->addChild(child);
  scene->addChild(parent.get());
  int ticks = 0;
  child->schedule("t", [&](float) { ++ticks; });
  child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  step();
  parent->removeFromParentAndCleanup(true);
  // Coming back must not revive what cleanup dropped: ticks stays at the 1 from the first step.
  scene->addChild(parent.get());
  step(3);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(child->numberOfRunningActions(), 0u);

  // Without cleanup the node only pauses and picks up again when it is back.
  child->schedule("t", [&](float) { ++ticks; });
  parent->removeFromParentAndCleanup(false);
  step(3);
  scene->addChild(parent.get());
  step(2);
  // 1 from before, none for the three frames outside the scene, 2 after the return.
  EXPECT_EQ(ticks, 3);
}

TEST_F(EngineTest, RemovingInOddStatesIsSafe) {
  RefPtr<Node> orphan(Node::create());
  orphan->removeFromParentAndCleanup(true);
  RefPtr<Node> parent(Node::create());
  RefPtr<Node> stranger(Node::create());
  parent->removeChild(stranger.get());
  parent->removeChild(nullptr);
  parent->removeChildByTag(99);
  parent->addChild(nullptr);
  // A node accepted as its own child would make a cycle in the tree.
  parent->addChild(parent.get());
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  Node* child = Node::create();
  parent->addChild(child);
  stranger->addChild(child);  // already has a parent: refused
  EXPECT_EQ(child->getParent(), parent.get());
}

TEST_F(EngineTest, CascadingOpacityMultipliesDownTheTree) {
  RefPtr<Node> parent(Node::create());
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  child->setOpacity(255);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  // The switch belongs to the child, and turning it on late must still take in the parent's value:
  // 255 * 128 / 255 = 128.
  child->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

}  // namespace
