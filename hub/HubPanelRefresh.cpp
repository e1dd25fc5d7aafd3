// What each hub panel shows when it is switched in (updateGameUI). Panels whose content
// comes with later screens (the lucky draw, the chat and event panels, the rank lists)
// keep what their layout shows until then.

#include <cmath>
#include <cstdio>
#include <string>

#include "bridge/PlatformManager.h"
#include "engine/ActionInterval.h"
#include "engine/sprites/TextureCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBMFont.h"
#include "hub/GameUILayer.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"
#include "kit/ScreenKit.h"
#include "kit/StaticLoaders.h"

using engine::ui::Widget;

namespace {

const char* const kSmallFont = "UI/whitesmall/font.fnt";
const char* const kFetchingRanks = "Please wait ranks are being fetched from server...";

// The pattern must take exactly one double. Text beyond 95 characters is cut, so a very large
// value cannot overrun the buffer.
std::string format(const char* pattern, double value) {
  char text[96];
  std::snprintf(text, sizeof(text), pattern, value);
  return text;
}

// The integer counterpart of format: its patterns use %d, and passing one of them to format with a
// double would be undefined behaviour.
std::string formatInt(const char* pattern, int value) {
  char text[96];
  std::snprintf(text, sizeof(text), pattern, value);
  return text;
}

Widget* named(Widget* root, const std::string& name) { return Widget::seekWidgetByName(root, name); }

// Cuts `text` at "\n" and drops the empty lines.
std::vector<std::string> nonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // For "A\n\nB" the starts are 0, 2 and 3: the second finds its newline at once and adds nothing,
  // the third takes "B" up to the end. The next start is then 5, past the size of 4, which ends
  // the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// One row of the rules list: a layout as wide as the list with the wrapped line in it.
engine::ui::Layout* rulesRow(const std::string& line, float width) {
  auto* label = engine::ui::TextBMFont::create();
  label->setFntFile(kSmallFont);
  const float scale = 0.7f * StaticLoaders::FontScaleFactor;
  label->setScale(scale);
  label->setAnchorPoint({0, 1});
  // The label is drawn scaled, so the wrap width is divided by the scale to make the wrapped text
  // fill `width` on screen. At scale 0.7 a 350 wide list wraps at 500.
  label->setTextWidth(width / scale);
  label->setText(line);
  const float lineHeight = label->getLabelRenderer()->getLineHeight();
  // The wrapped line count is recovered from the label's measured height. A height of 120 with a
  // line height of 40 gives 3 lines, and at scale 0.7 a row 84 high. A line height of zero counts
  // as one line, which avoids the division.
  const float lines = lineHeight > 0 ? std::round(label->getSize().height / lineHeight) : 1;
  // At least one line is reserved, so a label that measures zero still gets a row with height.
  const float height = lineHeight * scale * std::max(1.0f, lines);
  auto* row = engine::ui::Layout::create();
  row->setSize({width, height});
  label->setPosition(0, 0.99f * height);
  row->addChild(label);
  return row;
}

}  // namespace

// Runs on every switch to a panel, so each case must cope with what an earlier visit left behind.
// Ids without a case keep their content.
void GameUILayer::updateGameUI(int id) {
  Widget* panel = getPanel(id);
  switch (id) {
    case kPanelMain:
      refreshMainPanel();
      break;
    case kPanelStart:
      refreshStartPanel();
      break;
    case kPanelResult:
      PlatformManager::getInstance()->checkNetworkTime();
      engine::TextureCache::getInstance().removeUnusedTextures();
      // The header stays hidden until the result chain reaches its final score, where
      // showResultTotalStart shows it again.
      if (Widget* results = named(panel, "results")) results->setVisible(false);
      // startResultSequence refuses to start while this list has rows, so the rows of the last
      // game must go before the next chain can run.
      if (auto* scores = dynamic_cast<engine::ui::ListView*>(named(panel, "list_scores")))
        scores->removeAllItems();
      break;
    case kPanelNearRanks:
      hubhost::fetchNearerRanksFromServer(getDailyTotalScore(), getDailyRank(), -1);
      // The progress message stays up until parseCallBack has handled an answer and hides it.
      HubScreenLink::current().showProgress(kFetchingRanks);
      hubhost::showFullPageAd(5);
      break;
    case kPanelQuit:
      setTextByName(panel, "txt_header_quit",
                    PreviousPanelId == kPanelEventHome ? "Quit Event ?" : "Exit Game?");
      break;
    case kPanelAddFriends:
      setTextByName(panel, "txt_invite_id", PlatformManager::getInstance()->getParseObjectID());
      setTextByName(panel, "txt_invite_reward_0",
                    formatInt("Every new frnd gives %d%% Bonus Score", getFriendBoostPercent()));
      break;
    case kPanelRankLists:
      // The flag works once: it suppresses a single fetch and is cleared below, so the following
      // visit loads the ranks again.
      if (!skipLoadingFrndList) {
        hubhost::fetchRanksFromServer(-1, -1);
        HubScreenLink::current().showProgress(kFetchingRanks);
      }
      skipLoadingFrndList = false;
      // Tag 0 selects the daily list, whichever list was showing on the last visit.
      ToggleRanksListView(0);
      break;
    case kPanelFriendList:
      refreshFriendListPanel();
      break;
    case kPanelSchedule:
      if (!getGameSchedules().empty()) updateGameSchedules(getGameSchedules(), true);
      break;
    case kPanelLuckyDraw:
      refreshLuckyDrawPanel();
      break;
    case kPanelBalance:
      refreshBalancePanel();
      break;
    case kPanelProfile:
      refreshProfilePanel();
      break;
    case kPanelRules:
      refreshRulesPanel();
      break;
    case kPanelDailyReward:
      for (const char* name : {"txt_info", "txt_yeterday"}) {
        if (Widget* label = named(panel, name)) label->setVisible(false);
      }
      prepareRewardBoxes();
      refreshBalancePanel();
      break;
    case kPanelRegister:
      resetRegisterForm();
      break;
    case kPanelInbox:
      if (auto* messages = dynamic_cast<engine::ui::ListView*>(named(panel, "ListView_messages"))) {
        // Emptied before the fetch, so rows from an earlier visit do not stand in the list while
        // the request is under way.
        messages->removeAllItems();
      }
      hubhost::fetchMessagesFromServer(-1);
      break;
    case kPanelChat: {
      // A local copy is masked, so "Sam42" shows as "Sam**" while the stored recipient name keeps
      // its digits.
      std::string name = getMessageReceipentName();
      for (char& c : name) {
        if (c >= '0' && c <= '9') c = '*';
      }
      setTextByName(panel, "txt_receipentName", name);
      break;
    }
    default:
      break;
  }
}

void GameUILayer::refreshMainPanel() {
  Widget* panel = getPanel(kPanelMain);
  // A rank of zero or less counts as not known yet. The placeholder stays until
  // ranksFetchedCallbackDaily writes the same label, which it does when the main panel is visible.
  if (getDailyRank() <= 0) {
    setTextByName(panel, "text_userlevel", "Loading..");
    hubhost::fetchUserRanksFromServerDailyFirstTime(-1);
  } else {
    setTextByName(panel, "text_userlevel", format("Rank: %.0f", getDailyRank()));
  }
  updateBoosterTimes();
  setTextByName(panel, "text_userid_number", getUserName());
  setTextByName(panel, "txt_balance", format("Balance %.2f Rs.", getNetRewardAmount()));
  setTextByName(panel, "txt_info_1", formatInt("%d%% Score increase per friend", getFriendBoostPercent()));
  // With no friends the label is left blank instead of showing 0.
  setTextByName(panel, "txt_num_friend", getFriendsCount() < 1 ? "" : formatInt("%d", getFriendsCount()));
  updateBoosterGUIForMainPanel();
}

// Touches just the one label, so a new count can be shown without the rank request that
// refreshMainPanel may send.
void GameUILayer::showFriendCount(int count) {
  setTextByName(getPanel(kPanelMain), "txt_num_friend", formatInt("%d", count));
}

void GameUILayer::refreshStartPanel() {
  Widget* panel = getPanel(kPanelStart);
  // The arrow points out the first booster only while no free booster has been used and that
  // booster still has some pending. The checks for an empty list and a null entry must come before
  // the access.
  if (getFreeBoosterUsedCount() == 0 && getMonthlySessionCount() >= 0 && !boosters.empty() && boosters[0] &&
      boosters[0]->getPendingAmount() > 0) {
    addTutorialArrow();
  }
  hubhost::startTarnly();
  PlatformManager::getInstance()->checkNetworkTime();
  // The friend list may not exist yet, which counts as zero friends.
  const int friends = FriendsInfoList ? static_cast<int>(FriendsInfoList->count()) : 0;
  setTextByName(panel, "txt_boost_txt_1_0", formatInt("^ %d", friends));
  char info[96];
  // Each %% prints one percent sign, so 5 and 50 give "*5% Booster per friend (max 50%)".
  std::snprintf(info, sizeof(info), "*%d%% Booster per friend (max %d%%)", getFriendBoostPercent(),
                getMaxFriendBoosterPerc());
  setTextByName(panel, "txt_info_0", info);
  updateBoosterTimes();
}

void GameUILayer::addTutorialArrow() {
  Widget* button = named(getPanel(kPanelStart), "btn_booster_1");
  // The tag marks a button that already has its arrow; without this test each visit to the panel
  // would add another one.
  if (!button || button->getChildByTag(kTagSuggestiveTutorialArrow)) return;
  engine::Sprite* arrow = makePicture("Arrow.png");
  arrow->setTag(kTagSuggestiveTutorialArrow);
  arrow->setAnchorPoint({0.5f, 0});
  arrow->setRotation(-90);
  arrow->setPosition(-button->getSize().width / 2, 0);
  using namespace engine;
  // The two moves cancel out, 15 left and 15 right in half a second each, so the arrow is back at
  // its start after every second and does not drift however long it repeats.
  arrow->runAction(RepeatForever::create(
      Sequence::create({MoveBy::create(0.5f, {-15, 0}), MoveBy::create(0.5f, {15, 0})})));
  button->addChild(arrow);
}

void GameUILayer::refreshBalancePanel() {
  Widget* panel = getPanel(kPanelBalance);
  setTextByName(panel, "txt_balanceamount", format("%.2f Rs.", getNetRewardAmount()));
  setTextByName(panel, "txt_info_0", formatInt("*When you will reach %d Rs.", getMinimumRechargeClaim()));
}

void GameUILayer::refreshProfilePanel() {
  Widget* panel = getPanel(kPanelProfile);
  if (Widget* today = named(panel, "txt_todayrank")) {
    // A rank already fetched is shown from the stored value without a new request. Otherwise the
    // label is hidden, and ranksFetchedCallbackDaily makes it visible once an answer arrives, with
    // "?" for a failed one.
    if (DailyRankFetched) {
      today->setVisible(true);
      setWidgetText(today, format("Today Rank: %.0f", getDailyRank()));
    } else {
      hubhost::fetchUserRanksFromServerDaily(getDailyTotalScore(), -1);
      today->setVisible(false);
    }
  }
  if (Widget* monthly = named(panel, "txt_monthlyrank")) {
    // Handled apart from the daily rank, since either can arrive first;
    // ranksFetchedCallbackMonthly brings this label back.
    if (MonthlyRankFetched) {
      monthly->setVisible(true);
      setWidgetText(monthly, format("Monthly Rank: %.0f", getMonthlyRank()));
    } else {
      hubhost::fetchUserRanksFromServerMonthly(getMonthlyTotalScore());
      monthly->setVisible(false);
    }
  }
  // The user's own texts go in as they are; no format is built from them.
  setTextByName(panel, "txt_phonenumber", "Phone Number: " + getUserContact());
  setTextByName(panel, "txt_username", getUserName());
  setTextByName(panel, "txt_todayscore", format("Today's Total Score: %.0f", getDailyTotalScore()));
  setTextByName(panel, "txt_monthlyscore", format("Monthly Score: %.0f", getMonthlyTotalScore()));
  setTextByName(panel, "txt_friend_list", format("%.2f Rs.", getNetRewardAmount()));
  setTextByName(panel, "txt_level", formatInt("Level: %d", getCurrentLevel()));
}

// Empties both the text and the rows. refreshRulesPanel builds nothing while rows exist, so this
// has to run before changed rules can appear.
void GameUILayer::clearRulesList() {
  RulesListText.clear();
  if (auto* list = dynamic_cast<engine::ui::ListView*>(named(getPanel(kPanelRules), "listview_txt"))) {
    list->removeAllItems();
  }
}

void GameUILayer::refreshRulesPanel() {
  ContestHostLink::current().logAnalyticsEvent("USER_VISITED_RULES_SECTION");
  auto* list = dynamic_cast<engine::ui::ListView*>(named(getPanel(kPanelRules), "listview_txt"));
  // The rows are built once and reused on later visits. Returning here, ahead of showProgress,
  // also means no progress message is left without its hideProgress.
  if (!list || list->getItemCount() > 0) return;
  HubScreenLink::current().showProgress("Preparing List...");
  RulesListText.clear();
  const std::vector<std::string> lines = nonEmptyLines(getGameRulesText());
  // The first line is the rules' heading and is not listed.
  for (size_t i = 1; i < lines.size(); ++i) {
    list->pushBackCustomItem(rulesRow(lines[i], list->getSize().width));
    // Collects the listed lines as plain text in step with the rows, each ending in a newline and
    // without the heading.
    RulesListText += lines[i] + "\n";
  }
  list->refreshView();
  HubScreenLink::current().hideProgress();
}
