/*
 * Builds an XML property list in memory and hands the finished text to an atomic file write. The
 * container builders and valueElement() call each other to follow nested data, and take their
 * nodes from one XMLDocument, which owns them until the write is done. An object of an unsupported
 * kind comes back from valueElement() as null, and the containers skip it.
 */
#include "contest/PlainPropertyList.h"

#include <tinyxml2.h>

#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/Values.h"

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

XMLElement* valueElement(XMLDocument& doc, const engine::Ref* object);

XMLElement* dictElement(XMLDocument& doc, const engine::Dictionary& dictionary) {
  XMLElement* dict = doc.NewElement("dict");
  for (const auto& [key, object] : dictionary) {
    // Built before the key is added, so a skipped object leaves no lone key behind; the format
    // needs strict key and value pairs.
    XMLElement* value = valueElement(doc, object);
    if (!value) continue;
    dict->InsertNewChildElement("key")->SetText(key.c_str());
    dict->InsertEndChild(value);
  }
  return dict;
}

XMLElement* arrayElement(XMLDocument& doc, const engine::Array& array) {
  XMLElement* element = doc.NewElement("array");
  for (const engine::Ref* object : array) {
    if (XMLElement* value = valueElement(doc, object)) element->InsertEndChild(value);
  }
  return element;
}

XMLElement* valueElement(XMLDocument& doc, const engine::Ref* object) {
  if (auto* text = dynamic_cast<const engine::String*>(object)) {
    XMLElement* element = doc.NewElement("string");
    // Takes the raw text; characters such as & and < become entities when the document is printed.
    element->SetText(text->getCString());
    return element;
  }
  if (auto* array = dynamic_cast<const engine::Array*>(object)) return arrayElement(doc, *array);
  if (auto* dict = dynamic_cast<const engine::Dictionary*>(object)) return dictElement(doc, *dict);
  return nullptr;
}

}  // namespace

bool writePlainPropertyList(const engine::Dictionary& dictionary, const std::string& path) {
  XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
  // tinyxml2 prints an unknown node between "<!" and ">", so the text here goes without them.
  doc.InsertEndChild(
      doc.NewUnknown("DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\""));
  XMLElement* plist = doc.NewElement("plist");
  plist->SetAttribute("version", "1.0");
  doc.InsertEndChild(plist);
  plist->InsertEndChild(dictElement(doc, dictionary));

  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return engine::FileUtils::getInstance().writeFileAtomically(path, std::string(printer.CStr()));
}
