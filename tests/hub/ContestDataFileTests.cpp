/*
 * Checks the chain from JSON sources to the lists the game holds: the datafiles tool turns a
 * source into compact text and encrypts it into a .tm file, and ContestDataFiles reads the five
 * files back into typed records. ContestData writes small files of its own into a temporary folder
 * and points the engine's search path there, or to the committed resources for the shipped data.
 * The search path has to be set before loadJSONData() is called. The last test covers sources the
 * tool turns down.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "hub/ContestDataFiles.h"
#include "storage/StorageTestSupport.h"
#include "support/EngineFixture.h"
#include "tools/datafiles/DataFileWriter.h"

namespace {

const std::string kSourceDir = std::string(SCORVIA_SOURCE_DIR) + "/tools/datafiles/";
const std::string kResourceDir = std::string(SCORVIA_SOURCE_DIR) + "/resources/";
const std::vector<std::string> kFileNames = {"SCORVIA_GAME_START_DATA", "SCORVIA_DAILY_WINNER",
                                             "SCORVIA_DAILY_LUCKY_WINNER", "SCORVIA_MONTHLY_WINNER",
                                             "SCORVIA_MONTHLY_LUCKY_WINNER"};

std::string readFile(const std::string& path) {
  return engine::FileUtils::getInstance().getStringFromFile(path);
}

class ContestData : public testsupport::EngineTest {
 protected:
  // Data files made by the tool from JSON texts, in a resource folder of the test's own.
  void useOwnResources() { engine::FileUtils::getInstance().setSearchPaths({temp_.path()}); }
  // Goes through the tool's own check and layout, as the committed data does. A failed assertion
  // leaves just this helper, so the calling test goes on.
  void putSource(const std::string& name, const std::string& json) {
    std::string text;
    std::string error;
    ASSERT_TRUE(datafiles::dataFileText(json, text, error)) << error;
    putText(name, text);
  }
  // Encrypts the text as given, which lets a test write a file that dataFileText would refuse.
  void putText(const std::string& name, const std::string& text) {
    std::string bytes;
    ASSERT_TRUE(datafiles::encryptDataFileText(text, bytes));
    storagetest::writeFile(temp_.file("Text/" + name + ".tm"), bytes);
  }
  ContestDataFiles data_;
};

TEST_F(ContestData, CommittedDataFilesAreTheToolsOutputForTheCommittedSources) {
  for (const std::string& name : kFileNames) {
    SCOPED_TRACE(name);
    std::string expected;
    std::string error;
    ASSERT_TRUE(datafiles::dataFileText(readFile(kSourceDir + name + ".json"), expected, error)) << error;
    std::string text;
    // A stale or hand-edited resource fails here or in the comparison below; the texts are
    // compared after decryption, so a difference there is one of content.
    ASSERT_TRUE(datafiles::decryptDataFile(readFile(kResourceDir + "Text/" + name + ".tm"), text))
        << "regenerate with the datafiles target";
    EXPECT_EQ(text, expected) << "regenerate with the datafiles target";
  }
}

TEST_F(ContestData, ShippedFilesLoadEveryEntryWithItsValues) {
  engine::FileUtils::getInstance().setSearchPaths({kResourceDir});
  data_.loadJSONData();

  // The expected values come from the readable source, so a wrong key or a dropped record anywhere
  // between source and list shows up.
  rapidjson::Document start;
  start.Parse(readFile(kSourceDir + "SCORVIA_GAME_START_DATA.json").c_str());
  const auto& entries = start["SCORVIA_GAME_START_DATA"];
  ASSERT_EQ(data_.GameStartDataList.size(), entries.Size());
  for (rapidjson::SizeType i = 0; i < entries.Size(); ++i) {
    const GameStartDataStruct& record = *data_.GameStartDataList[i];
    EXPECT_EQ(record.getGameID(), entries[i]["GAME_ID"].GetInt());
    EXPECT_EQ(record.GameStartTime, entries[i]["GAME_START_TIME"].GetString());
    EXPECT_EQ(record.GameEndTime, entries[i]["GAME_END_TIME"].GetString());
    EXPECT_EQ(record.getScoreFBShareIncrease(), entries[i]["SCORE_FACEBOOK_SHARE_INCREASE"].GetInt());
    EXPECT_EQ(record.getScoreAddFriendIncrease(), entries[i]["SCORE_ADD_FRIEND_INCREASE"].GetInt());
    EXPECT_EQ(record.getAddFriendPerDay(), entries[i]["ADD_FRIEND_PER_DAY"].GetInt());
  }
  // Counts the records under the root key, which has the same name as the file.
  auto countOf = [](const std::string& name) {
    rapidjson::Document document;
    document.Parse(readFile(kSourceDir + name + ".json").c_str());
    return static_cast<size_t>(document[name.c_str()].Size());
  };
  EXPECT_EQ(data_.DailyWinnerList.size(), countOf("SCORVIA_DAILY_WINNER"));
  EXPECT_EQ(data_.DailyLuckyWinnerList.size(), countOf("SCORVIA_DAILY_LUCKY_WINNER"));
  EXPECT_EQ(data_.MonthlyWinnerList.size(), countOf("SCORVIA_MONTHLY_WINNER"));
  EXPECT_EQ(data_.MonthlyLuckyWinnerList.size(), countOf("SCORVIA_MONTHLY_LUCKY_WINNER"));
  // One fixed value beside the counts: the first monthly lucky entry must ask for four matching
  // digits, so reordering that source can break this line.
  EXPECT_EQ(data_.MonthlyLuckyWinnerList.front()->getDigitMatching(), 4);
}

// No two fields of a record share a number, so reading a value from a neighbour's key cannot go
// unnoticed.
TEST_F(ContestData, EveryFieldComesFromItsOwnKeyInFileOrder) {
  useOwnResources();
  putSource("SCORVIA_GAME_START_DATA", R"({"SCORVIA_GAME_START_DATA":[
      {"GAME_ID":7,"GAME_START_TIME":"start A","GAME_END_TIME":"end A","SCORE_FACEBOOK_SHARE_INCREASE":11,
       "SCORE_ADD_FRIEND_INCREASE":12,"ADD_FRIEND_PER_DAY":13},
      {"GAME_ID":8,"GAME_END_TIME":"end B"}]})");
  putSource("SCORVIA_DAILY_WINNER", R"({"SCORVIA_DAILY_WINNER":[
      {"REWARD_ID":1,"NUMBER_OF_TOP_PER_DAY":2,"TOP_WIN_AMOUNT":3,"BEST_OF_DAY":4,"WIN_AMOUNT":5},
      {"REWARD_ID":2},{"REWARD_ID":3,"WIN_AMOUNT":"600"}]})");
  putSource("SCORVIA_DAILY_LUCKY_WINNER",
            R"({"SCORVIA_DAILY_LUCKY_WINNER":[{"REWARD_ID":21,"DIGIT_MATCHING":22,"WIN_AMOUNT":23}]})");
  putSource("SCORVIA_MONTHLY_WINNER", R"({"SCORVIA_MONTHLY_WINNER":[
      {"REWARD_ID":31,"BEST_OF_MONTH":32,"WIN_AMOUNT":33,"TOP_PLAYERS":34,"TOP_WIN_AMOUNT":35}]})");
  putSource("SCORVIA_MONTHLY_LUCKY_WINNER",
            R"({"SCORVIA_MONTHLY_LUCKY_WINNER":[{"REWARD_ID":41,"DIGIT_MATCHING":42,"WIN_AMOUNT":43}]})");
  data_.loadJSONData();

  ASSERT_EQ(data_.GameStartDataList.size(), 2u);
  const GameStartDataStruct& a = *data_.GameStartDataList[0];
  const GameStartDataStruct& b = *data_.GameStartDataList[1];
  EXPECT_EQ(std::vector<int>({a.getGameID(), a.getScoreFBShareIncrease(), a.getScoreAddFriendIncrease(),
                              a.getAddFriendPerDay()}),
            std::vector<int>({7, 11, 12, 13}));
  EXPECT_EQ(a.GameStartTime + "|" + a.GameEndTime, "start A|end A");
  // The second record lacks these number keys and its start time: numbers fall back to 0 and texts
  // to empty, and nothing carries over from the record before.
  EXPECT_EQ(std::vector<int>({b.getGameID(), b.getScoreFBShareIncrease(), b.getAddFriendPerDay()}),
            std::vector<int>({8, 0, 0}));
  EXPECT_EQ(b.GameStartTime + "|" + b.GameEndTime, "|end B");

  ASSERT_EQ(data_.DailyWinnerList.size(), 3u);
  const DailyWinnerStruct& first = *data_.DailyWinnerList[0];
  EXPECT_EQ(std::vector<int>({first.getRewardID(), first.getNumberOfTopPerDay(), first.getTopWinAmount(),
                              first.getBestOfDay(), first.getWinAmount()}),
            std::vector<int>({1, 2, 3, 4, 5}));
  EXPECT_EQ(data_.DailyWinnerList[1]->getRewardID(), 2);
  EXPECT_EQ(data_.DailyWinnerList[1]->getWinAmount(), 0);
  // A text where a number belongs is not converted.
  EXPECT_EQ(data_.DailyWinnerList[2]->getWinAmount(), 0);

  const DailyLuckyWinnerStruct& dailyLucky = *data_.DailyLuckyWinnerList.at(0);
  EXPECT_EQ(
      std::vector<int>({dailyLucky.getRewardID(), dailyLucky.getDigitMatching(), dailyLucky.getWinAmount()}),
      std::vector<int>({21, 22, 23}));
  const MonthlyWinnerStruct& monthly = *data_.MonthlyWinnerList.at(0);
  EXPECT_EQ(std::vector<int>({monthly.getRewardID(), monthly.getBestOfMonth(), monthly.getWinAmount(),
                              monthly.getTopPlayers(), monthly.getTopWinAmount()}),
            std::vector<int>({31, 32, 33, 34, 35}));
  const MonthlyLuckyWinnerStruct& monthlyLucky = *data_.MonthlyLuckyWinnerList.at(0);
  EXPECT_EQ(std::vector<int>(
                {monthlyLucky.getRewardID(), monthlyLucky.getDigitMatching(), monthlyLucky.getWinAmount()}),
            std::vector<int>({41, 42, 43}));
}

// Each file fails in its own way: an empty array, bytes that do not decrypt, a foreign root key,
// and for the monthly winners no file at all. The one good file must still give its record.
TEST_F(ContestData, EmptyMissingOrUnreadableFilesGiveEmptyListsAndTheRestStillLoads) {
  useOwnResources();
  // An empty record array can only stand before a later array that closes the file.
  putText("SCORVIA_GAME_START_DATA", R"({"SCORVIA_GAME_START_DATA":[],"PAD":[{}] })");
  storagetest::writeFile(temp_.file("Text/SCORVIA_DAILY_WINNER.tm"), "not encrypted");
  putSource("SCORVIA_DAILY_LUCKY_WINNER", R"({"OTHER_ROOT":[{"REWARD_ID":1}]})");
  putSource("SCORVIA_MONTHLY_LUCKY_WINNER", R"({"SCORVIA_MONTHLY_LUCKY_WINNER":[{"REWARD_ID":5}]})");
  data_.loadJSONData();
  EXPECT_TRUE(data_.GameStartDataList.empty());
  EXPECT_TRUE(data_.DailyWinnerList.empty());
  EXPECT_TRUE(data_.DailyLuckyWinnerList.empty());
  EXPECT_TRUE(data_.MonthlyWinnerList.empty());
  ASSERT_EQ(data_.MonthlyLuckyWinnerList.size(), 1u);
  EXPECT_EQ(data_.MonthlyLuckyWinnerList[0]->getRewardID(), 5);
  // Every call appends.
  data_.loadJSONData();
  // The second load adds the same record again, 1 + 1 = 2, so a caller who loads twice into one
  // object gets duplicates.
  EXPECT_EQ(data_.MonthlyLuckyWinnerList.size(), 2u);
}

TEST(DataFileTool, RefusesSourcesTheGameCouldNotRead) {
  // The root must be an object whose record array is not empty and holds nothing but objects. The
  // last source is valid JSON, but its string contains the same characters, }] }, that end the
  // tool's output.
  const std::vector<std::string> sources = {
      "not json",
      R"([{"A":1}])",
      R"({})",
      R"({"ROOT":{"A":1}})",
      R"({"ROOT":[]})",
      R"({"ROOT":[{"A":1},2]})",
      R"({"ROOT":[{"A":"}] }"},{"A":2}]})",
  };
  for (const std::string& source : sources) {
    std::string text;
    std::string error;
    EXPECT_FALSE(datafiles::dataFileText(source, text, error)) << source;
    // A refusal must also explain itself, since the tests above print this text when the tool
    // fails.
    EXPECT_FALSE(error.empty());
  }
  std::string text;
  std::string error;
  ASSERT_TRUE(
      datafiles::dataFileText("{\n  \"INFO\": {\"v\": 1},\n  \"ROOT\": [ {\"A\": [1, 2]} ]\n}", text, error));
  // Line breaks and spaces go, nested arrays stay, and one space is put between the closing ] and
  // } of the file. INFO, which is no array, is allowed in front of the records.
  EXPECT_EQ(text, R"({"INFO":{"v":1},"ROOT":[{"A":[1,2]}] })");
}

}  // namespace
