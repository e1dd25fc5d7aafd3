// The UI layout read. The input is the text of a layout file, read as the game reads one
// (its pictures and fonts are the shipped ones). A file either gives a tree or an error
// naming it; a tree, written out, must read back and write out the same document (the
// same keys, texts and values; a number may be spelt differently, as -0 reads back as 0).

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"

namespace {
const char* const kFile = "UI/fuzz.ExportJson";

bool sameDocument(const std::string& a, const std::string& b) {
  rapidjson::Document first, second;
  first.Parse(a.data(), a.size());
  second.Parse(b.data(), b.size());
  return !first.HasParseError() && !second.HasParseError() && first == second;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::startEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ui::LayoutReader& reader = engine::ui::LayoutReader::getInstance();
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::ui::Widget* root = reader.widgetFromJsonText(text, kFile);
  if (!root) {
    if (reader.getLastError().find(kFile) == std::string::npos) {
      std::fprintf(stderr, "error without the file name: %s\n", reader.getLastError().c_str());
      std::abort();
    }
  } else {
    const std::string written = engine::ui::writeLayout(root);
    engine::ui::Widget* again = reader.widgetFromJsonText(written, kFile);
    if (!again) {
      std::fprintf(stderr, "written layout does not read back: %s\n%s\n", reader.getLastError().c_str(),
                   written.c_str());
      std::abort();
    }
    const std::string rewritten = engine::ui::writeLayout(again);
    if (!sameDocument(written, rewritten)) {
      std::fprintf(stderr, "round trip changed the layout:\n%s\n%s\n", written.c_str(), rewritten.c_str());
      std::abort();
    }
  }
  engine::AutoreleasePool::getInstance().drain();
  return 0;
}
