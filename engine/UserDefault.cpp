/*
 * Stores settings as text in a map that mirrors one XML file. The first access loads the file, the
 * typed getters parse what find returns, and each setter formats its value and passes it to set,
 * which rewrites the whole file through flush. reset forgets only the memory, so the next access
 * reads the file again.
 */
#include "engine/UserDefault.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>

#include "engine/FileUtils.h"

namespace engine {

UserDefault& UserDefault::getInstance() {
  static UserDefault defaults;
  return defaults;
}

void UserDefault::reset() {
  loaded_ = false;
  values_.clear();
}

std::string UserDefault::filePath() const {
  return FileUtils::getInstance().getWritablePath() + "UserDefault.xml";
}

void UserDefault::load() {
  if (loaded_) return;
  // Set before reading, so a missing or unparsable file counts as an empty store and is not tried
  // again until reset().
  loaded_ = true;
  std::string text;
  if (!FileUtils::getInstance().getContents(filePath(), text)) return;
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return;
  const tinyxml2::XMLElement* root = doc.FirstChildElement("userDefaultRoot");
  if (!root) return;
  for (const auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    // An element without text becomes an empty string, and the last of several with the same name
    // wins.
    values_[e->Name()] = e->GetText() ? e->GetText() : "";
  }
}

const std::string* UserDefault::find(const std::string& key) {
  load();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::hasKey(const std::string& key) { return find(key) != nullptr; }

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
  const std::string* v = find(key);
  // Only the exact text "true" is true: a stored "1" reads as false, not as defaultValue.
  return v ? *v == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
  const std::string* v = find(key);
  // The default covers only a missing key; text that does not start with a number gives 0, and
  // "12abc" gives 12.
  return v ? static_cast<int>(std::strtol(v->c_str(), nullptr, 10)) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
  const std::string* v = find(key);
  return v ? std::strtof(v->c_str(), nullptr) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
  const std::string* v = find(key);
  return v ? *v : defaultValue;
}

void UserDefault::set(const std::string& key, std::string value) {
  load();
  values_[key] = std::move(value);
  flush();
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) {
  char buffer[64];
  // Nine significant digits bring any finite float back unchanged; 0.1f is stored as 0.100000001.
  std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(value));
  set(key, buffer);
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

bool UserDefault::flush() {
  // Without this, a flush before any read would replace the saved values with an empty root.
  load();
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration());
  tinyxml2::XMLElement* root = doc.NewElement("userDefaultRoot");
  doc.InsertEndChild(root);
  // A key skipped here still reads back from memory until reset().
  for (const auto& [key, value] : values_) {
    // Keys are the game's own names; anything that is not a valid element name is skipped.
    if (key.empty() || key.find_first_of(" <>&\"'/=") != std::string::npos) continue;
    tinyxml2::XMLElement* e = doc.NewElement(key.c_str());
    e->SetText(value.c_str());
    root->InsertEndChild(e);
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize() counts the terminating null, which must stay out of the file.
  return FileUtils::getInstance().writeFileAtomically(filePath(),
                                                      std::string(printer.CStr(), printer.CStrSize() - 1));
}

}  // namespace engine
