#pragma once
// Fixture for the server's answers to the contest record: a record whose hub hooks are
// written down instead of drawn, a recording host, and stand-ins for the message popup and
// the screens above the hub.

#include <string>
#include <vector>

#include "bridge/HostCalls.h"
#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"
#include "bridge/RecordingHostTransport.h"
#include "contest/ContestRecord.h"
#include "support/ContestFixture.h"

namespace testsupport {

// What the hub would be asked to do, one text per hook call, in order.
class HookedRecord : public ContestRecord {
 public:
  void AddLayer(int id) override { hooks.push_back("AddLayer " + std::to_string(id)); }
  void showGameUI() override { hooks.push_back("showGameUI"); }
  void ToggleUIPanels(int id, bool animate) override {
    hooks.push_back("ToggleUIPanels " + std::to_string(id) + (animate ? " animated" : ""));
  }
  void setWinnerPanelData(int kind, const std::string& name, float score, bool isMe) override {
    hooks.push_back("winner " + std::to_string(kind) + " " + name + " " +
                    std::to_string(static_cast<int>(score)) + (isMe ? " me" : ""));
  }
  void setWinnerRanksData(int kind, const std::string& json) override {
    hooks.push_back("winnerList " + std::to_string(kind) + " " + json);
  }
  void CheckLevelUpSystem() override { hooks.push_back("CheckLevelUpSystem"); }
  void showBoosterMultiplier(int index, const std::string& text) override {
    hooks.push_back("multiplier " + std::to_string(index) + " " + text);
  }
  void clearRulesList() override { hooks.push_back("clearRulesList"); }

  std::vector<std::string> hooks;
};

class FakeScreens : public ContestScreenLink {
 public:
  void showProgress(const std::string& text) override { events.push_back("progress " + text); }
  void removeProgress() override { events.push_back("removeProgress"); }
  void leavePlaySession() override { events.push_back("leavePlaySession"); }

  std::vector<std::string> events;
};

class ServerAnswersTest : public ContestTest {
 protected:
  void SetUp() override {
    ContestTest::SetUp();
    PlatformManager::destroyInstance();
    JniHelpers::setTransport(&host);
    PlatformManager::getInstance();
    ContestScreenLink::install(&screens);
    record.initContestRecord();
    host.clearCalls();
  }
  void TearDown() override {
    ContestScreenLink::install(nullptr);
    JniHelpers::setTransport(nullptr);
    PlatformManager::destroyInstance();
    ContestTest::TearDown();
  }

  int callCount(const HostMethodInfo& method) const { return static_cast<int>(host.callsTo(method).size()); }
  // The calls' method names other than the progress dialog's.
  std::vector<std::string> callsBesidesDialog() const {
    std::vector<std::string> names;
    for (const std::string& name : host.methodNames())
      if (name != "hideProgressDialog") names.push_back(name);
    return names;
  }

  RecordingHostTransport host;
  FakeScreens screens;
  HookedRecord record;
};

}  // namespace testsupport
