#pragma once
// The save reader's walk of an XML text against the XML library's document walk of the same
// text, each step written out, for the store's tests and its fuzz target.

#include <string>
#include <utility>

#include "storage/SAXParser_Pelm.h"

namespace storagetest {

// Every step of a walk, as text.
class WalkLog : public SAXDelegator_Pelm {
 public:
  void startElement(void*, const char* name, const char** attributes) override {
    log += std::string("<") + name;
    for (const char** a = attributes; *a; a += 2) log += std::string(" ") + a[0] + "=" + a[1];
    log += ">";
  }
  void endElement(void*, const char* name) override { log += std::string("</") + name + ">"; }
  void textHandler(void*, const char* text, int length) override {
    log += "[" + std::string(text, static_cast<size_t>(length)) + "]";
  }
  std::string log;
};

// The walk the reader gives, and the walk of the XML library's document of the same text;
// "refused" for a text that one of them does not take.
inline std::pair<std::string, std::string> walks(const std::string& xml) {
  WalkLog quick;
  SAXParser_Pelm parser;
  parser.setDelegator(&quick);
  const bool parsed = parser.parse(xml.data(), xml.size());
  WalkLog library;
  SAXParser_Pelm other;
  other.setDelegator(&library);
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (document.Parse(xml.data(), xml.size()) == tinyxml2::XML_SUCCESS) {
    XmlSaxHander_Pelm handler(&other);
    document.Accept(&handler);
  } else {
    library.log = "refused";
  }
  return {parsed ? quick.log : "refused", library.log};
}

}  // namespace storagetest
