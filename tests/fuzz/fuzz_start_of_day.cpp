// The start-of-day answer and the periodic check: all their values from one input, as the
// 35 host values or as the 35 texts of the array form, into the contest record.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ServerAnswerFuzzSupport.h"
#include "contest/StartOfDay.h"
#include "kit/StaticLoaders.h"

namespace {

// Half of the draws come from the list, where 48 holds three of the five places, so it comes up in
// about three inputs of ten. The other half may be any int.
int status(FuzzedDataProvider& in) {
  static const int kStatuses[] = {48, 48, 48, 49, 50};
  return in.ConsumeBool() ? in.PickValueInArray(kStatuses) : in.ConsumeIntegral<int>();
}

// FuzzedDataProvider cuts numbers and bools from the end of the input and texts from its front, so
// the order of these reads decides which bytes feed which field. Moving a line changes what a
// saved input means. Once the input is spent, texts come out empty and plain ints as the lowest
// int.
StartOfDayRecords valuesFrom(FuzzedDataProvider& in) {
  using fuzzsupport::answerText;
  StartOfDayRecords r;
  r.status = status(in);
  r.dailyWinners = answerText(in, "DailyWinner");
  r.monthlyWinners = answerText(in, "MonthlyWinner");
  r.schedules = answerText(in, nullptr);
  // True for one value in eight, and also when the input is spent, as the range then gives its
  // lower bound, 0.
  r.maintenance = in.ConsumeIntegralInRange(0, 7) == 0;
  r.pointsPerCombo = in.ConsumeIntegral<int>();
  r.rewardValues = answerText(in, nullptr);
  r.rulesText = answerText(in, nullptr);
  r.levelTable = answerText(in, "SCORVIA_LEVEL_UP");
  r.luckyNumbers = answerText(in, nullptr);
  r.friendBoostPercent = in.ConsumeIntegral<int>();
  r.minimumRechargeClaim = in.ConsumeIntegral<int>();
  r.movesAllowed = in.ConsumeIntegral<int>();
  r.serverVersion = in.ConsumeFloatingPoint<float>();
  r.dailyWinnerRanks = answerText(in, nullptr);
  r.monthlyWinnerRanks = answerText(in, nullptr);
  r.maxFriendBoostPercent = in.ConsumeIntegral<int>();
  r.dailyWinnerPrize = in.ConsumeIntegral<int>();
  r.monthlyWinnerPrize = in.ConsumeIntegral<int>();
  r.luckyWinnerPrize = in.ConsumeIntegral<int>();
  r.day = in.ConsumeIntegral<int>();
  r.powerUpValues = answerText(in, nullptr);
  r.storeLink = answerText(in, nullptr);
  r.updateLink = answerText(in, nullptr);
  r.month = in.ConsumeIntegral<int>();
  r.boosters = answerText(in, "SCORVIA_BOOSTERS");
  r.maxGroups = in.ConsumeIntegral<int>();
  r.roomWeights = answerText(in, nullptr);
  r.ads = answerText(in, "SCORVIA_ADS");
  return r;
}

// The array form: the texts are the input's pieces between NUL bytes.
StartOfDayRecords textsFrom(FuzzedDataProvider& in) {
  const std::string rest = in.ConsumeRemainingBytesAsString();
  std::vector<std::string> texts;
  size_t start = 0;
  // The test is <= so that a NUL at the very end still gives a last empty text: "a" and a NUL give
  // "a" and "", and an empty rest gives one empty text. The cap of 64 lies above 35, so lists both
  // too short and too long reach fromTexts.
  while (start <= rest.size() && texts.size() < 64) {
    size_t end = rest.find('\0', start);
    if (end == std::string::npos) end = rest.size();
    texts.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return StartOfDayRecords::fromTexts(texts);
}

BasicGameData checkFrom(FuzzedDataProvider& in) {
  BasicGameData d;
  d.serverVersion = in.ConsumeFloatingPoint<float>();
  d.maintenance = in.ConsumeBool();
  d.friendBoostPercent = in.ConsumeIntegral<int>();
  d.maxFriendBoostPercent = in.ConsumeIntegral<int>();
  d.movesAllowed = in.ConsumeIntegral<int>();
  d.pointsPerCombo = in.ConsumeIntegral<int>();
  d.day = in.ConsumeIntegral<int>();
  d.month = in.ConsumeIntegral<int>();
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzsupport::check;
  fuzzsupport::AnswerWorld& world = fuzzsupport::answerWorld();
  // The record lives on from input to input. Without this call the power-up values would add up
  // over the run and the size check below would count earlier inputs too.
  world.nextInput();
  ContestRecord& record = world.record;
  FuzzedDataProvider in(data, size);

  const bool asTexts = in.ConsumeBool();
  // Read before the answer, because textsFrom takes all the remaining bytes and would leave
  // nothing for the periodic check.
  const BasicGameData periodic = checkFrom(in);
  const StartOfDayRecords answer = asTexts ? textsFrom(in) : valuesFrom(in);
  record.fetchInitialRecordsCallBack(answer);
  record.fetchBasicGameDataCallBack(periodic);

  check(StaticLoaders::playStoreURL.size() <= 199);
  check(StaticLoaders::updateGameURL.size() <= 299);
  // The counts are fixed: the arrays in the answer may be empty, damaged or overlong, and these
  // two lists must still have their full size.
  check(record.getBoosters().size() == ContestRecord::kBoosterCount);
  check(record.getAds().size() == ContestRecord::kAdCount);
  check(record.DailyRewardValues.size() <= numberlist::kMaxItems);
  check(record.LuckyNumbers.size() <= numberlist::kMaxItems);
  check(record.PowerUpValues.size() <= numberlist::kMaxItems);
  for (float value : record.DailyRewardValues) check(std::isfinite(value));
  return 0;
}
