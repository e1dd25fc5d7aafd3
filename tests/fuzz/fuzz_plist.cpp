// The property-list read of the save file. The input is the plaintext (XML, filler, NUL)
// and is encrypted into a file, so the whole decrypting read runs. Whatever dictionary is
// read must survive a write and a second read unchanged, and the reader's walk of the XML
// must be the XML library's document walk, step for step; the store prints it as the XML
// library's printer does, byte for byte.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/Values.h"
#include "storage/FileCipher.h"
#include "storage/FileUtils_Pelm.h"
#include "storage/LibraryPlistPrinter.h"
#include "storage/PlistWalks.h"

namespace {
std::string describe(const engine::Ref* object) {
  if (auto* text = dynamic_cast<const engine::String*>(object))
    return "s" + std::to_string(text->length()) + ":" + text->getString();
  if (auto* array = dynamic_cast<const engine::Array*>(object)) {
    std::string out = "a" + std::to_string(array->count()) + "[";
    for (engine::Ref* item : *array) out += describe(item);
    return out + "]";
  }
  if (auto* dictionary = dynamic_cast<const engine::Dictionary*>(object)) {
    std::string out = "d" + std::to_string(dictionary->count()) + "{";
    for (const auto& [key, value] : *dictionary)
      out += std::to_string(key.size()) + ":" + key + "=" + describe(value);
    return out + "}";
  }
  return object ? "?" : "null";
}

void compareWalks(const std::string& plaintext) {
  const std::string xml(textUpToMarker(plaintext, "</plist>"));
  if (xml.empty()) return;
  const auto [quick, library] = storagetest::walks(xml);
  if (quick != library) {
    std::fprintf(stderr, "walks differ:\n%s\n%s\n", quick.c_str(), library.c_str());
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string plaintext(reinterpret_cast<const char*>(data), size);
  compareWalks(plaintext);
  std::string ciphertext;
  FileCipher().encrypt(plaintext, ciphertext);
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string input = fuzzsupport::scratchFolder() + "input.dat";
  const std::string copy = fuzzsupport::scratchFolder() + "copy.dat";
  if (!files.writeFileAtomically(input, ciphertext)) std::abort();

  FileUtils_Pelm* store = FileUtils_Pelm::sharedFileUtils();
  if (engine::Dictionary* first = store->createDictionaryWithContentsOfFile(input)) {
    std::string printed;
    if (!FileUtils_Pelm::buildPlaintext(first, printed) || printed != storagetest::libraryPlaintext(first)) {
      std::fprintf(stderr, "printed differently from the XML library:\n%s\n", printed.c_str());
      std::abort();
    }
    if (!store->writeToFile(first, copy)) std::abort();
    const std::string before = describe(first);
    const std::string after = describe(store->createDictionaryWithContentsOfFile(copy));
    if (before != after) {
      std::fprintf(stderr, "round trip changed the state:\n%s\n%s\n", before.c_str(), after.c_str());
      std::abort();
    }
  }
  engine::AutoreleasePool::getInstance().drain();
  return 0;
}
