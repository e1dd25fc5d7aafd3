#pragma once
// Game tests with a recording host attached and the bridge's singletons fresh.

#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"
#include "bridge/RecordingHostTransport.h"
#include "bridge/inbound/NetworkTime.h"
#include "support/GameFixture.h"

namespace testsupport {

class BridgeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    resetBridge();
    JniHelpers::setTransport(&host);
  }
  void TearDown() override {
    JniHelpers::setTransport(nullptr);
    resetBridge();
    GameTest::TearDown();
  }

  static void resetBridge() {
    PlatformManager::destroyInstance();
    JniHelpers::clearContractFaults();
    NetworkTime::resetLastPassed();
  }

  RecordingHostTransport host;
};

}  // namespace testsupport
