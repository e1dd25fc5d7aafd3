#pragma once
// Engine diagnostics: one line per problem met in outside data (a missing picture, a
// malformed layout), written to standard error unless a sink is installed. Messages are
// plain text; no format string ever comes from data.

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

void logError(const std::string& line);
// Replaces the sink; an empty function restores standard error.
void setLogSink(LogSink sink);

}  // namespace engine
