#pragma once
// Fixture for tests of the hub screen: the contest fixture with the shipped resources of one
// layout on the search paths, a recording host and a stand-in for the screens above the hub.

#include <string>
#include <vector>

#include "bridge/JniHelpers.h"
#include "bridge/RecordingHostTransport.h"
#include "engine/Engine.h"
#include "hub/GameUILayer.h"
#include "hub/HubLinks.h"
#include "kit/StaticLoaders.h"
#include "support/ContestFixture.h"

namespace testsupport {

class FakeHubScreens : public HubScreenLink {
 public:
  void showProgress(const std::string& text) override { progress.push_back(text); }
  void hideProgress() override { ++hides; }
  void pushGameScene(bool event) override { games.push_back(event); }
  bool leaveGameScene() override {
    ++leaves;
    return !games.empty();
  }

  std::vector<std::string> progress;
  int hides = 0;
  std::vector<bool> games;
  int leaves = 0;
};

class HubTest : public ContestTest {
 protected:
  static std::string resources() { return std::string(SCORVIA_SOURCE_DIR) + "/resources"; }

  void SetUp() override {
    ContestTest::SetUp();
    JniHelpers::setTransport(&host_calls_);
    HubScreenLink::install(&screens_);
    useLayout("hd1");
  }
  void TearDown() override {
    ContestTest::TearDown();
    HubScreenLink::install(nullptr);
    JniHelpers::setTransport(nullptr);
  }
  // The large layout ("hd1", 640 x 960) or the small one ("sd", 320 x 480).
  void useLayout(const std::string& layout) {
    const bool large = layout == "hd1";
    StaticLoaders::ScaleFactor = large ? 1.0f : 0.5f;
    director().setDesignResolutionSize(large ? 640 : 320, large ? 960 : 480,
                                       engine::ResolutionPolicy::ExactFit);
    engine::FileUtils::getInstance().setSearchPaths({resources() + "/", resources() + "/" + layout + "/"});
  }
  // A hub built from the shipped layouts, with the 0.2 s parking done.
  GameUILayer* makeHub() {
    GameUILayer* hub = makeLayer();
    step(20);
    host_calls_.clearCalls();
    return hub;
  }
  size_t callCount(const HostMethodInfo& method) const { return host_calls_.callsTo(method).size(); }

  RecordingHostTransport host_calls_;
  FakeHubScreens screens_;
};

}  // namespace testsupport
