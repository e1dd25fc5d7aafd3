/*
 * Feeds engine arrays to the shared JSON converter and checks the text it returns. Simple cases
 * compare the whole string, tabs and line breaks included, so a change of layout fails them. The
 * mixed case parses the text again with cJSON and looks at kinds, values and member order instead.
 * A Node stands for a value that has no JSON form.
 */
#include <cjson/cJSON.h>

#include "bridge/JSONConverter.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Node.h"
#include "engine/Values.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class JSONConverterTest : public testsupport::EngineTest {
 protected:
  std::string convert(const Array* array) { return JSONConverter::getSharedConverter()->strFromArray(array); }

  static Dictionary* friendRecord(const char* name, int score) {
    Dictionary* d = Dictionary::create();
    d->setObject(String::create(name), "NAME");
    d->setObject(Integer::create(score), "SCORE");
    return d;
  }
};

TEST_F(JSONConverterTest, EmptyOrNullArrayGivesTheBareWrapper) {
  EXPECT_EQ(convert(Array::create()), R"({"friendList":[]})");
  // A null array is treated like an empty one, so a caller gets valid JSON either way.
  EXPECT_EQ(convert(nullptr), R"({"friendList":[]})");
}

TEST_F(JSONConverterTest, EachDictionaryIsPrintedFormattedWithCommasBetween) {
  Array* friends = Array::create();
  friends->addObject(friendRecord("Asha", 120));
  friends->addObject(friendRecord("Ravi", 75));
  EXPECT_EQ(convert(friends),
            "{\"friendList\":["
            "{\n\t\"NAME\":\t\"Asha\",\n\t\"SCORE\":\t120\n}"
            ","
            "{\n\t\"NAME\":\t\"Ravi\",\n\t\"SCORE\":\t75\n}"
            "]}");
}

TEST_F(JSONConverterTest, ValuesMapByKindInTheDictionarysOwnOrder) {
  Dictionary* inner = Dictionary::create();
  inner->setObject(Bool::create(false), "blocked");
  Array* list = Array::create();
  list->addObject(Integer::create(-3));
  list->addObject(String::create("two"));
  Dictionary* record = Dictionary::create();
  record->setObject(String::create("say \"hi\"\n"), "zText");
  // Too large for a 32-bit integer but exact as a double, so it is read back through valuedouble;
  // valueint could not hold it.
  record->setObject(Double::create(1767225600000.0), "aTime");
  record->setObject(Double::create(2.5), "ratio");
  record->setObject(Bool::create(true), "on");
  record->setObject(inner, "inner");
  record->setObject(list, "list");
  record->setObject(Node::create(), "node");  // no JSON form: left out
  Array* array = Array::create();
  array->addObject(record);

  std::string text = convert(array);
  cJSON* parsed = cJSON_Parse(text.c_str());
  ASSERT_NE(parsed, nullptr) << text;
  cJSON* element = cJSON_GetArrayItem(cJSON_GetObjectItem(parsed, "friendList"), 0);
  ASSERT_NE(element, nullptr);

  std::vector<std::string> keys;
  // cJSON links members in the order they were printed. "zText" was added before "aTime", so
  // sorted output would fail here.
  for (cJSON* member = element->child; member; member = member->next) keys.push_back(member->string);
  EXPECT_EQ(keys, (std::vector<std::string>{"zText", "aTime", "ratio", "on", "inner", "list"}));
  EXPECT_STREQ(cJSON_GetObjectItem(element, "zText")->valuestring, "say \"hi\"\n");
  EXPECT_EQ(cJSON_GetObjectItem(element, "aTime")->valuedouble, 1767225600000.0);
  EXPECT_EQ(cJSON_GetObjectItem(element, "ratio")->valuedouble, 2.5);
  EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(element, "on")));
  EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItem(cJSON_GetObjectItem(element, "inner"), "blocked")));
  cJSON* jsonList = cJSON_GetObjectItem(element, "list");
  ASSERT_EQ(cJSON_GetArraySize(jsonList), 2);
  EXPECT_EQ(cJSON_GetArrayItem(jsonList, 0)->valueint, -3);
  EXPECT_STREQ(cJSON_GetArrayItem(jsonList, 1)->valuestring, "two");
  // Frees the whole tree; element and jsonList point into it, so this must follow their last use.
  cJSON_Delete(parsed);
}

TEST_F(JSONConverterTest, ElementsWithoutAJsonFormAreLeftOutWithoutStrayCommas) {
  Array* array = Array::create();
  // Nodes sit at the start, in the middle and at the end, the three places where a skipped element
  // could leave an extra comma. The plain string shows that an element need not be a dictionary.
  array->addObject(Node::create());
  array->addObject(friendRecord("Asha", 1));
  array->addObject(Node::create());
  array->addObject(String::create("plain"));
  array->addObject(Node::create());
  EXPECT_EQ(convert(array), "{\"friendList\":[{\n\t\"NAME\":\t\"Asha\",\n\t\"SCORE\":\t1\n},\"plain\"]}");
}

}  // namespace
