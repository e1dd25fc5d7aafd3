/*
 * Lets a test build nested containers in one expression, flatten them to text for comparison, and
 * put bytes on disk. The builders' results nest as one another's arguments, and describe recurses
 * back through the same types. What encrypted returns can go straight to writeFile.
 */
#pragma once
// Helpers of the storage tests: a canonical text of nested containers, and files written
// with the file cipher.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Values.h"
#include "storage/FileCipher.h"

namespace storagetest {

// {key:value,...} for dictionaries, [a,b] for arrays, "text" for texts, ? for other objects.
inline std::string describe(const engine::Ref* object) {
  if (auto* text = dynamic_cast<const engine::String*>(object)) return "\"" + text->getString() + "\"";
  if (auto* array = dynamic_cast<const engine::Array*>(object)) {
    std::string out = "[";
    // Before the first item out holds only the bracket, so size 1 means no comma: texts a and b
    // give ["a","b"].
    for (engine::Ref* item : *array) out += (out.size() > 1 ? "," : "") + describe(item);
    return out + "]";
  }
  if (auto* dictionary = dynamic_cast<const engine::Dictionary*>(object)) {
    std::string out = "{";
    for (const auto& [key, value] : *dictionary)
      out += (out.size() > 1 ? "," : "") + key + ":" + describe(value);
    return out + "}";
  }
  // A null pointer fails all three casts above and ends here.
  return object ? "?" : "null";
}

inline std::string encrypted(const std::string& plaintext) {
  std::string bytes;
  FileCipher().encrypt(plaintext, bytes);
  return bytes;
}

inline std::string decrypted(const std::string& bytes) {
  std::string plaintext;
  FileCipher().decrypt(bytes, plaintext);
  return plaintext;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  // Keeps the final slash; with no slash, npos + 1 wraps to 0 and the folder is empty.
  engine::FileUtils::getInstance().createDirectories(path.substr(0, path.find_last_of('/') + 1));
  // A failed assertion returns from this helper only; the caller runs on.
  ASSERT_TRUE(engine::FileUtils::getInstance().writeFileAtomically(path, bytes));
}

inline engine::Dictionary* dictionaryOf(std::initializer_list<std::pair<const char*, engine::Ref*>> entries) {
  engine::Dictionary* dictionary = engine::Dictionary::create();
  // Entries are listed key first, but setObject takes the value first.
  for (const auto& [key, value] : entries) dictionary->setObject(value, key);
  return dictionary;
}

inline engine::Array* arrayOf(std::initializer_list<engine::Ref*> items) {
  engine::Array* array = engine::Array::create();
  for (engine::Ref* item : items) array->addObject(item);
  return array;
}

inline engine::String* text(const std::string& value) { return engine::String::create(value); }

}  // namespace storagetest
