/*
 * Drives PlatformManager, the single object through which the game talks to the host, and reads
 * the effect from the recording host and from the object's own getters. The first getInstance()
 * sends a fixed row of five host calls, so answers and removals that concern them must be scripted
 * before the first bridge(). Tests that list later calls clear the record after it. The
 * lower-casing test at the end needs neither the host nor the fixture.
 */
#include <gmock/gmock.h>

#include <optional>

#include "bridge/HostCalls.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "tests/bridge/BridgeFixture.h"

using testing::ElementsAre;

namespace {

class PlatformManagerTest : public testsupport::BridgeTest {
 protected:
  // Looks the instance up on each use and keeps no pointer, so it can be used again after
  // resetGameProcess().
  PlatformManager& bridge() { return *PlatformManager::getInstance(); }
};

TEST_F(PlatformManagerTest, FirstUseInitialisesTheBridgeWithTheHost) {
  PlatformManager& pm = bridge();

  // ElementsAre compares place by place, so the order of these start-up calls is checked as well
  // as their names.
  EXPECT_THAT(host.methodNames(), ElementsAre("GetTime", "getParseObjectID", "setWritablePath",
                                              "initializeParseInstallation", "checkStencilCapability"));
  auto writable = host.callsTo(HostCalls::setWritablePath.info());
  ASSERT_EQ(writable.size(), 1u);
  EXPECT_THAT(writable[0].arguments,
              ElementsAre(HostValue(engine::FileUtils::getInstance().getWritablePath())));
  EXPECT_EQ(pm.getParseObjectID(), "");  // the host has no user record yet
  EXPECT_EQ(pm.getParseInstallationID(), "");
  EXPECT_FALSE(pm.getOutOfPlay());
  EXPECT_EQ(pm.getmaxGroupVal(), 0);
  EXPECT_EQ(pm.getmaxUserInGroup(), 0);
  EXPECT_EQ(pm.getISRecommended(), 1);
  EXPECT_FALSE(pm.getIsScreenshotSaved());
  EXPECT_FALSE(PlatformManager::mIS_GBOARD_TUT_COMPLETE);

  PlatformManager::getInstance();
  EXPECT_EQ(host.calls().size(), 5u) << "initialised once";
}

TEST_F(PlatformManagerTest, ObjectIdComesFromTheHost) {
  // The host is asked for the id during the first use, so the answer has to be in place before
  // bridge() is called.
  host.answer(HostCalls::getParseObjectID.info(), std::string("k3Hq9ZpL2a"));
  EXPECT_EQ(bridge().getParseObjectID(), "k3Hq9ZpL2a");
}

TEST_F(PlatformManagerTest, StencilAnswerSetsTheRowLimitAndCapabilityEndsTrue) {
  struct Case {
    std::optional<bool> answer;  // nothing: the host lacks the method
    int rows;
  };
  for (const Case& c : {Case{true, 10000}, Case{false, 10}, Case{std::nullopt, 0}}) {
    // The stencil question is asked at the first use, so each row needs a new one; otherwise the
    // later rows would see the limit of the first.
    resetGameProcess();
    // Assigning a new value drops the scripted answers and removed methods of the previous row,
    // while host keeps its address for the transport pointer.
    host = RecordingHostTransport();
    if (c.answer) {
      host.answer(HostCalls::checkStencilCapability.info(), *c.answer);
    } else {
      host.removeMethod(HostCalls::checkStencilCapability.info());
    }

    EXPECT_EQ(bridge().getMaxCustomItemCount(), c.rows);
    // The host's answer shows in the row limit alone: even after false or no answer the capability
    // reads true.
    EXPECT_TRUE(bridge().isStencilCapable());
  }
}

TEST_F(PlatformManagerTest, QueriesWithoutTheHostClassesGiveTheirDefaults) {
  host.removeClass(HostClass::ParseManager);
  host.removeClass(HostClass::Scorvia);
  PlatformManager& pm = bridge();
  // The defaults differ by question: a missing answer counts as true for the network and the
  // contacts, but as false for the video.
  EXPECT_TRUE(pm.isNetworkAvailable());
  EXPECT_TRUE(pm.addContactsToWhatsApp());
  EXPECT_FALSE(pm.IsAdVideoAvailable());
  EXPECT_EQ(pm.getParseObjectID(), "");
}

TEST_F(PlatformManagerTest, QueriesPassTheHostsAnswer) {
  // The three answers are the opposites of the defaults for a missing host class, so a default
  // cannot pass for an answer.
  host.answer(HostCalls::isNetworkAvailable.info(), false);
  host.answer(HostCalls::AddContactsToWhatsApp.info(), false);
  host.answer(HostCalls::isAdVideoAvailable.info(), true);
  PlatformManager& pm = bridge();
  EXPECT_FALSE(pm.isNetworkAvailable());
  EXPECT_FALSE(pm.addContactsToWhatsApp());
  EXPECT_TRUE(pm.IsAdVideoAvailable());
}

TEST_F(PlatformManagerTest, GameplayNoticesSetOutOfPlayBeforeTellingTheHost) {
  PlatformManager& pm = bridge();
  // Drops the five start-up calls, so that the list below holds the two notices alone.
  host.clearCalls();
  pm.notifyEndGamePlay();
  EXPECT_TRUE(pm.getOutOfPlay());
  pm.notifyStartGamePlay();
  EXPECT_FALSE(pm.getOutOfPlay());
  EXPECT_THAT(host.methodNames(), ElementsAre("notifyEndGamePlay", "notifyStartGamePlay"));
}

TEST_F(PlatformManagerTest, DialogAndTimeRequestsGoToParseManager) {
  PlatformManager& pm = bridge();
  host.clearCalls();
  pm.showProgressDialog("Message", "Please wait while we retrieve Events data...");
  pm.hideProgressDialog();
  pm.checkNetworkTime();
  EXPECT_THAT(host.methodNames(), ElementsAre("showProgressDialog", "hideProgressDialog", "GetTime"));
  EXPECT_THAT(host.calls()[0].arguments,
              ElementsAre(HostValue("Message"), HostValue("Please wait while we retrieve Events data...")));
}

TEST_F(PlatformManagerTest, StartOfDayAndPollingCallsSendTheirValues) {
  PlatformManager& pm = bridge();
  // Comes back further down as the referrer at the end of the update link.
  pm.setParseObjectID("obj7");
  // Puts the player out of play first, so that the check after checkInitialDataFromCloud() sees a
  // change.
  pm.notifyEndGamePlay();
  host.clearCalls();
  pm.createParseUser("Asha", "98765");
  pm.checkInitialDataFromCloud();
  EXPECT_FALSE(pm.getOutOfPlay()) << "asking for the day's records puts the player back in play";
  pm.showUpdateAlertBox("https://store.example/app?id=1");
  pm.checkSocialCenterRequests();
  pm.updateExistingSocialFriendsData({});
  pm.updateExistingSocialFriendsData({"a"});
  pm.updateExistingSocialFriendsData({"a", "", "c"});
  pm.GetFreeBooster("100_C", "100 Coins");
  // Eight requests give seven calls. The indexes below count these calls, so the two friend lists
  // that were sent are 4 and 5.
  EXPECT_THAT(host.methodNames(),
              ElementsAre("saveParseUser", "checkInitialDataFromCloud", "displayAlertForUpdate",
                          "fetchSocialCenterRequestsFromParse", "fetchUserDetailsFromParse",
                          "fetchUserDetailsFromParse", "GetFreeBooster"))
      << "an empty friend list sends nothing";
  // The caller gives two values; the other thirteen are the starting values of a new user, zeros
  // and "na".
  EXPECT_THAT(
      host.calls()[0].arguments,
      ElementsAre(HostValue("Asha"), HostValue("98765"), HostValue(0.0f), HostValue(0.0f), HostValue(0),
                  HostValue(0), HostValue(0.0f), HostValue("na"), HostValue("na"), HostValue("na"),
                  HostValue("na"), HostValue("na"), HostValue(0), HostValue(0), HostValue(0)));
  // The link already has a query, so the referrer is joined to it with an ampersand.
  EXPECT_THAT(host.calls()[2].arguments,
              ElementsAre(HostValue("New Update is Available! Please update Scorvia through Play Store."),
                          HostValue("https://store.example/app?id=1&referrer=obj7")));
  EXPECT_THAT(host.calls()[4].arguments, ElementsAre(HostValue("a"), HostValue(0)));
  // The ids are joined with commas and an empty one keeps its place: "a", "" and "c" give "a,,c".
  EXPECT_THAT(host.calls()[5].arguments, ElementsAre(HostValue("a,,c"), HostValue(0)));
  EXPECT_THAT(host.calls()[6].arguments, ElementsAre(HostValue("100_C"), HostValue("100 Coins")));
}

TEST_F(PlatformManagerTest, ExitEndsTheDirectorAndAsksTheHostToEnd) {
  PlatformManager& pm = bridge();
  engine::Director::getInstance().runWithScene(engine::Scene::create());
  step(1, 0);
  host.clearCalls();
  pm.exitGame();
  EXPECT_THAT(host.methodNames(), ElementsAre("nativeExit"));
  // The host's call is recorded at once, while the director's end is read after one more frame.
  step(1, 0);
  EXPECT_TRUE(engine::Director::getInstance().isEnded());
}

TEST_F(PlatformManagerTest, GroupBoardHintFlagIsReadFromUserDefaults) {
  // Must be stored before bridge(), which reads it into the static flag.
  engine::UserDefault::getInstance().setBoolForKey("IS_GBOARD_TUT_COMPLETE", true);
  bridge();
  EXPECT_TRUE(PlatformManager::mIS_GBOARD_TUT_COMPLETE);
}

TEST(PlatformManagerTextTest, LowerCasesAsciiLettersInPlace) {
  struct Case {
    std::string in, out;
  };
  // Bytes outside A to Z stay as they are, so the UTF-8 bytes of accented capitals are not
  // changed.
  for (const Case& c : {Case{"AbC xYz", "abc xyz"}, Case{"", ""}, Case{"98450-12345", "98450-12345"},
                        Case{"ÀÉ Ünïcode", "ÀÉ Ünïcode"}, Case{"MiXeD@Mail.COM", "mixed@mail.com"}}) {
    std::string text = c.in;
    // The function changes its argument and also returns the result, so both are compared; the
    // copy keeps the table row intact.
    EXPECT_EQ(PlatformManager::getLowerCaseString(text), c.out);
    EXPECT_EQ(text, c.out);
  }
}

}  // namespace
