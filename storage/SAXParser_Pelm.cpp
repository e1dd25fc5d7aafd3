#include "storage/SAXParser_Pelm.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileUtils.h"
#include "storage/FileCipher.h"

namespace {
constexpr std::string_view kPlistEnd = "</plist>";
// Its "p": there is a "<" at every tag, and a lower-case "p" hardly anywhere but in "plist".
constexpr size_t kPlistEndRareByte = 2;
// Deeper files are left to the XML library, which has its own limit.
constexpr int kMaxQuickDepth = 64;

// Reads of the save are all about the same size, and taking fresh large buffers each time
// (and giving them back) costs more than the walk itself: each thread keeps one set of
// buffers from read to read. A read made while that set is in use (from a delegate) gets
// a set of its own; a set grown past kMaxKept is given back after use.
constexpr size_t kMaxKept = 4u << 20;

template <class Buffers>
class Borrowed {
 public:
  Borrowed() : buffers_(spare().inUse ? own_ : spare()) { buffers_.inUse = true; }
  ~Borrowed() {
    buffers_.inUse = false;
    if (buffers_.bytes() > kMaxKept) buffers_ = Buffers();
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;
  Buffers& operator*() { return buffers_; }
  Buffers* operator->() { return &buffers_; }

 private:
  static Buffers& spare() {
    thread_local Buffers buffers;
    return buffers;
  }
  Buffers own_;
  Buffers& buffers_;
};

struct PlaintextBuffer {
  std::string text;
  bool inUse = false;
  size_t bytes() const { return text.capacity(); }
};

// The classes of the characters the walk looks at, one table look-up each.
enum CharClass : uint8_t { kSpace = 1, kLetter = 2, kNotPlain = 4 };
struct CharClasses {
  constexpr CharClasses() {
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) of[static_cast<uint8_t>(c)] |= kSpace;
    for (int c = 'a'; c <= 'z'; ++c) of[c] |= kLetter;
    for (int c = 'A'; c <= 'Z'; ++c) of[c] |= kLetter;
    // A text holding one of these is decoded, or left to the library.
    for (char c : {'&', '\r', '>'}) of[static_cast<uint8_t>(c)] |= kNotPlain;
  }
  uint8_t of[256] = {};
};
constexpr CharClasses kClasses;
bool is(char c, CharClass what) { return (kClasses.of[static_cast<uint8_t>(c)] & what) != 0; }
bool isXmlSpace(char c) { return is(c, kSpace); }

// Names of the save's elements, written once for every walk (each ends in a NUL).
constexpr char kNames[] = "key\0dict\0real\0true\0array\0plist\0false\0string\0integer";
constexpr bool nameAt(size_t at, std::string_view name) {
  const std::string_view names(kNames, sizeof kNames);
  return names.substr(at, name.size()) == name && names[at + name.size()] == '\0';
}
static_assert(nameAt(0, "key") && nameAt(4, "dict") && nameAt(9, "real") && nameAt(14, "true") &&
              nameAt(19, "array") && nameAt(25, "plist") && nameAt(31, "false") && nameAt(37, "string") &&
              nameAt(44, "integer"));

// Where the name is in kNames, or -1.
int knownName(std::string_view name) {
  auto at = [name](std::initializer_list<std::pair<std::string_view, int>> names) {
    for (const auto& [known, where] : names) {
      if (name == known) return where;
    }
    return -1;
  };
  switch (name.size()) {
    case 3:
      return at({{"key", 0}});
    case 4:
      return at({{"dict", 4}, {"real", 9}, {"true", 14}});
    case 5:
      return at({{"array", 19}, {"plist", 25}, {"false", 31}});
    case 6:
      return at({{"string", 37}});
    case 7:
      return at({{"integer", 44}});
    default:
      return -1;
  }
}

enum class WalkKind : uint8_t { Start, End, Text };
// Where a step's text is: the walk's own texts, the XML itself, or kNames.
enum class WalkText : uint8_t { Own, Xml, Names };
// One step of the walk in 8 bytes, its text from `begin` in `where`: the name, ending in a
// NUL (for a start with an attribute, `size` is not 0: the name, the attribute's name and
// its value follow each other in the walk's own texts, each ending in a NUL), or the text
// of `size` bytes.
class WalkStep {
 public:
  using Kind = WalkKind;
  // Sizes stay below this: a longer XML text is left to the library.
  static constexpr uint32_t kSizeLimit = 1u << 27;

  WalkStep() = default;
  WalkStep(uint32_t begin, uint32_t size, WalkKind kind, WalkText where)
      : begin_(begin), packed_(size << 4 | static_cast<uint32_t>(kind) << 2 | static_cast<uint32_t>(where)) {}
  uint32_t begin() const { return begin_; }
  uint32_t size() const { return packed_ >> 4; }
  WalkKind kind() const { return static_cast<WalkKind>(packed_ >> 2 & 3); }
  WalkText where() const { return static_cast<WalkText>(packed_ & 3); }

 private:
  uint32_t begin_ = 0;
  uint32_t packed_ = 0;
};

struct WalkBuffers {
  std::vector<WalkStep> steps;
  std::string texts;
  bool inUse = false;
  size_t bytes() const { return steps.capacity() * sizeof(WalkStep) + texts.capacity(); }
};

// The walk of the XML the save writes, without building a document: plain elements with
// letter names (one attribute at most), texts with the five named references and decimal
// references to ASCII characters, a leading declaration and document-type line. It gives
// the delegate the same steps, in the same order, as the library's document walk:
// white-space-only texts are skipped, other texts are given whole. The whole text is read
// before the first step; anything outside that shape (comments, CDATA, other references,
// carriage returns or ">" in texts...) makes read() fail, and the caller falls back to the
// library.
class QuickWalk {
 public:
  QuickWalk(std::string_view xml, WalkBuffers& buffers)
      : xml_(xml), steps_(buffers.steps), texts_(buffers.texts) {
    texts_.clear();
  }

  bool read() {
    if (xml_.size() >= Step::kSizeLimit) return false;
    skipSpace();
    if (peek("<?") && !skipMarkup(2, "?>")) return false;
    skipSpace();
    if (peek("<!DOCTYPE") && !skipMarkup(2, ">")) return false;
    skipSpace();
    if (!element(1)) return false;
    skipSpace();
    return at_ == xml_.size();
  }

  void replay(SAXParser_Pelm* parser) const {
    SAXDelegator_Pelm* delegator = parser->getDelegator();
    if (!delegator) return;
    const char* const from[] = {texts_.data(), xml_.data(), kNames};
    for (size_t i = 0; i < stepCount_; ++i) {
      const Step& step = steps_[i];
      const char* text = from[static_cast<size_t>(step.where())] + step.begin();
      switch (step.kind()) {
        case Kind::Start: {
          const char* attributes[3] = {nullptr, nullptr, nullptr};
          if (step.size() > 0) {
            attributes[0] = text + std::strlen(text) + 1;
            attributes[1] = attributes[0] + std::strlen(attributes[0]) + 1;
          }
          delegator->startElement(parser, text, attributes);
          break;
        }
        case Kind::End:
          delegator->endElement(parser, text);
          break;
        case Kind::Text:
          delegator->textHandler(parser, text, static_cast<int>(step.size()));
          break;
      }
    }
  }

 private:
  using Kind = WalkStep::Kind;
  using Step = WalkStep;

  bool peek(std::string_view s) const { return xml_.compare(at_, s.size(), s) == 0; }
  bool peek(char c) const { return at_ < xml_.size() && xml_[at_] == c; }
  void skipSpace() {
    while (at_ < xml_.size() && isXmlSpace(xml_[at_])) ++at_;
  }
  // A declaration or document-type line: no markup characters inside.
  bool skipMarkup(size_t open, std::string_view close) {
    const size_t end = xml_.find(close, at_ + open);
    if (end == std::string_view::npos) return false;
    const std::string_view inside = xml_.substr(at_ + open, end - at_ - open);
    if (inside.find_first_of("<>[?") != std::string_view::npos) return false;
    at_ = end + close.size();
    return true;
  }
  std::string_view name() {
    const size_t start = at_;
    while (at_ < xml_.size() && is(xml_[at_], kLetter)) ++at_;
    return xml_.substr(start, at_ - start);
  }

  void add(uint32_t begin, uint32_t size, Kind kind, WalkText where) {
    // The buffer is grown by hand and kept at its size from walk to walk, so that adding a
    // step is a size check and a store.
    if (stepCount_ == steps_.size()) steps_.resize(std::max<size_t>(1024, steps_.size() * 2));
    steps_[stepCount_++] = Step(begin, size, kind, where);
  }

  // A start tag's name, in the walk's texts or in kNames, and the size of its texts when it
  // has an attribute.
  struct Opening {
    uint32_t begin = 0;
    uint32_t attributes = 0;
    WalkText where = WalkText::Own;
  };

  uint32_t keep(std::string_view text) {
    const auto begin = static_cast<uint32_t>(texts_.size());
    texts_.append(text);
    texts_.push_back('\0');
    return begin;
  }

  bool element(int depth) {
    if (depth > kMaxQuickDepth || !peek('<')) return false;
    ++at_;
    const std::string_view tag = name();
    if (tag.empty()) return false;
    Opening start;
    if (peek(' ')) {
      // The attribute follows the name in the walk's texts.
      start.begin = keep(tag);
      if (!attribute(start)) return false;
    } else if (const int known = knownName(tag); known >= 0) {
      start.where = WalkText::Names;
      start.begin = static_cast<uint32_t>(known);
    } else {
      start.begin = keep(tag);
    }
    const bool empty = peek('/') && at_ + 1 < xml_.size() && xml_[at_ + 1] == '>';
    if (!empty && !peek('>')) return false;
    at_ += empty ? 2 : 1;
    add(start.begin, start.attributes, Kind::Start, start.where);
    if (!empty && !content(tag, depth)) return false;
    add(start.begin, 0, Kind::End, start.where);
    return texts_.size() < UINT32_MAX / 2;
  }

  // ` name="value"`, the value without references or markup.
  bool attribute(Opening& start) {
    ++at_;
    const std::string_view attributeName = name();
    if (attributeName.empty() || !peek("=\"")) return false;
    at_ += 2;
    const size_t end = xml_.find('"', at_);
    if (end == std::string_view::npos) return false;
    const std::string_view value = xml_.substr(at_, end - at_);
    for (char c : value) {
      if (c == '<' || c == '>' || c == '&' || c == '\'' || (isXmlSpace(c) && c != ' ')) return false;
    }
    at_ = end + 1;
    keep(attributeName);
    keep(value);
    start.attributes = static_cast<uint32_t>(texts_.size() - start.begin);
    return true;
  }

  // Texts and child elements up to the closing tag of `tag`.
  bool content(std::string_view tag, int depth) {
    while (true) {
      // White space up to the next tag (the indentation of a printed file) is no text.
      size_t lt = at_;
      while (lt < xml_.size() && isXmlSpace(xml_[lt])) lt += eightSpacesAt(lt) ? 8 : 1;
      if (lt == xml_.size() || xml_[lt] != '<') {
        lt = xml_.find('<', lt);
        if (lt == std::string_view::npos) return false;
        if (!text(xml_.substr(at_, lt - at_))) return false;
      }
      at_ = lt;
      if (at_ + 1 < xml_.size() && xml_[at_ + 1] == '/') {
        at_ += 2;
        if (!same(name(), tag) || !peek('>')) return false;
        ++at_;
        return true;
      }
      if (!element(depth + 1)) return false;
    }
  }

  bool eightSpacesAt(size_t at) const {
    return at + 8 <= xml_.size() && std::memcmp(xml_.data() + at, "        ", 8) == 0;
  }

  // Compared here: names are short, and a call to compare them costs more than the loop.
  static bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  bool text(std::string_view raw) {
    size_t first = 0;
    while (first < raw.size() && isXmlSpace(raw[first])) ++first;
    if (first == raw.size()) return true;
    const bool plain = std::none_of(raw.begin(), raw.end(), [](char c) { return is(c, kNotPlain); });
    if (plain) {
      // Given straight from the XML.
      const auto begin = static_cast<uint32_t>(raw.data() - xml_.data());
      add(begin, static_cast<uint32_t>(raw.size()), Kind::Text, WalkText::Xml);
      return true;
    }
    const auto begin = static_cast<uint32_t>(texts_.size());
    if (!decode(raw)) return false;
    add(begin, static_cast<uint32_t>(texts_.size() - begin), Kind::Text, WalkText::Own);
    texts_.push_back('\0');
    return true;
  }

  bool decode(std::string_view raw) {
    for (size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      if (c == '\r' || c == '>') return false;
      if (c != '&') {
        texts_.push_back(c);
        continue;
      }
      const size_t semicolon = raw.find(';', i);
      if (semicolon == std::string_view::npos) return false;
      const char value = reference(raw.substr(i + 1, semicolon - i - 1));
      if (value == 0) return false;
      texts_.push_back(value);
      i = semicolon;
    }
    return true;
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
  size_t at_ = 0;
  std::vector<Step>& steps_;
  size_t stepCount_ = 0;
  std::string& texts_;
};
}  // namespace

bool SAXParser_Pelm::init(const char* /*encoding*/) { return true; }

bool SAXParser_Pelm::parse2(const std::string& path) {
  std::string bytes;
  if (!engine::FileUtils::getInstance().getContents(path, bytes)) return false;
  return parseEncrypted(bytes);
}

bool SAXParser_Pelm::parseEncrypted(std::string_view bytes) {
  Borrowed<PlaintextBuffer> plaintext;
  if (!FileCipher().decrypt(bytes, plaintext->text)) return false;
  std::string_view xml = textUpToMarker(plaintext->text, kPlistEnd, kPlistEndRareByte);
  if (xml.empty()) return false;
  return parse(xml.data(), xml.size());
}

bool SAXParser_Pelm::parse(const char* xmlData, size_t dataLength) {
  if (!xmlData || dataLength == 0) return false;
  // The save's own files are walked directly; anything else goes through a document.
  Borrowed<WalkBuffers> buffers;
  QuickWalk quick(std::string_view(xmlData, dataLength), *buffers);
  if (quick.read()) {
    quick.replay(this);
    return true;
  }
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
