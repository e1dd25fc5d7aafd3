/*
 * Each create builds its box, fills it and autoreleases it, so a caller that wants to keep one has
 * to retain it. String's number readers rest on the C conversion functions.
 */
#include "engine/Values.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {

String* String::create(std::string text) {
  auto* s = new String();
  s->text_ = std::move(text);
  s->autorelease();
  return s;
}

String* String::createWithFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // Measuring uses up an argument list, so this pass runs on the copy and leaves args for the
  // writing pass.
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (needed > 0) {
    // vsnprintf also writes a terminator: for "abc" the text grows to 4, then is cut back to 3.
    text.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
  }
  va_end(args);
  return create(std::move(text));
}

int String::intValue() const {
  // Read wide, then clamped: "3000000000" gives 2147483647.
  long long v = std::strtoll(text_.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
unsigned String::uintValue() const { return static_cast<unsigned>(std::strtoul(text_.c_str(), nullptr, 10)); }
float String::floatValue() const { return std::strtof(text_.c_str(), nullptr); }
double String::doubleValue() const { return std::strtod(text_.c_str(), nullptr); }

bool String::boolValue() const {
  if (text_.empty()) return false;
  if (strcasecmp(text_.c_str(), "true") == 0 || strcasecmp(text_.c_str(), "yes") == 0) return true;
  // Only the first character counts here: "10" is true, "0.5" and "-1" are false.
  char first = text_[0];
  return first >= '1' && first <= '9';
}

Integer* Integer::create(int value) {
  auto* o = new Integer();
  o->value_ = value;
  o->autorelease();
  return o;
}

Double* Double::create(double value) {
  auto* o = new Double();
  o->value_ = value;
  o->autorelease();
  return o;
}

Bool* Bool::create(bool value) {
  auto* o = new Bool();
  o->value_ = value;
  o->autorelease();
  return o;
}

}  // namespace engine
