/*
 * Lends each bridge test a host that records: the fixture owns it, attaches it once the game is
 * set up, and detaches it before the game comes down.
 */
#pragma once
// Game tests with a recording host attached.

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
    JniHelpers::setTransport(&host);
  }
  void TearDown() override {
    JniHelpers::setTransport(nullptr);
    GameTest::TearDown();
  }

  RecordingHostTransport host;
};

}  // namespace testsupport
