#pragma once
// Base fixture for tests that run the engine headless: a fresh temporary writable folder,
// every engine singleton reset, audio that records what the game plays, and helpers to
// step frames with a fixed dt.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace testsupport {

constexpr float kFrame = 1.0f / 60.0f;

// A temporary folder removed when the object goes away.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scorvia-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path_ = made ? std::string(made) + "/" : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::HeadlessOptions options;
    options.writablePath = temp_.path();
    engine::resetHeadless(options);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setBackend(std::make_unique<engine::RecordingAudioBackend>());
    audio.recording()->clear();  // the volumes every new back end is given
  }
  void TearDown() override { engine::resetHeadless(); }

  engine::Director& director() { return engine::Director::getInstance(); }
  // Runs n frames of kFrame seconds each.
  void step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) director().mainLoop(dt);
  }
  // A running scene to hang nodes on; it is entered at once.
  engine::Scene* runScene() {
    engine::Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    step(1, 0);
    return scene;
  }

  TempDir temp_;
};

}  // namespace testsupport
