/*
 * Builds a hook that sends the game clock to the host between frames and stops for good after the
 * first failed call.
 */
#include "bridge/inbound/ServiceStep.h"

#include <string>

#include "bridge/JniHelpers.h"
#include "engine/Clock.h"
#include "engine/Log.h"

std::function<void()> hostServiceStep() {
  // Lives inside the returned function, so each copy of the hook has its own flag.
  bool givenUp = false;
  return [givenUp]() mutable {
    HostTransport* transport = JniHelpers::getTransport();
    // A missing transport does not set the flag, so the calls begin once a host is attached.
    if (givenUp || !transport) return;
    const std::string millis = std::to_string(engine::Clock::getInstance().nowMillis());
    // Straight to the transport: this call is not one of the table's.
    const HostReply reply = transport->invoke(servicestep::kBetweenGameFrames.info(), {HostValue(millis)});
    if (reply.status == HostReply::Status::Done) return;
    givenUp = true;
    engine::logError(std::string("the host's contest service cannot keep step with the game (") +
                     (reply.status == HostReply::Status::Missing ? "no " : "a failure in ") +
                     servicestep::kBetweenGameFrames.classPath() + "." +
                     servicestep::kBetweenGameFrames.name() + "): its answers come in real time");
  };
}
