// The power-ups: prices, the three buttons' states, buying and arming, the breathing of the
// gems while a target is awaited, and the blast and hit effects with their scores. The
// shuffle itself lives with the hints.

#include <algorithm>
#include <string>
#include <vector>

#include "contest/ContestRecord.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "gameplay/GameLayer.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"

namespace {
constexpr float kPulseTime = 0.6f;
constexpr float kBreathTime = 0.5f;
constexpr float kEffectPause = 1.0f;
constexpr float kImplodeTime = 0.2f;
constexpr float kImplodeScale = 0.85f;
constexpr int kArrowZ = 50;
constexpr float kArrowBob = 15;
const char* const kArrowPicture = "UI/Arrow.png";
const char* const kEffectSound = "Sounds/android/combo2.ogg";

// A fair shuffle drawing from the game's random source.
template <class T>
void shuffleRandomly(std::vector<T>& items) {
  engine::Random& random = engine::Random::getInstance();
  for (size_t i = items.size(); i > 1; --i) {
    const size_t j = random.next32() % i;
    std::swap(items[i - 1], items[j]);
  }
}
}  // namespace

constexpr int GameLayer::kDefaultPowerUpCost[];

// ---- prices -----------------------------------------------------------------------------

int GameLayer::powerUpCostFor(int kind, int serverValue) {
  // A price below 1 would make every power-up free and its count a division by zero.
  return serverValue >= 1 ? serverValue : kDefaultPowerUpCost[kind];
}

void GameLayer::loadPowerUpCosts() {
  ContestRecord* hub = ContestRecord::getInstance();
  for (int kind = 0; kind < kPowerUpKinds; ++kind) {
    int serverValue = -1;
    if (hub && static_cast<size_t>(kind) < hub->PowerUpValues.size() && hub->PowerUpValues[kind]) {
      serverValue = hub->PowerUpValues[kind]->getPowerUpValue();
    }
    mPowerUpCost[kind] = powerUpCostFor(kind, serverValue);
  }
}

// ---- buttons ----------------------------------------------------------------------------

void GameLayer::resetPowerUpButtons(bool restore) {
  for (int kind = 0; kind < kPowerUpKinds; ++kind) refreshPowerUpButton(kind);
  if (!restore) return;
  stopGemBreathing();
  schedule(&GameLayer::shakeSpritesRandomly, 2.0f);
}

void GameLayer::refreshPowerUpButton(int kind) {
  engine::ui::Button* button = mPowerUpButtons[kind];
  setWidgetText(mPowerUpCountLabels[kind], std::to_string(TotalBlockBurst / mPowerUpCost[kind]));
  if (!button) return;
  const bool affordable = TotalBlockBurst >= mPowerUpCost[kind];
  // The armed one shows its focused picture and pulses until its target is picked, however
  // few gems are left: it never looks like a button that cannot be bought.
  const bool armed = mPowerUpArmed && kind == mPowerUpKind;
  if (!affordable && !armed) {
    button->stopAllActions();
    button->setScaleX(button->getDefaultScaleX());
    button->setScaleY(button->getDefaultScaleY());
  } else {
    pulseButton(button);
    if (affordable && kind == kShuffle && !shuffleHintDone() &&
        !getChildByTag(kTagSuggestiveTutorialArrow2)) {
      addShuffleHintArrow(button);
    }
  }
  // The button's inactive look shows its disabled picture in place of the normal one. Every
  // burst comes here; a look that stays the same is not laid out again.
  const bool active = affordable || armed;
  if (button->isActive() != active || (!active && button->isHighlighted())) button->setActive(active);
  button->setTouchEnabled(affordable && !armed);
  if (mPowerUpCountLabels[kind]) mPowerUpCountLabels[kind]->setVisible(true);
  if (button->isFocused() != armed) button->setFocused(armed);
}

void GameLayer::pulseButton(engine::ui::Button* button) {
  using namespace engine;
  if (button->getActionByTag(kButtonPulseTag)) return;
  const float dx = button->getDefaultScaleX();
  const float dy = button->getDefaultScaleY();
  Action* pulse = button->runAction(RepeatForever::create(Sequence::create(
      {ScaleTo::create(kPulseTime, dx + 0.05f, dy - 0.08f), ScaleTo::create(kPulseTime, dx, dy + 0.08f)})));
  pulse->setTag(kButtonPulseTag);
}

// Points at the shuffle button until the player has used a shuffle once.
void GameLayer::addShuffleHintArrow(engine::ui::Button* button) {
  using namespace engine;
  Sprite* arrow = makePicture(kArrowPicture);
  arrow->setAnchorPoint({0.5f, 0});
  const Vec2 at = convertToNodeSpace(button->getWorldPosition());
  arrow->setPosition(at.x, at.y + button->getContentSize().height * button->getScaleY() / 2);
  addChild(arrow, kArrowZ, kTagSuggestiveTutorialArrow2);
  arrow->runAction(RepeatForever::create(
      Sequence::create({MoveBy::create(0.5f, {0, kArrowBob}), MoveBy::create(0.5f, {0, -kArrowBob})})));
}

// ---- buying -----------------------------------------------------------------------------

void GameLayer::callBackPowerUp(engine::Ref* sender, engine::ui::TouchEventType event) {
  using namespace engine;
  if (event != ui::TouchEventType::Ended || !mIsBoardIdle || mPowerUpArmed) return;
  auto* button = dynamic_cast<ui::Button*>(sender);
  if (!button) return;
  const int kind = button->getTag();
  if (kind < 0 || kind >= kPowerUpKinds || mPowerUpCost[kind] > TotalBlockBurst) return;

  auto pulse = [](ui::Widget* label, float big, float normal) {
    if (label)
      label->runAction(Sequence::create({ScaleTo::create(0.1f, big), ScaleTo::create(0.1f, normal)}));
  };
  pulse(mBurstLabel, 3.0f, 1.5f);
  pulse(mBurstTitleLabel, 2.6f, 1.3f);
  TotalBlockBurst -= mPowerUpCost[kind];
  mPowerUpArmed = true;
  mPowerUpKind = kind;
  resetPowerUpButtons(false);
  if (kind != kShuffle) {
    unschedule(&GameLayer::shakeSpritesRandomly);
    startGemBreathing();
  }
  if (kind == kShuffle) powerup_Shuffle();
}

// While a target is awaited the gems breathe, one kind after another.
void GameLayer::startGemBreathing() {
  using namespace engine;
  std::vector<BoardCell> cells;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) cells.push_back({c, r});
  }
  shuffleRandomly(cells);
  for (BoardCell cell : cells) {
    GemSprite* gem = getGemSprite(cell.column, cell.row);
    if (!gem) continue;
    const float dx = gem->getScaleX_def();
    const float dy = gem->getScaleY_def();
    const int kind = gem->getCharId();
    gem->setPressed();
    gem->setScaleX(dx);
    gem->setScaleY(dy);
    Action* breathing = gem->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(2.0f * kind), ScaleTo::create(kBreathTime, dx - 0.03f, dy - 0.13f),
         ScaleTo::create(kBreathTime, dx - 0.07f, dy), ScaleTo::create(kBreathTime, dx - 0.03f, dy - 0.13f),
         ScaleTo::create(kBreathTime, dx - 0.07f, dy), DelayTime::create(2.0f * (kGemKinds - kind))})));
    breathing->setTag(kBreathingTag);
  }
}

void GameLayer::stopGemBreathing() {
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      GemSprite* gem = getGemSprite(c, r);
      if (!gem) continue;
      gem->stopActionByTag(kBreathingTag);
      gem->setReleased();
      gem->setScaleX(gem->getScaleX_def());
      gem->setScaleY(gem->getScaleY_def());
    }
  }
}

// ---- target and effects -----------------------------------------------------------------

// A touch while a power-up waits picks its target; the touch is not kept.
bool GameLayer::powerUpTargetTouched(engine::Touch* touch) {
  mLastTouchTime = nowSeconds();
  const BoardCell cell = cellAtPoint(convertTouchToNodeSpace(touch));
  GemSprite* gem = getGemSprite(cell.column, cell.row);
  if (!gem) return false;
  if (mPowerUpKind == kHit) {
    mHitKind = gem->getCharId();
    powerup_Hit(mHitKind);
  } else if (mPowerUpKind == kBlast) {
    powerup_Blast(cell.column, cell.row);
  }
  return false;
}

void GameLayer::startPowerUpEffect() {
  mIsBoardIdle = false;
  setComboCounter(0);
  setComboCounterPrevious(0);
  mPraiseShown = false;
  mIsBusy = true;
}

void GameLayer::finishPowerUpEffect() {
  engine::AudioEngine::getInstance().playEffect(kEffectSound);
  mLastTouchTime = nowSeconds();
  mPowerUpArmed = false;
  mPowerUpKind = -1;
  resetPowerUpButtons(true);
}

// Every gem of the kind bursts, in random order; the k-th counts k times the point value.
void GameLayer::powerup_Hit(int kind) {
  startPowerUpEffect();
  std::vector<BoardCell> cells;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (mGemSprite[c][r] && mGemSprite[c][r]->getCharId() == kind) cells.push_back({c, r});
    }
  }
  shuffleRandomly(cells);
  int count = 0;
  for (BoardCell cell : cells) {
    if (!mGemSprite[cell.column][cell.row]) continue;
    removeGemAt(cell);
    setComboCounter(getComboCounter() + 1);
    const engine::Vec2 centre = cellCentre(cell);
    addSplashParticleEffect(centre.x, centre.y, -1);
    ++count;
  }
  calculateScoreInGame(count);
  mHitKind = -1;
  finishPowerUpEffect();
}

// The eight neighbours implode into the touched gem, which bursts with the whole blast's
// value; the board pauses for a second.
void GameLayer::powerup_Blast(int column, int row) {
  startPowerUpEffect();
  const int hw = static_cast<int>(-97 * StaticLoaders::ScaleFactor * 0.5);
  const int hh = static_cast<int>(-94 * StaticLoaders::ScaleFactor * 0.5);
  int n = 0;
  for (int c = column - 1; c <= column + 1; ++c) {
    for (int r = row - 1; r <= row + 1; ++r) {
      if ((c == column && r == row) || !isValidCell({c, r})) continue;
      setComboCounter(getComboCounter() + 1);
      ++n;
      // Towards the centre: half a cell against the neighbour's side.
      const float ox = static_cast<float>(c > column ? hw : c < column ? -hw : 0);
      const float oy = static_cast<float>(r > row ? hh : r < row ? -hh : 0);
      moveAndBlast({c, r}, {ox, oy});
    }
  }
  if (mGemSprite[column][row]) {
    removeGemAt({column, row});
    setComboCounter(getComboCounter() + 1);
    const engine::Vec2 centre = cellCentre(column, row);
    addSplashParticleEffect(centre.x, centre.y, GamePlayScene::getPointPerCombo() * (n + 1) * (n + 2) / 2);
    ++n;
  }
  calculateScoreInGame(n);
  finishPowerUpEffect();
  unscheduleUpdate();
  scheduleOnce(&GameLayer::removeBlastEffect, kEffectPause);
}

void GameLayer::moveAndBlast(BoardCell cell, engine::Vec2 offset) {
  using namespace engine;
  RefPtr<GemSprite> gem = mGemSprite[cell.column][cell.row];
  if (!gem) return;
  gem->stopAllActions();
  mGemType[cell.column][cell.row] = kRemovalMark;
  mGemSprite[cell.column][cell.row].reset();
  const float scale = gem->getScale() * kImplodeScale;
  gem->runAction(Sequence::create(
      {Spawn::create({MoveBy::create(kImplodeTime, offset), ScaleTo::create(kImplodeTime, scale)}),
       CallFuncN::create([](Node* node) { static_cast<GemSprite*>(node)->removeAnimation(); }),
       RemoveSelf::create()}));
}

void GameLayer::removeBlastEffect(float dt) {
  (void)dt;
  mIsBusy = false;
  scheduleUpdate();
}
