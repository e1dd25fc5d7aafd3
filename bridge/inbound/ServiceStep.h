#pragma once
// Keeps the host's contest service in step with a game that steps its own clock (a fixed-step
// run): between two frames the core tells the host the game's time, and the host sets its
// service's clock to it and returns once the service has answered every request queued so
// far, so that the answers are waiting for the next frame. The call is the desktop host's own,
// outside the table of host calls: a host without it (a phone) is told nothing, and its
// absence is said once and is no contract fault.

#include <functional>

#include "bridge/HostMethod.h"

namespace servicestep {
// The host's method: the game's clock in milliseconds since 1970 UTC as decimal text.
inline constexpr HostMethod<void(Text)> kBetweenGameFrames{"com/quillo/service/ContestService",
                                                           "betweenGameFrames", "(Ljava/lang/String;)V"};
}  // namespace servicestep

// The hook for the desktop loop's between-frames call. Without a host attached it does
// nothing; a host that lacks the method or fails in it is said once (through the engine's
// log) and not called again.
std::function<void()> hostServiceStep();
