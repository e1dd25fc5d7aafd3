#include "shell/FirstScene.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "bridge/JniHelpers.h"
#include "gameplay/GameLayer.h"
#include "gameplay/ScriptedPlayer.h"
#include "hub/GameUILayer.h"
#include "hub/HubPanels.h"
#include "kit/GamePlayScene.h"
#include "shell/AssetPreview.h"
#include "shell/CProgressLayer.h"
#include "shell/HubPlayer.h"
#include "shell/HubScreens.h"
#include "shell/RegistrationPlayer.h"
#include "shell/ScreenWatch.h"
#include "shell/StartupPlayer.h"

namespace {
constexpr float kResultDelay = 3.0f;
const char* const kResultKey = "SessionResult";
const char* const kFirstFrameKey = "FirstFrame";

struct HubScreenName {
  int panel;
  const char* name;
};

// What a player calls the hub's panels; a panel without an entry goes by its layout name.
const HubScreenName kHubScreenNames[] = {
    {kPanelMain, "main"},
    {kPanelStart, "start"},
    {kPanelResult, "result"},
    {kPanelNearRanks, "near-ranks"},
    {kPanelQuit, "quit"},
    {kPanelAddFriends, "add-friends"},
    {kPanelFriendList, "friends"},
    {kPanelRankLists, "ranks"},
    {kPanelSchedule, "schedule"},
    {kPanelBalance, "balance"},
    {kPanelProfile, "profile"},
    {kPanelRules, "rules"},
    {kPanelFeedback, "feedback"},
    {kPanelDailyWinner, "daily-winner"},
    {kPanelMonthlyWinner, "monthly-winner"},
    {kPanelDailyRank, "daily-rank"},
    {kPanelMonthlyRank, "monthly-rank"},
    {kPanelDailyReward, "daily-reward"},
    {kPanelRegister, "register"},
    {kPanelLuckyDraw, "lucky-draw"},
    {kPanelInbox, "inbox"},
    {kPanelChat, "chat"},
    {kPanelGroup, "group"},
    {kPanelEventHome, "events"},
};

// "hub-<id>-<name>" of a hub panel, for its picture.
std::string hubScreenName(int panel) {
  const std::string name = "hub-" + std::to_string(panel);
  for (const HubScreenName& entry : kHubScreenNames) {
    if (entry.panel == panel) return name + "-" + entry.name;
  }
  for (const HubPanel& entry : hubPanels()) {
    if (entry.id == panel) return name + "-" + entry.name;
  }
  return name;
}

bool takeFlag(std::vector<std::string>& args, const char* flag) {
  const auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

// Every game the hub starts gets the scripted player in an autoplay run; the first one is
// named in its first frame as the last start-up screen, and its screens once they settle.
void decorateGameScenes(const FirstSceneOptions& options) {
  auto firstGame = std::make_shared<bool>(true);
  ShellHubScreens::setGameSceneExtras([options, firstGame](engine::Scene* scene, GameLayer* game) {
    if (options.autoplay && game) scene->addChild(ScriptedPlayer::create(game));
    if (!*firstGame || !options.screenShown) return;
    *firstGame = false;
    watchGameScreens(scene, game, options.screenShown);
    scene->scheduleOnce(
        kFirstFrameKey, [options](float) { options.screenShown(kFirstGameFrameScreen); }, 0);
  });
}

// The server's answer to the score brings the hub back with the result panel. Without a
// host nobody answers, so the result also shows a few seconds after the hand-over, once
// the end banner has been seen (GameUILayer::showSessionResult); an answer that came first
// has already done it.
void listenForHandOvers() {
  GameLayer::setHandOverListener([](const GameLayer::HandOver& handOver) {
    std::printf("Scorvia: game over, score %d\n", handOver.score);
    std::fflush(stdout);
    GameLayer* game = GameLayer::pGameLayer;
    if (!game) return;
    game->scheduleOnce(
        kResultKey,
        [](float) {
          if (GameUILayer* hub = GameUILayer::getInstance()) hub->showSessionResult();
        },
        kResultDelay);
  });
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
  if (options.autoplay) {
    root->addChild(StartupPlayer::create(options.screenShown));
    const auto named = options.screenShown;
    root->addChild(HubPlayer::create([named](int panel) {
      if (named) named(hubScreenName(panel));
    }));
    root->addChild(RegistrationPlayer::create());
  }
  watchPopups(root, options.screenShown);
  decorateGameScenes(options);
  listenForHandOvers();
  // The start-of-day answer of the host opens the hub; without a host nobody answers, and
  // the hub opens on its main panel at the end of loading.
  GamePlayScene::setAfterLoadingHook([] {
    if (JniHelpers::getTransport()) return;
    if (GamePlayScene::m_obProgressLayer) GamePlayScene::m_obProgressLayer->RemoveLayer();
    if (GameUILayer* hub = GameUILayer::getInstance()) hub->AddLayer(kPanelMain);
  });
  return root;
}
