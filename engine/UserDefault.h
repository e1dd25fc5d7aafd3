#pragma once
// Small persistent settings (bool, int, float, text) kept in "UserDefault.xml" in the
// writable folder. Every set is written through at once, atomically.

#include <map>
#include <string>

namespace engine {

class UserDefault {
 public:
  static UserDefault& getInstance();
  // Forgets what is in memory; the next access reads the file again.
  void reset();

  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  float getFloatForKey(const std::string& key, float defaultValue = 0);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setStringForKey(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key);

  // Writes the values to the file; false when that failed.
  bool flush();
  std::string filePath() const;

 private:
  void load();
  const std::string* find(const std::string& key);
  void set(const std::string& key, std::string value);

  bool loaded_ = false;
  std::map<std::string, std::string> values_;
};

}  // namespace engine
