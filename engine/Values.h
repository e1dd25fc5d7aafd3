#pragma once
// Boxed values stored in the engine's containers: text, integer, double and boolean.

#include <string>

#include "engine/Ref.h"

namespace engine {

class String : public Ref {
 public:
  static String* create(std::string text = {});
  static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

  const std::string& getString() const { return text_; }
  const char* getCString() const { return text_.c_str(); }
  size_t length() const { return text_.size(); }
  void setString(std::string text) { text_ = std::move(text); }

  // Numeric readings of the text: a leading number as strtol/strtod read it, 0 otherwise;
  // integers beyond the int range are clamped to it.
  int intValue() const;
  unsigned uintValue() const;
  float floatValue() const;
  double doubleValue() const;
  // True for a text starting with a non-zero digit, or "true"/"yes" (any case); false otherwise.
  bool boolValue() const;

  bool isEqual(const String* other) const { return other && other->text_ == text_; }

 private:
  std::string text_;
};

class Integer : public Ref {
 public:
  static Integer* create(int value);
  int getValue() const { return value_; }

 private:
  int value_ = 0;
};

class Double : public Ref {
 public:
  static Double* create(double value);
  double getValue() const { return value_; }

 private:
  double value_ = 0;
};

class Bool : public Ref {
 public:
  static Bool* create(bool value);
  bool getValue() const { return value_; }

 private:
  bool value_ = false;
};

}  // namespace engine
