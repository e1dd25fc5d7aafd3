#pragma once
// The save store: the player's state in the encrypted property-list file
// "ScorviaGameData.dat" in the writable folder (format: FileUtils_Pelm.h). The file's
// top-level dictionary holds the save record under the single key "##01".
//
// saveData() asks the registered save-record provider (the contest record's
// getDataForSaving) for a fresh record and writes it, but only while the ready gate
// registered with it (the root scene is ready) is open; the file is written on the store's
// writer thread (FileUtils_Pelm::writeToFileLater), and every read of the store waits for
// it. A failed write is said once, with its reason, until a write works again. The
// dictionary read back is cached until the next save.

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
  // Whether a save may be written now.
  using ReadyGate = std::function<bool()>;

  static CGameDataUtil* getInstance();
  // Drops the instance, so the next getInstance() starts afresh (tests, relaunch).
  static void destroyInstance();

  void initialize();
  // The one place the save record comes from, and the gate a save waits on; without both
  // nothing is saved.
  void setSaveRecordProvider(SaveRecordProvider provider, ReadyGate ready) {
    saveRecordProvider_ = std::move(provider);
    readyGate_ = std::move(ready);
  }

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
  ReadyGate readyGate_;
};
