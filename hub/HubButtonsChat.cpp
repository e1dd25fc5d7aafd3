// The chat panel's own buttons: leaving the chat for the list it was opened from, sending
// the typed message, reloading the chat, blocking and unblocking the partner, and the gift
// overlays with their sends.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "hub/GameUILayer.h"
#include "hub/HubButtons.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"
#include "kit/ScreenKit.h"

using engine::ui::Widget;

namespace {

constexpr int kDailyGiftBooster = 4;
constexpr int kOfferedGiftBooster = 5;
constexpr int kPersonalBoosters = 4;
constexpr int kPlayerMessageCode = 999;

Widget* named(GameUILayer& hub, int panel, const char* name) {
  return Widget::seekWidgetByName(hub.getPanel(panel), name);
}

engine::ui::ListView* chatList(GameUILayer& hub) {
  return dynamic_cast<engine::ui::ListView*>(named(hub, kPanelChat, "ListView_Chat"));
}

engine::ui::TextField* messageField(GameUILayer& hub) {
  return dynamic_cast<engine::ui::TextField*>(named(hub, kPanelChat, "TextField_message"));
}

void emptyChatList(GameUILayer& hub) {
  if (auto* list = chatList(hub)) {
    list->removeAllItems();
    list->jumpToTop();
  }
}

bool partnerBlocked(const GameUILayer& hub) {
  const auto blocked = hub.getBlockUserVector();
  return std::find(blocked.begin(), blocked.end(), hub.getMessageToObjID()) != blocked.end();
}

// Back to the list the chat was opened from: the chat taps leave LastButtonTag alone, so it
// still names the list's button.
void leaveChat(GameUILayer& hub) {
  emptyChatList(hub);
  if (auto* field = messageField(hub)) field->detachWithIME();
  hub.delayedButtonCallBack(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(hub.LastButtonTag)));
}

void toggleBlock(GameUILayer& hub) {
  TextList blocked = hub.getBlockUserVector();
  const auto partner = std::find(blocked.begin(), blocked.end(), hub.getMessageToObjID());
  if (partner == blocked.end()) {
    blocked.push_back(hub.getMessageToObjID());
    hub.setBlockUserVector(blocked);
    hubhost::updateBlockUserList(-1);
    leaveChat(hub);
    return;
  }
  blocked.erase(partner);
  hub.setBlockUserVector(blocked);
  hubhost::updateBlockUserList(-1);
  hub.setPendingPanelId(kPanelChat);
  hub.enterChatSection();
}

Booster* boosterAt(const GameUILayer& hub, int index) {
  const BoosterList boosters = hub.getBoosters();
  return index < static_cast<int>(boosters.size()) ? boosters[index].get() : nullptr;
}

// "%dx" of a booster's multiplier percent; 0x for a booster the catalogue does not have.
std::string timesText(const GameUILayer& hub, int booster, const char* format) {
  const Booster* found = boosterAt(hub, booster);
  char text[48];
  std::snprintf(text, sizeof(text), format, (found ? found->getMultiplier() : 0) / 100);
  return text;
}

int pendingOf(const GameUILayer& hub, int booster) {
  const Booster* found = boosterAt(hub, booster);
  return found ? found->getPendingAmount() : 0;
}

// Sends gift booster `giftIndex` to the chat partner; with the network there, the gift is
// gone from the player.
void sendGift(GameUILayer& hub, int giftIndex) {
  Booster* gift = boosterAt(hub, giftIndex);
  if (!gift) return;
  int sameType = -1;
  for (int k = 0; k < kPersonalBoosters; ++k) {
    const Booster* personal = boosterAt(hub, k);
    if (personal && personal->getType() == gift->getType()) sameType = k;
  }
  hub.setMessageText("Congrats!! " + hub.getMessageSenderName() + " has sent " +
                     std::to_string(gift->getMultiplier() / 100) + "x gift booster to you.");
  hubhost::sendGiftBoosters(hub.getMessageSenderName(), hub.getMessageReceipentName(),
                            hub.getMessageToObjID(), hub.getMessageFromObjID(), hub.getMessageText(),
                            hub.getMessageSenderInstallationId(), hub.getMessageReceiverInstallationId(),
                            sameType);
  if (!ContestHostLink::current().isNetworkAvailable()) return;
  gift->setPendingAmount(0);
  hub.createCustomChatItemLocal("Gift Booster sent successfully.", false, false);
}

// The typed line goes to the group's members or to the partner; a line to the partner shows
// in the chat at once while the network is there.
void sendTypedMessage(GameUILayer& hub) {
  // The message edit box; the layout's own text field stays hidden and unused.
  engine::ui::EditBox* box = hub.ChatMessageEditBox;
  const std::string text = box ? box->getText() : std::string();
  hub.setMessageText(text);
  if (box) box->setText("");
  if (text.empty()) return;
  if (hub.getIsGroupMessage()) {
    hubhost::fetchGroupMembersAndSendMessage(hub.getMessageFromObjID(), text, hub.getMessageSenderName());
    return;
  }
  hubhost::sendMessage(hub.getMessageSenderName(), hub.getMessageReceipentName(), hub.getMessageToObjID(),
                       hub.getMessageFromObjID(), text, hub.getMessageSenderInstallationId(),
                       hub.getMessageReceiverInstallationId(), kPlayerMessageCode);
  if (ContestHostLink::current().isNetworkAvailable()) hub.createCustomChatItemLocal(text, false, false);
}

void openGiftOverlay(GameUILayer& hub) {
  Widget* send = hub.getPanel(kPanelFreeGiftSend);
  setTextByName(send, "txt_header", timesText(hub, kDailyGiftBooster, "%dx Booster"));
  setTextByName(send, "text_description", "Do you want to send gift?");
  setTextByName(send, "txt_send", "Send");
  Widget* buy = hub.getPanel(kPanelBuyGift);
  setTextByName(buy, "txt_header", "Next Gift");
  setTextByName(buy, "text_description", timesText(hub, kOfferedGiftBooster, "%dx"));
  setTextByName(buy, "txt_buy", "Send Gift");
  setTextByName(buy, "text_boosterMultiplier", timesText(hub, kDailyGiftBooster, "%dx"));
  if (auto* icon = dynamic_cast<engine::ui::ImageView*>(Widget::seekWidgetByName(buy, "img_giftIcon")))
    icon->loadTexture("clock_minute.png");
  hub.ToggleJoingroupPanel(pendingOf(hub, kDailyGiftBooster) >= 1 ? kPanelFreeGiftSend : kPanelBuyGift);
}

}  // namespace

// Opens the chat panel when it is waiting to be entered.
void GameUILayer::enterChatSection() {
  if (getPendingPanelId() != kPanelChat) return;
  setPendingPanelId(-1);
  ToggleUIPanels(kPanelChat, true);
  emptyChatList(*this);
  HubScreenLink::current().showProgress("Please wait while we retrieve your chat data...");
  hubhost::fetchChatHistoryFromDB(getMessageToObjID());
}

// A row of the list's template with the line on its left; the newest line is in sight.
void GameUILayer::createCustomChatItemLocal(const std::string& text, bool received, bool fromAdmin) {
  (void)received;
  (void)fromAdmin;
  engine::ui::ListView* list = chatList(*this);
  if (!list || !list->getItemModel()) return;
  list->pushBackDefaultItem();
  Widget* row = list->getItem(static_cast<int>(list->getItems().size()) - 1);
  setTextByName(row, "txt_row_left", text);
  setTextByName(row, "txt_row_right", "");
  list->refreshView();
  list->jumpToBottom();
}

void addChatButtons(HubButtonTable& table) {
  table.add({68}, [](GameUILayer& hub, Widget*) { leaveChat(hub); });
  table.add({69}, [](GameUILayer& hub, Widget*) { sendTypedMessage(hub); });
  table.add({116}, [](GameUILayer& hub, Widget*) {
    hub.setPendingPanelId(kPanelChat);
    hub.enterChatSection();
  });
  table.add({70}, [](GameUILayer& hub, Widget*) {
    hub.ToggleJoingroupPanel(kPanelBlockConfirm);
    const bool blocked = partnerBlocked(hub);
    Widget* confirm = hub.getPanel(kPanelBlockConfirm);
    setTextByName(confirm, "text_description",
                  blocked ? "Do you want to unblock this user?" : "Do you want to block this user?");
    setTextByName(confirm, "txt_block", blocked ? "Unblock" : "Block");
  });
  table.add({72}, [](GameUILayer& hub, Widget*) { toggleBlock(hub); });
  table.add({110}, [](GameUILayer& hub, Widget*) { openGiftOverlay(hub); });
  table.add({111}, [](GameUILayer& hub, Widget*) {
    Booster* gift = boosterAt(hub, kDailyGiftBooster);
    if (!gift || gift->getPendingAmount() < 1) return;
    const std::string name = gift->getName();
    sendGift(hub, kDailyGiftBooster);
    ContestPopupLink::current().show("Hurray!", name + " sent successfully!", ":)", 0);
    hub.ToggleUIPanels(hub.CurrentPanelId, true);
  });
  table.add({113, 114}, [](GameUILayer& hub, Widget*) { sendGift(hub, kOfferedGiftBooster); });
}
