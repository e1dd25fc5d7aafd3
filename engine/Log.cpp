/*
 * Passes each line to the installed sink, or else writes it to standard error with a prefix and a
 * newline.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
}  // namespace

void logError(const std::string& line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::fputs("[engine] ", stderr);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

void setLogSink(LogSink s) { sink() = std::move(s); }

}  // namespace engine
