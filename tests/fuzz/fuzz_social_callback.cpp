// The host's social callback with the profile and score codes, and the rank answers: the
// code, the three texts and the ranks from one input, into the contest record.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "ServerAnswerFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzsupport::check;
  static const int kCodes[] = {0, 1, 28, 43, 44, 45, 46, 46, 46, 47, 53, 54};
  static const char* const kTags[] = {"updateScoreAfterSession", "updateUserData",
                                      "updateScoreAfterRewardClaim", ""};
  fuzzsupport::AnswerWorld& world = fuzzsupport::answerWorld();
  world.nextInput();
  ContestRecord& record = world.record;
  FuzzedDataProvider in(data, size);

  const int code = in.ConsumeBool() ? in.PickValueInArray(kCodes) : in.ConsumeIntegral<int>();
  const std::string text1 = in.ConsumeBool() ? in.PickValueInArray(kTags) : in.ConsumeRandomLengthString(256);
  const std::string text2 = in.ConsumeRandomLengthString(256);
  record.setMinimumRechargeClaim(in.ConsumeIntegralInRange(0, 1000));
  const float dailyRank = in.ConsumeFloatingPoint<float>();
  const float monthlyRank = in.ConsumeFloatingPoint<float>();
  const std::string text3 = fuzzsupport::answerText(in, "UpdatedUserScore");

  record.handleProfileAndScoreAnswer(code, text1, text2, text3);
  record.ranksFetchedCallbackDaily(dailyRank);
  record.ranksFetchedCallbackMonthly(monthlyRank);

  check(std::isfinite(record.getDailyTotalScore()));
  check(std::isfinite(record.getMonthlyTotalScore()));
  check(std::isfinite(record.getDailyRank()) && record.getDailyRank() >= 0);
  check(std::isfinite(record.getMonthlyRank()) && record.getMonthlyRank() >= 0);
  // A recharge answer lowers the balance; bring it back so the run does not drift to -inf.
  if (!std::isfinite(record.getNetRewardAmount()) || record.getNetRewardAmount() < -1e6f)
    record.setNetRewardAmount(0);
  return 0;
}
