#pragma once
// The contest data files of the resource folder "Text/" and the lists of records read from
// them. The hub layer holds one ContestDataFiles (or derives from it) and calls
// loadJSONData() once, after the saved state is restored and before its widgets are built.
// A file that is missing, damaged or lacks its root key gives an empty list; a missing key
// in an entry gives 0 or the empty text.

#include <memory>
#include <vector>

#include "hub/ContestDataRecords.h"

class ContestDataFiles {
 public:
  static constexpr const char* kGameStartDataFile = "Text/SCORVIA_GAME_START_DATA.tm";
  static constexpr const char* kDailyWinnerFile = "Text/SCORVIA_DAILY_WINNER.tm";
  static constexpr const char* kDailyLuckyWinnerFile = "Text/SCORVIA_DAILY_LUCKY_WINNER.tm";
  static constexpr const char* kMonthlyWinnerFile = "Text/SCORVIA_MONTHLY_WINNER.tm";
  static constexpr const char* kMonthlyLuckyWinnerFile = "Text/SCORVIA_MONTHLY_LUCKY_WINNER.tm";

  // Reads the five files in the order above and appends every entry, in file order, to
  // its list. A second call appends a second copy.
  void loadJSONData();

  // The lists own their records.
  std::vector<std::unique_ptr<GameStartDataStruct>> GameStartDataList;
  std::vector<std::unique_ptr<DailyWinnerStruct>> DailyWinnerList;
  std::vector<std::unique_ptr<DailyLuckyWinnerStruct>> DailyLuckyWinnerList;
  std::vector<std::unique_ptr<MonthlyWinnerStruct>> MonthlyWinnerList;
  std::vector<std::unique_ptr<MonthlyLuckyWinnerStruct>> MonthlyLuckyWinnerList;
};
