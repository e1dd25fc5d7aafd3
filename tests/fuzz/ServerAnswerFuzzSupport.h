#pragma once
// Shared pieces of the server-answer fuzz targets: one contest record for the whole run,
// with a recording host so that the bridge calls go somewhere, and texts from the input
// that are sometimes wrapped in the JSON array the game reads, so the fuzzer reaches the
// records as well as the parse.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"
#include "bridge/RecordingHostTransport.h"
#include "contest/ContestRecord.h"
#include "engine/Ref.h"

namespace fuzzsupport {

struct AnswerWorld {
  AnswerWorld() {
    startEngine();
    JniHelpers::setTransport(&host);
    PlatformManager::getInstance()->setParseObjectID("me01");
    record.initContestRecord();
  }
  // Between inputs: what a frame would release, the host's call log and the lists that
  // grow by appending.
  void nextInput() {
    engine::AutoreleasePool::getInstance().drain();
    host.clearCalls();
    record.PowerUpValues.clear();
  }
  RecordingHostTransport host;
  ContestRecord record;
};

inline AnswerWorld& answerWorld() {
  static AnswerWorld* world = new AnswerWorld();  // never destroyed: the run ends in exit()
  return *world;
}

// A text of the input; half of the time the records of array `arrayName`.
inline std::string answerText(FuzzedDataProvider& in, const char* arrayName) {
  const bool wrap = arrayName && in.ConsumeBool();
  std::string text = in.ConsumeRandomLengthString(4096);
  if (!wrap) return text;
  return std::string("{\"") + arrayName + "\":[" + text + "]}";
}

inline void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace fuzzsupport
