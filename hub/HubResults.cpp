// The result panel: the rank answers on the hub side, the counting labels and the chain of
// rows they make (game score, bonuses, final score, then the day's total and the rank).
// Each counting label posts the code of the next step when it reaches its target, so only
// one label counts at a time and the rows appear one after another.

#include <cmath>
#include <cstdio>
#include <string>

#include "bridge/PlatformManager.h"
#include "contest/ContestLinks.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Values.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "hub/GameUILayer.h"
#include "hub/HubPanels.h"
#include "kit/CountingLabel.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"

using engine::ui::Widget;

namespace {

const char* const kCaptionFont = "UI/whitesmall/font.fnt";
const char* const kValueFont = "UI/whitegreenfont/font.fnt";

std::string format(const char* pattern, double value) {
  char text[96];
  std::snprintf(text, sizeof(text), pattern, value);
  return text;
}

Widget* named(Widget* root, const std::string& name) {
  return root ? Widget::seekWidgetByName(root, name) : nullptr;
}

bool isShown(const Widget* panel) { return panel && panel->isVisible(); }

engine::ui::ListView* resultRows(const GameUILayer& hub) {
  return dynamic_cast<engine::ui::ListView*>(named(hub.getPanel(kPanelResult), "list_scores"));
}

}  // namespace

// ---- rank answers -------------------------------------------------------------------------

void GameUILayer::ranksFetchedCallbackDaily(float rank) {
  if (!std::isfinite(rank)) rank = -1;
  if (rank >= 0) {
    setDailyRank(rank);
    DailyRankFetched = true;
  }
  if (Widget* main = getPanel(kPanelMain); isShown(main)) {
    setTextByName(main, "text_userlevel", rank < 0 ? "Rank: ?" : format("Rank: %.0f", rank));
  } else if (isShown(getPanel(kPanelResult))) {
    startResultSequence(ChallengeTargetReached ? 13 : 1, true);
  } else if (Widget* profile = getPanel(kPanelProfile); isShown(profile)) {
    if (Widget* today = named(profile, "txt_todayrank")) {
      today->setVisible(true);
      setWidgetText(today, rank < 0 ? "Today Rank: ?" : format("Today Rank: %.0f", rank));
    }
  }
  if ((DailyRankFetched && MonthlyRankFetched) || rank < 0) ContestScreenLink::current().removeProgress();
}

void GameUILayer::ranksFetchedCallbackMonthly(float rank) {
  if (!std::isfinite(rank)) rank = -1;
  if (rank >= 0) {
    setMonthlyRank(rank);
    MonthlyRankFetched = true;
  }
  if (Widget* profile = getPanel(kPanelProfile); isShown(profile)) {
    if (Widget* monthly = named(profile, "txt_monthlyrank")) {
      monthly->setVisible(true);
      setWidgetText(monthly, rank < 0 ? "Monthly Rank: ?" : format("Monthly Rank: %.0f", rank));
    }
  }
  if ((DailyRankFetched && MonthlyRankFetched) || rank < 0) ContestScreenLink::current().removeProgress();
}

void GameUILayer::updateResultScreenAfterEventSession() { startResultSequence(2, false); }

// The first row, "Game Score:". A chain already under way on the panel is not started a
// second time: a repeated rank answer would add a second set of rows counting on the same
// labels.
void GameUILayer::startResultSequence(int next, bool tellHost) {
  engine::ui::ListView* rows = resultRows(*this);
  if (!rows || rows->getItemCount() > 0) return;
  if (tellHost) PlatformManager::getInstance()->notifyEndGamePlay();
  const float score = getDailyCurrentScore();
  runTextIncrementAction(appendResultRow("Game Score:"), "%.0f", 0, score, 0, 0.02f * score, next);
}

// ---- counting -----------------------------------------------------------------------------

void GameUILayer::runTextIncrementAction(Widget* label, const std::string& format, float from, float to,
                                         float interval, float increment, int nextType) {
  if (auto* counting = dynamic_cast<CountingLabel*>(label)) {
    counting->runTextIncrementAction(format, from, to, interval, increment, nextType);
    return;
  }
  // A label that cannot count shows its final value, and the chain goes on.
  if (label) setWidgetText(label, formatCountingText(format, to));
  if (nextType != -1) LabelActionDoneCallBack(engine::Integer::create(nextType));
}

void GameUILayer::labelActionStartCall(Widget* label) {
  if (auto* counting = dynamic_cast<CountingLabel*>(label)) counting->labelActionStartCall();
}

// A row of the result list: the caption and, 5 units to its right, the value that counts.
// Returns the value label.
Widget* GameUILayer::appendResultRow(const std::string& caption) {
  engine::ui::ListView* rows = resultRows(*this);
  if (!rows) return nullptr;
  const float height = 60 * StaticLoaders::ScaleFactor;
  auto* row = engine::ui::Layout::create();
  row->setSize({rows->getSize().width, height});

  auto* name = engine::ui::TextBMFont::create();
  name->setFntFile(kCaptionFont);
  name->setScale(StaticLoaders::FontScaleFactor);
  name->setAnchorPoint({0, 0.5f});
  name->setText(caption);
  name->setColor({145, 230, 3});
  name->setPosition(0, height / 2);
  row->addChild(name);

  CountingLabel* value = CountingLabel::create();
  value->setFntFile(kValueFont);
  value->setScale(0.8f * StaticLoaders::FontScaleFactor);
  value->setAnchorPoint({0, 0.5f});
  value->setText("0");
  value->setColor({255, 255, 255});
  value->setPosition(name->getSize().width * name->getScaleX() + 5, height / 2);
  row->addChild(value);

  rows->pushBackCustomItem(row);
  rows->refreshView();
  rows->scrollToItemIndex(rows->getItemCount());
  return value;
}

// ---- the chain ----------------------------------------------------------------------------

void GameUILayer::LabelActionDoneCallBack(engine::Ref* sender) {
  auto* code = dynamic_cast<engine::Integer*>(sender);
  if (!code) return;
  const int step = code->getValue();
  const auto count = [this](const std::string& caption, float to, const char* pattern, int next) {
    runTextIncrementAction(appendResultRow(caption), pattern, 0, to, 0, 0.05f * to, next);
  };
  const auto goOn = [this](int next) { LabelActionDoneCallBack(engine::Integer::create(next)); };
  switch (step) {
    case 1:
      count("Friends Bonus:", static_cast<float>(getFriendsBoostPercent()), "%.0f%%", 8);
      break;
    case 8:
    case 10: {
      const bool festival = step == 10;
      int multiplier = 0;
      int type = -1;
      if (findTimedBoosterMultiplier(festival, type, multiplier)) {
        const char* caption = festival ? "Festival Bonus:" : (type == 0 ? "Minute Bonus:" : "Hourly Bonus:");
        count(caption, static_cast<float>(multiplier), "%.0f%%", festival ? 11 : 10);
      } else {
        goOn(festival ? 11 : 10);
      }
      break;
    }
    case 11:
    case 12: {
      const int index = step == 11 ? m_tLuckBoosterApplied : m_tSuperBoosterApplied;
      const int next = step == 11 ? 12 : 2;
      if (index >= 0 && index < static_cast<int>(boosters.size()) && boosters[index]) {
        count(boosters[index]->getName(), static_cast<float>(boosters[index]->getMultiplier()), "%.0f%%",
              next);
      } else {
        goOn(next);
      }
      break;
    }
    case 13:
      count("Jumper Bonus:", static_cast<float>(GamePlayScene::getScoreMultiplierForChallenge()),
            ChallengeTargetReached ? "%.0fx" : "%.0f%%", 2);
      break;
    case 2:
      goOn(6);
      break;
    case 6:
      showResultTotalStart();
      count("Final Score:", getFinalScoreAfterAllBoosts(), "%.0f", 7);
      break;
    case 7:
      countResultTotal();
      break;
    case 3:
      if (Widget* label = named(getPanel(kPanelResult), "txt_result_total_todays_score")) {
        label->runAction(engine::CallFunc::create(
            [] { engine::NotificationCenter::getInstance().postNotification(kLabelActionDone, 4); }));
      } else {
        goOn(4);
      }
      break;
    case 4:
      if (Widget* rank = named(getPanel(kPanelResult), "txt_result_rank_number")) {
        rank->setVisible(true);
        const float to = getUserPlayingInEvent() ? static_cast<float>(getMyRankInEvent()) : getDailyRank();
        runTextIncrementAction(rank, "Rank: %.0f", 0, to, 0, 0.05f * to, -1);
      }
      break;
    case 5:
      goOn(8);
      break;
    case 9:
      goOn(10);
      break;
    case 14:
      goOn(11);
      break;
    default:
      break;
  }
}

// The first timed booster entry that counts now: a minute or hour entry (type 0 or 1) for
// the timed row, a festival entry (type 2) for the festival row; false when there is none
// or it carries no multiplier.
bool GameUILayer::findTimedBoosterMultiplier(bool festival, int& type, int& multiplier) const {
  for (engine::Ref* item : *ActiveBoosterList) {
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    int entryType = -1;
    if (!entry || !readBoosterEntryInteger(*entry, "BoosterType", entryType)) continue;
    const bool wanted =
        festival ? (entryType == 2 && FestivalBoosterActive)
                 : ((entryType == 0 && MinuteBoosterActive) || (entryType == 1 && HourBoosterActive));
    if (!wanted) continue;
    type = entryType;
    return readBoosterEntryInteger(*entry, "BoosterMultiplier", multiplier);
  }
  return false;
}

float GameUILayer::resultTotal(std::string& pattern) const {
  pattern = getUserPlayingInEvent() ? "Event's Score: %.0f" : "Today's Score: %.0f";
  return getUserPlayingInEvent() ? getMyEventTotalScore() : getDailyTotalScore();
}

// Step 6: the header, the total's starting text, the rank hidden until step 4.
void GameUILayer::showResultTotalStart() {
  Widget* panel = getPanel(kPanelResult);
  if (Widget* header = named(panel, "results")) header->setVisible(true);
  if (Widget* rank = named(panel, "txt_result_rank_number")) rank->setVisible(false);
  if (Widget* label = named(panel, "txt_result_total_todays_score")) {
    std::string pattern;
    const float total = resultTotal(pattern);
    label->setVisible(true);
    setWidgetText(label, formatCountingText(pattern, total - getScoreAfterFriendsBoost()));
  }
}

// Step 7: the total counts up by this game's score while "btn_next" pops in and pulses.
void GameUILayer::countResultTotal() {
  Widget* panel = getPanel(kPanelResult);
  std::string pattern;
  const float total = resultTotal(pattern);
  const float gained = getScoreAfterFriendsBoost();
  runTextIncrementAction(named(panel, "txt_result_total_todays_score"), pattern, total - gained, total, 0,
                         0.05f * gained, 3);
  if (Widget* next = named(panel, "btn_next")) {
    next->stopAllActions();
    next->setVisible(true);
    next->setScale(0);
    popInButton(next, 0);
  }
}
