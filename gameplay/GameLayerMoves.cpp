// Touch input, the swap and its check, and the removal of matched groups with the
// lightning gem's effect.

#include <cstdio>
#include <cstdlib>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "gameplay/GameLayer.h"
#include "kit/GameNodes.h"
#include "kit/StaticLoaders.h"

namespace {
// Turns touches into swaps and swaps into removed groups. A gem is either tapped and then followed
// by a tap on a neighbour, or dragged towards one; both ways end in startSwap, which sets mIsBusy
// to keep further touches out. The grid is swapped at once, and when the animation ends
// checkGridForCombinations either pays a move and removes a group or swaps the gems back.
// removeConnectedGems scores the group and, if it held a special gem, sets off the lightning,
// which stops the layer's update until removeLightningEffect starts it again.
constexpr int kRestingZ = 40;
constexpr float kSwapTime = 0.3f;
constexpr float kSwapJump = 0.042f;
constexpr int kLightningBursts = 3;
const char* const kTouchSound = "Sounds/android/touch.ogg";
const char* const kFailSound = "Sounds/android/button.ogg";
const char* const kLightningSound = "Sounds/android/combo2.ogg";
const char* const kFlashPicture = "GameLayer/flash.png";

engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

// Stops the last gem-touch sound, if any, and plays another effect in its place.
int replaceTouchSound(const char* path) {
  // With no touch sound to stop, nothing is played at all. The stored id is not changed here, so a
  // caller that wants to stop the new effect later must keep the result, as ccTouchEnded does.
  if (sfx_id_gem_touch == -1) return -1;
  audio().stopEffect(sfx_id_gem_touch);
  return audio().playEffect(path);
}
}  // namespace

// ---- touches ----------------------------------------------------------------------------

bool GameLayer::ccTouchBegan(engine::Touch* touch) {
  // Only the first finger counts, and only while the board is at rest and a move is left.
  if (touch->getID() >= 1 || !mIsBoardIdle || mIsBusy || !mIsTouchEnabled || getMovesAllowed() < 1) {
    return false;
  }
  if (mIsGameOver) return true;
  // The armed power-up takes the touch before any gem is selected, so picking a target cannot
  // start a swap.
  if (mPowerUpArmed) return powerUpTargetTouched(touch);

  mLastTouchTime = nowSeconds();
  mTouchStart = convertTouchToNodeSpace(touch);
  const BoardCell touched = cellAtPoint(mTouchStart);
  GemSprite* node = getGemSprite(touched.column, touched.row);
  if (!node) return false;
  if (!mIsGemSelected) {
    selectGem(node);
    return true;
  }
  const BoardCell selected = selectedCell();
  releaseSelectedGem();
  // The selection flag stays set here, so that ccTouchEnded can see a second tap on the same gem
  // and drop the selection.
  if (touched == selected) return true;  // the touch end decides
  // From here the old selection is gone, whether a swap starts or not. A tap on a distant gem only
  // deselects; it does not select the new one.
  mIsGemSelected = false;
  if (areAdjacent(touched, selected) && !mIsBusy) {
    startSwap(touched, selected);
  } else {
    mIsBusy = false;
  }
  return true;
}

void GameLayer::ccTouchMoved(engine::Touch* touch) {
  if (!mIsBoardIdle || mIsGameOver || !mIsGemSelected) return;
  const engine::Vec2 point = convertTouchToNodeSpace(touch);
  const float threshold = 94 * StaticLoaders::ScaleFactor;
  if (point.distance(mTouchStart) < threshold) return;
  // Both axes are measured against the cell height.
  const int dx = static_cast<int>(point.x - mTouchStart.x);
  const BoardCell from = selectedCell();
  BoardCell target = from;
  // A drag is sideways only if its horizontal part alone passes the threshold. At scale 1 that is
  // 94: a move by 100 and 10 goes to the next column, while 70 and 70, about 99 long, changes the
  // row.
  if (static_cast<int>(threshold) < std::abs(dx)) {
    target.column += dx >= 1 ? 1 : -1;
  } else {
    const int dy = static_cast<int>(point.y - mTouchStart.y);
    target.row += dy >= 1 ? 1 : -1;
  }
  if (!isValidCell(target)) return;
  mSelectedGem->stopActionByTag(kWobbleTag);
  releaseSelectedGem();
  // Clearing the flag ends this drag's work: further moves of the same finger return at the top.
  mIsGemSelected = false;
  startSwap(target, from);
}

void GameLayer::ccTouchEnded(engine::Touch* touch) {
  if (mIsBusy || !mIsBoardIdle) return;
  if (!mIsGameOver && mIsTouchEndArmed) {
    mTouchStart = convertTouchToNodeSpace(touch);
    const BoardCell end = cellAtPoint(mTouchStart);
    if (!getGemSprite(end.column, end.row) || !mSelectedGem) return;
    if (mIsGemSelected && end == selectedCell()) {
      mIsBusy = false;
      mIsGemSelected = false;
      releaseSelectedGem();
      if (sfx_id_gem_touch != -1) sfx_id_gem_touch = replaceTouchSound(kTouchSound);
    }
  }
  // selectGem clears this flag, so lifting the finger after the first tap only sets it again and
  // the gem stays selected. The end of a second tap on that gem then finds it set and deselects.
  mIsTouchEndArmed = true;
}

void GameLayer::selectGem(GemSprite* node) {
  mIsGemSelected = true;
  mIsTouchEndArmed = false;
  auto* wobble = engine::RepeatForever::create(
      engine::Sequence::create({engine::RotateTo::create(0.1f, 5), engine::RotateTo::create(0.1f, -5)}));
  wobble->setTag(kWobbleTag);
  node->runAction(wobble);
  node->setPressed();
  sfx_id_gem_touch = audio().playEffect(kTouchSound);
  mSelectedGem = node;
}

void GameLayer::releaseSelectedGem() {
  mSelectedGem->stopAllActions();
  // The wobble may be stopped in mid-swing, which would leave the gem tilted by up to 5 degrees.
  mSelectedGem->setRotation(0);
  mSelectedGem->setReleased();
}

// The cell is worked out from where the gem stands, so it must be asked for before startSwap sets
// the gem moving.
BoardCell GameLayer::selectedCell() const { return cellAtPoint(mSelectedGem->getPosition()); }

void GameLayer::startSwap(BoardCell target, BoardCell selected) {
  mIsBusy = true;
  mSwapFirst = target;
  mSwapSecond = selected;
  swapCandiesWithAnimation(target, selected, true);
  // Each swap begins a new combo: gem values count from 1 again and the praise may be shown once
  // more.
  setComboCounter(0);
  setComboCounterPrevious(0);
  mPraiseShown = false;
}

// ---- swap -------------------------------------------------------------------------------

void GameLayer::swapCandiesWithAnimation(BoardCell first, BoardCell second, bool check) {
  GemSprite* firstNode = getGemSprite(first.column, first.row);
  GemSprite* secondNode = getGemSprite(second.column, second.row);
  if (!firstNode || !secondNode) return;
  // The grid changes before the gems have moved, so the check after the animation already reads
  // the new layout.
  std::swap(mGemType[first.column][first.row], mGemType[second.column][second.row]);
  std::swap(mGemSprite[first.column][first.row], mGemSprite[second.column][second.row]);

  secondNode->runAction(engine::MoveTo::create(kSwapTime, cellCentre(first)));
  engine::FiniteTimeAction* jump =
      engine::JumpTo::create(kSwapTime, cellCentre(second), kSwapJump * mWinSize.height, 1);
  if (check) {
    // The check hangs on the first gem's actions, so it runs once, after the jump of 0.3 seconds.
    // The swap back passes false for check, otherwise a failed swap would go on for ever.
    firstNode->runAction(engine::Sequence::create(
        {jump, engine::DelayTime::create(0.001f),
         engine::CallFuncN::create([this](engine::Node* node) { checkGridForCombinations(node); }, this)}));
  } else {
    firstNode->runAction(jump);
  }
  // Each gem takes the depth of the row it moves to, so lower row numbers are drawn in front.
  secondNode->setZOrder(kRestingZ - first.row);
  firstNode->setZOrder(kRestingZ - second.row);
}

void GameLayer::checkGridForCombinations(engine::Node* node) {
  (void)node;
  BoardCell matched;
  // The target cell is tried first. If both cells complete a group, only the target's is removed
  // by this call.
  if (checkGridPositionForValidMove(mSwapFirst)) {
    matched = mSwapFirst;
  } else if (checkGridPositionForValidMove(mSwapSecond)) {
    matched = mSwapSecond;
  }
  if (isValidCell(matched)) {
    // The move is paid only now that a group is certain; a swap that is undone costs nothing.
    setMovesAllowed(getMovesAllowed() - 1);
    showMoves();
    removeConnectedGems(matched);
  } else {
    swapCandiesWithAnimation(mSwapFirst, mSwapSecond, false);
    replaceTouchSound(kFailSound);
  }
  mIsBusy = false;
}

// ---- group removal ----------------------------------------------------------------------

void GameLayer::removeGemAt(BoardCell cell) {
  // A removed cell is marked in the type grid and empty in the sprite grid; the two must change
  // together.
  mGemType[cell.column][cell.row] = kRemovalMark;
  discardNode(mGemSprite[cell.column][cell.row].get());
  mGemSprite[cell.column][cell.row].reset();
}

bool GameLayer::removeConnectedGems(BoardCell cell) {
  if (!isValidCell(cell)) return false;
  const std::vector<int> group = findConnectedGems(cell.column, cell.row);
  const bool removed = group.size() > 2;
  if (removed) {
    if (++tempComboCounter > 5) tempComboCounter = 0;
    char sound[64];
    // The counter runs from 0 to 5 and the halving gives each of three sounds two turns: 1 plays
    // combo1, 2 and 3 play combo2, 4 and 5 play combo3, and 0 plays combo1 again.
    std::snprintf(sound, sizeof(sound), "Sounds/android/combo%d.ogg", tempComboCounter / 2 + 1);
    audio().playEffect(sound);
    setLastComboExecutionTime(nowSeconds());
    // Scores the whole group before the loop raises the combo counter. With point value p, a first
    // group of three earns 1+2+3, or 6p; another three in the same move earn 4+5+6, or 15p.
    calculateScoreInGame(static_cast<int>(group.size()));

    bool lightning = false;
    engine::Vec2 lightningOrigin;
    for (int code : group) {
      // A code is row times kColumns plus column, so the remainder gives the column and the
      // quotient the row.
      const BoardCell at{code % kColumns, code / kColumns};
      GemSprite* node = getGemSprite(at.column, at.row);
      // The gem must be asked before removeGemAt empties its cell.
      if (node && node->isSpecial()) {
        mIsLightningOnBoard = false;
        lightning = true;
        lightningOrigin = cellCentre(at);
      }
      removeGemAt(at);
      // Raised before the splash, because an amount of -1 makes the text show the point value
      // times this counter: the third gem shows three times the value.
      setComboCounter(getComboCounter() + 1);
      addSplashParticleEffect(cellCentre(at).x, cellCentre(at).y, -1);
    }
    // Done after the loop, when the group's cells are empty and cannot be picked again.
    if (lightning) burstRandomGemsForLightning(lightningOrigin);
  }
  mLastTouchTime = nowSeconds();
  return removed;
}

// The lightning gem bursts three more gems picked at random and freezes the board for a second.
void GameLayer::burstRandomGemsForLightning(engine::Vec2 origin) {
  engine::Sprite* pulse = makePicture(kFlashPicture);
  pulse->setPosition(origin);
  pulse->setScale(0.8f);
  addChild(pulse, 62);
  pulse->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 0.8f)})));
  // The pulse repeats for ever, so it is kept in this list for removeLightningEffect to take away;
  // the small flashes below remove themselves.
  mLightningFlashes.emplace_back(pulse);

  engine::Random& random = engine::Random::getInstance();
  int burst = 0;
  for (int i = 0; i < kLightningBursts; ++i) {
    std::vector<BoardCell> withNode;
    for (int c = 0; c < kColumns; ++c) {
      for (int r = 0; r < kRows; ++r) {
        if (mGemSprite[c][r]) withNode.push_back({c, r});
      }
    }
    if (withNode.empty()) break;  // picking at random would never end
    BoardCell pick;
    // Draws cells until one holds a gem. The test above guarantees there is one.
    do {
      pick.column = static_cast<int>(random.next32() % kColumns);
      pick.row = static_cast<int>(random.next32() % kRows);
    } while (!mGemSprite[pick.column][pick.row]);
    removeGemAt(pick);
    setComboCounter(getComboCounter() + 1);
    const engine::Vec2 centre = cellCentre(pick);
    addSplashParticleEffect(centre.x, centre.y, -1);
    ++burst;

    engine::Sprite* flash = makePicture(kFlashPicture);
    flash->setPosition(origin);
    flash->setScale(0);
    addChild(flash, 61);
    // The flash grows and shrinks in two steps of 0.2 seconds while it travels for 0.4, so it
    // vanishes just as it reaches the burst gem.
    flash->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::Sequence::create({engine::ScaleTo::create(0.2f, 1), engine::ScaleTo::create(0.2f, 0)}),
              engine::MoveTo::create(0.4f, centre)}),
         engine::RemoveSelf::create()}));
  }
  // Scores the gems really burst, which are fewer than three when the board runs out. They
  // continue the group's count: after a group of three they are worth 4, 5 and 6 times the point
  // value.
  calculateScoreInGame(burst);
  audio().playEffect(kLightningSound);
  unscheduleUpdate();
  scheduleOnce(&GameLayer::removeLightningEffect, 1.0f);
}

void GameLayer::removeLightningEffect(float dt) {
  (void)dt;
  for (auto& flash : mLightningFlashes) flash->removeFromParentAndCleanup(true);
  mLightningFlashes.clear();
  mIsBusy = false;
  scheduleUpdate();
}
