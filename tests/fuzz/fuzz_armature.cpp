// The skeletal animation data read. The input is the text of an animation file in the
// scratch folder's "Armatures/"; its pictures are looked up beside it and then in the
// shipped resources (so "loading/dot.png" finds a real one). A file either loads or fails
// with an error naming it; what loads is made into an armature and every animation plays.

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"

namespace {
const char* const kFile = "Armatures/fuzz.ExportJson";

// The "name" of a document the data reader accepted (so it parses the same way here).
std::string armatureName(const uint8_t* data, size_t size) {
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(data), size);
  if (doc.HasParseError() || !doc.IsObject()) std::abort();
  auto name = doc.FindMember("name");
  if (name == doc.MemberEnd() || !name->value.IsString()) std::abort();
  return std::string(name->value.GetString(), name->value.GetStringLength());
}

void playEverything(engine::Armature& armature) {
  engine::ArmatureAnimation& animation = *armature.getAnimation();
  const int count = static_cast<int>(animation.getMovementCount());
  // Own settings, then forced blending, a short tween, looping and each easing.
  const int settings[][4] = {
      {-1, -1, -1, engine::ArmatureAnimation::kMovementEasing}, {5, 1, 1, 0}, {0, 3, 0, 3}};
  for (int m = 0; m < count; ++m) {
    for (const auto& s : settings) {
      if (!animation.playByIndex(m, s[0], s[1], s[2], s[3])) std::abort();
      for (float dt : {0.0f, 1.0f / 60, 0.5f, 3.0f}) armature.update(dt);
    }
  }
  for (engine::Bone* bone : armature.getBones()) {
    if (bone->getDisplayIndex() >= static_cast<int>(bone->getBoneData().images.size())) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::startEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::writeScratchFile(kFile, data, size);
  engine::ArmatureDataManager& manager = engine::ArmatureDataManager::getInstance();
  std::string error;
  if (manager.addArmatureFileInfo(kFile, &error)) {
    const std::string name = armatureName(data, size);
    engine::Armature* armature = engine::Armature::create(name);
    if (!armature || armature->getBones().size() != manager.getArmatureData(name)->getBones().size())
      std::abort();
    playEverything(*armature);
  } else if (error.find(kFile) == std::string::npos) {
    std::fprintf(stderr, "error without the file name: %s\n", error.c_str());
    std::abort();
  }
  manager.purge();
  engine::AutoreleasePool::getInstance().drain();
  return 0;
}
