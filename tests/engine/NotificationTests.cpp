/*
 * Registers callbacks with the shared notification centre, posts by name and checks who hears
 * what. A registration is identified by observer address plus name, may be limited to one sender
 * object, and ends by explicit removal or with the observing node.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

TEST_F(EngineTest, NotificationsReachObserversInOrderWithTheirObject) {
  NotificationCenter& center = NotificationCenter::getInstance();
  std::vector<std::string> log;
  // Only the addresses matter, as observer identities; the values are not read.
  int a = 0, b = 0;
  center.addObserver(&a, "Label Action Done", [&](Ref* o) {
    // The plain 7 posted below arrives wrapped in an Integer.
    log.push_back("a:" + std::to_string(dynamic_cast<Integer*>(o)->getValue()));
  });
  center.addObserver(&b, "Label Action Done", [&](Ref*) { log.push_back("b"); });
  // Same observer and name as the first registration, so this one is ignored and the first
  // callback stays.
  center.addObserver(&a, "Label Action Done", [&](Ref*) { log.push_back("duplicate"); });
  center.addObserver(&b, "other", [&](Ref*) { log.push_back("other"); });
  center.postNotification("Label Action Done", 7);
  center.postNotification("nobody listens");
  EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b"}));
}

TEST_F(EngineTest, SenderFilterAndRemovalDuringDelivery) {
  NotificationCenter& center = NotificationCenter::getInstance();
  RefPtr<String> mine(String::create("mine"));
  int filtered = 0, later = 0, self = 0;
  int t1 = 0, t2 = 0, t3 = 0;
  // Removes itself while running, and also t3, whose turn in this delivery has not come yet; hence
  // later stays 0.
  center.addObserver(&t1, "n", [&](Ref*) {
    ++self;
    center.removeObserver(&t1, "n");
    center.removeAllObservers(&t3);
  });
  center.addObserver(
      &t2, "n", [&](Ref*) { ++filtered; }, mine.get());
  center.addObserver(&t3, "n", [&](Ref*) { ++later; });
  center.postNotification("n", String::create("someone else's"));
  // The filter compares the posted object with mine: the first post passes t2 by, this one reaches
  // it.
  center.postNotification("n", mine.get());
  EXPECT_EQ(self, 1);
  EXPECT_EQ(filtered, 1);
  EXPECT_EQ(later, 0);
  // The return value is the number of registrations dropped, so a repeat gives 0.
  EXPECT_EQ(center.removeAllObservers(&t2), 1);
  EXPECT_EQ(center.removeAllObservers(&t2), 0);
}

TEST_F(EngineTest, DestroyedNodesStopObserving) {
  NotificationCenter& center = NotificationCenter::getInstance();
  int calls = 0;
  {
    RefPtr<Node> node(Node::create());
    center.addObserver(node.get(), "n", [&](Ref*) { ++calls; });
    step();  // drain the pool; the RefPtr holds the last reference
  }
  // The node was destroyed at the end of the block and its registration went with it.
  center.postNotification("n");
  EXPECT_EQ(calls, 0);
}

}  // namespace
