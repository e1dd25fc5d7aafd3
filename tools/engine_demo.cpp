// A headless run of the engine that prints what it does: a scene with a few animated
// nodes, a timer, a touch and a notification, stepped at 60 frames per second.

#include <cstdio>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Returning true from the began handler claims the touch, which is what makes the ended handler
// run for it.
class TapLayer : public Layer {
 public:
  static TapLayer* create() { return createAutoreleased<TapLayer>(); }
  bool ccTouchBegan(Touch* touch) override {
    std::printf("  touch %d began at (%.0f, %.0f)\n", touch->getID(), touch->getLocation().x,
                touch->getLocation().y);
    return true;
  }
  void ccTouchEnded(Touch* touch) override { std::printf("  touch %d ended\n", touch->getID()); }
};

}  // namespace

int main() {
  resetHeadless();
  Director& director = Director::getInstance();
  director.setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
  Scene* scene = Scene::create();
  TapLayer* layer = TapLayer::create();
  scene->addChild(layer);
  director.runWithScene(scene);
  // This step passes no time, and the actions and the timer are created after it, so they start
  // counting with the loop's frames below.
  director.mainLoop(0);
  layer->registerTouchHandler(0, true);

  Node* gem = Node::create();
  gem->setPosition(78, 800);
  layer->addChild(gem, 40);
  // The gem falls to 197 in 0.5 s, dips to 177 and is back at 197 after 0.8 s, around frame 48.
  // The callback comes last so that it prints the resting position.
  gem->runAction(Sequence::create({MoveTo::create(0.5f, {78, 197}), MoveBy::create(0.1f, {0, -20}),
                                   MoveBy::create(0.2f, {0, 20}), CallFunc::create([gem] {
                                     std::printf("  gem landed at (%.0f, %.0f) on frame %lu\n",
                                                 gem->getPositionX(), gem->getPositionY(),
                                                 Director::getInstance().getTotalFrames());
                                   })}));
  layer->schedule(
      "clock",
      [](float) {
        std::printf("  one second: engine clock at %.2f\n", Clock::getInstance().now() - 1767225600.0);
      },
      1.0f);
  // The observer uses the cast result directly, so whatever is posted under this name must be an
  // Integer, as the 7 below is.
  NotificationCenter::getInstance().addObserver(layer, "Label Action Done", [](Ref* o) {
    std::printf("  notification \"Label Action Done\" with %d\n", dynamic_cast<Integer*>(o)->getValue());
  });

  std::printf("Scorvia engine demo: 150 frames headless at 60 fps\n");
  // At 60 frames per second 150 frames make 2.5 seconds, enough for the fall to finish and the
  // one-second timer to fire. Events are sent before the frame's step, and both touch calls use
  // identifier 0 so that they belong to one touch.
  for (int frame = 1; frame <= 150; ++frame) {
    if (frame == 30) director.getTouchDispatcher().touchBegan(0, {320, 480});
    if (frame == 35) director.getTouchDispatcher().touchEnded(0, {320, 480});
    if (frame == 100) NotificationCenter::getInstance().postNotification("Label Action Done", 7);
    director.mainLoop(1.0f / 60);
  }
  // The counts are read before the director is ended, while the clock timer is still scheduled.
  std::printf("Done after %lu frames; %zu timers still scheduled.\n", director.getTotalFrames(),
              director.getScheduler().timerCount());
  director.end();
  director.mainLoop(0);
  return 0;
}
