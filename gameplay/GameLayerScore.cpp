// Scoring of removed gems, the floating per-gem texts and the end-of-move praise.

#include <cstdio>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/text/LabelBMFont.h"
#include "gameplay/GameLayer.h"
#include "kit/CArmatureUtil.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"

namespace {
const char* const kPinkFont = "UI/pinkfont01/font.fnt";
constexpr int kTextZ = 60;
constexpr int kScreenshotTotal = 1000;
constexpr int kBurstZ = 55;
constexpr float kBurstLife = 2.0f;
const char* const kBurstAnimation = "Popout_effects_forproduction_v09";

std::string formatted(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof(text), format, value);
  return text;
}
}  // namespace

// The k-th gem removed in a move is worth k points of value p.
void GameLayer::calculateScoreInGame(int n) {
  const int p = GamePlayScene::getPointPerCombo();
  const int c = getComboCounterPrevious();
  const int points = getComboCounter() == 0 ? p * (n * (n + 1) / 2) : p * (n * (2 * c + n + 1) / 2);
  setComboCounterPrevious(c + n);
  const int oldScore = getLocalScore();
  setLocalScore(oldScore + points);
  showScoreCount(oldScore, getLocalScore(), points);
  updateRankBanner(getLocalScore());
}

int GameLayer::rankReachedByScore(const RankList& ranks, double projected, int oldRank) {
  int rank = oldRank;
  for (auto it = ranks.rbegin(); it != ranks.rend(); ++it) {
    if (it->second > projected) break;
    rank = static_cast<int>(it->first);
  }
  return rank;
}

engine::LabelBMFont* GameLayer::addFloatingText(const std::string& text, engine::Vec2 position, float scale,
                                                int z) {
  engine::LabelBMFont* label = makeLabel(text, kPinkFont);
  label->setScale(scale);
  label->setPosition(position);
  addChild(label, z);
  return label;
}

void GameLayer::addSplashParticleEffect(float x, float y, int amount) {
  if (StaticLoaders::ScaleFactor >= 1.0f) addBurstAnimation({x, y});
  const int value = amount != -1 ? amount : GamePlayScene::getPointPerCombo() * getComboCounter();
  const float font = StaticLoaders::FontScaleFactor;
  engine::LabelBMFont* label = addFloatingText(formatted("+%d", value), {x, y}, font * 0.6f, kTextZ);
  label->runAction(engine::Spawn::create(
      {engine::Sequence::create(
           {engine::Spawn::create({engine::MoveBy::create(0.75f, {0, 0.104f * mWinSize.height}),
                                   engine::FadeOut::create(1.0f)}),
            engine::RemoveSelf::create()}),
       engine::Sequence::create(
           {engine::ScaleTo::create(0.5f, font * 0.75f), engine::ScaleTo::create(0.25f, font)})}));

  setTotalBlockBurst(getTotalBlockBurst() + 1);
  showBurstCount();
  resetPowerUpButtons(false);
}

// The burst's skeletal animation plays once where the gem was and goes after 2 s.
void GameLayer::addBurstAnimation(engine::Vec2 position) {
  CArmatureUtil* burst = CArmatureUtil::create(kBurstAnimation, false);
  if (!burst) return;
  addChild(burst, kBurstZ);
  burst->setPosition(position);
  burst->setAnchorPoint({0.5f, 0.5f});
  burst->playByAnimID(0);
  burst->setScale(StaticLoaders::ScaleFactor);
  burst->engine::Node::runAction(
      engine::Sequence::create({engine::DelayTime::create(kBurstLife), engine::RemoveSelf::create()}));
}

void GameLayer::addInGameText(const std::string& text) {
  // Only the end-of-move praise, which is chosen here, is ever shown.
  if (!text.empty() || mPraiseShown) return;
  const int c = getComboCounter();
  const auto& praise = praiseTexts();
  const std::string* chosen = c >= 15 ? &praise[2] : c >= 8 ? &praise[1] : c >= 5 ? &praise[0] : nullptr;
  if (!chosen) return;

  const float font = StaticLoaders::FontScaleFactor;
  const engine::Vec2 centre{mWinSize.width / 2, mWinSize.height / 2};
  engine::LabelBMFont* label = addFloatingText(*chosen, centre, font, kTextZ);
  runInGameTextAnimation(label, centre, false);

  const int total = (c * (c + 1) / 2) * GamePlayScene::getPointPerCombo();
  if (total <= 0) return;
  const engine::Vec2 below{centre.x, centre.y - label->getContentSize().height * label->getScaleY()};
  engine::LabelBMFont* totalLabel = addFloatingText(formatted("+ %d", total), below, font * 0.5f, kTextZ);
  const bool capture = total >= kScreenshotTotal && total > mBestMoveTotal;
  if (capture) mBestMoveTotal = total;
  runInGameTextAnimation(totalLabel, below, capture);
}

void GameLayer::runInGameTextAnimation(engine::Node* label, engine::Vec2 position, bool capture) {
  using namespace engine;
  label->setOpacity(255);
  const float s = label->getScale();
  const float s2 = 1.5f * s;
  const float f = StaticLoaders::FontScaleFactor;
  const float width = mWinSize.width;

  label->setPosition(position.x - width, position.y);
  label->runAction(Sequence::create({MoveTo::create(0.25f, position), DelayTime::create(0.6f),
                                     MoveBy::create(0.25f, {width, 0}), RemoveSelf::create()}));

  std::vector<FiniteTimeAction*> pulse{DelayTime::create(0.25f), ScaleTo::create(0.1f, s2 * f)};
  if (capture) {
    pulse.push_back(DelayTime::create(0.2f));
    pulse.push_back(CallFunc::create([this] { takeScreenshot(); }, this));
    pulse.push_back(DelayTime::create(0.2f));
  } else {
    pulse.push_back(DelayTime::create(0.4f));
  }
  pulse.push_back(ScaleTo::create(0.1f, s * f));
  pulse.push_back(DelayTime::create(0.25f));
  label->runAction(Sequence::create(pulse));

  label->runAction(
      Sequence::create({DelayTime::create(0.35f), ScaleTo::create(0.2f, (s2 + 0.025f) * f, (s2 - 0.04f) * f),
                        ScaleTo::create(0.2f, s2 * f, (s2 + 0.04f) * f), DelayTime::create(0.35f)}));
  mPraiseShown = true;
}
