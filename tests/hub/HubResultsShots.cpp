// Draws the result and reward screens at moments of their sequences, for people to look at:
// the result panel while its rows count up and at the end, the daily and near rank lists
// with the player's row, the lucky draw with a match, the end-of-day rank panel, yesterday's
// winner and the reward box before and after it opens. Large layout only.
//
// Usage: hub_results_shots OUTPUT_DIR

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bridge/PlatformManager.h"
#include "engine/Engine.h"
#include "engine/Touch.h"
#include "engine/platform/Snapshot.h"
#include "engine/platform/SystemFonts.h"
#include "hub/GameUILayer.h"
#include "kit/CArmatureUtil.h"
#include "kit/StaticLoaders.h"

using namespace engine;

namespace {

// Builds the JSON that parseCallBack and setWinnerRanksData are fed, with the rows under the key
// given as member. Row own gets the object id "me", the id that draw sets for the player; an own
// outside 0 to n - 1 gives no such row. Daily scores fall by 140 a row, so row 24 has 9000 - 3360
// = 5640.
std::string rankAnswer(const char* member, int n, int own, int firstRank) {
  std::string json = std::string("{\"") + member + "\":[";
  for (int i = 0; i < n; ++i) {
    if (i) json += ",";
    const bool me = i == own;
    json += "{\"USER_NAME\":\"" + (me ? std::string("Rosalind") : "98450" + std::to_string(10000 + i * 37)) +
            "\",\"OBJECT_ID\":\"" + (me ? std::string("me") : "o" + std::to_string(i)) +
            "\",\"DAILY_SCORE\":" + std::to_string(9000 - i * 140) +
            ",\"MONTHLY_SCORE\":" + std::to_string(90000 - i * 1400) +
            ",\"USER_RANK\":" + std::to_string(firstRank + i) +
            ",\"FRIENDS_COUNT\":" + std::to_string(i % 3) + ",\"STATUS\":" + std::to_string(i % 2) + "}";
  }
  return json + "]}";
}

int draw(const std::string& resources, const std::string& out) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // string literal.
  char folder[] = "/tmp/results-shots-XXXXXX";
  HeadlessOptions options;
  options.writablePath = std::string(mkdtemp(folder)) + "/";
  resetHeadless(options);
  platform::SystemFonts::getInstance().installAsMeasurer();
  StaticLoaders::ScaleFactor = 1;
  const Size design{640, 960};
  Director::getInstance().setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ExactFit);
  FileUtils::getInstance().setSearchPaths({resources + "/", resources + "/hd1/"});
  // The boxes of panel 18 need this armature, so it is loaded before that panel is shown.
  CArmatureLoadAnims::getSharedArmature()->loadArmatures("Armatures/giftbox/giftbox.ExportJson");
  PlatformManager::getInstance()->setParseObjectID("me");
  PlatformManager::getInstance()->setMaxCustomItemCount(30);
  int failures = 0;
  {
    // The inner scope lets go of the scene, and the hub in it, before resetHeadless runs below.
    RefPtr<Scene> scene(Scene::create());
    Director::getInstance().runWithScene(scene.get());
    GameUILayer* hub = GameUILayer::create();
    if (!hub || hub->PanelList.empty()) return 1;
    scene->addChild(hub);
    // Steps fixed sixtieths of a second, so 60 frames are one second of the sequence however long
    // the drawing takes.
    const auto frames = [](int n) {
      for (int i = 0; i < n; ++i) Director::getInstance().mainLoop(1.0f / 60);
    };
    // Saves the current moment without stepping time. A picture that fails is counted and the run
    // goes on to the next one.
    const auto shot = [&](const std::string& name) {
      const platform::Image image = platform::renderHeadless(scene.get(), 640, 960, design);
      if (image.empty() || !platform::saveImage(image, out + "/" + name + ".png")) ++failures;
    };
    // A third of a second, which is past the fifth of a second the hub takes to park its panels.
    frames(20);
    hub->setUserName("Rosalind");
    hub->AddLayer(3);
    frames(60);

    // A game of 2440 points with one friend's bonus, on a day total of 18 765.
    hub->setDailyCurrentScore(2440);
    hub->setScoreAfterFriendsBoost(2684);
    hub->setFinalScoreAfterAllBoosts(2684);
    hub->setDailyTotalScore(18765);
    // The scores are in place before the rank comes in. The three pictures follow 0.5, 1.5 and 4
    // seconds after it.
    hub->ranksFetchedCallbackDaily(42);
    frames(30);
    shot("result_1_game_score_counting");
    frames(60);
    shot("result_2_bonus_rows");
    frames(150);
    shot("result_3_total_and_rank");
    frames(120);

    hub->ToggleUIPanels(8, true);
    frames(60);
    hub->parseCallBack(40, "", "dailyRank", rankAnswer("UserRanks", 25, 6, 1));
    frames(30);
    shot("ranks_daily_list");
    hub->ToggleUIPanels(4, true);
    frames(60);
    // Ranks start at 35 and the player is row 7, so the row reads 42, the rank reported above. The
    // list scrolls about a second late, hence the longer wait.
    hub->parseCallBack(41, "", "", rankAnswer("UserRanks", 8, 7, 35));
    frames(90);
    shot("ranks_near_the_player");

    // 8765 equals the last four digits of the day total 18765, which makes the match.
    hub->LuckyNumbers = {8765, 1204, 377, 5521};
    hub->ToggleUIPanels(23, true);
    frames(120);
    shot("lucky_draw_match");

    hub->setDailyRank(7);
    // The key must be the one panel 16 reads; rows under another key give an empty list. Row 6
    // counted from rank 1 is the rank 7 set above.
    hub->setWinnerRanksData(16, rankAnswer("YesterdayDailyWinner", 10, 6, 1));
    hub->ToggleUIPanels(16, true);
    frames(120);
    shot("end_of_day_ranks");
    hub->setDailyWinnerPriceAmount(100);
    hub->setWinnerPanelData(14, "98450 Asha", 21450, false);
    hub->ToggleUIPanels(14, true);
    frames(120);
    shot("yesterdays_winner");

    // The opened box gives the first value, here 10, whichever box is touched.
    hub->DailyRewardValues = {10, 200, 5};
    hub->ToggleUIPanels(18, true);
    frames(120);
    shot("reward_1_boxes");
    if (!hub->RewardBoxes.empty()) {
      CArmatureUtil* box = hub->RewardBoxes.front();
      Touch* touch = Touch::create(0, box->getParent()->convertToWorldSpace(box->getPosition()));
      // As with a real touch, the end is sent only if the hub took the beginning.
      if (hub->ccTouchBegan(touch)) hub->ccTouchEnded(touch);
    }
    frames(70);
    shot("reward_2_opening");
    frames(200);
    shot("reward_3_opened");
  }
  // The engine is reset before the folder it writes to is deleted.
  resetHeadless();
  std::filesystem::remove_all(options.writablePath);
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  // The number of failures is reduced to 0 or 1, since an exit status keeps just its low eight
  // bits and 256 failures would read as success.
  return draw(SCORVIA_RESOURCES_DIR, argv[1]) == 0 ? 0 : 1;
}
