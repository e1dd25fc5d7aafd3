#pragma once
// The decrypting read of the save file: the file is decrypted, cut after its "</plist>",
// parsed as XML and walked element by element, each step handed to a delegate.

#include <tinyxml2.h>

#include <string>
#include <string_view>

// Receives the walk: element entries (attributes as a null-ended list of alternating names
// and values), text nodes (`length` bytes, not NUL-ended) and element exits. `context` is
// the parser.
class SAXDelegator_Pelm {
 public:
  virtual ~SAXDelegator_Pelm() = default;
  virtual void startElement(void* context, const char* name, const char** attributes) = 0;
  virtual void endElement(void* context, const char* name) = 0;
  virtual void textHandler(void* context, const char* text, int length) = 0;
};

class SAXParser_Pelm {
 public:
  // Any encoding is accepted: the text is UTF-8 whatever its declaration says.
  bool init(const char* encoding);
  void setDelegator(SAXDelegator_Pelm* delegator) { delegator_ = delegator; }
  SAXDelegator_Pelm* getDelegator() const { return delegator_; }

  // Reads and decrypts the file at `path` (resolved through the engine's lookup) and walks
  // it. False when it cannot be read or decrypted, holds no "</plist>" or is not XML.
  bool parse2(const std::string& path);
  // The same on the file's bytes already in memory.
  bool parseEncrypted(std::string_view bytes);
  // Walks plain XML text. False when it is empty or not well-formed XML.
  bool parse(const char* xmlData, size_t dataLength);

 private:
  SAXDelegator_Pelm* delegator_ = nullptr;
};

// Forwards the visits of the XML tree to the parser's delegate.
class XmlSaxHander_Pelm : public tinyxml2::XMLVisitor {
 public:
  explicit XmlSaxHander_Pelm(SAXParser_Pelm* parser) : parser_(parser) {}
  ~XmlSaxHander_Pelm() override = default;

  bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* firstAttribute) override;
  bool VisitExit(const tinyxml2::XMLElement& element) override;
  bool Visit(const tinyxml2::XMLText& text) override;
  bool Visit(const tinyxml2::XMLUnknown& unknown) override;

 private:
  SAXParser_Pelm* parser_;
};
