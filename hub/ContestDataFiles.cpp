/*
 * Turns the five contest data files into lists of records, one file at a time through the shared
 * JSON reader. loadJSONData pairs each path and root key with a list and a fill function, and
 * loadFile walks the entries. The fill functions are not handed the document: they read whatever
 * the shared reader holds, so they work only between loadFile's createDict and clearJSON.
 */
#include "hub/ContestDataFiles.h"

#include <initializer_list>

#include "storage/CJSONFileReader.h"

namespace {
// An integer field of a record: its JSON key and the record's setter.
template <class Record>
struct IntField {
  const char* key;
  void (Record::*set)(int);
};

// Every listed setter runs even when its key is absent, with the fallback 0. For index 2 and the
// key "WIN_AMOUNT", the value in the third entry goes to setWinAmount. The setters are virtual, so
// a call through the member pointer reaches an override in a derived record.
template <class Record>
void setIntFields(Record& record, int index, std::initializer_list<IntField<Record>> fields) {
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  for (const IntField<Record>& field : fields) (record.*field.set)(reader->getIntVal(field.key, index, 0));
}

// Reads one file and appends a record per entry; `fill` sets the record from entry i.
template <class Record, class Fill>
void loadFile(const char* path, const char* rootKey, std::vector<std::unique_ptr<Record>>& list, Fill fill) {
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  reader->createDict(path, rootKey);
  // A length of 0 skips the loop and adds nothing to the list, but the reader is still cleared
  // below.
  const int count = reader->getLength();
  for (int i = 0; i < count; ++i) {
    // The record is filled before the list takes ownership. Its address stays the same when the
    // vector grows, since only the owning pointers move.
    auto record = std::make_unique<Record>();
    fill(*record, i);
    list.push_back(std::move(record));
  }
  // Ends the span in which fill may read; the records keep their own integers and strings, so they
  // outlive the parsed document.
  reader->clearJSON();
}

void fillGameStartData(GameStartDataStruct& record, int i) {
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  record.setGameID(reader->getIntVal("GAME_ID", i, 0));
  // Both times stay text and are not parsed or checked here, so a malformed time reaches the
  // record unchanged.
  record.GameStartTime = reader->getStringVal("GAME_START_TIME", i, "");
  record.GameEndTime = reader->getStringVal("GAME_END_TIME", i, "");
  setIntFields<GameStartDataStruct>(
      record, i,
      {{"SCORE_FACEBOOK_SHARE_INCREASE", &GameStartDataStruct::setScoreFBShareIncrease},
       {"SCORE_ADD_FRIEND_INCREASE", &GameStartDataStruct::setScoreAddFriendIncrease},
       {"ADD_FRIEND_PER_DAY", &GameStartDataStruct::setAddFriendPerDay}});
}

void fillDailyWinner(DailyWinnerStruct& record, int i) {
  setIntFields<DailyWinnerStruct>(record, i,
                                  {{"REWARD_ID", &DailyWinnerStruct::setRewardID},
                                   {"NUMBER_OF_TOP_PER_DAY", &DailyWinnerStruct::setNumberOfTopPerDay},
                                   {"TOP_WIN_AMOUNT", &DailyWinnerStruct::setTopWinAmount},
                                   {"BEST_OF_DAY", &DailyWinnerStruct::setBestOfDay},
                                   {"WIN_AMOUNT", &DailyWinnerStruct::setWinAmount}});
}

// The daily and the monthly lucky winners share their layout.
template <class LuckyWinner>
void fillLuckyWinner(LuckyWinner& record, int i) {
  setIntFields<LuckyWinner>(record, i,
                            {{"REWARD_ID", &LuckyWinner::setRewardID},
                             {"DIGIT_MATCHING", &LuckyWinner::setDigitMatching},
                             {"WIN_AMOUNT", &LuckyWinner::setWinAmount}});
}

void fillMonthlyWinner(MonthlyWinnerStruct& record, int i) {
  setIntFields<MonthlyWinnerStruct>(record, i,
                                    {{"REWARD_ID", &MonthlyWinnerStruct::setRewardID},
                                     {"BEST_OF_MONTH", &MonthlyWinnerStruct::setBestOfMonth},
                                     {"WIN_AMOUNT", &MonthlyWinnerStruct::setWinAmount},
                                     {"TOP_PLAYERS", &MonthlyWinnerStruct::setTopPlayers},
                                     {"TOP_WIN_AMOUNT", &MonthlyWinnerStruct::setTopWinAmount}});
}
}  // namespace

void ContestDataFiles::loadJSONData() {
  loadFile(kGameStartDataFile, "SCORVIA_GAME_START_DATA", GameStartDataList, fillGameStartData);
  loadFile(kDailyWinnerFile, "SCORVIA_DAILY_WINNER", DailyWinnerList, fillDailyWinner);
  loadFile(kDailyLuckyWinnerFile, "SCORVIA_DAILY_LUCKY_WINNER", DailyLuckyWinnerList,
           fillLuckyWinner<DailyLuckyWinnerStruct>);
  loadFile(kMonthlyWinnerFile, "SCORVIA_MONTHLY_WINNER", MonthlyWinnerList, fillMonthlyWinner);
  loadFile(kMonthlyLuckyWinnerFile, "SCORVIA_MONTHLY_LUCKY_WINNER", MonthlyLuckyWinnerList,
           fillLuckyWinner<MonthlyLuckyWinnerStruct>);
  CJSONFileReader::sharedJSONFileReader()->clearJSON();
}
