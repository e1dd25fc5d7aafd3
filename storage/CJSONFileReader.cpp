/*
 * Holds one parsed JSON document and answers lookups by record index and member name. Encrypted
 * input passes from createDict through createDictFromEncrypted, which decrypts and trims it, into
 * parse; plain text goes to parse directly. The typed getters call member, which calls records, so
 * a missing document, array, record or member reaches them as one null pointer, answered with the
 * caller's default.
 */
#include "storage/CJSONFileReader.h"

#include "engine/FileUtils.h"
#include "storage/FileCipher.h"

namespace {
// A data file's text ends where its record array, and the object around it, close.
constexpr std::string_view kDataFileEnd = "}] }";
}  // namespace

CJSONFileReader* CJSONFileReader::sharedJSONFileReader() {
  static CJSONFileReader* instance = new CJSONFileReader();
  return instance;
}

void CJSONFileReader::createDict(const std::string& fileName, const std::string& arrayName) {
  std::string bytes;
  engine::FileUtils::getInstance().getContents(fileName, bytes);
  createDictFromEncrypted(bytes, arrayName);
}

void CJSONFileReader::createDictFromEncrypted(std::string_view ciphertext, const std::string& arrayName) {
  std::string plaintext;
  // The result needs no check: a failed decryption leaves the plaintext empty, so the marker is
  // not found and parse gets an empty text, which drops the old document.
  FileCipher().decrypt(ciphertext, plaintext);
  parse(textUpToMarker(plaintext, kDataFileEnd), arrayName);
}

void CJSONFileReader::createDictFromString(const std::string& json, const std::string& arrayName) {
  parse(json, arrayName);
}

void CJSONFileReader::parse(std::string_view text, const std::string& arrayName) {
  arrayName_ = arrayName;
  // A fresh document each time: a document's memory pool only grows, and a failed parse
  // would keep the old value.
  document_.reset();
  if (text.empty()) return;
  auto document = std::make_unique<rapidjson::Document>();
  // The iterative parser needs no stack depth for deeply nested input.
  document->Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (!document->HasParseError()) document_ = std::move(document);
}

const rapidjson::Value* CJSONFileReader::records() const {
  if (!document_ || !document_->IsObject()) return nullptr;
  // Looked up again on every call, so no pointer into a replaced document is kept here.
  auto it = document_->FindMember(arrayName_.c_str());
  if (it == document_->MemberEnd() || !it->value.IsArray()) return nullptr;
  return &it->value;
}

int CJSONFileReader::getLength() const {
  const rapidjson::Value* array = records();
  return array ? static_cast<int>(array->Size()) : 0;
}

const rapidjson::Value* CJSONFileReader::member(const std::string& name, int index) const {
  const rapidjson::Value* array = records();
  // With three records, indexes 0 to 2 pass, while -1 and 3 give null before the array is indexed.
  if (!array || index < 0 || static_cast<rapidjson::SizeType>(index) >= array->Size()) return nullptr;
  const rapidjson::Value& record = (*array)[static_cast<rapidjson::SizeType>(index)];
  if (!record.IsObject()) return nullptr;
  // StringRef wraps the name with its length, so the lookup copies nothing.
  auto it = record.FindMember(rapidjson::StringRef(name.data(), name.size()));
  if (it == record.MemberEnd() || it->value.IsNull()) return nullptr;
  return &it->value;
}

int CJSONFileReader::getIntVal(const std::string& name, int index, int defaultValue) const {
  const rapidjson::Value* value = member(name, index);
  // A stored 7 is returned; 7.5 or the text "7" gives the default.
  return value && value->IsInt() ? value->GetInt() : defaultValue;
}

float CJSONFileReader::getFloatVal(const std::string& name, int index, float defaultValue) const {
  const rapidjson::Value* value = member(name, index);
  return value && value->IsNumber() ? value->GetFloat() : defaultValue;
}

const char* CJSONFileReader::getStringVal(const std::string& name, int index,
                                          const char* defaultValue) const {
  const rapidjson::Value* value = member(name, index);
  return value && value->IsString() ? value->GetString() : defaultValue;
}

bool CJSONFileReader::getBoolVal(const std::string& name, int index, bool defaultValue) const {
  const rapidjson::Value* value = member(name, index);
  return value ? value->IsTrue() : defaultValue;
}
