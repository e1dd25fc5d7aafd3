/*
 * Takes the contest layer's state through a save file and back. A restart saves through
 * `CGameDataUtil`, removes the layer and builds a new one that reads the file; other tests write
 * the file by hand to control exactly what is read. The state lies in one dictionary under "##01",
 * with a short key for each field. Saving needs both the scene-ready flag and a living layer, so
 * the order flag, save, remove matters throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "kit/GamePlayScene.h"
#include "storage/CGameDataUtil.h"
#include "support/ContestFixture.h"

namespace {

using testsupport::ContestTest;
using Texts = std::vector<std::string>;

// Builds a dictionary with one text entry, enough to tell whether a list element survived the trip
// through the file.
engine::Dictionary* entry(const std::string& key, const std::string& value) {
  engine::Dictionary* dict = engine::Dictionary::create();
  dict->setObject(engine::String::create(value), key);
  return dict;
}

class RestartTest : public ContestTest {
 protected:
  // Saves the running layer's state, drops the layer and starts a new one from the file.
  GameUILayer* restart(GameUILayer* layer) {
    // Without this flag `saveData` writes nothing. The save must also come before the layer is
    // removed, because the record is built from the living layer.
    GamePlayScene::gameSceneReady = true;
    CGameDataUtil::getInstance()->saveData();
    removeLayer(layer);
    return makeLayer();
  }
  // Starts a layer from a save file that holds exactly this record.
  GameUILayer* startFromRecord(engine::Dictionary* record) {
    engine::Dictionary* top = engine::Dictionary::create();
    // A null record leaves the outer dictionary empty. The file then exists without "##01", which
    // is not the same as a first run with no file.
    if (record) top->setObject(record, "##01");
    CGameDataUtil* store = CGameDataUtil::getInstance();
    // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(store->writeToFile2(top, store->getSavePath()));
    store->resetVectors();
    return makeLayer();
  }
};

// A saved field: a value to put in and the check that it came back.
struct SavedField {
  const char* name;
  // Wrapping the access in functions hides the field's type, so floats, texts, flags and counts
  // fit in one list.
  std::function<void(GameUILayer&)> set;
  std::function<void(const GameUILayer&)> check;
};

// Builds the setter and getter names from `Name` and uses the field name as the failure message.
// `value` is expanded twice, once to set and once to compare, so it must be an expression that
// gives the same result each time.
#define FIELD(Name, value)                                                                                 \
  SavedField {                                                                                             \
#Name,                                                                                                 \
        [](GameUILayer &                                                                                   \
           l) { l.set##Name(value); },                                                                     \
                                    [](const GameUILayer& l) { EXPECT_EQ(l.get##Name(), value) << #Name; } \
  }

// The values differ from those of a fresh layer, so a field that is not restored fails its check:
// day 402 against 13, for example. The fractions are halves and quarters, which six decimals hold
// exactly, so plain equality works. The user name has angle brackets and an ampersand to show that
// such characters come back unchanged.
std::vector<SavedField> savedFields() {
  return {
      FIELD(DailyTotalScore, 1234.5f),
      FIELD(DailyCurrentScore, 77.25f),
      FIELD(MonthlyTotalScore, 98765.f),
      FIELD(LastSessionTime, std::string("2026-01-02")),
      FIELD(CurrentSessionTime, std::string("2026-01-02 10:11:12")),
      FIELD(RewardClaimedForDay, true),
      FIELD(NetRewardAmount, 12.75f),
      FIELD(UserName, std::string("Asha <&> K")),
      FIELD(UserContact, std::string("9876543210")),
      FIELD(MonthlyScore, 4321.f),
      FIELD(MonthlyRank, 17.f),
      FIELD(UserCreatedOnParse, true),
      FIELD(ScoreAfterFriendsBoost, 88.5f),
      FIELD(LastRank, 5.f),
      FIELD(HasRegistered, true),
      FIELD(IsDailyWinnerRankShownForDay, true),
      FIELD(IsMonthlyWinnerRankShown, true),
      FIELD(DailySessionCount, 6),
      FIELD(MonthlySessionCount, 41),
      FIELD(FreeBoosterUsedCount, 3.f),
      FIELD(CurrentGameDay, 402),
      FIELD(CurrentGameMonth, 14),
      FIELD(Tutorial_freeBoosterDisplay, true),
      FIELD(Tutorial_freeBoosterUsed, true),
      FIELD(Tutorial_useShufflePowerUp, true),
      FIELD(TodaysRoomAssigned, 3),
      FIELD(YesterdaysRoomAssigned, -1),
      FIELD(UserOperator, std::string("Airtel")),
  };
}

#undef FIELD

TEST_F(RestartTest, ARestartRestoresEverySavedField) {
  GameUILayer* layer = makeLayer();
  for (const SavedField& f : savedFields()) f.set(*layer);
  BoosterList boosters = layer->getBoosters();
  for (int i = 0; i < 6; ++i) {
    // The step of 1000.125 keeps the fractions in eighths, which a double can still hold exactly
    // at this size.
    boosters[i]->setStartTime(1767225600000.0 + i * 1000.125);
    // Thirds do not end in decimal form: booster 1 has 1.58333..., is saved as 1.583333 and comes
    // back about 3.3e-7 off. That is why the check below allows 5e-7, half of the last saved
    // digit.
    boosters[i]->setRemainingTime(1.25 + i / 3.0);
    boosters[i]->setPendingAmount(i * 2);
  }
  layer->FriendsInfoList->addObject(entry("USER_NAME", "Ravi"));
  layer->FriendObjectList->addObject(entry("ObjectID", "obj7"));
  layer->SocialRequestList->addObject(entry("fromObjectID", "obj9"));
  layer->setBlockUserVector({"x", "y"});

  GameUILayer* restarted = restart(layer);
  for (const SavedField& f : savedFields()) f.check(*restarted);
  BoosterList restored = restarted->getBoosters();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("booster " + std::to_string(i));
    // Six decimals survive.
    EXPECT_NEAR(restored[i]->getStartTime(), 1767225600000.0 + i * 1000.125, 5e-7);
    EXPECT_NEAR(restored[i]->getRemainingTime(), 1.25 + i / 3.0, 5e-7);
    EXPECT_EQ(restored[i]->getPendingAmount(), i * 2);
  }
  ASSERT_EQ(restarted->FriendsInfoList->count(), 1u);
  EXPECT_EQ(restarted->FriendsInfoList->objectAtIndexAs<engine::Dictionary>(0)->stringForKey("USER_NAME"),
            "Ravi");
  ASSERT_EQ(restarted->FriendObjectList->count(), 1u);
  ASSERT_EQ(restarted->SocialRequestList->count(), 1u);
  EXPECT_EQ(restarted->getBlockUserVector(), (Texts{"x", "y"}));
  // One entry for both layers together: the fresh layer sent nothing, and the restored one passed
  // its name and contact to the host once.
  ASSERT_EQ(host_.socialInfo.size(), 1u);
  EXPECT_EQ(host_.socialInfo[0].name, "Asha <&> K");
  EXPECT_EQ(host_.socialInfo[0].contact, "9876543210");
  EXPECT_EQ(host_.socialInfo[0].n, -1);
}

TEST_F(RestartTest, WhatAStartedGameNeverTakesFromTheFile) {
  GameUILayer* layer = makeLayer();
  layer->setDailyRank(42);
  layer->setFriendBoostPercent(10);
  layer->setEventStatus(2);
  layer->setFriendsCount(5);
  layer->setCurrentLevel(4);

  GameUILayer* restarted = restart(layer);
  // The daily rank is in the file, so the 0 found below comes from not reading it back, not from a
  // failed save.
  EXPECT_EQ(CGameDataUtil::getInstance()
                ->getUpdatedDictionary()
                ->objectForKeyAs<engine::Dictionary>("##01")
                ->stringForKey("#13"),
            "42.000000");
  EXPECT_EQ(restarted->getDailyRank(), 0);
  EXPECT_EQ(restarted->getFriendBoostPercent(), 0);
  // Status and friend count return to -1, their value in a fresh layer, while the others return to
  // 0.
  EXPECT_EQ(restarted->getEventStatus(), -1);
  EXPECT_EQ(restarted->getFriendsCount(), -1);
  EXPECT_EQ(restarted->getCurrentLevel(), 0);
}

TEST_F(RestartTest, EmptyListsAreNotWrittenAndComeBackEmpty) {
  GameUILayer* layer = makeLayer();
  GameUILayer* restarted = restart(layer);
  engine::Dictionary* record =
      CGameDataUtil::getInstance()->getUpdatedDictionary()->objectForKeyAs<engine::Dictionary>("##01");
  ASSERT_NE(record, nullptr);
  // An empty friend list leaves its key out, whereas the empty block list is still written, as an
  // empty text.
  for (const char* key : {"#14", "#15", "#16"}) EXPECT_EQ(record->objectForKey(key), nullptr) << key;
  EXPECT_EQ(record->stringForKey("#39"), "");

  for (const auto* list :
       {&restarted->FriendsInfoList, &restarted->FriendObjectList, &restarted->SocialRequestList}) {
    // A missing key must still give a list object. The null check comes first because the next
    // line calls through it.
    ASSERT_TRUE(*list);
    EXPECT_TRUE((*list)->empty());
  }
  EXPECT_TRUE(restarted->getBlockUserVector().empty());
}

TEST_F(RestartTest, MissingKeysAndOddTextsReadAsTheirPlainValues) {
  engine::Dictionary* record = engine::Dictionary::create();
  // Flags are read as a number and compared with 1, so "2" is false, while "1x" below yields 1 and
  // is true.
  record->setObject(engine::String::create("2"), "#07");    // only "1" is true
  record->setObject(engine::String::create("1x"), "#20");   // leading number
  record->setObject(engine::String::create("7.9"), "#24");  // integer part
  record->setObject(engine::String::create("abc"), "#01");  // no number
  // A text stands where an array is expected; the layer must start with an empty list instead of
  // using the wrong type.
  record->setObject(engine::String::create("3"), "#14");    // not a list
  GameUILayer* layer = startFromRecord(record);

  // The file exists, so this is no first run, and absent keys read as zero.
  EXPECT_EQ(layer->getCurrentGameDay(), 0) << "a missing day is 0, not the first-run 13";
  EXPECT_EQ(layer->getCurrentGameMonth(), 0);
  EXPECT_FALSE(layer->getRewardClaimedForDay());
  EXPECT_TRUE(layer->getHasRegistered());
  EXPECT_EQ(layer->getDailySessionCount(), 7);
  EXPECT_EQ(layer->getDailyTotalScore(), 0);
  EXPECT_TRUE(layer->FriendsInfoList->empty());
}

TEST_F(RestartTest, AFileWithoutARecordGivesTheMissingKeyValues) {
  GameUILayer* layer = startFromRecord(nullptr);
  EXPECT_EQ(layer->getCurrentGameDay(), 0);
  EXPECT_EQ(layer->getCurrentGameMonth(), 0);
  EXPECT_TRUE(layer->FriendsInfoList->empty());
  // The host gets the social info even though nothing was restored; the existence of a file
  // decides this, not its content.
  EXPECT_EQ(host_.socialInfo.size(), 1u);
}

TEST_F(RestartTest, FriendListEntriesThatAreNotDictionariesAreDropped) {
  engine::Dictionary* record = engine::Dictionary::create();
  engine::Array* friends = engine::Array::create();
  // The stray text comes first, so the check at index 0 also shows that the valid entry moves up
  // and no gap is left.
  friends->addObject(engine::String::create("stray"));
  friends->addObject(entry("USER_NAME", "Ravi"));
  record->setObject(friends, "#14");
  GameUILayer* layer = startFromRecord(record);
  ASSERT_EQ(layer->FriendsInfoList->count(), 1u);
  EXPECT_EQ(layer->FriendsInfoList->objectAtIndexAs<engine::Dictionary>(0)->stringForKey("USER_NAME"),
            "Ravi");
}

TEST_F(RestartTest, NothingIsSavedUntilTheRootSceneIsReady) {
  GameUILayer* layer = makeLayer();
  layer->setUserName("Asha");
  CGameDataUtil* store = CGameDataUtil::getInstance();
  // The layer exists and has a name, so only the unset ready flag holds this save back.
  store->saveData();
  EXPECT_FALSE(store->isPlistFileExist());

  GamePlayScene::gameSceneReady = true;
  store->saveData();
  ASSERT_TRUE(store->isPlistFileExist());
  EXPECT_EQ(store->getUpdatedDictionary()->objectForKeyAs<engine::Dictionary>("##01")->stringForKey("#09"),
            "Asha");

  // Without a hub layer there is no record to save; the file stays as it is.
  removeLayer(layer);
  // The old file is deleted so that any write would show as a new one. The ready flag is still
  // true, which leaves the missing layer as the only reason for not saving.
  ASSERT_TRUE(engine::FileUtils::getInstance().removeFile(store->getSavePath()));
  store->saveData();
  EXPECT_FALSE(store->isPlistFileExist());
}

}  // namespace
