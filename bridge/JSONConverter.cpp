/*
 * Converts engine objects to cJSON trees by testing their run-time type and recursing through
 * dictionaries and arrays, then prints trees as text. Objects that cannot be converted come back
 * as null, and each container simply leaves them out, so one bad element does not spoil the rest.
 * A tree belongs to whoever asked for it until it is added to a parent, which then frees it along
 * with itself.
 */
#include "bridge/JSONConverter.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <typeinfo>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Values.h"

namespace {

cJSON* toJsonObject(const JSONConverter& converter, const engine::Dictionary& dictionary) {
  cJSON* object = cJSON_CreateObject();
  for (const auto& [key, value] : dictionary) {
    // A null member is skipped, so its key is missing from the object and does not appear as a
    // JSON null. Adding hands ownership of the member to the object.
    if (cJSON* member = converter.toJson(value)) cJSON_AddItemToObject(object, key.c_str(), member);
  }
  return object;
}

cJSON* toJsonArray(const JSONConverter& converter, const engine::Array& array) {
  cJSON* list = cJSON_CreateArray();
  for (const engine::Ref* element : array) {
    // A skipped element leaves no gap: later ones move up, so positions in the JSON can differ
    // from positions in the engine array.
    if (cJSON* item = converter.toJson(element)) cJSON_AddItemToArray(list, item);
  }
  return list;
}

// The formatted text of one element, or nothing when it cannot be written.
bool printElement(const JSONConverter& converter, const engine::Ref* element, std::string& out) {
  cJSON* json = converter.toJson(element);
  if (!json) return false;
  char* printed = cJSON_Print(json);
  // The printed text is a separate allocation, so the tree can go before the result is checked,
  // and neither path leaks it.
  cJSON_Delete(json);
  if (!printed) return false;
  out += printed;
  // The text came from cJSON's allocator, so it goes back through cJSON_free and not through
  // delete.
  cJSON_free(printed);
  return true;
}

}  // namespace

JSONConverter* JSONConverter::getSharedConverter() {
  static JSONConverter converter;
  return &converter;
}

// The caller owns the returned tree and must release it with cJSON_Delete or attach it to a
// parent. A null object fails every cast below and ends in the log line, as an unknown kind does.
cJSON* JSONConverter::toJson(const engine::Ref* object) const {
  if (auto* dictionary = dynamic_cast<const engine::Dictionary*>(object))
    return toJsonObject(*this, *dictionary);
  if (auto* array = dynamic_cast<const engine::Array*>(object)) return toJsonArray(*this, *array);
  if (auto* text = dynamic_cast<const engine::String*>(object)) return cJSON_CreateString(text->getCString());
  // cJSON keeps numbers as doubles, so integers and doubles end up as the same JSON type.
  if (auto* integer = dynamic_cast<const engine::Integer*>(object))
    return cJSON_CreateNumber(integer->getValue());
  if (auto* number = dynamic_cast<const engine::Double*>(object))
    return cJSON_CreateNumber(number->getValue());
  if (auto* flag = dynamic_cast<const engine::Bool*>(object)) return cJSON_CreateBool(flag->getValue());
  std::fprintf(stderr, "JSONConverter: left out an object of unknown kind %s\n",
               object ? typeid(*object).name() : "(null)");
  return nullptr;
}

// Prints each element as its own document and joins the texts by hand. An array of the integers 1
// and 2 with an unknown object between them gives {"friendList":[1,2]}.
std::string JSONConverter::strFromArray(const engine::Array* array) const {
  std::string text = "{\"friendList\":[";
  bool first = true;
  if (array) {
    for (const engine::Ref* element : *array) {
      std::string printed;
      if (!printElement(*this, element, printed)) continue;
      if (!first) text += ",";
      text += printed;
      // Cleared only after an element was really written, so skipped elements at the front do not
      // cause a leading comma.
      first = false;
    }
  }
  text += "]}";
  return text;
}
