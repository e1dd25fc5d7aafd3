// The decrypting data-file read. The first byte picks the array name and how the rest is
// used: as the plaintext of a data file (encrypted first, so the NUL and "}] }" cuts and
// the parse see it) or, rarely, as the file's raw bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "storage/FileCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t selector = data[0];
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string bytes = input;
  if (selector % 8 != 0) FileCipher().encrypt(input, bytes);
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  reader->createDictFromEncrypted(bytes, fuzzsupport::arrayNameFor(selector / 8));
  fuzzsupport::readEverything(*reader);
  return 0;
}
