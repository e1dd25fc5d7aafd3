// The saved-state load as the hub runs it at start-up: the save file read and decrypted by
// the save store, and its record restored into the hub layer. The first byte picks what the
// rest is: odd, the decrypted text (it is encrypted into the file, so damaged XML, filler
// and NUL reach the reader); even, the file's raw bytes (damaged ciphertext). Whatever state
// is restored, written back and loaded again, must give the same save file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "hub/GameUILayer.h"
#include "storage/CGameDataUtil.h"
#include "storage/FileCipher.h"
#include "storage/FileUtils_Pelm.h"

namespace {

// One hub layer for the whole run, on a running scene, as the game has it.
GameUILayer& hubLayer() {
  static GameUILayer* const layer = [] {
    fuzzsupport::startEngine();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    engine::Director::getInstance().mainLoop(0);
    GameUILayer* made = GameUILayer::create();
    if (!made) std::abort();
    scene->addChild(made);
    made->retain();
    return made;
  }();
  return *layer;
}

// Restores the hub from the save file, then gives the plaintext its state saves as.
std::string loadAndSave(GameUILayer& layer, CGameDataUtil& store) {
  store.resetVectors();
  layer.initPools();
  engine::Dictionary* top = engine::Dictionary::create();
  top->setObject(layer.getDataForSaving(), CGameDataUtil::kRecordKey);
  std::string plaintext;
  if (!FileUtils_Pelm::buildPlaintext(top, plaintext)) std::abort();
  if (!store.writeToFile2(top, store.getSavePath())) std::abort();
  return plaintext;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  GameUILayer& layer = hubLayer();
  CGameDataUtil& store = *CGameDataUtil::getInstance();
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string file = input;
  if (data[0] % 2 == 1 && !FileCipher().encrypt(input, file)) std::abort();
  if (!engine::FileUtils::getInstance().writeFileAtomically(store.getSavePath(), file)) std::abort();

  const std::string first = loadAndSave(layer, store);
  const std::string second = loadAndSave(layer, store);
  if (first != second) {
    std::fprintf(stderr, "a saved state read back differently:\n%s\n----\n%s\n", first.c_str(),
                 second.c_str());
    std::abort();
  }
  engine::AutoreleasePool::getInstance().drain();
  return 0;
}
