#pragma once
// The records of the five contest data files: the contest's start data and the four prize
// tables. Integer fields are reached through virtual accessor pairs named after the field;
// the start data's two time texts are public members, stored as read.

#include <string>

// Declares an int field `m_<Name>` (0 at first) with its accessors getName / setName.
#define SCORVIA_RECORD_INT_FIELD(Name)               \
 private:                                            \
  int m_##Name = 0;                                  \
                                                     \
 public:                                             \
  virtual int get##Name() const { return m_##Name; } \
  virtual void set##Name(int value) { m_##Name = value; }

class GameStartDataStruct {
  SCORVIA_RECORD_INT_FIELD(GameID)
  SCORVIA_RECORD_INT_FIELD(ScoreFBShareIncrease)
  SCORVIA_RECORD_INT_FIELD(ScoreAddFriendIncrease)
  SCORVIA_RECORD_INT_FIELD(AddFriendPerDay)
 public:
  virtual ~GameStartDataStruct() = default;
  std::string GameStartTime;
  std::string GameEndTime;
};

class DailyWinnerStruct {
  SCORVIA_RECORD_INT_FIELD(RewardID)
  SCORVIA_RECORD_INT_FIELD(NumberOfTopPerDay)
  SCORVIA_RECORD_INT_FIELD(TopWinAmount)
  SCORVIA_RECORD_INT_FIELD(BestOfDay)
  SCORVIA_RECORD_INT_FIELD(WinAmount)
 public:
  virtual ~DailyWinnerStruct() = default;
};

class DailyLuckyWinnerStruct {
  SCORVIA_RECORD_INT_FIELD(RewardID)
  SCORVIA_RECORD_INT_FIELD(DigitMatching)
  SCORVIA_RECORD_INT_FIELD(WinAmount)
 public:
  virtual ~DailyLuckyWinnerStruct() = default;
};

class MonthlyWinnerStruct {
  SCORVIA_RECORD_INT_FIELD(RewardID)
  SCORVIA_RECORD_INT_FIELD(BestOfMonth)
  SCORVIA_RECORD_INT_FIELD(WinAmount)
  SCORVIA_RECORD_INT_FIELD(TopPlayers)
  SCORVIA_RECORD_INT_FIELD(TopWinAmount)
 public:
  virtual ~MonthlyWinnerStruct() = default;
};

class MonthlyLuckyWinnerStruct {
  SCORVIA_RECORD_INT_FIELD(RewardID)
  SCORVIA_RECORD_INT_FIELD(DigitMatching)
  SCORVIA_RECORD_INT_FIELD(WinAmount)
 public:
  virtual ~MonthlyLuckyWinnerStruct() = default;
};
