/*
 * Connects a loaded layout to its screen by looking widgets up by name, and builds the snow effect
 * from fixed settings. Lookups happen at the time of the call, so the widgets must already be
 * under the root.
 */
#include "kit/ScreenKit.h"

#include "engine/sprites/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "kit/StaticLoaders.h"

int wireButtons(engine::ui::Widget* root, std::initializer_list<NamedTag> buttons,
                const engine::ui::TouchEventListener& handler) {
  if (!root) return 0;
  int wired = 0;
  for (const NamedTag& named : buttons) {
    // A missing name and a widget of another class both end as null here.
    auto* button = dynamic_cast<engine::ui::Button*>(engine::ui::Widget::seekWidgetByName(root, named.name));
    if (!button) continue;
    // The buttons share one handler, so the tag is what lets it tell them apart.
    button->setTag(named.tag);
    button->addTouchEventListener(handler);
    ++wired;
  }
  return wired;
}

bool setTextByName(engine::ui::Widget* root, const std::string& name, const std::string& text) {
  engine::ui::Widget* widget = root ? engine::ui::Widget::seekWidgetByName(root, name) : nullptr;
  // setWidgetText silently ignores other widgets, so the class is checked first to be able to
  // report false.
  if (!dynamic_cast<engine::ui::TextBMFont*>(widget) && !dynamic_cast<engine::ui::Text*>(widget))
    return false;
  setWidgetText(widget, text);
  return true;
}

engine::ParticleSnow* makeSnow(const engine::Size& winSize) {
  using namespace engine;
  ParticleSnow* snow = ParticleSnow::create();
  if (!snow) return nullptr;
  snow->setPosition(winSize.width / 2, winSize.height);
  snow->setLife(10);
  snow->setLifeVar(1);
  snow->setGravity({0, -10});
  snow->setSpeed(50);
  snow->setSpeedVar(20);
  // The colour is read, changed and written back so that its alpha stays as the effect set it.
  Color4F start = snow->getStartColor();
  start.r = start.g = start.b = 0.9f;
  snow->setStartColor(start);
  Color4F variance = snow->getStartColorVar();
  variance.b = 0.1f;
  snow->setStartColorVar(variance);
  snow->setTotalParticles(100);
  // 100 particles / 10 seconds gives 10 a second, so about as many appear as expire. Both values
  // are read back from the effect, so they must be set before this line.
  snow->setEmissionRate(static_cast<float>(snow->getTotalParticles()) / snow->getLife());
  snow->setTexture(TextureCache::getInstance().addImage("snow.png"));
  return snow;
}

engine::ParticleSnow* addSnow(engine::Node* parent, const engine::Size& winSize, int z) {
  if (!parent || StaticLoaders::ScaleFactor < 1.0f) return nullptr;
  engine::ParticleSnow* snow = makeSnow(winSize);
  if (snow) parent->addChild(snow, z);
  return snow;
}
