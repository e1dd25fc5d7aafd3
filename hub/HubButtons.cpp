/*
 * Routes a released hub button to the action registered for its tag. ButtonCallBack hands the
 * touch to one shared table, which the button groups fill and which is only read afterwards.
 */
#include "hub/HubButtons.h"

#include <algorithm>
#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "hub/GameUILayer.h"

namespace {
const char* const kButtonSound = "Sounds/android/button.ogg";
constexpr int kTagsKeepingLastButton[] = {36, 37, 68, 69, 70, 71, 72, 110, 111, 112, 113, 114, 115, 116};
}  // namespace

// All tags are checked before the first is stored, so a refusal changes nothing: with {4, 5} and 5
// already taken, 4 stays free too.
bool HubButtonTable::add(std::initializer_list<int> tags, Action action) {
  if (!action) return false;
  for (int tag : tags) {
    if (!inRange(tag) || actions_[tag]) {
      engine::logError("hub button tag " + std::to_string(tag) +
                       (inRange(tag) ? " has an action already" : " is out of range"));
      return false;
    }
  }
  for (int tag : tags) actions_[tag] = action;
  return true;
}

bool HubButtonTable::keepsLastButtonTag(int tag) {
  return std::find(std::begin(kTagsKeepingLastButton), std::end(kTagsKeepingLastButton), tag) !=
         std::end(kTagsKeepingLastButton);
}

void HubButtonTable::dispatch(GameUILayer& hub, engine::Ref* sender, engine::ui::TouchEventType phase) const {
  if (phase != engine::ui::TouchEventType::Ended) return;
  engine::AudioEngine::getInstance().playEffect(kButtonSound);
  auto* button = dynamic_cast<engine::ui::Widget*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  // Stored before the action runs, so the action finds its own tag here, and a tag without an
  // action is stored too. Tag 36 is on the keep list and leaves the earlier value.
  if (!keepsLastButtonTag(tag)) hub.LastButtonTag = tag;
  if (!has(tag)) return;
  actions_[tag](hub, button);
}

const HubButtonTable& hubButtonTable() {
  // Filled once, on the first call; later calls return the same table.
  static const HubButtonTable table = [] {
    HubButtonTable filled;
#define SCORVIA_HUB_BUTTON_GROUP_FILL(group) add##group##Buttons(filled);
    SCORVIA_HUB_BUTTON_GROUPS(SCORVIA_HUB_BUTTON_GROUP_FILL)
#undef SCORVIA_HUB_BUTTON_GROUP_FILL
    return filled;
  }();
  return table;
}

void GameUILayer::ButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType phase) {
  hubButtonTable().dispatch(*this, sender, phase);
}
