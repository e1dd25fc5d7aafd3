// The event panels' buttons: loading the event from the main panel, joining it with its
// code, entering it, the back buttons and the quit question, asking for the status now,
// and starting an event game. What the panels show for each status is applied by the
// status answer.

#include <string>

#include "bridge/PlatformManager.h"
#include "hub/GameUILayer.h"
#include "hub/HubButtons.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"

using engine::ui::Widget;

namespace {

void joinEvent(GameUILayer& hub) {
  const std::string code = hub.readEntryTexts().eventCode;
  if (code.empty()) {
    showHubMessage("Invalid Event Code!", "Please enter event code to join this event.");
    return;
  }
  if (code != hub.getEventSecret()) {
    showHubMessage("Invalid Event Code!", "Please enter correct event code to join this event.");
    return;
  }
  if (hub.getEventID().empty()) {
    showHubMessage("Error!", "Something went wrong with Event Id! Please try again.");
    return;
  }
  hubhost::letMeParticipate(hub.getEventID(), hub.getUserName(), hub.getUserContact());
}

// The game polls the status itself while it runs.
void startEventPlay(GameUILayer& hub) {
  hub.setUserPlayingInEvent(true);
  hub.unschedule(&GameUILayer::chkEventStatusScheduler);
  PlatformManager::getInstance()->notifyStartGamePlay();
  hub.RemoveLayer();
  HubScreenLink::current().pushGameScene(true);
}

}  // namespace

void GameUILayer::chkEventStatusScheduler(float dt) {
  (void)dt;
  hubhost::chkEventStatus(getEventID());
}

void addEventsButtons(HubButtonTable& table) {
  table.add({3}, [](GameUILayer&, Widget*) { hubhost::loadEventData(); });
  table.add({118}, [](GameUILayer& hub, Widget*) { joinEvent(hub); });
  table.add({121}, [](GameUILayer& hub, Widget*) { hub.ToggleUIPanels(kPanelEventStart, true); });
  // The quit question then reads "Quit Event ?"; its answers come back here (Navigation).
  table.add({119}, [](GameUILayer& hub, Widget*) { hub.ToggleUIPanels(kPanelQuit, true); });
  table.add({120}, [](GameUILayer& hub, Widget*) { hub.ToggleUIPanels(kPanelEventHome, true); });
  table.add({124}, [](GameUILayer& hub, Widget*) { hubhost::chkEventStatus(hub.getEventID()); });
  table.add({122}, [](GameUILayer& hub, Widget*) { startEventPlay(hub); });
}
