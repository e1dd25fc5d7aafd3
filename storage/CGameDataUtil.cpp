/*
 * Gives access to the save file through one shared object: reads go through a cached dictionary,
 * and saves wrap a record from a provider callback and queue it for writing. Both the provider and
 * the ready gate must be set before a save does anything.
 */
#include "storage/CGameDataUtil.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "engine/FileUtils.h"
#include "storage/FileUtils_Pelm.h"

CGameDataUtil* CGameDataUtil::s_instance = nullptr;

CGameDataUtil* CGameDataUtil::getInstance() {
  if (!s_instance) {
    s_instance = new CGameDataUtil();
    s_instance->initialize();
  }
  return s_instance;
}

void CGameDataUtil::destroyInstance() {
  // The pointer is cleared before the release, so a getInstance call during destruction would not
  // return the dying object.
  if (s_instance) std::exchange(s_instance, nullptr)->release();
}

void CGameDataUtil::initialize() {
  reloadNeeded_ = true;
  writablePath_ = engine::FileUtils::getInstance().getWritablePath();
  savePath_ = writablePath_ + kSaveFileName;
}

bool CGameDataUtil::isPlistFileExist() const {
  // A queued first save may not be on disk yet; without the wait the file could look missing.
  FileUtils_Pelm::waitForWrites();
  return engine::FileUtils::getInstance().isFileExist(savePath_);
}

engine::Dictionary* CGameDataUtil::getUpdatedDictionary() {
  if (reloadNeeded_) {
    reloadNeeded_ = false;
    cachedDictionary_.reset();
  }
  // A failed load leaves the cache empty, so the next call tries the disk again.
  if (!cachedDictionary_) cachedDictionary_ = createWithContentsOfFile2(savePath_);
  return cachedDictionary_.get();
}

engine::Dictionary* CGameDataUtil::createWithContentsOfFile2(const std::string& path) {
  return FileUtils_Pelm::sharedFileUtils()->createDictionaryWithContentsOfFile(path);
}

void CGameDataUtil::saveData() {
  if (!saveRecordProvider_ || !readyGate_ || !readyGate_()) return;
  engine::Dictionary* record = saveRecordProvider_();
  if (!record) return;
  engine::Dictionary* top = engine::Dictionary::create();
  top->setObject(record, kRecordKey);
  // The disk is not waited on here: the next read waits for the write.
  if (FileUtils_Pelm::sharedFileUtils()->writeToFileLater(top, savePath_)) resetVectors();
}

bool CGameDataUtil::writeToFile2(engine::Dictionary* dictionary, const std::string& path) {
  return FileUtils_Pelm::sharedFileUtils()->writeToFile(dictionary, path);
}

int CGameDataUtil::_getIntValue(const std::string& text) {
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  // Clamps before narrowing: "3000000000" gives 2147483647 instead of a wrapped value. Parsing
  // stops at the first non-digit, so "12abc" gives 12, and text without a leading number gives 0.
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

float CGameDataUtil::_getFloatValue(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

double CGameDataUtil::_getDoubleValue(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
