// The read of JSON text from the host. The first byte picks the array name.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  reader->createDictFromString(std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                               fuzzsupport::arrayNameFor(data[0]));
  fuzzsupport::readEverything(*reader);
  return 0;
}
