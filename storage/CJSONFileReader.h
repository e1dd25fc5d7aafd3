#pragma once
// The game's one JSON reader. It holds a single parsed document at a time: an object whose
// member named by the caller (the array name) is an array of records, read by index and
// member name with a default. Every parse replaces the previous document; a failed parse
// leaves no document, so the length is 0 and every getter gives its default.
//
// Sources: the encrypted data files among the resources (createDict) and plain JSON text
// handed over by the host (createDictFromString).

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <string_view>

class CJSONFileReader {
 public:
  static CJSONFileReader* sharedJSONFileReader();

  // Reads the resource file, decrypts it, keeps the text up to the first NUL and then up to
  // and including the first "}] }", and parses that.
  void createDict(const std::string& fileName, const std::string& arrayName);
  void createDictFromString(const std::string& json, const std::string& arrayName);
  // createDict on ciphertext already in memory.
  void createDictFromEncrypted(std::string_view ciphertext, const std::string& arrayName);

  // Number of elements of the array member; 0 without a document or when the member is
  // missing or not an array.
  int getLength() const;

  // Member `name` of record `index`. The default is given when the index is out of range,
  // the record is not an object, or the member is missing, null or of another JSON type:
  // integers must be JSON integers within the int range, texts JSON strings; the float
  // getter takes any JSON number. getBoolVal is true exactly for JSON true, false for any
  // other present value, and the default only when the member is missing or null.
  int getIntVal(const std::string& name, int index, int defaultValue) const;
  float getFloatVal(const std::string& name, int index, float defaultValue) const;
  // The text belongs to the document and stays valid until the next parse.
  const char* getStringVal(const std::string& name, int index, const char* defaultValue) const;
  bool getBoolVal(const std::string& name, int index, bool defaultValue) const;

  // Nothing to do: the next parse replaces the document. Kept for the callers' rhythm.
  void clearJSON() {}

 private:
  CJSONFileReader() = default;

  void parse(std::string_view text, const std::string& arrayName);
  const rapidjson::Value* records() const;
  // The member, or null when it is missing or JSON null (or the record is unusable).
  const rapidjson::Value* member(const std::string& name, int index) const;

  std::unique_ptr<rapidjson::Document> document_;
  std::string arrayName_;
};
