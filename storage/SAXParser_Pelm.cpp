#include "storage/SAXParser_Pelm.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "engine/FileUtils.h"
#include "storage/FileCipher.h"

namespace {
constexpr std::string_view kPlistEnd = "</plist>";
}  // namespace

bool SAXParser_Pelm::init(const char* /*encoding*/) { return true; }

bool SAXParser_Pelm::parse2(const std::string& path) {
  std::string bytes;
  if (!engine::FileUtils::getInstance().getContents(path, bytes)) return false;
  return parseEncrypted(bytes);
}

bool SAXParser_Pelm::parseEncrypted(std::string_view bytes) {
  std::string plaintext;
  if (!FileCipher().decrypt(bytes, plaintext)) return false;
  std::string_view xml = textUpToMarker(plaintext, kPlistEnd);
  if (xml.empty()) return false;
  return parse(xml.data(), xml.size());
}

bool SAXParser_Pelm::parse(const char* xmlData, size_t dataLength) {
  if (!xmlData || dataLength == 0) return false;
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (document.Parse(xmlData, dataLength) != tinyxml2::XML_SUCCESS) return false;
  XmlSaxHander_Pelm handler(this);
  return document.Accept(&handler);
}

bool XmlSaxHander_Pelm::VisitEnter(const tinyxml2::XMLElement& element,
                                   const tinyxml2::XMLAttribute* firstAttribute) {
  std::vector<const char*> attributes;
  for (const tinyxml2::XMLAttribute* a = firstAttribute; a; a = a->Next()) {
    attributes.push_back(a->Name());
    attributes.push_back(a->Value());
  }
  attributes.push_back(nullptr);
  if (SAXDelegator_Pelm* delegator = parser_->getDelegator()) {
    delegator->startElement(parser_, element.Value(), attributes.data());
  }
  return true;
}

bool XmlSaxHander_Pelm::VisitExit(const tinyxml2::XMLElement& element) {
  if (SAXDelegator_Pelm* delegator = parser_->getDelegator()) delegator->endElement(parser_, element.Value());
  return true;
}

bool XmlSaxHander_Pelm::Visit(const tinyxml2::XMLText& text) {
  const char* value = text.Value();
  if (SAXDelegator_Pelm* delegator = parser_->getDelegator()) {
    delegator->textHandler(parser_, value, static_cast<int>(std::strlen(value)));
  }
  return true;
}

bool XmlSaxHander_Pelm::Visit(const tinyxml2::XMLUnknown& /*unknown*/) { return true; }
