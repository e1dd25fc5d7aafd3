#include "shell/FirstScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "gameplay/GameLayer.h"
#include "gameplay/ScriptedPlayer.h"
#include "hub/GameUILayer.h"
#include "hub/HubPanels.h"
#include "kit/GamePlayScene.h"
#include "shell/AssetPreview.h"
#include "shell/StartupPlayer.h"

namespace {
constexpr float kNextGameDelay = 3.0f;
// The scripted player looks at the result panel, then takes "Next" to the lucky draw (or the
// ranks near it) and "Next" again to the ranks near it, before the next game.
constexpr float kResultNextDelay = 4.0f;
constexpr float kDrawNextDelay = 6.0f;
constexpr float kScriptedNextGameDelay = 9.0f;
constexpr int kTagResultNext = 22;
constexpr int kTagLuckyDrawNext = 66;
// Before the first game: up to 4 s for the start-of-day answer, then a look at each panel.
constexpr float kDayStartPoll = 0.25f;
constexpr int kDayStartPolls = 16;
constexpr float kDayStartLook = 2.5f;
constexpr int kMaxDayStartPanels = 6;
const char* const kNextGameKey = "NextGame";
const char* const kFirstFrameKey = "FirstFrame";
const char* const kGameScreenName = "startup-5-game";

bool takeFlag(std::vector<std::string>& args, const char* flag) {
  const auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

// What the next-game delay is scheduled on; it is no node, so no scene change stops it.
class NextGameTimer : public engine::Ref {};

void hideHub() {
  if (GameUILayer* hub = GameUILayer::getInstance(); hub && hub->isVisible()) hub->RemoveLayer();
}

engine::Scene* createGameScene(const FirstSceneOptions& options) {
  engine::Scene* scene = GameLayer::scene(false);
  if (options.autoplay && GameLayer::pGameLayer) {
    scene->addChild(ScriptedPlayer::create(GameLayer::pGameLayer));
  }
  // As the hub's play button does: the hub leaves the screen while a game runs.
  hideHub();
  GameLayer::setHandOverListener([options](const GameLayer::HandOver& handOver) {
    std::printf("Scorvia: game over, score %d\n", handOver.score);
    std::fflush(stdout);
    // The start-of-day answer may have shown the hub under the game; the score's answer
    // opens it again on the result panel.
    hideHub();
    // On the director's scheduler rather than the game's scene: the server's score answer
    // may pop that scene first, and then the next game is pushed over the root scene.
    static NextGameTimer timer;
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    if (options.autoplay) {
      const auto press = [](int tag) {
        GameUILayer* hub = GameUILayer::getInstance();
        if (hub && hub->isVisible()) hub->deferButtonCallBack(tag);
      };
      scheduler.scheduleOnce(
          &timer, "ResultNext", [press](float) { press(kTagResultNext); }, kResultNextDelay, false);
      scheduler.scheduleOnce(
          &timer, "LuckyDrawNext",
          [press](float) {
            GameUILayer* hub = GameUILayer::getInstance();
            if (hub && hub->CurrentPanelId == kPanelLuckyDraw) press(kTagLuckyDrawNext);
          },
          kDrawNextDelay, false);
    }
    scheduler.scheduleOnce(
        &timer, kNextGameKey,
        [options](float) {
          engine::Director& director = engine::Director::getInstance();
          GameLayer* game = GameLayer::pGameLayer;
          if (game && game->isRunning()) {
            director.replaceScene(createGameScene(options));
          } else {
            director.pushScene(createGameScene(options));
          }
        },
        options.autoplay ? kScriptedNextGameDelay : kNextGameDelay, false);
  });
  return scene;
}
void pushFirstGame(const FirstSceneOptions& options) {
  engine::Scene* game = createGameScene(options);
  if (options.screenShown) {
    game->scheduleOnce(
        kFirstFrameKey, [options](float) { options.screenShown(kGameScreenName); }, 0);
  }
  engine::Director::getInstance().pushScene(game);
}

// The button that leads on from each panel a contest day opens with: yesterday's winner,
// the day's end ranks, last month's winner and the month's end ranks.
int dayStartNextTag(int panel) {
  switch (panel) {
    case kPanelDailyWinner:
      return 56;
    case kPanelDailyRank:
      return 60;
    case kPanelMonthlyWinner:
      return 59;
    case kPanelMonthlyRank:
      return 64;
    default:
      return 0;
  }
}

// The scripted player reads the panels the contest day opens with before its first game:
// it waits a few seconds for the hub to show itself from the start-of-day answer, then takes
// each panel's "Next" after a look; the game starts once none of them is on show.
void walkDayStart(const FirstSceneOptions& options, int steps) {
  static NextGameTimer timer;
  GameUILayer* hub = GameUILayer::getInstance();
  const bool shown = hub && hub->isVisible();
  const int tag = shown ? dayStartNextTag(hub->CurrentPanelId) : 0;
  float wait = kDayStartLook;
  if (steps < kDayStartPolls && !shown) {
    wait = kDayStartPoll;
  } else if (tag == 0 || steps > kDayStartPolls + kMaxDayStartPanels) {
    pushFirstGame(options);
    return;
  } else if (steps < kDayStartPolls) {
    steps = kDayStartPolls;  // the hub is up: the first look
  } else {
    hub->deferButtonCallBack(tag);
  }
  engine::Director::getInstance().getScheduler().scheduleOnce(
      &timer, "DayStart" + std::to_string(steps),
      [options, steps](float) { walkDayStart(options, steps + 1); }, wait, false);
}

}  // namespace

FirstSceneOptions takeFirstSceneOptions(std::vector<std::string>& args) {
  FirstSceneOptions options;
  options.preview = takeFlag(args, "--preview");
  options.autoplay = takeFlag(args, "--autoplay");
  return options;
}

std::string firstSceneUsage() {
  return "  --autoplay          the scripted player plays (always on when headless)\n"
         "  --preview           show the asset preview instead of a game\n";
}

engine::Scene* createFirstScene(const FirstSceneOptions& options) {
  if (options.preview) return createAssetPreviewScene();
  engine::Scene* root = GamePlayScene::scene(0);
  if (options.autoplay) root->addChild(StartupPlayer::create(options.screenShown));
  // Until the hub shows itself from the host's answer, the end of loading opens a game over
  // the root scene, which stays underneath with its long-lived layers.
  GamePlayScene::setAfterLoadingHook([options] {
    if (options.autoplay) {
      walkDayStart(options, 0);
    } else {
      pushFirstGame(options);
    }
  });
  return root;
}
