// Scoring of removed gems, the floating per-gem texts and the end-of-move praise.

#include <algorithm>
#include <cstdio>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/text/LabelBMFont.h"
#include "gameplay/FloatingTextRise.h"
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
// A gem's "+N" keeps inside its cell's width, so neighbouring texts stay apart; it rises
// at most this share of the screen and never above the board.
constexpr float kCellTextWidth = 0.9f;
constexpr float kTextRise = 0.104f;
// Praise and totals, at their widest, keep inside this share of the screen's width.
constexpr float kPraiseWidth = 0.9f;
// The dark rim drawn around every floating text, in the label's own units.
constexpr float kOutline = 2.5f;
const engine::Color3B kOutlineColour{60, 10, 50};
const char* const kBurstAnimation = "Popout_effects_forproduction_v09";
// Floating texts kept to be shown again: more than a cascade shows at once.
constexpr size_t kKeptFloatingTexts = 64;
// Burst animations kept: more than a cascade shows in their two seconds.
constexpr size_t kKeptBursts = 64;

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
  engine::LabelBMFont* label = takeFloatingText(text);
  label->setScale(scale);
  label->setPosition(position);
  addChild(label, z);
  return label;
}

bool GameLayer::isFloatingTextShown() const {
  for (const engine::Node* child : getChildren()) {
    if (child->getZOrder() == kTextZ && dynamic_cast<const engine::LabelBMFont*>(child)) return true;
  }
  return false;
}

engine::LabelBMFont* GameLayer::takeFloatingText(const std::string& text) {
  engine::LabelBMFont* spare = nullptr;
  for (const auto& kept : mFloatingTexts) {
    // Only this list holds a text that has left the layer.
    if (kept->getReferenceCount() != 1) continue;
    if (kept->getString() == text) {
      spare = kept.get();
      break;
    }
    if (!spare) spare = kept.get();
  }
  if (spare) {
    restoreNewNodeLook(spare, {0.5f, 0.5f});
    spare->setString(text);
    for (engine::Node* child : spare->getChildren())
      static_cast<engine::LabelBMFont*>(child)->setStringFrom(*spare);
    placeOutline(spare);
    return spare;
  }
  engine::LabelBMFont* label = makeLabel(text, kPinkFont);
  addOutline(label);
  if (mFloatingTexts.size() < kKeptFloatingTexts) mFloatingTexts.emplace_back(label);
  return label;
}

// Four dark copies behind the text, offset diagonally: a rim that keeps it readable over
// gems and bursts. They fade with the text.
void GameLayer::addOutline(engine::LabelBMFont* label) {
  for (int i = 0; i < 4; ++i) {
    engine::LabelBMFont* rim = makeLabel(label->getString(), kPinkFont);
    rim->setColor(kOutlineColour);
    rim->setCascadeOpacityEnabled(true);
    label->addChild(rim, -1);
  }
  placeOutline(label);
}

// The rim's copies, in the order they were added, around the text's centre.
void GameLayer::placeOutline(engine::LabelBMFont* label) {
  const engine::Size size = label->getContentSize();
  auto rim = label->getChildren().begin();
  for (float dx : {-kOutline, kOutline}) {
    for (float dy : {-kOutline, kOutline}) (*rim++)->setPosition(size.width / 2 + dx, size.height / 2 + dy);
  }
}

void GameLayer::addSplashParticleEffect(float x, float y, int amount) {
  if (StaticLoaders::ScaleFactor >= 1.0f) addBurstAnimation({x, y});
  const int value = amount != -1 ? amount : GamePlayScene::getPointPerCombo() * getComboCounter();
  engine::LabelBMFont* label = addFloatingText("+" + std::to_string(value), {x, y}, 1, kTextZ);
  // The text grows to its full size; a long number is made smaller to fit its cell.
  const engine::Size size = label->getContentSize();
  float full = StaticLoaders::FontScaleFactor;
  if (size.width * full > kCellTextWidth * cellWidth()) full = kCellTextWidth * cellWidth() / size.width;
  label->setScale(full * 0.6f);
  const float rise = std::clamp(boardTop() - y - size.height * full / 2, 0.0f, kTextRise * mWinSize.height);
  label->runAction(FloatingTextRise::create({0, rise}, full));

  setTotalBlockBurst(getTotalBlockBurst() + 1);
  showBurstCount();
  resetPowerUpButtons(false);
}

// The burst's skeletal animation plays once where the gem was and goes after 2 s.
void GameLayer::addBurstAnimation(engine::Vec2 position) {
  CArmatureUtil* burst = takeBurst();
  if (!burst) return;
  addChild(burst, kBurstZ);
  burst->setPosition(position);
  burst->setAnchorPoint({0.5f, 0.5f});
  burst->playByAnimID(0);
  burst->setScale(StaticLoaders::ScaleFactor);
  burst->engine::Node::runAction(
      engine::Sequence::create({engine::DelayTime::create(kBurstLife), engine::RemoveSelf::create()}));
}

CArmatureUtil* GameLayer::takeBurst() {
  for (auto it = mBursts.begin(); it != mBursts.end(); ++it) {
    // Only this list holds a burst that has left the layer.
    if ((*it)->getReferenceCount() != 1) continue;
    if (!(*it)->matchesLoadedAnimation()) {
      mBursts.erase(it);
      break;
    }
    (*it)->restoreNew();
    return it->get();
  }
  CArmatureUtil* burst = CArmatureUtil::create(kBurstAnimation, false);
  if (burst && mBursts.size() < kKeptBursts) mBursts.emplace_back(burst);
  return burst;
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
  const float f = StaticLoaders::FontScaleFactor;
  const float width = mWinSize.width;
  // At its widest the text is (1.5 s + 0.025) f times its size; a long one starts smaller
  // so that it stays inside the screen.
  float s = label->getScale();
  const float textWidth = label->getContentSize().width;
  if (textWidth > 0 && f > 0 && (1.5f * s + 0.025f) * f * textWidth > kPraiseWidth * width) {
    s = (kPraiseWidth * width / (textWidth * f) - 0.025f) / 1.5f;
    label->setScale(s);
  }
  const float s2 = 1.5f * s;

  // In from the left; it leaves by fading where it stands, so it never runs off the screen.
  label->setPosition(position.x - width, position.y);
  label->runAction(Sequence::create({MoveTo::create(0.25f, position), DelayTime::create(0.6f),
                                     FadeOut::create(0.25f), RemoveSelf::create()}));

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
