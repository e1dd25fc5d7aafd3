#pragma once
// Fixture for the contest rules: a hub layer on a running scene, a recording host, and the
// device clock in a fixed time zone (UTC+05:30), with helpers that put the contest clock at
// a local moment and fill the friend and active-booster lists.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "bridge/HostCalls.h"
#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"
#include "bridge/RecordingHostTransport.h"
#include "engine/Engine.h"
#include "support/ContestFixture.h"

namespace testsupport {

constexpr int kIndiaOffsetSeconds = 5 * 3600 + 1800;

class ContestRulesTest : public ContestTest {
 protected:
  void SetUp() override {
    ContestTest::SetUp();
    engine::Clock::getInstance().setFixedUtcOffset(kIndiaOffsetSeconds);
    PlatformManager::destroyInstance();
    JniHelpers::setTransport(&host);
    PlatformManager::getInstance();  // set up as in the game: lists are clipped
    layer = makeLayer();
    host.clearCalls();
  }
  void TearDown() override {
    JniHelpers::setTransport(nullptr);
    PlatformManager::destroyInstance();
    ContestTest::TearDown();
  }

  // Seconds since 1970 of a local "YYYY-MM-DD HH:MM:SS".
  static int64_t localSeconds(const std::string& moment) {
    std::tm tm{};
    std::sscanf(moment.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                &tm.tm_min, &tm.tm_sec);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return engine::Clock::getInstance().secondsFromLocalTime(tm);
  }
  // The contest clock at a local moment.
  void setContestClock(const std::string& moment) {
    layer->setGameEntryTimer(static_cast<uint64_t>(localSeconds(moment)) * 1000);
  }

  void addFriend(const std::string& name) {
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create(name), "USER_NAME");
    layer->FriendsInfoList->addObject(entry);
  }
  // An ActiveBoosterList entry; a negative type or multiplier leaves that member out.
  void addActiveEntry(int type, int multiplier) {
    engine::Dictionary* entry = engine::Dictionary::create();
    if (type >= 0) entry->setObject(engine::Integer::create(type), "BoosterType");
    if (multiplier >= 0) entry->setObject(engine::Integer::create(multiplier), "BoosterMultiplier");
    layer->ActiveBoosterList->addObject(entry);
  }
  Booster& booster(int index) { return *layer->getBoosters().at(index); }

  RecordingHostTransport host;
  GameUILayer* layer = nullptr;
};

}  // namespace testsupport
