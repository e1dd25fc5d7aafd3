// The step the host's contest service keeps with a fixed-step game: the game's clock goes to
// the host's service between frames, outside the table of host calls.

#include <gtest/gtest.h>

#include "bridge/inbound/ServiceStep.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "tests/bridge/BridgeFixture.h"

namespace {

class ServiceStepTest : public testsupport::BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
    engine::Clock::getInstance().useManualTime(1773168900.25);
  }
  void TearDown() override {
    engine::setLogSink({});
    BridgeTest::TearDown();
  }
  std::vector<std::string> millisSent() const {
    std::vector<std::string> sent;
    for (const auto& call : host.callsTo(servicestep::kBetweenGameFrames.info()))
      sent.push_back(std::get<std::string>(call.arguments.at(0)));
    return sent;
  }
  std::vector<std::string> log_;
};

TEST_F(ServiceStepTest, EachCallTellsTheHostTheGamesClockInMilliseconds) {
  auto step = hostServiceStep();
  step();
  engine::Clock::getInstance().advance(1.0f / 60);
  step();
  EXPECT_EQ(millisSent(), (std::vector<std::string>{"1773168900250", "1773168900266"}));
  EXPECT_EQ(host.calls().at(0).classPath, "com/quillo/service/ContestService");
  EXPECT_TRUE(log_.empty());
}

// A host without the service's method (a phone's) or one that fails in it is said once and
// left alone from then on; neither is a contract fault.
TEST_F(ServiceStepTest, AHostThatCannotKeepStepIsSaidOnceAndNotAskedAgain) {
  struct CountingHost : RecordingHostTransport {
    int tries = 0;
    HostReply invoke(const HostMethodInfo& method, const std::vector<HostValue>& arguments) override {
      ++tries;
      return RecordingHostTransport::invoke(method, arguments);
    }
  };
  const size_t faults = JniHelpers::contractFaultCount();
  for (bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "failing");
    CountingHost lacking;
    if (missing) {
      lacking.removeMethod(servicestep::kBetweenGameFrames.info());
    } else {
      lacking.failOn(servicestep::kBetweenGameFrames.info());
    }
    JniHelpers::setTransport(&lacking);
    log_.clear();
    auto step = hostServiceStep();
    for (int frame = 0; frame < 3; ++frame) step();
    JniHelpers::setTransport(&host);
    EXPECT_EQ(lacking.tries, 1);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(missing ? "(no com/quillo/service/ContestService.betweenGameFrames)"
                                   : "(a failure in com/quillo/service/ContestService.betweenGameFrames)"),
              std::string::npos)
        << log_[0];
  }
  EXPECT_EQ(JniHelpers::contractFaultCount(), faults);
}

TEST_F(ServiceStepTest, WithoutAHostNothingIsCalled) {
  JniHelpers::setTransport(nullptr);
  auto step = hostServiceStep();
  step();
  JniHelpers::setTransport(&host);
  EXPECT_TRUE(host.calls().empty());
  EXPECT_TRUE(log_.empty());
}

}  // namespace
