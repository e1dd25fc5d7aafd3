/*
 * Checks how the record reader gets its list of records from an encrypted data file or from a
 * plain JSON text, and what its getters answer. createDict() decrypts the file, cuts the text at
 * its end and parses it, while createDictFromString() parses its text uncut. Both replace the
 * document held by the one shared reader, so a test must parse first and ask getLength() or a
 * getter afterwards. Whatever cannot be used as a record list leads to a length of 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "storage/CJSONFileReader.h"
#include "support/EngineFixture.h"

namespace {

using storagetest::encrypted;

class JSONReader : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // This makes the fixture's folder a resource folder, so that "Text/data.tm" is found where
    // putDataFile() writes it.
    engine::FileUtils::getInstance().addSearchPath(temp_.path());
  }
  // A data file "Text/<name>" among the resources, holding the given plaintext.
  void putDataFile(const std::string& name, const std::string& plaintext) {
    storagetest::writeFile(temp_.file("Text/" + name), encrypted(plaintext));
  }
  CJSONFileReader& reader() { return *CJSONFileReader::sharedJSONFileReader(); }
};

// The space before the last brace matters: a data file is cut after "}] }", and the same JSON
// without that space gives no records.
const std::string kTwoRecords = R"({"LIST":[{"A":1},{"A":2}] })";

TEST_F(JSONReader, DataFileTextIsCutAtTheFirstNulThenAfterTheFirstCloseOfTheRecordArray) {
  struct Case {
    const char* what;
    std::string plaintext;
    int length;
  };
  // A cut in the wrong place leaves unfinished JSON. With "}] }" inside the first record's text,
  // the cut falls there and nothing can be parsed. The filler row gives its length of 10 so that
  // its NUL is kept.
  const std::vector<Case> cases = {
      {"the data-file form", kTwoRecords, 2},
      {"NUL and filler after the text", kTwoRecords + std::string("\0}] }ssss{", 10), 2},
      {"anything after the close", kTwoRecords + "garbage", 2},
      {"valid JSON closed without the space", R"({"LIST":[{"A":1},{"A":2}]})", 0},
      {"the close inside an early record", R"({"LIST":[{"A":"}] }"},{"A":2}] })", 0},
      {"NUL before the close", std::string("{\"LIST\":[{\"A\":1}") + '\0' + "] }", 0},
      {"empty plaintext", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same file name is used in each round, so createDict() has to read the file anew to get
    // the right length.
    putDataFile("data.tm", c.plaintext);
    reader().createDict("Text/data.tm", "LIST");
    EXPECT_EQ(reader().getLength(), c.length);
    if (c.length > 0) {
      EXPECT_EQ(reader().getIntVal("A", 1, 0), 2);
    }
  }
}

TEST_F(JSONReader, MissingEmptyDamagedOrForeignDataFilesGiveNoRecords) {
  storagetest::writeFile(temp_.file("Text/empty.tm"), "");
  storagetest::writeFile(temp_.file("Text/plain.tm"), kTwoRecords);
  std::string damaged = encrypted(kTwoRecords);
  // The 27 bytes of text encrypt to 32, so byte 12 is changed. In CBC mode this garbles the first
  // block and also alters byte 28 of the plaintext, one of the five padding bytes, so the padding
  // check fails.
  damaged[damaged.size() - 20] ^= 0x5a;
  storagetest::writeFile(temp_.file("Text/damaged.tm"), damaged);
  for (const char* name : {"Text/missing.tm", "Text/empty.tm", "Text/plain.tm", "Text/damaged.tm"}) {
    SCOPED_TRACE(name);
    // Two records are loaded first, so a length of 0 afterwards shows that the failed file has
    // displaced them.
    reader().createDictFromString(kTwoRecords, "LIST");
    reader().createDict(name, "LIST");
    EXPECT_EQ(reader().getLength(), 0);
    EXPECT_EQ(reader().getIntVal("A", 0, -1), -1);
  }
}

TEST_F(JSONReader, HostTextsThatAreNotARecordListGiveNoRecords) {
  const std::vector<std::string> texts = {
      "",
      "not json",
      R"([{"A":1}])",
      R"({"OTHER":[{"A":1}]})",
      R"({"LIST":{"A":1}})",
      R"({"LIST":null})",
      R"({"LIST":[{"A":1}]} trailing)",
      std::string(200000, '[') + std::string(200000, ']'),
      "{\"LIST\":[" + std::string(100000, '{') + "}] }",
  };
  for (const std::string& text : texts) {
    // Only the start is shown, as some of these texts are hundreds of thousands of characters
    // long.
    SCOPED_TRACE(text.substr(0, 40));
    reader().createDictFromString(text, "LIST");
    EXPECT_EQ(reader().getLength(), 0);
    EXPECT_STREQ(reader().getStringVal("A", 0, "none"), "none");
  }
  // Deep nesting needs no stack; records that are not objects give defaults.
  reader().createDictFromString("{\"LIST\":[" + std::string(100000, '[') + std::string(100000, ']') + "]}",
                                "LIST");
  EXPECT_EQ(reader().getLength(), 1);
  EXPECT_EQ(reader().getIntVal("A", 0, -1), -1);
  // Host texts are not cut: a plain object with no trailing space is fine.
  reader().createDictFromString(R"({"LIST":[{"A":1}]})", "LIST");
  EXPECT_EQ(reader().getLength(), 1);
}

TEST_F(JSONReader, GettersTakeOnlyTheirOwnJsonTypeAndOtherwiseGiveTheDefault) {
  reader().createDictFromString(R"({"LIST":[
      {"int":7, "neg":-3, "real":2.5, "big":4294967296, "text":"hi", "yes":true, "no":false, "one":1,
       "null":null, "list":[1], "obj":{}},
      "not a record", null]})",
                                "LIST");
  ASSERT_EQ(reader().getLength(), 3);
  struct IntCase {
    const char* member;
    int index;
    int expected;
  };
  // A number must be whole and fit an int: 2.5 is not cut to 2, and 4294967296 gives the default.
  // Records 1 and 2 are not objects, and the indexes 3 and -1 lie outside the list.
  for (const IntCase& c : std::vector<IntCase>{{"int", 0, 7},
                                               {"neg", 0, -3},
                                               {"real", 0, -1},
                                               {"big", 0, -1},
                                               {"text", 0, -1},
                                               {"yes", 0, -1},
                                               {"null", 0, -1},
                                               {"missing", 0, -1},
                                               {"int", 1, -1},
                                               {"int", 2, -1},
                                               {"int", 3, -1},
                                               {"int", -1, -1}}) {
    EXPECT_EQ(reader().getIntVal(c.member, c.index, -1), c.expected) << c.member << " of " << c.index;
  }
  EXPECT_FLOAT_EQ(reader().getFloatVal("int", 0, -1), 7.0f);
  EXPECT_FLOAT_EQ(reader().getFloatVal("real", 0, -1), 2.5f);
  // The float getter takes whole numbers too. This one is 2 to the power of 32, which a float
  // holds exactly.
  EXPECT_FLOAT_EQ(reader().getFloatVal("big", 0, -1), 4294967296.0f);
  EXPECT_FLOAT_EQ(reader().getFloatVal("text", 0, -1), -1.0f);
  EXPECT_STREQ(reader().getStringVal("text", 0, "d"), "hi");
  EXPECT_STREQ(reader().getStringVal("int", 0, "d"), "d");
  EXPECT_STREQ(reader().getStringVal("list", 0, "d"), "d");
  EXPECT_TRUE(reader().getBoolVal("yes", 0, false));
  EXPECT_FALSE(reader().getBoolVal("no", 0, true));
  // A member that is present but not a boolean reads as false, even though the default here is
  // true. Only a missing or null member, or a record that is not an object, gives the default.
  EXPECT_FALSE(reader().getBoolVal("one", 0, true));
  EXPECT_FALSE(reader().getBoolVal("obj", 0, true));
  EXPECT_TRUE(reader().getBoolVal("missing", 0, true));
  EXPECT_TRUE(reader().getBoolVal("null", 0, true));
  EXPECT_TRUE(reader().getBoolVal("yes", 1, true));
}

TEST_F(JSONReader, EachParseReplacesTheDocumentAndTheArrayName) {
  putDataFile("first.tm", R"({"FIRST":[{"A":1},{"A":2},{"A":3}] })");
  reader().createDict("Text/first.tm", "FIRST");
  ASSERT_EQ(reader().getLength(), 3);
  reader().clearJSON();
  // The records can still be read after clearJSON(); it is the next parse that replaces them.
  EXPECT_EQ(reader().getLength(), 3);

  // The text holds both arrays, but only the named one is used, so "A" from the first is not found
  // below.
  reader().createDictFromString(R"({"FIRST":[{"A":9}],"SECOND":[{"B":"two"}]})", "SECOND");
  EXPECT_EQ(reader().getLength(), 1);
  EXPECT_STREQ(reader().getStringVal("B", 0, ""), "two");
  EXPECT_EQ(reader().getIntVal("A", 0, -1), -1);

  // A failed parse leaves nothing of the one before.
  reader().createDictFromString("{broken", "SECOND");
  EXPECT_EQ(reader().getLength(), 0);
}

}  // namespace
