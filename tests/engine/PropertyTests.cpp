/*
 * Checks the accessors that ENGINE_PROPERTY generates: start values, plain reads and writes, and
 * setters that a subclass can override.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Property.h"

namespace {

class Record {
 public:
  virtual ~Record() = default;
  // The third argument is the start value; without one the field starts as zero or an empty
  // string.
  ENGINE_PROPERTY(int, Day, 13)
  ENGINE_PROPERTY(float, Rank)
  ENGINE_PROPERTY(std::string, Name)
};

// A subclass can take over an accessor, as the game's records allow.
class CountingRecord : public Record {
 public:
  void setDay(const int& value) override {
    ++writes;
    Record::setDay(value);
  }
  int writes = 0;
};

TEST(PropertyTest, StartValuesAndPlainReadWrite) {
  Record record;
  EXPECT_EQ(record.getDay(), 13);
  EXPECT_EQ(record.getRank(), 0.0f);
  EXPECT_EQ(record.getName(), "");

  record.setRank(-2.5f);
  record.setName("x y");
  EXPECT_EQ(record.getRank(), -2.5f);
  EXPECT_EQ(record.getName(), "x y");

  CountingRecord counting;
  Record& base = counting;
  // Called through the base to show that the setter dispatches virtually.
  base.setDay(-1);
  EXPECT_EQ(counting.writes, 1);
  EXPECT_EQ(base.getDay(), -1);
}

}  // namespace
