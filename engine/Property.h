#pragma once
// Accessor pairs for plain fields. ENGINE_PROPERTY(float, DailyRank) declares the member
// m_DailyRank and the virtual pair getDailyRank() / setDailyRank(value), which do nothing but
// read and write it; an optional last argument gives the start value:
// ENGINE_PROPERTY(int, CurrentGameDay, 13). The macro leaves the class in its public section.
// A type with a comma in it needs an alias first.

#define ENGINE_PROPERTY(Type, Name, ...)              \
 protected:                                           \
  Type m_##Name{__VA_ARGS__};                         \
                                                      \
 public:                                              \
  virtual Type get##Name() const { return m_##Name; } \
  virtual void set##Name(const Type& value) { m_##Name = value; }
