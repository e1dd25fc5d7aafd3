#pragma once
// Engine containers to JSON text for the host, with cJSON.

#include <string>

namespace engine {
class Array;
class Ref;
}  // namespace engine

struct cJSON;

class JSONConverter {
 public:
  static JSONConverter* getSharedConverter();

  // {"friendList":[ each element printed by cJSON's formatted printer, "," between ]}.
  // Whatever the array holds the key is "friendList"; a null array gives an empty list.
  std::string strFromArray(const engine::Array* array) const;

  // Dictionary to object (in the dictionary's order), array to array, text to string,
  // integer and double to number, boolean to true or false. Null for any other kind,
  // which is left out with a line in the log.
  cJSON* toJson(const engine::Ref* object) const;
};
