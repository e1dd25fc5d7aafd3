/*
 * Builds the contest layer in a resting state and starts its timers. create() runs init(), then
 * leaves the layer hidden, scaled to 0 and deaf to touches, and hands it out autoreleased. In
 * init() the boosters are made first because initPools() writes saved times into the list it
 * finds, and resetAfterRestore() runs after the loading steps so that its event and rank values
 * win.
 */
#include "contest/GameUILayer.h"

#include <climits>

#include "engine/Director.h"
#include "engine/NotificationCenter.h"

GameUILayer* GameUILayer::m_pGameUILayer = nullptr;
int GameUILayer::m_tLuckBoosterApplied = -1;
int GameUILayer::m_tSuperBoosterApplied = -1;
BoosterList GameUILayer::boosters;

GameUILayer* GameUILayer::create() {
  auto* layer = new GameUILayer();
  if (!layer->init()) {
    // Not autoreleased yet, so a failed layer is deleted by hand.
    delete layer;
    return nullptr;
  }
  layer->setScale(0);
  layer->setVisible(false);
  layer->setTouchPriority(200);
  layer->setTouchEnabled(false);
  layer->autorelease();
  layer->PreLoad();
  return layer;
}

GameUILayer::~GameUILayer() {
  engine::NotificationCenter::getInstance().removeAllObservers(this);
  // The test keeps the end of an older layer from clearing the pointer to a newer one.
  if (m_pGameUILayer == this) m_pGameUILayer = nullptr;
}

bool GameUILayer::init() {
  // A black, half-transparent backdrop over the whole screen.
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 127))) return false;

  createPlaceholderRecords();
  initPools();
  loadJSONData();
  // Below any list size, so the first friends check that finds a non-empty list writes the file
  // again after a start.
  setFriendsCount(-1);
  setAppVersionLocal("");
  // Static, so they outlive a layer and are reset for the next one.
  m_tLuckBoosterApplied = -1;
  m_tSuperBoosterApplied = -1;
  resetAfterRestore();
  // Comes after initPools(), which gives FriendsInfoList an array on both of its paths; the
  // friends check counts that list directly.
  scheduleContestTimers();
  return true;
}

void GameUILayer::createPlaceholderRecords() {
  BoosterList placeholders;
  for (int i = 0; i < kBoosterCount; ++i) {
    Booster* booster = Booster::create();
    booster->setName("Booster");
    booster->setDescription("Desc");
    booster->setEnabled(false);
    booster->setType(1);
    booster->setMultiplier(2000);
    booster->setMaxTime(900);
    booster->setUnlockRankMin(0);
    booster->setUnlockRankMax(INT_MAX);
    placeholders.emplace_back(booster);
  }
  setBoosters(placeholders);

  AdList ads;
  for (int i = 0; i < kAdCount; ++i) {
    Ad* ad = Ad::create();
    ad->setEnabled(true);
    ad->setType(i);
    ads.emplace_back(ad);
  }
  setAds(ads);
}

// What a started game never takes from the save record.
void GameUILayer::resetAfterRestore() {
  setEventID("");
  setEventSecret("");
  setEventParticipates("");
  setMyObjectIdForEvent("");
  setMyEventTotalScore(0);
  setMyRankInEvent(-1);
  setEventStatus(-1);
  setEventPreviousStatus(-1);
  setDailyRank(0);
  DailyRankFetched = false;
  MonthlyRankFetched = false;
}

void GameUILayer::scheduleContestTimers() {
  schedule(&GameUILayer::updateGameTimers, 1.0f);
  schedule(&GameUILayer::checkGameSchedules, 4.0f);
  schedule(&GameUILayer::checkAndSaveFriendsInfo, 10.0f);
  schedule(&GameUILayer::updateGiftTimer, 1.0f);
}

void GameUILayer::LabelActionDoneCallBack(engine::Ref* sender) { (void)sender; }

void GameUILayer::checkGameSchedules(float dt) { (void)dt; }

void GameUILayer::updateGiftTimer(float dt) { (void)dt; }
