#pragma once
// Small skeletal animations for the play screen's tests, written in the animation file
// format into a test folder: one per gem kind (idle, released, pressed) and the burst
// effect. They have no pictures, so only their timing and content size matter.

#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "gameplay/GemSprite.h"
#include "kit/CArmatureUtil.h"

namespace testsupport {

constexpr float kTestGemSize = 100;

inline std::string testArmatureText(const std::string& name, const char* animations) {
  return std::string("{\"format\": \"scorvia-armature\", \"version\": 1, \"name\": \"") + name +
         "\", \"size\": [100, 100], \"bones\": [{\"name\": \"body\", \"position\": [50, 50]}], "
         "\"animations\": [" +
         animations + "]}";
}

inline void writeTestArmature(const std::string& folder, const std::string& name, const char* animations) {
  const std::string dir = folder + "Armatures/" + name + "/";
  engine::FileUtils::getInstance().createDirectories(dir);
  std::ofstream(dir + name + ".ExportJson") << testArmatureText(name, animations);
}

// Writes the seven gem animations and the burst effect under `folder` and loads them.
inline void loadTestArmatures(const std::string& folder) {
  const char* gem =
      "{\"name\": \"idle\", \"loop\": true, \"duration\": 60,"
      " \"timelines\": {\"body\": [{\"frame\": 0}, {\"frame\": 60, \"rotation\": 5}]}},"
      "{\"name\": \"released\", \"duration\": 20},"
      "{\"name\": \"pressed\", \"duration\": 10}";
  CArmatureLoadAnims* loader = CArmatureLoadAnims::getSharedArmature();
  for (int kind = 0; kind < 7; ++kind) {
    writeTestArmature(folder, gemAnimHeaders(kind), gem);
    loader->loadArmatures(folder + "Armatures/" + gemAnimHeaders(kind) + "/" + gemAnimHeaders(kind) +
                          ".ExportJson");
  }
  const std::string burst = "Popout_effects_forproduction_v09";
  writeTestArmature(folder, burst, "{\"name\": \"pop\", \"duration\": 30}");
  loader->loadArmatures(folder + "Armatures/" + burst + "/" + burst + ".ExportJson");
}

}  // namespace testsupport
