// The in-game screen around the board: the layout with its counters, power-up buttons,
// booster icons, pause and end-game buttons, plus the booster labels, the rank banner and
// the snow (the screen kit's, shared with the hub).

#include <cstdio>
#include <string>

#include "contest/ContestRecord.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Values.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchGroup.h"
#include "gameplay/GameLayer.h"
#include "gameplay/InGamePopup.h"
#include "kit/GamePlayScene.h"
#include "kit/LayoutFileName.h"
#include "kit/ScreenKit.h"
#include "kit/StaticLoaders.h"

namespace {
// Builds the game screen in createGUI and then keeps its counters, banner and icons in step with
// the game. The order of the set-up matters: loadHudLayout puts the layout into mHud and looks its
// widgets up by name, and wireHudButtons and createBoosterLabels work on the pointers it stored.
// The button, icon and banner code tests these pointers, so a layout without one of them still
// works. Taps on pause and end game go through their callbacks to mInGamePopup, and the back key
// takes the same path. Counters change on screen when a show method is called after the value has
// changed.
constexpr int kHudTouchPriority = 103;
constexpr int kHudZ = -1;
constexpr int kPopupZ = 1000;
// Higher values are drawn in front. Swapped gems rest at 40 minus their row and floating texts at
// 60, so the rank banner at 61 covers them, the popup covers the banner, and the snow falls in
// front of even the popup.
constexpr int kSnowZ = 1001;
constexpr int kRankBannerZ = 61;
constexpr int kHourIcon = 0;
constexpr int kMinuteIcon = 1;
constexpr int kFestivalIcon = 2;
// Indexed by kHourIcon, kMinuteIcon and kFestivalIcon, so the names must stay in that order;
// mBoosterIcons and mBoosterLabels share it.
const char* const kBoosterIconNames[] = {"booster_hour", "booster_minute", "booster_festival"};
const char* const kPinkFont = "UI/pinkfont01/font.fnt";
const char* const kYellowFont = "UI/yellowfont/font.fnt";
const char* const kButtonSound = "Sounds/android/button.ogg";

std::string formatted(const char* format, int a) {
  char text[48];
  std::snprintf(text, sizeof(text), format, a);
  return text;
}

// Two ints of up to eleven characters around a slash need 23 characters, well inside the buffer;
// snprintf would cut a longer text rather than overrun it.
std::string formatted(const char* format, int a, int b) {
  char text[48];
  std::snprintf(text, sizeof(text), format, a, b);
  return text;
}

// An integer member of a booster entry; false when it is absent or of another type.
void setButtonState(engine::ui::Button* button, bool enabled) {
  // Callers may pass a button the layout did not have. Both flags are set together because
  // keyBackClicked wants both before it acts for a button.
  if (!button) return;
  button->setEnabled(enabled);
  button->setActive(enabled);
}
}  // namespace

// ---- set-up -----------------------------------------------------------------------------

void GameLayer::createGUI() {
  mIsBusy = false;
  mWinSize = engine::Director::getInstance().getVisibleSize();
  mInGamePopup = InGamePopup::create(this);
  if (mInGamePopup) addChild(mInGamePopup, kPopupZ);
  mHud = engine::ui::TouchGroup::create();
  mHud->scheduleUpdate();
  mHud->setTouchPriority(kHudTouchPriority);
  mHud->setScale(1);
  addChild(mHud, kHudZ);
  addSnow();
  loadHudLayout();
  wireHudButtons();
  createBoosterLabels();
  createRankBanner();
}

void GameLayer::loadHudLayout() {
  using engine::ui::Widget;
  Widget* root = engine::ui::LayoutReader::getInstance().widgetFromJsonFile(GET_JSON("UI/ingame.json"));
  if (!root) return;
  mHud->addWidget(root);
  auto find = [root](const std::string& name) { return Widget::seekWidgetByName(root, name); };
  mPauseButton = dynamic_cast<engine::ui::Button*>(find("btn_pause"));
  mEndGameButton = dynamic_cast<engine::ui::Button*>(find("btn_endgame"));
  for (int kind = 0; kind < kPowerUpKinds; ++kind) {
    // Kinds count from 0 but the layout's names from 1, so kind 0 finds btn_power_1 and
    // txt_power_1_count. The cast gives null when the widget is missing or is not a button.
    mPowerUpButtons[kind] = dynamic_cast<engine::ui::Button*>(find(formatted("btn_power_%d", kind + 1)));
    mPowerUpCountLabels[kind] = find(formatted("txt_power_%d_count", kind + 1));
  }
  for (int i = 0; i < 3; ++i) mBoosterIcons[i] = find(kBoosterIconNames[i]);
  mBurstLabel = find("txt_total_combos");
  mBurstTitleLabel = find("txt_total_combos_title");
  mMovesLabel = find("text_moves01");
  mScoreLabel = find("text_score01");
  if (Widget* boosters = find("panel_boosters")) boosters->setScale(0);
}

void GameLayer::wireHudButtons() {
  using engine::ui::TouchEventType;
  if (mPauseButton) {
    mPauseButton->setVisible(true);
    setButtonState(mPauseButton, true);
    mPauseButton->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType event) { pauseButtonCallBack(sender, event); });
  }
  if (mEndGameButton) {
    mEndGameButton->setVisible(true);
    // End game stays off until enableSessionButtons turns it on, while pause works from the start.
    setButtonState(mEndGameButton, false);
    mEndGameButton->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType event) { endGameButtonCallBack(sender, event); });
  }
  for (int kind = 0; kind < kPowerUpKinds; ++kind) {
    // Prints the price at first; refreshPowerUpButton later replaces it with how many the player
    // can afford. It reads mPowerUpCost as it stands now, so loadPowerUpCosts has to run earlier.
    setWidgetText(mPowerUpCountLabels[kind], formatted("%d", mPowerUpCost[kind]));
    engine::ui::Button* button = mPowerUpButtons[kind];
    if (!button) continue;
    button->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType event) { callBackPowerUp(sender, event); });
    button->setActive(false);
    button->setFocused(false);
    // callBackPowerUp reads the kind back from this tag, since all these buttons share one
    // callback.
    button->setTag(kind);
    // Keeps the layout's own scale before any pulse changes it. pulseButton swings around this
    // value and refreshPowerUpButton returns to it.
    button->saveDefaultScale();
  }
  showBurstCount();
}

void GameLayer::createBoosterLabels() {
  for (int i = 0; i < 3; ++i) {
    if (!mBoosterIcons[i]) continue;
    engine::LabelBMFont* label = makeLabel("", kPinkFont);
    label->setScale(StaticLoaders::FontScaleFactor);
    label->setAnchorPoint({0.5f, 1});
    // The top middle of the text sits on the icon's bottom edge, so the label hangs below the
    // icon. As a child of the icon it is shown and hidden with it.
    label->setPosition(mBoosterIcons[i]->getContentSize().width / 2, 0);
    mBoosterIcons[i]->addChild(label);
    mBoosterLabels[i] = label;
  }
}

// The banner waits off the right edge; a better rank slides it in (showRankBanner). Both
// texts are right-aligned at the banner's anchor, which sits on the screen edge when shown.
void GameLayer::createRankBanner() {
  using namespace engine;
  const float sf = StaticLoaders::ScaleFactor;
  const float f = StaticLoaders::FontScaleFactor;
  mRankBanner = Scale9Sprite::createWithSpriteFrameName("bg_ranking.png");
  if (!mRankBanner) mRankBanner = Scale9Sprite::create();
  mRankBanner->setPreferredSize({150 * sf, 80 * sf});
  // With sf at 1 the banner is 150 wide and its anchor lies 120 from the left. Shown with the
  // anchor on the screen edge, 120 units are visible and 30 stay outside. Parked one full width
  // further right, its left edge is 30 units off the screen.
  mRankBanner->setAnchorPoint({0.8f, 0.5f});
  mRankBanner->setPosition(640 * sf, 798 * sf);
  addChild(mRankBanner, kRankBannerZ);
  const Vec2 anchor = mRankBanner->getAnchorPointInPoints();
  mRankLabel = makeLabel("", kYellowFont);
  mRankLabel->setScale(f * 0.8f);
  mRankLabel->setAnchorPoint({1, 1});
  // The number hangs below this point and the word RANK stands on it, so the two never overlap.
  mRankLabel->setPosition(anchor);
  mRankBanner->addChild(mRankLabel);
  LabelBMFont* word = makeLabel("RANK", kYellowFont);
  word->setScale(f * 0.6f);
  word->setAnchorPoint({1, 0});
  word->setPosition(anchor);
  mRankBanner->addChild(word);
  // Replaces the x set above; only the height of that first position lasts, and showRankBanner
  // reads it back.
  mRankBanner->setPositionX(mWinSize.width + mRankBanner->getContentSize().width * mRankBanner->getScaleX());
}

// The leading colons pick the screen kit's function; without them the name would find this method.
void GameLayer::addSnow() { mSnow = ::addSnow(this, mWinSize, kSnowZ); }

// ---- counters ---------------------------------------------------------------------------

void GameLayer::showMoves() { setWidgetText(mMovesLabel, formatted("%d/%d", MovesAllowed, moveAllowance())); }

void GameLayer::showBurstCount() {
  setWidgetText(mBurstLabel, std::to_string(TotalBlockBurst));
  mShownBurstCount = TotalBlockBurst;
}

void GameLayer::refreshBurstCount() {
  // Catches changes made without showBurstCount, such as the price callBackPowerUp takes off, and
  // leaves the label alone while the number is the same.
  if (TotalBlockBurst != mShownBurstCount) showBurstCount();
}

void GameLayer::showScoreLabel() {
  if (mbIsChallenge) {
    setWidgetText(mScoreLabel, formatted("%d/%d", LocalScore, GamePlayScene::getTargetScoreForChallenge()));
  } else {
    setWidgetText(mScoreLabel, formatted("%d", LocalScore));
  }
}

// 2147483647 is "no rank yet" (myOldRank's start): it would show as a ten-digit number
// longer than the banner, hanging out of it over the board.
void GameLayer::setRankLabel(int rank) {
  if (mRankLabel) mRankLabel->setString(rank == 2147483647 ? std::string() : formatted("%d", rank));
}

void GameLayer::showRankBanner(int rank) {
  using namespace engine;
  if (!mRankBanner) return;
  // A new rank may arrive while the banner is still moving. The old slide is dropped and the
  // banner starts again from outside, so two moves never pull at it together.
  mRankBanner->stopAllActions();
  const float y = mRankBanner->getPositionY();
  const float outside = mWinSize.width + mRankBanner->getContentSize().width * mRankBanner->getScaleX();
  mRankBanner->setPositionX(outside);
  setRankLabel(rank);
  // Half a second in, one second at the edge and half a second out, two seconds in all.
  mRankBanner->runAction(Sequence::create({MoveTo::create(0.5f, {mWinSize.width, y}), DelayTime::create(1.0f),
                                           MoveTo::create(0.5f, {outside, y})}));
}

// ---- buttons ----------------------------------------------------------------------------

void GameLayer::enableSessionButtons(bool pause, bool endGame) {
  setButtonState(mPauseButton, pause);
  setButtonState(mEndGameButton, endGame);
}

void GameLayer::pauseButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType event) {
  (void)sender;
  // A touch reports several events; acting on the end alone opens the popup once per tap.
  if (event != engine::ui::TouchEventType::Ended) return;
  engine::AudioEngine::getInstance().playEffect(kButtonSound);
  if (mInGamePopup) mInGamePopup->AddLayer(false);
}

void GameLayer::endGameButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType event) {
  (void)sender;
  if (event != engine::ui::TouchEventType::Ended) return;
  engine::AudioEngine::getInstance().playEffect(kButtonSound);
  // The flag is what tells the popup this request from the pause button's, which passes false.
  if (mInGamePopup) mInGamePopup->AddLayer(true);
}

void GameLayer::keyBackClicked() {
  auto usable = [](engine::ui::Button* button) {
    return button && button->isEnabled() && button->isActive();
  };
  // Pause comes first, and end game is tried only when pause cannot be used. With neither usable
  // the key does nothing.
  if (usable(mPauseButton)) {
    pauseButtonCallBack(mPauseButton, engine::ui::TouchEventType::Ended);
  } else if (usable(mEndGameButton)) {
    endGameButtonCallBack(mEndGameButton, engine::ui::TouchEventType::Ended);
  }
}

// ---- booster icons ----------------------------------------------------------------------

// Shows the icon of each timed booster running now, with its multiplier.
void GameLayer::ResetBonuses() {
  // Hiding everything first makes the icons of expired boosters go away, also when the method
  // returns early below.
  for (engine::ui::Widget* icon : mBoosterIcons) {
    if (icon) icon->setVisible(false);
  }
  ContestRecord* hub = ContestRecord::getInstance();
  if (!hub || !hub->ActiveBoosterList) return;
  const engine::Array& list = *hub->ActiveBoosterList;
  for (size_t i = 0; i < list.count(); ++i) {
    const auto* entry = list.objectAtIndexAs<engine::Dictionary>(i);
    int type = 0;
    if (!entry || !ContestRecord::readBoosterEntryInteger(*entry, "BoosterType", type)) continue;
    if (!hub->isTimedBoosterTypeActive(type)) continue;
    // Booster types are not icon indexes: type 0 is the minute icon at index 1, type 1 the hour
    // icon at index 0, and every other type shares the festival icon. If two running boosters
    // share an icon, the later entry's multiplier stays.
    const int icon = type == 0 ? kMinuteIcon : (type == 1 ? kHourIcon : kFestivalIcon);
    if (!mBoosterIcons[icon]) continue;
    mBoosterIcons[icon]->setVisible(true);
    int multiplier = 0;
    if (mBoosterLabels[icon] &&
        ContestRecord::readBoosterEntryInteger(*entry, "BoosterMultiplier", multiplier)) {
      // The multiplier is stored in hundredths and the division drops the rest: 200 shows as 2x,
      // and so does 250.
      mBoosterLabels[icon]->setString(formatted("%dx", multiplier / 100));
    }
  }
}
