// What the hub shows of the contest's outcome: yesterday's and last month's winners and
// their lists, the lucky draw after a game, and the daily reward box.

#include <cstdio>
#include <string>

#include "bridge/PlatformManager.h"
#include "contest/ContestLinks.h"
#include "contest/Results.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBMFont.h"
#include "hub/GameUILayer.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"
#include "kit/CArmatureUtil.h"
#include "kit/GameNodes.h"
#include "kit/StaticLoaders.h"

using engine::ui::ListView;
using engine::ui::Widget;

namespace {

// The index 0 to 2 is appended to make the node names giftbox0 to giftbox2, by which
// prepareRewardBoxes finds boxes that are still on the panel from an earlier call.
const char* const kBoxTagPrefix = "giftbox";
constexpr int kRewardBoxes = 3;
const char* const kTapHint = "txt_tap_hint";
// Side of the square around a box's centre that takes a touch, before scaling. With a ScaleFactor
// of 1 the touch may be up to 80 units from the centre on each axis.
constexpr float kBoxHitSize = 160;

// A null root gives null, so the result of getPanel can be passed in unchecked.
Widget* named(Widget* root, const std::string& name) {
  return root ? Widget::seekWidgetByName(root, name) : nullptr;
}

// The pattern must hold exactly one conversion, and it must fit an int. Results longer than 159
// characters are cut off, and the text is copied into the string before the buffer goes out of
// scope.
std::string formatInt(const char* pattern, int value) {
  char text[160];
  std::snprintf(text, sizeof(text), pattern, value);
  return text;
}

// The same contract as formatInt, but the one conversion must be for a double, such as %.2f.
std::string formatFloat(const char* pattern, double value) {
  char text[160];
  std::snprintf(text, sizeof(text), pattern, value);
  return text;
}

// Long texts wrap inside the panel instead of running off its sides.
void wrapToPanel(Widget* panel, const std::string& name) {
  auto* label = dynamic_cast<engine::ui::TextBMFont*>(named(panel, name));
  // The scale is a divisor below, so a label scaled to zero is left alone. Written as a negated
  // comparison, the test turns away NaN too.
  if (!label || !(label->getScaleX() > 0)) return;
  label->setTextAlignment(engine::TextHAlignment::Center);
  // The text width is counted before the label's own scale is applied, hence the division. On a
  // panel 600 wide with a label scale of 0.5 it is 0.9 * 600 / 0.5 = 1080, which shows as 540.
  label->setTextWidth(0.9f * panel->getSize().width / label->getScaleX());
}

}  // namespace

// ---- winners ------------------------------------------------------------------------------

void GameUILayer::setWinnerPanelData(int kind, const std::string& name, float score, bool isMe) {
  // With every other kind turned away here, a false `daily` can only mean the monthly panel in the
  // choices below.
  if (kind != kPanelDailyWinner && kind != kPanelMonthlyWinner) return;
  Widget* panel = getPanel(kind);
  const bool daily = kind == kPanelDailyWinner;
  const int prize = daily ? getDailyWinnerPriceAmount() : getMonthlyWinnerPriceAmount();
  // Each of the four headlines must keep exactly one %d, because formatInt passes the prize and
  // nothing else.
  const char* headline = daily ? (isMe ? "Congratulations! You are the daily Winner! Your Reward is %d Rs."
                                       : "was yesterday's winner and got %d Rs. worth Gifts")
                               : (isMe ? "Congratulations! You are the monthly Winner! Your Reward is: %d"
                                       : "was last month's winner and got %d Rs. worth Gifts");
  const char* info = isMe ? "Your reward is on the way!"
                          : (daily ? "And he is awaiting for his reward!" : "He is awaiting for his reward!");
  const char* ended = daily ? "Day Ended" : "Month Ended";
  setTextByName(panel, "txt_yeterday", formatInt(headline, prize));
  wrapToPanel(panel, "txt_yeterday");
  setTextByName(panel, "txt_info", info);
  setTextByName(panel, "txt_monthlyRank", ended);
  setTextByName(panel, "txt_monthlyRank_depth", ended);
  setTextByName(panel, "txt_username", name);
  // An infinite or NaN score is shown as 0. The pattern rounds to whole points, so 1234.6 reads
  // "1235 Points".
  setTextByName(panel, "txt_username_point", formatFloat("%.0f Points", std::isfinite(score) ? score : 0));
}

// Rebuilds the whole list from the JSON on each call. The old rows go before the new ones are
// read, so a JSON without entries leaves no winners on show.
void GameUILayer::setWinnerRanksData(int kind, const std::string& json) {
  if (kind != kPanelDailyRank && kind != kPanelMonthlyRank) return;
  const bool daily = kind == kPanelDailyRank;
  auto* list = dynamic_cast<ListView*>(named(getPanel(kind), "ListView_rank"));
  if (!list) return;
  list->removeAllItems();
  PlatformManager* platform = PlatformManager::getInstance();
  // Without stencil support an empty item goes in above the first winner. It counts as a list
  // item, so every row's index is then one more than its place among the winners.
  if (!platform->isStencilCapable()) {
    auto* spacer = engine::ui::Layout::create();
    spacer->setSize({list->getSize().width, 90 * StaticLoaders::ScaleFactor});
    list->pushBackCustomItem(spacer);
  }
  // A negative count has to become 0 before the cast to size_t, where -1 would turn into an
  // enormous limit.
  const int limit = std::max(0, platform->getMaxCustomItemCount());
  const std::vector<RankEntry> winners = readRankEntries(
      json, daily ? "YesterdayDailyWinner" : "YesterdayMonthlyWinner", static_cast<size_t>(limit));
  // An index into the list's items, not into `winners`; -1 means the player is not among them.
  int ownIndex = -1;
  for (size_t i = 0; i < winners.size(); ++i) {
    const RankEntry& e = winners[i];
    bool own = false;
    list->pushBackCustomItem(buildRankRow(
        e, list->getSize().width, std::to_string(i + 1),
        rankScoreText(daily ? e.dailyScore : e.monthlyScore, e.friendsCount, "   "), false, own));
    // Taken from the list after the push, so the spacer is counted: the fourth winner has index 3
    // without it and 4 with it.
    if (own) ownIndex = list->getItemCount() - 1;
  }
  list->refreshView();
  list->jumpToTop();
  // The player's row is scrolled to only from index 4 on. For a row among the first four items, or
  // for no own row at all, the list stays at its top.
  if (ownIndex > 3) list->scrollToItemIndex(ownIndex);
}

// ---- the lucky draw ----------------------------------------------------------------------

void GameUILayer::refreshLuckyDrawPanel() {
  Widget* panel = getPanel(kPanelLuckyDraw);
  if (!panel) return;
  // Everything below, from the digits to the button's text, comes from this one draw, so the parts
  // of the panel agree with each other.
  const LuckyDraw draw = drawLuckyNumbers(getDailyTotalScore(), LuckyNumbers);
  setTextByName(panel, "txt_username", "Your Today's Score: " + draw.scoreText);
  for (size_t k = 0; k < 4; ++k) {
    // The pictures are numbered from 1, img_score1 to img_score4, while k counts from 0. Each
    // picture is then the root for setting its own "text_userid", a name the four share.
    Widget* image = named(panel, formatInt("img_score%d", static_cast<int>(k + 1)));
    // A score with fewer than four digits blanks the boxes left over, which also clears what an
    // earlier draw wrote there. With "57" the boxes hold 5, 7, nothing, nothing.
    const std::string digit = k < draw.lastFour.size() ? draw.lastFour.substr(k, 1) : "";
    setTextByName(image, "text_userid", digit);
  }
  if (auto* list = dynamic_cast<ListView*>(named(panel, "list_luckyWinnerScores"))) {
    list->removeAllItems();
    for (const auto& [text, match] : draw.numbers)
      list->pushBackCustomItem(luckyNumberRow(*list, text, match));
    list->refreshView();
  }
  // A match does more than change texts: it sets the lucky winner flag, logs the event and hands
  // the player's details to the platform. A caller that only wants to redraw the panel sets these
  // off as well.
  if (draw.matched) {
    setTextByName(panel, "txt_matchwith", "matches with");
    setIsDailyLuckyWinner(1);
    setTextByName(panel, "txt_next", "Submit");
    ContestHostLink::current().logAnalyticsEvent("USER_BECAME_A_LUCKY_WINNER");
    PlatformManager::getInstance()->iAmALuckyWinner(getUserName(), getUserContact(), getDailyTotalScore(),
                                                    getLastSessionTime());
  } else {
    setTextByName(panel, "txt_matchwith", "doesn't matches with");
    setTextByName(panel, "txt_next", "Next");
  }
  if (Widget* next = named(panel, "btn_next")) {
    // The button may still be breathing from an earlier showing, and that action never ends by
    // itself. It is stopped and shrunk to nothing first, since popInButton grows it from whatever
    // scale it has.
    next->stopAllActions();
    next->setVisible(true);
    next->setScale(0);
    popInButton(next, 0.1f);
  }
}

// A lucky number: one digit box per character, then the plate with the tick or the cross.
engine::ui::Layout* GameUILayer::luckyNumberRow(const ListView& list, const std::string& number, bool match) {
  const float S = StaticLoaders::ScaleFactor;
  const float width = list.getSize().width + 50;
  const float height = 90 * S;
  auto* row = engine::ui::Layout::create();
  row->setSize({width, height});
  row->setAnchorPoint({0, 0});
  // Digits and plate are centred at equal steps of width / (length + 2). A four-character number
  // has six slots: digits at 1/6 to 4/6 of the width and the plate at 5/6.
  const float slots = static_cast<float>(number.size() + 2);
  for (size_t k = 0; k < number.size(); ++k) {
    auto* box = engine::Scale9Sprite::create("popup_scores.png");
    // A box that can't be made leaves a gap; the others keep their places because positions depend
    // on k alone.
    if (!box) continue;
    box->setContentSize({175 * S, 85 * S});
    box->setScale(0.55f);
    box->setPosition(width * static_cast<float>(k + 1) / slots, height / 2);
    auto* digit = engine::ui::TextBMFont::create();
    digit->setFntFile("UI/yellowfont/font.fnt");
    digit->setScale(1.3f * StaticLoaders::FontScaleFactor);
    digit->setColor({22, 255, 248});
    digit->setText(number.substr(k, 1));
    // The digit is a child of the box, so its position uses the box's unscaled size, and the box's
    // 0.55 scale shrinks the digit along with it.
    digit->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    box->addChild(digit);
    row->addChild(box);
  }
  engine::Sprite* plate = makePicture("bg_luckywinner.png");
  plate->setScale(0.7f);
  plate->setPosition(width * (slots - 1) / slots, height / 2);
  engine::Sprite* mark = makePicture(match ? "icon_yes.png" : "icon_no.png");
  mark->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
  plate->addChild(mark);
  row->addChild(plate);
  return row;
}

// ---- the daily reward box ----------------------------------------------------------------

// Three closed boxes side by side on the reward panel, made once.
void GameUILayer::prepareRewardBoxes() {
  Widget* panel = getPanel(kPanelDailyReward);
  if (!panel) return;
  if (Widget* flair = named(panel, "flair")) flair->setVisible(false);
  // Refilled in index order, so that element 1 is the middle box, the place openRewardBox sends
  // the opened one to.
  RewardBoxes.clear();
  for (int i = 0; i < kRewardBoxes; ++i) {
    const std::string name = kBoxTagPrefix + std::to_string(i);
    auto* box = dynamic_cast<CArmatureUtil*>(panel->getChildByName(name));
    // A box still on the panel is used again; one is created only where the name is not found.
    if (!box) {
      box = CArmatureUtil::create("giftbox", false);
      if (!box) return;
      box->setName(name);
      panel->addChild(box, 5);
    }
    const engine::Size size = panel->getSize();
    // The divisor is kRewardBoxes + 1, which puts three boxes at 1/4, 1/2 and 3/4 of the width.
    // Change the two together.
    box->setPosition(size.width * static_cast<float>(i + 1) / 4, size.height * 0.5f);
    // Scale, opacity and animation are set for reused boxes too, since opening a box enlarges it
    // to 1.3 and fades the others out.
    box->setScale(1);
    box->setOpacity(255);
    box->playByAnimID(0);
    RewardBoxes.push_back(box);
  }
  // Until a box is opened the panel says what to do; the reward's texts take its place.
  if (Widget* hint = named(panel, kTapHint)) hint->setVisible(true);
  // The layout's still picture of a box stands where the animated ones now are.
  for (Widget* child : panel->getWidgetChildren()) {
    // The still picture is recognised by its image file, not by a widget name, so each image view
    // directly on the panel that shows that file is hidden.
    auto* image = dynamic_cast<engine::ui::ImageView*>(child);
    if (image && image->getImageName() == "gift_small.png") image->setVisible(false);
  }
}

// The layer claims every touch (hub/HubEntryFields.cpp, ccTouchBegan); its release may open
// a reward box.
void GameUILayer::ccTouchEnded(engine::Touch* touch) {
  Widget* panel = getPanel(kPanelDailyReward);
  // A panel parked by ToggleUIPanels is hidden and has scale 0, so a touch on another panel ends
  // here.
  if (!touch || !panel || !panel->isVisible() || !(panel->getScale() > 0)) return;
  for (CArmatureUtil* box : RewardBoxes) {
    if (!box || !box->getParent()) continue;
    // The touch is converted into the coordinates of the box's parent, because the box's position
    // is given in those.
    const engine::Vec2 point = box->getParent()->convertToNodeSpace(touch->getLocation());
    const engine::Vec2 at = box->getPosition();
    const float half = kBoxHitSize * StaticLoaders::ScaleFactor / 2;
    if (point.x < at.x - half || point.x > at.x + half || point.y < at.y - half || point.y > at.y + half)
      continue;
    // A non-zero amount means a box has been opened already. openRewardBox sets it before the
    // animation starts, so a second tap during the animation opens nothing more.
    if (getDailyRewardAmount() == 0) openRewardBox(box);
    return;
  }
}

// The reward is the first of DailyRewardValues whichever box was touched; the touched box only
// decides what is animated. With no values nothing changes, and a later tap can try again.
void GameUILayer::openRewardBox(CArmatureUtil* touched) {
  if (DailyRewardValues.empty()) return;
  const float value = DailyRewardValues.front();
  setDailyRewardAmount(value);
  // A negative index means the reward is money. An index from 0 up names a booster, which gets one
  // more pending unit here, before the animation has run.
  const int booster = rewardBoosterIndex(value);
  if (booster >= 0 && booster < static_cast<int>(boosters.size()) && boosters[booster]) {
    boosters[booster]->setPendingAmount(boosters[booster]->getPendingAmount() + 1);
  }
  using namespace engine;
  // The middle box's place, read from element 1. If that is missing, the touched box grows where
  // it stands.
  const Vec2 middle =
      RewardBoxes.size() > 1 && RewardBoxes[1] ? RewardBoxes[1]->getPosition() : touched->getPosition();
  for (CArmatureUtil* box : RewardBoxes) {
    if (box && box != touched) box->runAction(FadeOut::create(0.6f));
  }
  if (Widget* hint = named(getPanel(kPanelDailyReward), kTapHint)) hint->setVisible(false);
  // The box itself moves; CArmatureUtil::runAction would move the animation inside it.
  touched->Node::runAction(Sequence::create(
      {Spawn::create({MoveTo::create(0.6f, middle), ScaleTo::create(0.6f, 1.3f)}),
       CallFuncN::create([this](Node* box) { animActionDone(box); }, this), DelayTime::create(1.0f),
       CallFuncN::create([this](Node* box) { animActionDone2(box); }, this), DelayTime::create(1.5f),
       CallFuncN::create([this](Node* box) { animActionDone3(box); }, this)}));
}

void GameUILayer::animActionDone(engine::Node* box) {
  if (auto* gift = dynamic_cast<CArmatureUtil*>(box)) gift->playByAnimID(1);
  if (Widget* flair = named(getPanel(kPanelDailyReward), "flair")) flair->setVisible(true);
}

void GameUILayer::animActionDone2(engine::Node* box) {
  if (auto* gift = dynamic_cast<CArmatureUtil*>(box)) gift->playByAnimID(2);
}

// Ends the opening: shows the reward's texts, removes the boxes and brings in the buttons. The
// value is read back from the stored daily amount that openRewardBox set, not from
// DailyRewardValues.
void GameUILayer::animActionDone3(engine::Node* sender) {
  (void)sender;
  Widget* panel = getPanel(kPanelDailyReward);
  if (!panel) return;
  const float value = getDailyRewardAmount();
  if (Widget* flair = named(panel, "flair")) flair->setVisible(false);
  const int booster = rewardBoosterIndex(value);
  if (booster < 0) {
    // Money is added to the net amount for display: 2 on top of 12.5 reads 14.50. A booster leaves
    // the balance as it is, so the other branch shows the net amount alone.
    setTextByName(panel, "txt_info",
                  formatFloat("Now your balance is: %.2f Rs.", value + getNetRewardAmount()));
    setTextByName(panel, "txt_yeterday", formatFloat("Today your reward is: %.2f Rs.", value));
  } else {
    // The index is checked again before the name is read; without a booster at that index the text
    // ends after "a ".
    const bool known = booster < static_cast<int>(boosters.size()) && boosters[booster];
    setTextByName(panel, "txt_info", formatFloat("Now your balance is: %.2f Rs.", getNetRewardAmount()));
    setTextByName(panel, "txt_yeterday",
                  "Today your reward is: a " + (known ? boosters[booster]->getName() : ""));
  }
  for (const char* name : {"txt_info", "txt_yeterday"}) {
    if (Widget* label = named(panel, name)) label->setVisible(true);
  }
  ContestHostLink::current().logAnalyticsEvent("USER_COLLECTED_DAILY_REWARD");
  for (CArmatureUtil* box : RewardBoxes) {
    if (box) box->removeFromParent();
  }
  // The boxes have just left the panel, so the list must not keep pointing at them. It also gives
  // ccTouchEnded nothing to hit until prepareRewardBoxes fills it again.
  RewardBoxes.clear();
  // The panel switch skips this panel's buttons, so they come in from here: "btn_next" at once and
  // "btn_share" 0.1 s later.
  if (Widget* share = named(panel, "btn_share")) popInButton(share, 0.1f);
  if (Widget* next = named(panel, "btn_next")) popInButton(next, 0);
}
