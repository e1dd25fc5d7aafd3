#include "storage/FileUtils_Pelm.h"

#include <tinyxml2.h>

#include <algorithm>

#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/Values.h"
#include "storage/DictMaker_Pelm.h"
#include "storage/FileCipher.h"

namespace {
constexpr const char* kDeclaration = "xml version=\"1.0\" encoding=\"UTF-16\"";
// Printed as an empty element this reads as the document-type declaration, which the
// reader skips.
constexpr const char* kDocumentType =
    "!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";
constexpr size_t kBlock = 16;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The text as XML content that reads back byte for byte. XML readers turn every line end
// into "\n" and skip text made only of white space, so a carriage return, and every
// character of an all-blank text, is written as a character reference.
std::string escapedText(const char* text) {
  std::string raw(text);
  const bool allBlank = !raw.empty() && std::all_of(raw.begin(), raw.end(), isXmlSpace);
  std::string out;
  out.reserve(raw.size());
  for (char c : raw) {
    if (allBlank || c == '\r') {
      out += "&#" + std::to_string(static_cast<int>(c)) + ";";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

// The library's readable layout, with texts written by escapedText.
class ExactTextPrinter : public tinyxml2::XMLPrinter {
 public:
  bool Visit(const tinyxml2::XMLText& text) override {
    PushText("");  // closes the open tag and keeps the closing tag on the same line
    Write(escapedText(text.Value()).c_str());
    return true;
  }
};

// Builds the elements of a dictionary tree. Containers nested deeper than kMaxNesting (or a
// container that holds itself) are refused: the reader stops at its own depth limit, so such
// a file could be written but never read back.
class PlistElements {
 public:
  static constexpr int kMaxNesting = 64;

  explicit PlistElements(tinyxml2::XMLDocument& document) : document_(document) {}
  bool failed() const { return failed_; }

  tinyxml2::XMLElement* dictionary(const engine::Dictionary& dictionary) {
    tinyxml2::XMLElement* element = document_.NewElement("dict");
    if (!enter()) return element;
    for (const auto& [key, object] : dictionary) {
      tinyxml2::XMLElement* keyElement = document_.NewElement("key");
      keyElement->SetText(key.c_str());
      element->InsertEndChild(keyElement);
      if (tinyxml2::XMLElement* value = elementFor(object)) element->InsertEndChild(value);
    }
    --depth_;
    return element;
  }

 private:
  bool enter() {
    if (++depth_ <= kMaxNesting) return true;
    failed_ = true;
    --depth_;
    return false;
  }

  tinyxml2::XMLElement* array(const engine::Array& array) {
    tinyxml2::XMLElement* element = document_.NewElement("array");
    if (!enter()) return element;
    for (engine::Ref* object : array) {
      if (tinyxml2::XMLElement* value = elementFor(object)) element->InsertEndChild(value);
    }
    --depth_;
    return element;
  }

  // Null for objects that are not written: anything but texts, arrays and dictionaries.
  tinyxml2::XMLElement* elementFor(engine::Ref* object) {
    if (failed_) return nullptr;
    if (auto* text = dynamic_cast<engine::String*>(object)) {
      tinyxml2::XMLElement* element = document_.NewElement("string");
      element->SetText(text->getCString());
      return element;
    }
    if (auto* list = dynamic_cast<engine::Array*>(object)) return array(*list);
    if (auto* dict = dynamic_cast<engine::Dictionary*>(object)) return dictionary(*dict);
    return nullptr;
  }

  tinyxml2::XMLDocument& document_;
  int depth_ = 0;
  bool failed_ = false;
};
}  // namespace

FileUtils_Pelm* FileUtils_Pelm::sharedFileUtils() {
  static FileUtils_Pelm* instance = [] {
    auto* files = new FileUtils_Pelm();
    files->init();
    return files;
  }();
  return instance;
}

bool FileUtils_Pelm::buildPlaintext(engine::Dictionary* dictionary, std::string& plaintext) {
  plaintext.clear();
  if (!dictionary) return false;
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  tinyxml2::XMLDeclaration* declaration = document.NewDeclaration(kDeclaration);
  tinyxml2::XMLElement* root = document.NewElement("plist");
  if (!declaration || !root) return false;
  document.InsertEndChild(declaration);
  document.InsertEndChild(document.NewElement(kDocumentType));
  root->SetAttribute("version", "1.0");
  PlistElements elements(document);
  root->InsertEndChild(elements.dictionary(*dictionary));
  if (elements.failed()) return false;
  document.InsertEndChild(root);

  ExactTextPrinter printer;
  document.Print(&printer);
  plaintext.assign(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
  plaintext.append((kBlock - plaintext.size() % kBlock) % kBlock, 's');
  plaintext.push_back('\0');
  return true;
}

bool FileUtils_Pelm::writeToFile(engine::Dictionary* dictionary, const std::string& fullPath) {
  std::string plaintext;
  if (!buildPlaintext(dictionary, plaintext)) return false;
  std::string ciphertext;
  if (!FileCipher().encrypt(plaintext, ciphertext)) return false;
  return engine::FileUtils::getInstance().writeFileAtomically(fullPath, ciphertext, ".backup");
}

engine::Dictionary* FileUtils_Pelm::createDictionaryWithContentsOfFile(const std::string& path) {
  DictMaker_Pelm maker;
  engine::RefPtr<engine::Dictionary> dictionary = maker.dictionaryWithContentsOfFile(path);
  if (!dictionary) return nullptr;
  dictionary->retain();
  dictionary->autorelease();
  return dictionary.get();
}
