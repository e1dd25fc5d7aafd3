/*
 * Sets up and tears down the contest record and the statics its instances share. Initialisation
 * first fills the catalogue and the ads with placeholders, then lets initPools restore the saved
 * state, and last clears the event and rank fields. That order matters: cleared any earlier, those
 * fields could be filled again by the restore.
 */
#include "contest/ContestRecord.h"

#include <climits>

#include "bridge/PlatformManager.h"
#include "engine/Director.h"

ContestRecord* ContestRecord::s_instance = nullptr;
int ContestRecord::m_tLuckBoosterApplied = -1;
int ContestRecord::m_tSuperBoosterApplied = -1;
BoosterList ContestRecord::boosters;

ContestRecord::~ContestRecord() {
  // The scheduled callbacks hold a bare `this`, so they must go before the record does.
  engine::Director::getInstance().getScheduler().unscheduleAllForTarget(m_timerTarget.get());
  if (s_instance == this) s_instance = nullptr;
}

void ContestRecord::resetStatics() {
  s_instance = nullptr;
  boosters.clear();
  m_tLuckBoosterApplied = -1;
  m_tSuperBoosterApplied = -1;
}

void ContestRecord::initContestRecord() {
  // The hook asks for the instance at each request and captures no record, so it does nothing once
  // the record is gone.
  PlatformManager::setRankRequestHook([](PlatformManager::RankRequest request) {
    if (ContestRecord* record = getInstance()) record->beforeRankRequest(static_cast<int>(request));
  });
  createPlaceholderRecords();
  initPools();
  setFriendsCount(-1);
  setAppVersionLocal("");
  m_tLuckBoosterApplied = -1;
  m_tSuperBoosterApplied = -1;
  resetAfterRestore();
}

void ContestRecord::createPlaceholderRecords() {
  BoosterList placeholders;
  for (int i = 0; i < kBoosterCount; ++i) {
    Booster* booster = Booster::create();
    booster->setName("Booster");
    booster->setDescription("Desc");
    booster->setEnabled(false);
    booster->setType(1);
    booster->setMultiplier(2000);
    booster->setMaxTime(900);
    // Together with INT_MAX below, this range admits every rank from 0 up, so a placeholder is
    // held back only by being disabled.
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
void ContestRecord::resetAfterRestore() {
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
