/*
 * Resets the engine's singletons one after another. The director goes first, so scenes are torn
 * down before the caches are emptied, and the autorelease pool is drained last to free what the
 * resets let go.
 */
#include "engine/Engine.h"

namespace engine {

void resetHeadless(const HeadlessOptions& options) {
  Director::reset();
  NotificationCenter::getInstance().removeEverything();
  FileUtils::getInstance().reset();
  if (!options.writablePath.empty()) FileUtils::getInstance().setWritablePath(options.writablePath);
  // Comes after the writable path is set, because user defaults are read again from disk.
  UserDefault::getInstance().reset();
  Clock::getInstance().useManualTime(options.startTime);
  Clock::getInstance().setFixedUtcOffset(options.utcOffsetSeconds);
  Random::getInstance().seed(options.seed);
  AudioEngine::getInstance().reset();
  ArmatureDataManager::getInstance().purge();
  FontCache::getInstance().reset();
  SpriteFrameCache::getInstance().reset();
  TextureCache::getInstance().reset();
  RenderTexture::setDrawer(nullptr);
  SystemLabel::setMeasurer(nullptr);
  ui::LayoutReader::getInstance().reset();
  ui::TextInput::getInstance().reset();
  AutoreleasePool::getInstance().drain();
}

}  // namespace engine
