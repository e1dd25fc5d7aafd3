#pragma once
// Fixture for tests of the contest record: the game fixture plus stand-ins for the host and
// the message popup, and a hub layer on a running scene.

#include <string>
#include <vector>

#include "contest/ContestLinks.h"
#include "hub/GameUILayer.h"
#include "support/GameFixture.h"

namespace testsupport {

class FakeContestHost : public ContestHostLink {
 public:
  struct SocialInfo {
    std::string name;
    std::string contact;
    int n;
  };
  bool isNetworkAvailable() override { return networkAvailable; }
  void saveFriendsInfoOnCloud(int count) override { cloudFriendCounts.push_back(count); }
  void setSocialInfo(const std::string& name, const std::string& contact, int n) override {
    socialInfo.push_back({name, contact, n});
  }

  bool networkAvailable = true;
  std::vector<int> cloudFriendCounts;
  std::vector<SocialInfo> socialInfo;
};

class FakePopup : public ContestPopupLink {
 public:
  struct Shown {
    std::string title;
    std::string text;
    std::string button;
    int kind;
  };
  bool isShowing() const override { return showing; }
  int kind() const override { return currentKind; }
  void close() override {
    showing = false;
    ++closes;
  }
  void show(const std::string& title, const std::string& text, const std::string& button, int kind) override {
    showing = true;
    currentKind = kind;
    shown.push_back({title, text, button, kind});
  }

  bool showing = false;
  int currentKind = 0;
  int closes = 0;
  std::vector<Shown> shown;
};

class ContestTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ContestHostLink::install(&host_);
    ContestPopupLink::install(&popup_);
  }
  void TearDown() override {
    scene_.reset();
    step(1, 0);
    GameTest::TearDown();
  }

  // A new hub layer, running on the scene so that its timers tick.
  GameUILayer* makeLayer() {
    if (!scene_) scene_ = runScene();
    GameUILayer* layer = GameUILayer::create();
    scene_->addChild(layer);
    return layer;
  }
  void removeLayer(GameUILayer* layer) {
    layer->removeFromParent();
    step(1, 0);
  }
  // Runs whole seconds of frames, plus half a frame's margin against rounding.
  void stepSeconds(double seconds) { step(static_cast<int>(seconds * 60 + 0.5) + 1); }

  FakeContestHost host_;
  FakePopup popup_;
  engine::RefPtr<engine::Scene> scene_;
};

}  // namespace testsupport
