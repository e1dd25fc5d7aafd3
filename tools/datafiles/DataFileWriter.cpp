/*
 * Checks a JSON source and rewrites it in the compact data-file form, then converts that text to
 * and from encrypted bytes. The text and encryption steps are separate, so the caller passes the
 * result of the first to the second. Decryption undoes only the encryption and padding and does
 * not check the JSON again.
 */
#include "tools/datafiles/DataFileWriter.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "storage/FileCipher.h"

namespace datafiles {

namespace {
constexpr const char* kEnd = "}] }";

// The writer puts no white space between tokens and escapes control characters, so the end marker
// can appear early only inside a string, and the text holds no raw NUL.
std::string compact(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool fail(std::string& error, const std::string& reason) {
  error = reason;
  return false;
}
}  // namespace

bool dataFileText(const std::string& source, std::string& text, std::string& error) {
  text.clear();
  rapidjson::Document document;
  document.Parse(source.data(), source.size());
  if (document.HasParseError()) return fail(error, "not valid JSON");
  if (!document.IsObject() || document.MemberCount() == 0)
    return fail(error, "not a JSON object with members");
  // Stepping back from the end is valid only because empty objects were refused above.
  const auto last = document.MemberEnd() - 1;
  const rapidjson::Value& records = last->value;
  if (!records.IsArray() || records.Empty()) return fail(error, "the last member is not a non-empty array");

  std::string out = "{";
  for (auto it = document.MemberBegin(); it != last; ++it) {
    out += compact(it->name) + ":" + compact(it->value) + ",";
  }
  out += compact(last->name) + ":[";
  for (rapidjson::SizeType i = 0; i < records.Size(); ++i) {
    if (!records[i].IsObject()) return fail(error, "record " + std::to_string(i) + " is not an object");
    if (i > 0) out += ",";
    out += compact(records[i]);
  }
  out += "] }";
  // For {"a":[{"b":1}] } the marker is first found at 12, which is the length 16 less 4.
  if (out.find(kEnd) != out.size() - 4) return fail(error, "the text holds \"}] }\" before its end");
  text.swap(out);
  return true;
}

bool encryptDataFileText(const std::string& text, std::string& bytes) {
  std::string plaintext = text;
  plaintext.push_back('\0');
  // The NUL counts towards the length: 14 characters get one filler, 15 get none and 16 get
  // fifteen. The outer remainder turns a full block of 16 fillers into none.
  plaintext.append((16 - plaintext.size() % 16) % 16, 's');
  return FileCipher().encrypt(plaintext, bytes);
}

bool decryptDataFile(const std::string& bytes, std::string& text) {
  if (!FileCipher().decrypt(bytes, text)) return false;
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  return true;
}

}  // namespace datafiles
