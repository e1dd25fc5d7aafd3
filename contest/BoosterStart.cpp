// Starting a personal booster: the luck booster (0) and the super boosters (1 to 3) run
// for their MaxTime seconds against the contest clock; starting a running one extends it.

#include <cstdio>
#include <string>

#include "contest/ContestLinks.h"
#include "contest/ContestRecord.h"
#include "engine/Director.h"
#include "storage/CGameDataUtil.h"

namespace {
constexpr int kPersonalBoosterCount = 4;
constexpr float kStartDelay = 1.0f;
constexpr int kPlainPopupKind = 0;

// The list is checked as well as the constant, because the catalogue can be empty, as it is after
// resetStatics.
bool isPersonalBooster(int index, const BoosterList& list) {
  return index >= 0 && index < kPersonalBoosterCount && index < static_cast<int>(list.size());
}
}  // namespace

void ContestRecord::activateBooster(int index) {
  const BoosterList list = getBoosters();
  if (!isPersonalBooster(index, list)) return;
  Booster& booster = *list[index];
  // The count stops at 0, since a booster offered by rank starts without a claim. The list is a
  // copy but its records are shared, so the change reaches the catalogue.
  if (booster.getPendingAmount() >= 1) booster.setPendingAmount(booster.getPendingAmount() - 1);
  // The index is part of the key, giving each booster its own delayed start. The callback keeps
  // the index and not the record, as the catalogue may be replaced during the delay.
  engine::Director::getInstance().getScheduler().scheduleOnce(
      m_timerTarget.get(), "startBooster" + std::to_string(index),
      [this, index](float) { startBooster(index); }, kStartDelay, false);
}

void ContestRecord::startBooster(int index) {
  const BoosterList list = getBoosters();
  if (!isPersonalBooster(index, list)) return;
  Booster& booster = *list[index];
  booster.setStartTime(static_cast<double>(getGameEntryTimer()));
  // Time above 0 is what marks a booster as running for the timers and the buttons.
  booster.setRemainingTime(booster.getRemainingTime() + booster.getMaxTime());
  if (index == 0) {
    ContestPopupLink::current().show("Hurray!", "You have received a Luck Score Booster", ":)",
                                     kPlainPopupKind);
    // This count also opens the super booster buttons.
    setFreeBoosterUsedCount(getFreeBoosterUsedCount() + 1);
  } else {
    ContestPopupLink::current().show("Hurray!", "You have received a " + booster.getName() + ".", ":)",
                                     kPlainPopupKind);
  }
  CGameDataUtil::getInstance()->saveData();
}
