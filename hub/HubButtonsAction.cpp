// The hub buttons that act beyond switching panels: starting play, the result panel's next
// and share buttons, the WhatsApp shares, the friend form, the registration and recharge
// claim form, the daily reward box, the inbox and the overlay closers.

#include <cstdio>
#include <string>

#include "bridge/PlatformManager.h"
#include "hub/GameUILayer.h"
#include "hub/HubButtons.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"
#include "kit/ScreenKit.h"
#include "storage/CGameDataUtil.h"

using engine::ui::Widget;

namespace {

constexpr int kInviteFriendCode = 10010;
// Both minimums are compared with std::string::size(), so they count bytes, and a value of exactly
// the minimum passes: a name of 6 is accepted and one of 5 is refused.
constexpr size_t kMinNameLength = 6;
constexpr size_t kMinNumberLength = 10;

// One row makes one button: the tag it is registered under, the analytics event logged first and
// the text then shared. The pointers refer to string literals, so copies of a row stay valid for
// the whole run.
struct Share {
  int tag;
  const char* event;
  const char* text;
};

// Every share but the add-friend and group links, which take no share kind; the host is
// not sent the kind.
const Share kShares[] = {
    {57, "USER_CLICK_SHARE_DAILY_WINNER_WHATSAPP", "Win Recharge! Play And Win Everyday... "},
    {58, "USER_CLICK_SHARE_MONTHLY_WINNER_WHATSAPP", "Win Recharge! Play And Win Everyday... "},
    {61, "USER_CLICK_SHARE_DAILY_100_WHATSAPP", "Top 100 Winner! Your Friend is a winner... "},
    {65, "USER_CLICK_SHARE_MONTHLY_100_WHATSAPP", "Top 100 Winner! Your Friend is a winner... "},
    {55, "USER_CLICK_SHARE_DAILY_REWARD_WHATSAPP", "Daily Reward! Play And Win Everyday... "},
    {24, "USER_CLICK_SHARE_CURRENT_RANK_SCREEN", "Win Recharge! Play and Win Everyday... "},
    {31, "USER_CLICK_SHARE_SCORVIA_LINK_TO_FRIEND_WHATSAPP",
     "Hy, Add me on 'Scorvia' and earn lots of gifts and free recharges. Download now: "},
};

// Looks for the ASCII digits 0 to 9 and nothing else, so a name with spaces or punctuation gets
// past this test.
bool hasDigit(const std::string& text) { return text.find_first_of("0123456789") != std::string::npos; }

// Clears the event flag before the game scene is pushed, because resultNext reads that flag to
// choose between the event panels and the daily ones. The false given to pushGameScene matches it;
// the event start button sets both to true.
void startPlay(GameUILayer& hub) {
  hub.setUserPlayingInEvent(false);
  PlatformManager::getInstance()->notifyStartGamePlay();
  hubhost::stopTarnly();
  hub.RemoveLayer();
  HubScreenLink::current().pushGameScene(false);
}

// The first case that holds wins: an event game goes back to the event panels, a reached challenge
// target comes next, and only then does the daily score choose the panel.
void resultNext(GameUILayer& hub) {
  if (hub.getUserPlayingInEvent()) {
    // Status 1 or 3 leads to the event start panel, and any other value to the event home.
    const int status = hub.getEventStatus();
    hub.ToggleUIPanels(status == 3 || status == 1 ? kPanelEventStart : kPanelEventHome, true);
    return;
  }
  // The flag is only read here. DrawChallengeboard clears it when the challenge board is next
  // drawn, and until then another press takes this branch again.
  if (hub.ChallengeTargetReached) {
    hub.ToggleUIPanels(37, true);
    HubScreenLink::current().showProgress("please wait...");
    hubhost::initMyChallengeArray();
    return;
  }
  char total[48];
  // The score is rounded to a whole number and its characters are counted, so the lucky draw
  // begins where the rounded total has four digits: 999.4 gives "999" and the near ranks, 999.6
  // gives "1000" and the lucky draw. A number too long for the buffer is cut, but still counts as
  // four or more.
  std::snprintf(total, sizeof(total), "%.0f", hub.getDailyTotalScore());
  const bool luckyDraw = std::string(total).size() >= 4;
  const int panel = luckyDraw ? kPanelLuckyDraw : kPanelNearRanks;
  hub.ToggleUIPanels(panel, true);
  setTextByName(hub.getPanel(panel), "text_info", luckyDraw ? "Gift for Lucky winner" : "Gift for Top 100");
}

void shareResult() {
  ContestHostLink::current().logAnalyticsEvent("USER_CLICK_SHARE_RESULT_SCREEN_WHATSAPP");
  if (PlatformManager::getInstance()->getIsScreenshotSaved()) {
    hubhost::shareOnWhatsAppScreenshot("test");
  } else {
    hubhost::shareOnWhatsApp("Top 100 Winner! Your Friend can be a Winner... ");
  }
}

// All the checks are local and run before anything is sent: length, the player's own number, then
// the friends already listed. The first one that fails shows its message and ends the attempt.
void addFriend(GameUILayer& hub) {
  const std::string number = hub.readEntryTexts().friendNumber;
  if (number.size() < kMinNumberLength) {
    showHubMessage("Invalid mobile number!", "Please check the number and try again!");
    return;
  }
  if (number == hub.getUserContact()) {
    showHubMessage("Error", "Can't add own phone number.");
    return;
  }
  // A null friends list skips the loop, and an entry without a phone number is passed over, so
  // neither blocks the request.
  for (size_t i = 0; hub.FriendsInfoList && i < hub.FriendsInfoList->count(); ++i) {
    const auto* entry = hub.FriendsInfoList->objectAtIndexAs<engine::Dictionary>(i);
    const auto* phone = entry ? entry->objectForKeyAs<engine::String>("USER_PHONE_NUMBER") : nullptr;
    if (!phone) continue;
    std::string known = phone->getString();
    if (PlatformManager::getLowerCaseString(known) == number) {
      showHubMessage("Oops!", "You are already friends with " + number + ".");
      return;
    }
  }
  hubhost::registerSocialComponentOnServer(number, kInviteFriendCode);
  HubScreenLink::current().showProgress("Please wait while request to user: " + number + " is being sent...");
}

// The registration form and the balance panel's claim share their checks.
void submitProfile(GameUILayer& hub, bool claim) {
  // The flag is raised before the checks and lowered only after they all pass. A claim stopped by
  // a bad name therefore stays pending, and a later press of the registration button (tag 51)
  // completes it as a claim.
  if (claim) hub.RechargeClaimPending = true;
  const GameUILayer::EntryTexts form = hub.readEntryTexts();
  // The values are stored before they are checked, so a refused form still leaves them in the hub.
  // The claim further down reads the name and contact back from there.
  hub.setUserName(form.name);
  hub.setUserContact(form.phone);
  hub.setUserOperator(form.operatorName);
  hubhost::setSocialInfo(form.name, form.phone, -1);
  if (form.name.size() < kMinNameLength) {
    showHubMessage("Message", "Please enter correct name with minimum 6 characters.");
    return;
  }
  if (hasDigit(form.name)) {
    showHubMessage("Message", "Username should be Alphabetic only.");
    return;
  }
  if (form.phone.size() < kMinNumberLength) {
    showHubMessage("Message", "Please enter correct phone no.");
    return;
  }
  if (form.operatorName.empty()) {
    showHubMessage("Message", "Please select an operator.");
    return;
  }
  // A claim ends in this block, whether or not the amount suffices, so it never reaches the login
  // event, the welcome boosters or the profile update. An amount equal to the minimum is enough.
  if (hub.RechargeClaimPending) {
    hub.RechargeClaimPending = false;
    if (hub.getNetRewardAmount() >= hub.getMinimumRechargeClaim()) {
      ContestHostLink::current().logAnalyticsEvent("USER_CLAIMED_DAILY_REWARD");
      hubhost::registerRechargeInfo(hub.getUserName(), hub.getUserContact(), hub.getNetRewardAmount());
      HubScreenLink::current().showProgress("Please wait while we save your info on cloud...");
    } else {
      char text[96];
      std::snprintf(text, sizeof(text), "Not enough amount! You can claim Recharge at: %d Rs.",
                    hub.getMinimumRechargeClaim());
      showHubMessage("Message", text);
    }
    return;
  }
  ContestHostLink::current().logAnalyticsEvent("USER_LOGIN_WITH_MOBILE_NUMBER");
  // Given only to a player not yet registered, and only when both boosters exist. An amount
  // already above zero is left alone, so pressing again adds nothing. This comes before
  // updateUserProfile so that the amounts are in place when the update is requested.
  if (!hub.getHasRegistered() && hub.boosters.size() > 1 && hub.boosters[0] && hub.boosters[1]) {
    // The welcome boosters.
    if (hub.boosters[0]->getPendingAmount() == 0) hub.boosters[0]->setPendingAmount(3);
    if (hub.boosters[1]->getPendingAmount() == 0) hub.boosters[1]->setPendingAmount(1);
  }
  hubhost::updateUserProfile("updateUserData");
  HubScreenLink::current().showProgress("Please wait while your details are being updated...");
}

// Only the first reward value counts. With a net amount of 20, a first value of 5 makes it 25,
// while 100 or an empty list leaves it at 20; the day is marked as claimed in every case.
void claimDailyReward(GameUILayer& hub) {
  hub.setRewardClaimedForDay(true);
  // A value of 100 or more names a booster, which the reward box itself hands out.
  if (!hub.DailyRewardValues.empty() && hub.DailyRewardValues.front() < 100) {
    hub.setNetRewardAmount(hub.getNetRewardAmount() + hub.DailyRewardValues.front());
  }
  // Saving follows the claimed flag and the new amount; moved above them, it would run before
  // either had changed.
  CGameDataUtil::getInstance()->saveData();
  hubhost::updateUserProfile("updateScoreAfterRewardClaim");
  HubScreenLink::current().showProgress("Please wait while scores are being updated...");
}

}  // namespace

// Each tag must be free in the other groups too. When one is taken, add changes nothing, and its
// result is not looked at here, so the button would keep the other group's action.
void addActionButtons(HubButtonTable& table) {
  table.add({14}, [](GameUILayer& hub, Widget*) { startPlay(hub); });
  table.add({22}, [](GameUILayer& hub, Widget*) { resultNext(hub); });
  table.add({21}, [](GameUILayer&, Widget*) { shareResult(); });
  for (const Share& share : kShares) {
    // The row is captured by value, so each action carries its own event and text.
    table.add({share.tag}, [share](GameUILayer&, Widget*) {
      ContestHostLink::current().logAnalyticsEvent(share.event);
      hubhost::shareOnWhatsApp(share.text);
    });
  }
  // The message appears only when the call returns true; otherwise the tap shows nothing.
  table.add({123}, [](GameUILayer&, Widget*) {
    if (hubhost::addContactsToWhatsApp()) showHubMessage("Message", "Contact List Updated Successfully!");
  });
  table.add({30}, [](GameUILayer&, Widget*) { hubhost::doLaunchContactPicker(); });
  table.add({29}, [](GameUILayer& hub, Widget*) { addFriend(hub); });
  table.add({51}, [](GameUILayer& hub, Widget*) { submitProfile(hub, false); });
  table.add({43}, [](GameUILayer& hub, Widget*) { submitProfile(hub, true); });
  table.add({54}, [](GameUILayer& hub, Widget*) { claimDailyReward(hub); });
  table.add({13, 117}, [](GameUILayer& hub, Widget*) {
    HubScreenLink::current().showProgress("Please wait while we retrieve your messages...");
    hub.ToggleUIPanels(kPanelInbox, true);
  });
  // The overlay closers return to the panel under the overlay.
  table.add({71, 112, 115}, [](GameUILayer& hub, Widget*) { hub.ToggleUIPanels(hub.CurrentPanelId, false); });
}
