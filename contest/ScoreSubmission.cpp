// A finished game's raw score turned into the score that counts: the friend bonus, the
// timed schedule boosters, the luck and the super booster, each a percentage of the raw
// score added in that order in 32-bit float, and the totals sent to the server.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bridge/PlatformManager.h"
#include "contest/ContestLinks.h"
#include "contest/ContestRecord.h"
#include "engine/Values.h"
#include "kit/GamePlayScene.h"

namespace {
constexpr const char* kSessionRequestTag = "updateScoreAfterSession";
constexpr const char* kPlaceholderFriend = "-1";
constexpr int kFriendEventStep = 20;

// percent % of score: the integer product (taken wide, so that no multiplier from the
// server can overflow it) as a float, times 0.01.
float percentOf(int score, int percent) {
  // The product becomes a float before the multiplication, so 20 percent of 1250 is 25000 * 0.01f
  // = 250. Another order of operations could round differently.
  return static_cast<float>(static_cast<int64_t>(score) * percent) * 0.01f;
}

std::string numberedEvent(const char* name, int number) {
  char text[96];
  std::snprintf(text, sizeof(text), "%s_%d", name, number);
  return text;
}

// The flag lets getProjectedScore share the arithmetic of a real submission without reporting any
// events.
void logEvent(bool logEvents, const std::string& name) {
  if (logEvents) ContestHostLink::current().logAnalyticsEvent(name);
}

// Indexed by booster type, so the order must match the cases of isTimedBoosterTypeActive; a new
// type needs an entry in both places.
const char* const kTimedBoosterEvents[] = {"USER_PLAYING_DURING_MINUTE_BOOSTER",
                                           "USER_PLAYING_DURING_HOUR_BOOSTER",
                                           "USER_PLAYING_DURING_FESTIVAL_BOOSTER"};

void showSyncDialog() {
  PlatformManager::getInstance()->showProgressDialog(
      "Message", "Please wait while scores are being synchronized with server...");
}
}  // namespace

// Counts the list entries that carry a USER_NAME other than the placeholder and multiplies them by
// the percent per friend, up to the maximum. With 5 percent each, 7 friends and a maximum of 30,
// the product 35 is cut to 30.
int ContestRecord::getFriendsBoostPercent() const {
  int counted = 0;
  for (engine::Ref* item : *FriendsInfoList) {
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    const auto* name = entry ? entry->objectForKeyAs<engine::String>("USER_NAME") : nullptr;
    if (name && name->getString() != kPlaceholderFriend) ++counted;
  }
  // Computed in double because the product of two ints could overflow.
  const double bonus = static_cast<double>(getFriendBoostPercent()) * counted;
  const double capped = std::min(bonus, static_cast<double>(getMaxFriendBoosterPerc()));
  // Below the int range only with a negative percent from the server; kept in range.
  return static_cast<int>(std::max(capped, static_cast<double>(INT_MIN)));
}

// Leaves out untouched when the key is absent or holds another type, so callers set their own
// default first.
bool ContestRecord::readBoosterEntryInteger(const engine::Dictionary& entry, const std::string& key,
                                            int& out) {
  const auto* value = entry.objectForKeyAs<engine::Integer>(key);
  if (!value) return false;
  out = value->getValue();
  return true;
}

bool ContestRecord::isTimedBoosterTypeActive(int type) const {
  switch (type) {
    case 0:
      return MinuteBoosterActive;
    case 1:
      return HourBoosterActive;
    case 2:
      return FestivalBoosterActive;
    // Unknown types count as inactive, which also keeps addBoosters from indexing
    // kTimedBoosterEvents out of range.
    default:
      return false;
  }
}

// Each percentage is taken from the raw score and not from the running total, so boosters add up
// instead of compounding. With score 1000, total 1100 and active multipliers 200 and 50, the
// result is 1100 + 2000 + 500 = 3600.
float ContestRecord::addBoosters(int score, float total, bool logEvents) const {
  for (engine::Ref* item : *ActiveBoosterList) {
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    int type = -1;
    if (!entry || !readBoosterEntryInteger(*entry, "BoosterType", type)) continue;
    if (!isTimedBoosterTypeActive(type)) continue;
    int multiplier = 0;
    // An active entry without a multiplier adds nothing, but its event is still logged.
    if (readBoosterEntryInteger(*entry, "BoosterMultiplier", multiplier))
      total += percentOf(score, multiplier);
    logEvent(logEvents, kTimedBoosterEvents[type]);
  }
  const BoosterList list = getBoosters();
  const auto appliedMultiplier = [&list](int index) {
    // An index outside the list yields 0 percent, so the score stays as it is.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index]->getMultiplier() : 0;
  };
  // -1 means that no booster of this kind is applied; any other value is an index into the booster
  // list.
  if (m_tLuckBoosterApplied != -1) {
    logEvent(logEvents, "USER_PLAYING_WITH_LUCK_BOOSTER");
    total += percentOf(score, appliedMultiplier(m_tLuckBoosterApplied));
  }
  if (m_tSuperBoosterApplied != -1) {
    logEvent(logEvents, numberedEvent("USER_PLAYING_WITH_SUPER_BOOSTER", m_tSuperBoosterApplied));
    total += percentOf(score, appliedMultiplier(m_tSuperBoosterApplied));
  }
  return total;
}

// Follows the same steps as updateScore but stores, logs and sends nothing, so it can be called
// repeatedly for a preview.
float ContestRecord::getProjectedScore(int score) const {
  const float afterFriends = static_cast<float>(score) + percentOf(score, getFriendsBoostPercent());
  return addBoosters(score, afterFriends, false);
}

// The scores must be stored before submitSessionScore, which takes the final score from the record
// and not from an argument.
void ContestRecord::updateScore(int score) {
  setDailyCurrentScore(static_cast<float>(score));
  const int friendPercent = getFriendsBoostPercent();
  const float afterFriends = static_cast<float>(score) + percentOf(score, friendPercent);
  if (afterFriends > 0) {
    // One event number per 20 percent: 35 gives step 1 and 40 gives step 2. The floor sends a
    // negative percent to -1 instead of 0.
    const int step = static_cast<int>(std::floor(friendPercent / static_cast<double>(kFriendEventStep)));
    logEvent(true, numberedEvent("USER_PLAYING_WITH_FRIEND_BOOSTER", step));
  }
  setScoreAfterFriendsBoost(afterFriends);
  setFinalScoreAfterAllBoosts(addBoosters(score, afterFriends, true));
  // The challenge and event paths below leave this count alone.
  setDailySessionCount(getDailySessionCount() + 1);
  submitSessionScore();
}

void ContestRecord::updateScoreofChallenge(int score) {
  setDailyCurrentScore(static_cast<float>(score));
  // Multiplied in 64 bits before the conversion to float, since the int product could overflow. No
  // booster applies to a challenge, so both later stages get the same value.
  const int64_t product = static_cast<int64_t>(score) * GamePlayScene::getScoreMultiplierForChallenge();
  const auto challengeScore = static_cast<float>(product);
  setScoreAfterFriendsBoost(challengeScore);
  setFinalScoreAfterAllBoosts(challengeScore);
  submitSessionScore();
}

void ContestRecord::updateScoreOfEvent(int score) {
  const auto raw = static_cast<float>(score);
  setDailyCurrentScore(raw);
  setScoreAfterFriendsBoost(raw);
  setFinalScoreAfterAllBoosts(raw);
  showSyncDialog();
  // An event result goes out under the event's own object id and does not pass through
  // submitSessionScore.
  PlatformManager::getInstance()->submitEventScore(getMyObjectIdForEvent(), getFinalScoreAfterAllBoosts(), 1);
}

bool ContestRecord::IsChallengeComplete(int score) {
  // Reaching the target exactly counts as complete. The outcome is kept in the record as well as
  // returned.
  ChallengeTargetReached = score >= GamePlayScene::getTargetScoreForChallenge();
  return ChallengeTargetReached;
}

// Expects the final score to be set already. The request tag has the same text as kSessionTag in
// ServerAnswers.cpp, which decides whether the answer leads to the result panel, so the two must
// change together.
void ContestRecord::submitSessionScore() {
  showSyncDialog();
  const float finalScore = getFinalScoreAfterAllBoosts();
  PlatformManager::getInstance()->updateUserScores(
      finalScore, finalScore, 0, 0, getNetRewardAmount(), 1, 1, 0, getUserName(), getUserContact(),
      getIsDailyLuckyWinner(), kSessionRequestTag, getDailyRank(), getMonthlyRank(),
      getFreeBoosterUsedCount(), 0.0f, getTodaysRoomAssigned(), getUserOperator());
}
