/*
 * Checks the save store from end to end: the fixture supplies the record and the ready gate,
 * saveData() writes the record, and getUpdatedDictionary() brings it back for comparison as text.
 * A score set through saveScore() is thus seen again only if it passed the gate and reached the
 * file. Several tests make a write fail by putting a folder where the ".backup" file goes, then
 * check that the earlier save can still be read. The last test stands apart and checks how stored
 * texts turn into numbers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/Log.h"
#include "storage/CGameDataUtil.h"
#include "storage/FileUtils_Pelm.h"
#include "support/GameFixture.h"

namespace {

using storagetest::describe;
using storagetest::dictionaryOf;
using storagetest::text;

class SaveStore : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    useScoreRecord();
  }
  CGameDataUtil& store() { return *CGameDataUtil::getInstance(); }
  void useScoreRecord() {
    // Both lambdas hold this and read score_ and ready_ at the moment the store calls them, so a
    // test can change either one without registering again.
    store().setSaveRecordProvider(
        [this] {
          return dictionaryOf({{"#01", text(score_)}});
        },
        [this] { return ready_; });
  }
  // The save record as read back from the file.
  std::string savedRecord() {
    engine::Dictionary* top = store().getUpdatedDictionary();
    // No file gives a null dictionary, so it gets its own text here instead of being dereferenced.
    return top ? describe(top->objectForKey(CGameDataUtil::kRecordKey)) : "no file";
  }
  void saveScore(const std::string& score) {
    score_ = score;
    store().saveData();
  }
  std::string fileBytes() {
    return engine::FileUtils::getInstance().getStringFromFile(store().getSavePath());
  }

  std::string score_ = "0.000000";
  bool ready_ = false;
};

// A folder that refuses the save is named once with the reason, not at every save; after a
// save that works, a new failure is said again.
TEST_F(SaveStore, AFailedSaveIsSaidOnceWithItsReasonUntilASaveWorks) {
  std::vector<std::string> log;
  engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
  ready_ = true;
  const std::string blocker = store().getSavePath() + ".backup";  // where the save is written first
  std::filesystem::create_directory(blocker);
  for (const char* score : {"1.000000", "2.000000", "3.000000"}) saveScore(score);
  // Pending writes must have ended before the log is counted, as a failure may be reported only
  // when its write is tried.
  FileUtils_Pelm::waitForWrites();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(store().getSavePath()), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("Is a directory"), std::string::npos) << log[0];
  EXPECT_FALSE(store().isPlistFileExist());

  std::filesystem::remove(blocker);
  saveScore("4.000000");
  EXPECT_EQ(savedRecord(), R"({#01:"4.000000"})");
  // Score 4 was saved, which lets the next failure speak again: 5 adds a second line and 6 adds
  // none, hence two lines in all and not three.
  std::filesystem::create_directory(blocker);
  saveScore("5.000000");
  saveScore("6.000000");
  FileUtils_Pelm::waitForWrites();
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(savedRecord(), R"({#01:"4.000000"})") << "the last good save stays";
  // The sink refers to the local log, so it has to go before log does.
  engine::setLogSink({});
}

TEST_F(SaveStore, SavesNothingWhileTheReadyGateIsClosed) {
  EXPECT_EQ(store().getSavePath(), temp_.file("ScorviaGameData.dat"));
  EXPECT_FALSE(store().isPlistFileExist());
  EXPECT_EQ(store().getUpdatedDictionary(), nullptr);
  saveScore("5.000000");
  EXPECT_FALSE(store().isPlistFileExist());

  ready_ = true;
  saveScore("5.000000");
  EXPECT_TRUE(store().isPlistFileExist());
  EXPECT_EQ(savedRecord(), R"({#01:"5.000000"})");
}

TEST_F(SaveStore, EachSaveIsSeenByTheNextReadAndReadsAreCachedInBetween) {
  ready_ = true;
  saveScore("1.000000");
  saveScore("2.000000");
  EXPECT_EQ(savedRecord(), R"({#01:"2.000000"})");
  engine::Dictionary* cached = store().getUpdatedDictionary();
  // With no save in between, the same object comes back. The pointer is not used after the next
  // save.
  EXPECT_EQ(store().getUpdatedDictionary(), cached);
  saveScore("3.000000");
  EXPECT_EQ(savedRecord(), R"({#01:"3.000000"})");
  // A new run finds the last save.
  CGameDataUtil::destroyInstance();
  // The new instance has nothing cached, so this record can only come from the file.
  EXPECT_EQ(savedRecord(), R"({#01:"3.000000"})");
}

TEST_F(SaveStore, FailedWriteKeepsTheOldFileAndIsNotReportedAsSaved) {
  ready_ = true;
  saveScore("1.000000");
  ASSERT_EQ(savedRecord(), R"({#01:"1.000000"})");
  const std::string before = fileBytes();

  // A folder where the ".backup" file goes: the new file cannot even be opened.
  std::filesystem::create_directory(store().getSavePath() + ".backup");
  EXPECT_FALSE(store().writeToFile2(dictionaryOf({{"##01", dictionaryOf({})}}), store().getSavePath()));
  saveScore("2.000000");
  EXPECT_EQ(fileBytes(), before);
  EXPECT_EQ(savedRecord(), R"({#01:"1.000000"})");

  // Once the obstacle is gone the next save goes through.
  std::filesystem::remove(store().getSavePath() + ".backup");
  saveScore("4.000000");
  EXPECT_EQ(savedRecord(), R"({#01:"4.000000"})");
  EXPECT_FALSE(std::filesystem::exists(store().getSavePath() + ".backup"));
}

TEST_F(SaveStore, FailedRenameIsNotReportedAsSaved) {
  // Here the ".backup" name is free and the target itself is a folder, so the new file can be
  // written but cannot be renamed onto it.
  std::filesystem::create_directory(temp_.file("folder.dat"));
  EXPECT_FALSE(store().writeToFile2(dictionaryOf({{"k", text("v")}}), temp_.file("folder.dat")));
}

TEST_F(SaveStore, CrashBetweenWritingAndRenamingLeavesTheOldSaveReadable) {
  ready_ = true;
  saveScore("1.000000");
  // What a crash leaves behind: the new file written in full, or cut short, but not renamed.
  ASSERT_TRUE(store().writeToFile2(dictionaryOf({{"##01", dictionaryOf({{"#01", text("9.000000")}})}}),
                                   temp_.file("next.dat")));
  const std::string next = engine::FileUtils::getInstance().getStringFromFile(temp_.file("next.dat"));
  // The full left-over holds score 9, so reading 1 shows that the ".backup" file is not taken for
  // the save, even when it is whole.
  for (const std::string& leftOver : {next, next.substr(0, next.size() / 2), std::string()}) {
    storagetest::writeFile(store().getSavePath() + ".backup", leftOver);
    CGameDataUtil::destroyInstance();
    EXPECT_EQ(savedRecord(), R"({#01:"1.000000"})");
  }
  // The next save replaces the left-over file.
  useScoreRecord();
  saveScore("2.000000");
  EXPECT_EQ(savedRecord(), R"({#01:"2.000000"})");
  EXPECT_FALSE(std::filesystem::exists(store().getSavePath() + ".backup"));
}

TEST_F(SaveStore, WithoutARecordProviderGateOrRecordNothingIsWritten) {
  ready_ = true;
  // The three saves lack, in turn, the record provider, the gate and the record itself. The gates
  // that are present are open, so a closed gate cannot be what stops them.
  store().setSaveRecordProvider(nullptr, [] { return true; });
  store().saveData();
  store().setSaveRecordProvider([this] { return dictionaryOf({{"#01", text(score_)}}); }, nullptr);
  store().saveData();
  store().setSaveRecordProvider([] { return static_cast<engine::Dictionary*>(nullptr); },
                                [] { return true; });
  store().saveData();
  EXPECT_FALSE(store().isPlistFileExist());
}

TEST(SaveStoreNumbers, StoredTextsConvertByTheirLeadingNumber) {
  struct Case {
    const char* text;
    int asInt;
    double asDouble;
  };
  // Reading stops at the first character that does not fit: "12.500000" is 12 as an int and "  7x"
  // is 7. Beyond the int range the int stops at its limit, while the double keeps 99999999999.
  const std::vector<Case> cases = {
      {"", 0, 0},
      {"12", 12, 12},
      {"12.500000", 12, 12.5},
      {"-3.25", -3, -3.25},
      {"  7x", 7, 7},
      {"abc", 0, 0},
      {"99999999999", INT_MAX, 99999999999.0},
      {"-99999999999", INT_MIN, -99999999999.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CGameDataUtil::_getIntValue(c.text), c.asInt);
    EXPECT_DOUBLE_EQ(CGameDataUtil::_getDoubleValue(c.text), c.asDouble);
    EXPECT_FLOAT_EQ(CGameDataUtil::_getFloatValue(c.text), static_cast<float>(c.asDouble));
  }
}

}  // namespace
