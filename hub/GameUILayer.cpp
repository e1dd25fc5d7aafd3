/*
 * Sets up the hub layer and keeps its instance reachable. create runs init, which prepares the
 * record, loads the data files, builds the screen and starts the timers; it then leaves the layer
 * hidden and without touches. The static pointer is set during init and cleared by the destructor.
 */
#include "hub/GameUILayer.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchGroup.h"
#include "kit/CountingLabel.h"

GameUILayer* GameUILayer::m_pGameUILayer = nullptr;

GameUILayer* GameUILayer::create() {
  auto* layer = new GameUILayer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->setScale(0);
  layer->setVisible(false);
  layer->setTouchPriority(200);
  layer->setTouchEnabled(false);
  layer->autorelease();
  layer->PreLoad();
  return layer;
}

GameUILayer::~GameUILayer() {
  // The observer's callback captures this, so it must be gone before the layer is.
  engine::NotificationCenter::getInstance().removeAllObservers(this);
  // Only the registered layer clears the pointer, so deleting another one leaves the current
  // instance reachable.
  if (m_pGameUILayer == this) m_pGameUILayer = nullptr;
}

bool GameUILayer::init() {
  // A black, half-transparent backdrop over the whole screen.
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 127))) return false;

  // Set before the record, data and screen are built, so code running during those steps can
  // already use getInstance().
  m_pGameUILayer = this;
  ShownPanel = nullptr;
  engine::NotificationCenter::getInstance().addObserver(
      this, "Label Action Done", [this](engine::Ref* sender) { LabelActionDoneCallBack(sender); });
  initContestRecord();
  loadJSONData();
  installCountingLabelFactory(engine::ui::LayoutReader::getInstance());
  createGUI();
  ToggleRanksListView(-1);
  // Every panel is parked shortly after the build.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.2f),
       engine::CallFuncN::create([this](engine::Node* node) { toggleUIpanelDelay(node); }, this)}));
  scheduleContestTimers();
  return true;
}

void GameUILayer::scheduleContestTimers() {
  schedule(
      "updateGameTimers", [this](float dt) { updateGameTimers(dt); }, 1.0f);
  schedule(
      "checkGameSchedules", [this](float dt) { checkGameSchedules(dt); }, 4.0f);
  schedule(
      "checkAndSaveFriendsInfo", [this](float dt) { checkAndSaveFriendsInfo(dt); }, 10.0f);
  schedule(
      "updateGiftTimer", [this](float dt) { updateGiftTimer(dt); }, 1.0f);
}

// Searches the direct children in order, each through its own widget tree, and returns the first
// match; if two trees hold the name, the earlier child wins. Children that are neither touch
// groups nor widgets are passed over.
engine::ui::Widget* GameUILayer::getHubPanel(const std::string& name) const {
  for (engine::Node* child : getChildren()) {
    engine::ui::Widget* found = nullptr;
    if (auto* group = dynamic_cast<engine::ui::TouchGroup*>(child)) {
      found = group->getWidgetByName(name);
    } else if (auto* widget = dynamic_cast<engine::ui::Widget*>(child)) {
      found = engine::ui::Widget::seekWidgetByName(widget, name);
    }
    if (found) return found;
  }
  return nullptr;
}
