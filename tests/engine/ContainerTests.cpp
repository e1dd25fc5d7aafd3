/*
 * Checks the engine's reference counting, its Array, Dictionary and String values, and the
 * PointerMap hash table. Lifetime is observed through an object that reports its own destruction
 * to a flag, together with step(), whose end of frame empties the autorelease pool. The containers
 * are compared with a simple expectation after each change: a list of keys for the dictionary and
 * a std::map for the pointer map.
 */
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/PointerMap.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Sets the flag while it lives and clears it when destroyed, so a test can tell that an object is
// gone without touching its memory. The flag must outlive the object.
class Tracked : public Ref {
 public:
  explicit Tracked(bool* alive) : alive_(alive) { *alive_ = true; }
  ~Tracked() override { *alive_ = false; }

 private:
  bool* alive_;
};

TEST_F(EngineTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
  bool dropped = false, kept = false;
  auto* a = new Tracked(&dropped);
  a->autorelease();
  auto* b = new Tracked(&kept);
  b->autorelease();
  // The count goes from 1 to 2 here, back to 1 when the pool empties at the end of the frame, and
  // to 0 with the explicit release below.
  b->retain();
  EXPECT_TRUE(dropped);
  step();
  EXPECT_FALSE(dropped) << "the pool held the only reference";
  EXPECT_TRUE(kept);
  EXPECT_EQ(b->getReferenceCount(), 1u);
  b->release();
  EXPECT_FALSE(kept);
}

TEST_F(EngineTest, ContainersRetainWhatTheyHold) {
  bool alive = false;
  RefPtr<Array> array(Array::create());
  {
    auto* t = new Tracked(&alive);
    array->addObject(t);
    // Gives up the creator's reference, so from here on the array alone keeps the object alive and
    // removing it must destroy it.
    t->release();
  }
  EXPECT_TRUE(alive);
  array->removeObjectAtIndex(0);
  EXPECT_FALSE(alive);
}

TEST_F(EngineTest, DictionaryKeepsInsertionOrderAndReplacesInPlace) {
  Dictionary* d = Dictionary::create();
  for (const char* key : {"#02", "#01", "zeta", "alpha"}) d->setObject(String::create(key), key);
  // Replacing a value, even with another type, must leave the key in its second place.
  d->setObject(Integer::create(7), "#01");
  EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"#02", "#01", "zeta", "alpha"}));
  EXPECT_EQ(d->objectForKeyAs<Integer>("#01")->getValue(), 7);
  d->removeObjectForKey("zeta");
  d->removeObjectForKey("never");
  EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"#02", "#01", "alpha"}));
  EXPECT_EQ(d->stringForKey("alpha"), "alpha");
  EXPECT_EQ(d->stringForKey("#01"), "") << "not a text";
  EXPECT_EQ(d->stringForKey("missing"), "");
  EXPECT_EQ(d->objectForKey("missing"), nullptr);
  // A null value adds no entry, so the count stays at the three remaining keys.
  d->setObject(nullptr, "null");
  EXPECT_EQ(d->count(), 3u);
}

// Lookups, replacements and removals agree with the order of the entries at every size,
// small (searched in order) and large (indexed), growing and shrinking.
TEST_F(EngineTest, DictionaryFindsEveryKeyAtEverySize) {
  Dictionary* d = Dictionary::create();
  std::vector<std::string> keys;
  // A failed ASSERT leaves only this lambda, not the test, so the text in when tells which phase a
  // failure belongs to.
  auto expectAll = [&](const char* when) {
    ASSERT_EQ(d->allKeys(), keys) << when;
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(d->stringForKey(keys[i]), keys[i] + "!") << when;
    EXPECT_EQ(d->objectForKey("k99"), nullptr) << when;
  };
  for (int i = 0; i < 20; ++i) {
    keys.push_back("k" + std::to_string(i));
    // Stores each key twice, so that at each size both adding a key and replacing its value are
    // exercised.
    d->setObject(String::create("old"), keys.back());
    d->setObject(String::create(keys.back() + "!"), keys.back());
    expectAll("growing");
  }
  while (!keys.empty()) {
    // Taking from the middle moves the later entries up, which leaves any stored positions behind
    // it outdated unless they are corrected. The middle is 0 only when one key is left, so k0 goes
    // last.
    const size_t middle = keys.size() / 2;
    d->removeObjectForKey(keys[middle]);
    keys.erase(keys.begin() + static_cast<long>(middle));
    expectAll("shrinking");
    d->setObject(String::create("k0!"), "k0");
    // False only in the last round, where k0 has just been removed and the line above adds it
    // anew.
    if (!keys.empty() && keys[0] == "k0") expectAll("replaced after removals");
  }
}

TEST_F(EngineTest, ArrayEditsKeepOrder) {
  Array* a = Array::create();
  String* x = String::create("x");
  String* y = String::create("y");
  String* z = String::create("z");
  a->addObject(x);
  a->addObject(z);
  a->insertObject(y, 1);
  // An index past the end appends, giving x, y, z, end. After the exchange it is z, y, x, end, and
  // removing y leaves three.
  a->insertObject(String::create("end"), 99);
  EXPECT_EQ(a->count(), 4u);
  EXPECT_EQ(a->objectAtIndex(1), y);
  EXPECT_EQ(a->objectAtIndex(4), nullptr);
  EXPECT_EQ(a->indexOfObject(z), 2);
  a->exchangeObjectsAtIndex(0, 2);
  EXPECT_EQ(a->objectAtIndex(0), z);
  a->removeObject(y);
  a->removeObjectAtIndex(17);
  EXPECT_EQ(a->count(), 3u);
  EXPECT_FALSE(a->containsObject(y));
  // Adding an array to itself must double the three entries it had at the start and not chase its
  // own growing end.
  a->addObjectsFromArray(a);
  EXPECT_EQ(a->count(), 6u);
}

struct TextCase {
  const char* text;
  int asInt;
  double asDouble;
  bool asBool;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.text; }
};

class TextValues : public EngineTest, public ::testing::WithParamInterface<TextCase> {};

// The integer drops the fraction, so -3.75 reads as -3, and a number followed by letters reads up
// to the first letter. A value beyond the int range stops at 2147483647, while the double keeps it
// whole.
TEST_P(TextValues, ReadAsNumbersAndBooleans) {
  const TextCase& c = GetParam();
  String* s = String::create(c.text);
  EXPECT_EQ(s->intValue(), c.asInt);
  EXPECT_DOUBLE_EQ(s->doubleValue(), c.asDouble);
  EXPECT_EQ(s->boolValue(), c.asBool);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextValues,
                         ::testing::Values(TextCase{"42", 42, 42, true}, TextCase{"-3.75", -3, -3.75, false},
                                           TextCase{"0", 0, 0, false}, TextCase{"true", 0, 0, true},
                                           TextCase{"FALSE", 0, 0, false}, TextCase{"", 0, 0, false},
                                           TextCase{"12abc", 12, 12, true},
                                           TextCase{"1495555200000.000000", 2147483647, 1495555200000.0,
                                                    true}));

TEST_F(EngineTest, FormattedTexts) {
  // The half goes to the even neighbour, as printf does in the default rounding mode, so 1234.5
  // gives 1234.
  EXPECT_EQ(String::createWithFormat("%.0f", 1234.5)->getString(), "1234");
  EXPECT_EQ(String::createWithFormat("%d/%d", 3, 5)->getString(), "3/5");
  EXPECT_EQ(String::createWithFormat("%s", "")->getString(), "");
}

// Random inserts and erases over a pool of neighbouring addresses, checked after every
// step against a plain map: long probe runs, wrap-around at the table's end and growth.
TEST_F(EngineTest, PointerMapAgreesWithAPlainMapThroughChurn) {
  // Sized once and never grown, so the addresses used as keys stay fixed.
  std::vector<int> objects(600);
  PointerMap<const int*, int> map;
  std::map<const int*, int> model;
  // A fixed seed repeats the same sequence in each run, so a failing round can be reproduced.
  std::mt19937 random(21);
  for (int round = 0; round < 20000; ++round) {
    // The pool widens over time, so the table grows through several sizes.
    const size_t poolSize = std::min<size_t>(objects.size(), 8 + round / 30);
    const int* key = &objects[random() % poolSize];
    if (random() % 3 == 0) {
      ASSERT_EQ(map.erase(key), model.erase(key) == 1) << round;
    } else {
      // Neither map replaces the value of a key it already has: the insert reports false and the
      // older round number stays, which the value check below confirms.
      const bool fresh = model.emplace(key, round).second;
      ASSERT_EQ(map.insert(key, round), fresh) << round;
    }
    ASSERT_EQ(map.size(), model.size());
    // Every key of the pool now and then; an erase can misplace any key of its run.
    for (size_t i = round % 16 == 0 ? 0 : poolSize; i < poolSize; ++i) {
      const auto found = model.find(&objects[i]);
      const int* value = map.find(&objects[i]);
      ASSERT_EQ(value != nullptr, found != model.end()) << round << " " << i;
      if (value) {
        ASSERT_EQ(*value, found->second) << round << " " << i;
      }
    }
  }
  // A null key is refused by insert, lookup and erase alike.
  EXPECT_FALSE(map.insert(nullptr, 1));
  EXPECT_FALSE(map.contains(nullptr));
  EXPECT_FALSE(map.erase(nullptr));
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_FALSE(map.contains(&objects[0]));
  EXPECT_TRUE(map.insert(&objects[0], 5));
  EXPECT_EQ(*map.find(&objects[0]), 5);
}

}  // namespace
