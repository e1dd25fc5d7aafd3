#pragma once
// The save file's plaintext as the XML library's own printer lays it out (the printer the
// store first wrote with), for the store's tests and its fuzz target to compare the store's
// printer with, byte for byte.

#include <tinyxml2.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Values.h"

namespace storagetest {

namespace libraryprinter {

inline bool isXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The library's printer, its output caught in a text. Texts are written so that they read
// back byte for byte (a carriage return, and every character of an all-blank text, as a
// character reference; "&", "<" and ">" as named references).
class Printer : public tinyxml2::XMLPrinter {
 public:
  std::string text;

  void textElement(const char* name, const char* value) {
    OpenElement(name);
    PushText("");
    const std::string_view exact(value);
    const bool allBlank = !exact.empty() && std::all_of(exact.begin(), exact.end(), isXmlSpace);
    for (char c : exact) {
      if (allBlank || c == '\r') {
        Write(("&#" + std::to_string(static_cast<int>(c)) + ";").c_str());
      } else if (c == '&') {
        Write("&amp;");
      } else if (c == '<') {
        Write("&lt;");
      } else if (c == '>') {
        Write("&gt;");
      } else {
        Putc(c);
      }
    }
    CloseElement();
  }

  // Containers nested deeper than 64 are refused, as the store refuses them.
  bool value(const engine::Ref* object, int depth) {
    if (auto* string = dynamic_cast<const engine::String*>(object)) {
      textElement("string", string->getCString());
      return true;
    }
    auto* array = dynamic_cast<const engine::Array*>(object);
    auto* dictionary = dynamic_cast<const engine::Dictionary*>(object);
    if (!array && !dictionary) return true;
    if (depth > 64) return false;
    OpenElement(array ? "array" : "dict");
    if (array) {
      for (const engine::Ref* item : *array) {
        if (!value(item, depth + 1)) return false;
      }
    } else {
      for (const auto& [key, item] : *dictionary) {
        textElement("key", key.c_str());
        if (!value(item, depth + 1)) return false;
      }
    }
    CloseElement();
    return true;
  }

 protected:
  using tinyxml2::XMLPrinter::Write;
  void Write(const char* data, size_t size) override { text.append(data, size); }
  void Putc(char c) override { text.push_back(c); }
  void PrintSpace(int depth) override { text.append(static_cast<size_t>(depth) * 4, ' '); }
  void Print(const char* format, ...) override {
    va_list args;
    va_start(args, format);
    char buffer[256];
    const int size = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (size > 0) text.append(buffer, std::min(static_cast<size_t>(size), sizeof buffer - 1));
  }
};

}  // namespace libraryprinter

// The plaintext of the dictionary (XML, filler "s" to a whole block, one NUL); empty when
// it nests too deep.
inline std::string libraryPlaintext(const engine::Dictionary* dictionary) {
  libraryprinter::Printer printer;
  printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-16\"");
  printer.OpenElement(
      "!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
  printer.CloseElement();
  printer.OpenElement("plist");
  printer.PushAttribute("version", "1.0");
  if (!printer.value(dictionary, 1)) return {};
  printer.CloseElement();
  std::string plaintext = printer.text;
  plaintext.append((16 - plaintext.size() % 16) % 16, 's');
  plaintext.push_back('\0');
  return plaintext;
}

}  // namespace storagetest
