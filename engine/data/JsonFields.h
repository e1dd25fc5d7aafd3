/*
 * Turns the members of a parsed JSON object into typed values, checking type and range as it goes.
 * The typed reads look the key up through `get` and report a bad value through `fail`, which
 * writes into a string owned by the caller. Because that string is shared by reference, several
 * objects read with the same one keep just the first message among them. The reads return bool so
 * that a caller can chain them and stop at the first false.
 */
#pragma once
// Typed, bounded reads of the members of one JSON object, for the readers of our data
// files (layouts, animations). Each read of an absent key leaves the output alone and
// returns true; a present key of the wrong type or out of range records one error
// (the first) as "<where>: "<key>" <what>" and returns false.

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine::json {

// One JSON object of a data file, with typed reads. A read of an absent key leaves the
// output alone and returns true; a present key of the wrong type records an error.
class Fields {
 public:
  // Keeps references to `object` and `error`, so both must outlive this reader; `where` is its own
  // copy. `object` must be a JSON object, as the member lookups require one.
  Fields(const rapidjson::Value& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {}

  bool has(const char* key) const { return object_.HasMember(key); }
  const rapidjson::Value* get(const char* key) const {
    // With a duplicated key the first occurrence is found. The pointer returned points into the
    // document and is valid no longer than the value it belongs to.
    auto it = object_.FindMember(key);
    return it == object_.MemberEnd() ? nullptr : &it->value;
  }
  const std::string& where() const { return where_; }

  // Fails on the first member whose name is not in `allowed`.
  bool onlyKeys(std::initializer_list<std::string_view> allowed) {
    for (auto it = object_.MemberBegin(); it != object_.MemberEnd(); ++it) {
      const std::string_view name(it->name.GetString());
      if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
        return fail(it->name.GetString(), "is not a known key");
      }
    }
    return true;
  }

  bool fail(const char* key, const std::string& what) {
    // A non-empty error is kept, so the message names the first problem and not a later
    // consequence. Returning false lets a read end with `return fail(...)`.
    if (error_.empty()) error_ = where_ + ": \"" + key + "\" " + what;
    return false;
  }

  bool text(const char* key, std::string& out) {
    const rapidjson::Value* v = get(key);
    if (!v) return true;
    if (!v->IsString()) return fail(key, "must be a text");
    // The explicit length keeps any NUL characters inside the text.
    out.assign(v->GetString(), v->GetStringLength());
    return true;
  }
  bool flag(const char* key, bool& out) {
    const rapidjson::Value* v = get(key);
    if (!v) return true;
    if (!v->IsBool()) return fail(key, "must be true or false");
    out = v->GetBool();
    return true;
  }
  bool integer(const char* key, long low, long high, int& out) {
    const rapidjson::Value* v = get(key);
    if (!v) return true;
    // A number written as 3.0 is parsed as a double, so it is refused here. The limits must
    // themselves fit an int, or the cast below would change the value.
    if (!v->IsInt64() || v->GetInt64() < low || v->GetInt64() > high) {
      return fail(key, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    out = static_cast<int>(v->GetInt64());
    return true;
  }
  bool number(const char* key, float& out) {
    const rapidjson::Value* v = get(key);
    if (!v) return true;
    return readNumber(key, *v, out);
  }
  bool nonNegative(const char* key, float& out) {
    // Read into a local first, so a negative number leaves `out` as it was.
    float value = out;
    if (!number(key, value)) return false;
    if (value < 0) return fail(key, "must not be negative");
    out = value;
    return true;
  }
  bool pair(const char* key, float& a, float& b) {
    const rapidjson::Value* v = get(key);
    if (!v) return true;
    if (!v->IsArray() || v->Size() != 2) return fail(key, "must be a list of 2 numbers");
    return readNumber(key, (*v)[0], a) && readNumber(key, (*v)[1], b);
  }
  bool vec2(const char* key, Vec2& out) { return pair(key, out.x, out.y); }
  bool size(const char* key, Size& out) {
    if (!has(key)) return true;
    // Works on a copy because `pair` may have stored the first number before the second one fails.
    Size s = out;
    if (!pair(key, s.width, s.height)) return false;
    if (s.width < 0 || s.height < 0) return fail(key, "must not be negative");
    out = s;
    return true;
  }
  // Accepts one number for both axes or a list of two: 2 gives x = y = 2, [2, 3] gives x = 2, y =
  // 3.
  bool scale(const char* key, float& x, float& y) {
    const rapidjson::Value* v = get(key);
    if (!v) return true;
    if (v->IsNumber()) {
      if (!readNumber(key, *v, x)) return false;
      y = x;
      return true;
    }
    return pair(key, x, y);
  }
  bool rect(const char* key, Rect& out) {
    const rapidjson::Value* v = get(key);
    if (!v) return true;
    if (!v->IsArray() || v->Size() != 4) return fail(key, "must be a list of 4 numbers");
    float f[4];
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
      if (!readNumber(key, (*v)[i], f[i])) return false;
    }
    if (f[2] < 0 || f[3] < 0) return fail(key, "must not have a negative width or height");
    out = Rect(f[0], f[1], f[2], f[3]);
    return true;
  }
  bool color(const char* key, Color3B& out) {
    const rapidjson::Value* v = get(key);
    if (!v) return true;
    if (!v->IsArray() || v->Size() != 3) return fail(key, "must be a list of 3 whole numbers from 0 to 255");
    uint8_t c[3];
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
      const rapidjson::Value& e = (*v)[i];
      if (!e.IsInt() || e.GetInt() < 0 || e.GetInt() > 255) {
        return fail(key, "must be a list of 3 whole numbers from 0 to 255");
      }
      c[i] = static_cast<uint8_t>(e.GetInt());
    }
    out = Color3B(c[0], c[1], c[2]);
    return true;
  }
  template <class E>
  bool choice(const char* key, const std::vector<std::string>& names, E& out, size_t first = 0,
              size_t count = 0) {
    const rapidjson::Value* v = get(key);
    if (!v) return true;
    // The result is the position in the whole of `names`, so the enumerators of E must follow that
    // list's order. `first` and `count` narrow what is accepted without shifting it: first 2 and
    // count 2 allow names[2] and names[3], giving E(2) and E(3). A count of 0 means up to the end
    // of the list; otherwise first + count must not pass its size.
    const size_t end = count ? first + count : names.size();
    if (v->IsString()) {
      for (size_t i = first; i < end; ++i) {
        if (names[i] == v->GetString()) {
          out = static_cast<E>(i);
          return true;
        }
      }
    }
    std::string list;
    for (size_t i = first; i < end; ++i) list += (list.empty() ? "\"" : ", \"") + names[i] + "\"";
    return fail(key, "must be one of " + list);
  }

 private:
  bool readNumber(const char* key, const rapidjson::Value& v, float& out) {
    // NaN needs the isfinite test, as comparing it with the limit would be false. Plus and minus
    // 1e7 themselves still pass.
    if (!v.IsNumber() || !std::isfinite(v.GetDouble()) || std::abs(v.GetDouble()) > 1e7) {
      return fail(key, "must be a number");
    }
    out = static_cast<float>(v.GetDouble());
    return true;
  }

  const rapidjson::Value& object_;
  std::string where_;
  std::string& error_;
};

}  // namespace engine::json
