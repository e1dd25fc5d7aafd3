#include "shell/FirstScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "gameplay/GameLayer.h"
#include "gameplay/ScriptedPlayer.h"
#include "kit/GamePlayScene.h"
#include "shell/AssetPreview.h"

namespace {
constexpr float kNextGameDelay = 3.0f;
const char* const kNextGameKey = "NextGame";
const char* const kMusic = "Sounds/android/bgm.ogg";

bool takeFlag(std::vector<std::string>& args, const char* flag) {
  const auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

engine::Scene* createGameScene(const FirstSceneOptions& options) {
  engine::Scene* scene = GameLayer::scene(false);
  if (options.autoplay && GameLayer::pGameLayer) {
    scene->addChild(ScriptedPlayer::create(GameLayer::pGameLayer));
  }
  GameLayer::setHandOverListener([scene, options](const GameLayer::HandOver& handOver) {
    std::printf("Scorvia: game over, score %d\n", handOver.score);
    std::fflush(stdout);
    scene->scheduleOnce(
        kNextGameKey,
        [options](float) { engine::Director::getInstance().replaceScene(createGameScene(options)); },
        kNextGameDelay);
  });
  return scene;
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
  GamePlayScene::loadArmatures();
  // The music of the game runs from launch on, as after the loading screen; the pause
  // popup's sound button pauses and resumes it.
  engine::AudioEngine::getInstance().playBackgroundMusic(kMusic, true);
  return createGameScene(options);
}
