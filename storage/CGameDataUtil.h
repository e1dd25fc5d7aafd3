#pragma once
// The save store: the player's state in the encrypted property-list file
// "ScorviaGameData.dat" in the writable folder (format: FileUtils_Pelm.h). The file's
// top-level dictionary holds the save record under the single key "##01".
//
// saveData() asks the registered save-record provider (the hub's getDataForSaving) for a
// fresh record and writes it, but only once the root scene is ready; the file is written on
// the store's writer thread (FileUtils_Pelm::writeToFileLater), and every read of the store
// waits for it. The dictionary read back is cached until the next save.

#include <functional>
#include <string>

#include "engine/Dictionary.h"
#include "engine/Node.h"

class CGameDataUtil : public engine::Node {
 public:
  static constexpr const char* kSaveFileName = "ScorviaGameData.dat";
  static constexpr const char* kRecordKey = "##01";

  // Builds the save record to write; the store does not own what it returns. A null
  // record skips the save.
  using SaveRecordProvider = std::function<engine::Dictionary*()>;

  static CGameDataUtil* getInstance();
  // Drops the instance, so the next getInstance() starts afresh (tests, relaunch).
  static void destroyInstance();

  void initialize();
  // The one place the hub's save record comes from.
  void setSaveRecordProvider(SaveRecordProvider provider) { saveRecordProvider_ = std::move(provider); }

  bool isPlistFileExist() const;
  // The file's top-level dictionary, re-read after each successful save; null when the
  // file is missing or cannot be read.
  engine::Dictionary* getUpdatedDictionary();
  // One property-list file read and decrypted; autoreleased, or null.
  engine::Dictionary* createWithContentsOfFile2(const std::string& path);

  void saveData();
  bool writeToFile2(engine::Dictionary* dictionary, const std::string& path);
  // Marks the cached dictionary stale.
  void resetVectors() { reloadNeeded_ = true; }

  const std::string& getWritablePath() const { return writablePath_; }
  const std::string& getSavePath() const { return savePath_; }

  // Numbers stored as text: the leading decimal number, 0 when there is none (an empty
  // text included); integers beyond the int range are clamped to it.
  static int _getIntValue(const std::string& text);
  static float _getFloatValue(const std::string& text);
  static double _getDoubleValue(const std::string& text);

 private:
  static CGameDataUtil* s_instance;

  std::string writablePath_;
  std::string savePath_;
  bool reloadNeeded_ = true;
  engine::RefPtr<engine::Dictionary> cachedDictionary_;
  SaveRecordProvider saveRecordProvider_;
};
