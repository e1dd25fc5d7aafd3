#include "storage/SAXParser_Pelm.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileUtils.h"
#include "storage/FileCipher.h"

namespace {
constexpr std::string_view kPlistEnd = "</plist>";
// Deeper files are left to the XML library, which has its own limit.
constexpr int kMaxQuickDepth = 64;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The walk of the XML the save writes, without building a document: plain elements with
// letter names (one attribute at most), texts with the five named references and decimal
// references to ASCII characters, a leading declaration and document-type line. It hands
// the delegate the same steps, in the same order, as the library's document walk:
// white-space-only texts are skipped, other texts are given whole. Anything outside that
// shape (comments, CDATA, other references, carriage returns in texts...) makes it give up
// before the first step, and the caller falls back to the library.
class QuickWalk {
 public:
  QuickWalk(std::string_view xml, SAXParser_Pelm* parser) : xml_(xml), parser_(parser) {}

  // Checks the whole text first, then walks it; false (and no step) when it is not of the shape.
  bool run() {
    if (!pass(false)) return false;
    pass(true);
    return true;
  }

 private:
  bool pass(bool emit) {
    emit_ = emit;
    at_ = 0;
    skipSpace();
    if (startsWith("<?") && !skipMarkup("<?", "?>")) return false;
    skipSpace();
    if (startsWith("<!DOCTYPE") && !skipMarkup("<!", ">")) return false;
    skipSpace();
    if (!element(1)) return false;
    skipSpace();
    return at_ == xml_.size();
  }

  bool startsWith(std::string_view s) const { return xml_.substr(at_, s.size()) == s; }
  void skipSpace() {
    while (at_ < xml_.size() && isXmlSpace(xml_[at_])) ++at_;
  }
  // A declaration or document-type line: no markup characters inside.
  bool skipMarkup(std::string_view open, std::string_view close) {
    const size_t end = xml_.find(close, at_ + open.size());
    if (end == std::string_view::npos) return false;
    const std::string_view inside = xml_.substr(at_ + open.size(), end - at_ - open.size());
    if (inside.find_first_of("<>[?") != std::string_view::npos) return false;
    at_ = end + close.size();
    return true;
  }

  std::string_view name() {
    const size_t start = at_;
    while (at_ < xml_.size() && isLetter(xml_[at_])) ++at_;
    return xml_.substr(start, at_ - start);
  }

  bool element(int depth) {
    if (depth > kMaxQuickDepth || !startsWith("<")) return false;
    ++at_;
    const std::string tag(name());
    if (tag.empty()) return false;
    std::string attributeName;
    std::string attributeValue;
    const bool hasAttribute = startsWith(" ");
    if (hasAttribute && !attribute(attributeName, attributeValue)) return false;
    const bool empty = startsWith("/>");
    if (!empty && !startsWith(">")) return false;
    at_ += empty ? 2 : 1;
    if (emit_) {
      const char* attributes[3] = {nullptr, nullptr, nullptr};
      if (hasAttribute) {
        attributes[0] = attributeName.c_str();
        attributes[1] = attributeValue.c_str();
      }
      if (SAXDelegator_Pelm* delegator = parser_->getDelegator())
        delegator->startElement(parser_, tag.c_str(), attributes);
    }
    if (!empty && !content(tag, depth)) return false;
    if (emit_) {
      if (SAXDelegator_Pelm* delegator = parser_->getDelegator()) delegator->endElement(parser_, tag.c_str());
    }
    return true;
  }

  // ` name="value"`, the value without references or markup.
  bool attribute(std::string& attributeName, std::string& value) {
    ++at_;
    attributeName = std::string(name());
    if (attributeName.empty() || !startsWith("=\"")) return false;
    at_ += 2;
    const size_t end = xml_.find('"', at_);
    if (end == std::string_view::npos) return false;
    const std::string_view raw = xml_.substr(at_, end - at_);
    if (raw.find_first_of("<>&\r\n\t'") != std::string_view::npos) return false;
    value = std::string(raw);
    at_ = end + 1;
    return true;
  }

  // Texts and child elements up to the closing tag of `tag`.
  bool content(const std::string& tag, int depth) {
    while (true) {
      const size_t lt = xml_.find('<', at_);
      if (lt == std::string_view::npos) return false;
      if (!text(xml_.substr(at_, lt - at_))) return false;
      at_ = lt;
      if (startsWith("</")) {
        at_ += 2;
        return name() == tag && startsWith(">") && (++at_, true);
      }
      if (startsWith("<!") || startsWith("<?")) return false;
      if (!element(depth + 1)) return false;
    }
  }

  bool text(std::string_view raw) {
    if (std::all_of(raw.begin(), raw.end(), isXmlSpace)) return true;
    if (raw.find_first_of("&\r>") == std::string_view::npos) {
      if (emit_) emitText(raw);
      return true;
    }
    decoded_.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      if (c == '\r' || c == '>') return false;
      if (c != '&') {
        decoded_.push_back(c);
        continue;
      }
      const size_t semicolon = raw.find(';', i);
      if (semicolon == std::string_view::npos) return false;
      const char value = reference(raw.substr(i + 1, semicolon - i - 1));
      if (value == 0) return false;
      decoded_.push_back(value);
      i = semicolon;
    }
    if (emit_) emitText(decoded_);
    return true;
  }

  void emitText(std::string_view text) {
    decoded_.assign(text);
    if (SAXDelegator_Pelm* delegator = parser_->getDelegator())
      delegator->textHandler(parser_, decoded_.c_str(), static_cast<int>(decoded_.size()));
  }

  // The character a reference stands for, or 0 when it is not one this walk takes.
  static char reference(std::string_view name) {
    if (name == "amp") return '&';
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "quot") return '"';
    if (name == "apos") return '\'';
    if (name.size() < 2 || name.size() > 4 || name[0] != '#') return 0;
    int code = 0;
    for (char d : name.substr(1)) {
      if (d < '0' || d > '9') return 0;
      code = code * 10 + (d - '0');
    }
    return code >= 1 && code <= 127 ? static_cast<char>(code) : 0;
  }

  std::string_view xml_;
  SAXParser_Pelm* parser_;
  size_t at_ = 0;
  bool emit_ = false;
  std::string decoded_;
};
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
  // The save's own files are walked directly; anything else goes through a document.
  if (QuickWalk(std::string_view(xmlData, dataLength), this).run()) return true;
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
