/*
 * Checks how dictionaries are stored as encrypted property lists and read back. Most tests write a
 * dictionary, read the file and compare the two as text from describe(); others hand the reader
 * plaintext or bytes made by hand. The writer's plaintext is also compared with that of the XML
 * library's printer, and the parser's walk with the library's walk. Writes can be made directly or
 * left to a writer thread, and a read of the file has to wait for those still pending.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LibraryPlistPrinter.h"
#include "PlistWalks.h"
#include "StorageTestSupport.h"
#include "storage/FileUtils_Pelm.h"
#include "storage/SAXParser_Pelm.h"
#include "support/EngineFixture.h"

namespace {

using storagetest::arrayOf;
using storagetest::describe;
using storagetest::dictionaryOf;
using storagetest::text;

class PlistStore : public testsupport::EngineTest {
 protected:
  FileUtils_Pelm& files() { return *FileUtils_Pelm::sharedFileUtils(); }
  std::string path() const { return temp_.file("state.dat"); }
  // Writes, reads back and describes what was read.
  std::string roundTrip(engine::Dictionary* dictionary) {
    // The function returns a value, which rules out ASSERT_TRUE. A failed write is recorded here
    // and the read goes on.
    EXPECT_TRUE(files().writeToFile(dictionary, path()));
    return describe(files().createDictionaryWithContentsOfFile(path()));
  }
  // Encrypts the text just as given, adding neither filler nor NUL, so a test can give the reader
  // plaintext that the writer would not produce.
  std::string readPlaintext(const std::string& plaintext) {
    storagetest::writeFile(path(), storagetest::encrypted(plaintext));
    return describe(files().createDictionaryWithContentsOfFile(path()));
  }
};

engine::Dictionary* friendRecord(const char* name, const char* phone) {
  return dictionaryOf(
      {{"USER_NAME", text(name)}, {"USER_PHONE_NUMBER", text(phone)}, {"OBJECT_ID", text("id")}});
}

TEST_F(PlistStore, NestedDictionariesArraysAndEscapedTextsSurviveInOrder) {
  // The keys are out of sorted order on purpose, to show that the order of insertion is kept.
  // Blank texts and carriage returns are here because plain XML reading may drop or change them,
  // and "</plist>" because it must not be taken for the end of the document.
  engine::Dictionary* state = dictionaryOf({
      {"#09", text("Ann <b> & \"Bo\" 'C' </plist> ]]>")},
      {"#01", text("12.500000")},
      {"empty", text("")},
      {"spaced", text("  two words  ")},
      {"blank", text(" \n\t ")},
      {"lines", text("a\r\nb\rc")},
      {"unicode", text("\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\xAE \xF0\x9F\x90\xBB")},
      {"#14", arrayOf({friendRecord("Zed", "99"), friendRecord("Amy", "11"), friendRecord("Kim", "55")})},
      {"nested", arrayOf({arrayOf({text("a"), text("b")}), arrayOf({}), dictionaryOf({})})},
      {"none", dictionaryOf({})},
  });
  const std::string expected = describe(state);
  EXPECT_EQ(roundTrip(dictionaryOf({{"##01", state}})), "{##01:" + expected + "}");
}

TEST_F(PlistStore, KeysAreKeptWhateverTheirText) {
  // An empty key has no text node; it must not take the key read before it.
  engine::Dictionary* state =
      dictionaryOf({{"b", text("first")}, {"", text("empty key")}, {"a<&>", text("escaped key")}});
  EXPECT_EQ(roundTrip(state), R"({b:"first",:"empty key",a<&>:"escaped key"})");
}

TEST_F(PlistStore, ObjectsOtherThanTextsArraysAndDictionariesAreNotSaved) {
  // The key of the unsaved integer is still written, but no value follows it. The reader then
  // meets "kept" and pairs "x" with that, so "int" leaves no trace. In the list the Bool simply
  // drops out, with no gap.
  engine::Dictionary* state = dictionaryOf({{"int", engine::Integer::create(3)},
                                            {"kept", text("x")},
                                            {"list", arrayOf({engine::Bool::create(true), text("y")})}});
  EXPECT_EQ(roundTrip(state), R"({kept:"x",list:["y"]})");
}

engine::Dictionary* scoreState(int score) { return dictionaryOf({{"#01", text(std::to_string(score))}}); }

// Writes handed to the writer thread: the newest state of each file wins, reads and direct
// writes wait for them, and a write handed over before a direct one never lands after it.
TEST_F(PlistStore, WritesLeftToTheWriterKeepTheirOrderAndReadsWaitForThem) {
  const std::string other = temp_.file("other.dat");
  // Two files take turns, with opposite signs, so a state that landed in the wrong file would
  // show.
  for (int score = 1; score <= 40; ++score) {
    ASSERT_TRUE(files().writeToFileLater(scoreState(score), path()));
    ASSERT_TRUE(files().writeToFileLater(scoreState(-score), other));
  }
  // Nothing waits here explicitly: the read itself has to hold back until the pending write of
  // this file is done.
  EXPECT_EQ(describe(files().createDictionaryWithContentsOfFile(path())), R"({#01:"40"})");
  EXPECT_EQ(describe(files().createDictionaryWithContentsOfFile(other)), R"({#01:"-40"})");

  ASSERT_TRUE(files().writeToFileLater(scoreState(41), path()));
  // State 41 may still be pending when 42 is written directly. After the wait below, finding 42
  // shows that 41 did not land on top of it.
  ASSERT_TRUE(files().writeToFile(scoreState(42), path()));
  FileUtils_Pelm::waitForWrites();
  EXPECT_EQ(describe(files().createDictionaryWithContentsOfFile(path())), R"({#01:"42"})");
  EXPECT_FALSE(std::filesystem::exists(path() + ".backup"));

  // A state that cannot be written is refused at once; one the disk refuses keeps the old file.
  engine::Dictionary* loop = dictionaryOf({});
  // A dictionary that contains itself nests without end, so it goes past the depth limit while the
  // call is still running.
  loop->setObject(loop, "self");
  EXPECT_FALSE(files().writeToFileLater(loop, path()));
  // Without this the dictionary would go on holding a reference to itself.
  loop->removeObjectForKey("self");
  std::filesystem::create_directory(path() + ".backup");
  // True means only that the state was accepted. The folder stops the write later, on the writer's
  // side, and the read below still finds 42.
  EXPECT_TRUE(files().writeToFileLater(scoreState(43), path()));
  EXPECT_EQ(describe(files().createDictionaryWithContentsOfFile(path())), R"({#01:"42"})");
}

TEST_F(PlistStore, TheProgramEndsOnlyAfterTheLastWrite) {
  // The child runs this test afresh in a new process, with its own writer thread (and its
  // own test folder): the file is named after the parent process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Child and parent must arrive at the same name: the child passes getppid() and the parent
  // getpid(), which are the same number.
  auto fileOf = [](long process) {
    return (std::filesystem::temp_directory_path() /
            ("scorvia-last-write-" + std::to_string(process) + ".dat"))
        .string();
  };
  EXPECT_EXIT(
      {
        for (int score = 1; score <= 5; ++score)
          files().writeToFileLater(scoreState(score), fileOf(getppid()));
        engine::AutoreleasePool::getInstance().drain();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  const std::string file = fileOf(getpid());
  EXPECT_EQ(describe(files().createDictionaryWithContentsOfFile(file)), R"({#01:"5"})");
  // This file lies in the system's temporary folder and not in the fixture's, so the test removes
  // it itself.
  std::filesystem::remove(file);
}

// The reader has a depth limit; the writer refuses what it could not read back, and keeps
// the old file.
TEST_F(PlistStore, StateTooDeepToReadBackIsNotWrittenAndTheOldFileStays) {
  // `containers` dictionaries and arrays, each holding the next, a text in the innermost.
  auto nested = [](int containers) {
    engine::Ref* inner = text("x");
    for (int i = 1; i < containers; ++i) {
      // Array and Dictionary pointers have no common type of their own, so one branch is cast to
      // the base class for the conditional to compile.
      inner = i % 2 ? static_cast<engine::Ref*>(arrayOf({inner})) : dictionaryOf({{"d", inner}});
    }
    return dictionaryOf({{"root", inner}});
  };
  // 64 is the deepest state that is accepted and 65, below, the first that is refused, so the two
  // together fix the limit.
  engine::Dictionary* deepest = nested(64);
  const std::string expected = describe(deepest);
  EXPECT_EQ(roundTrip(deepest), expected);

  EXPECT_FALSE(files().writeToFile(nested(65), path()));
  EXPECT_EQ(describe(files().createDictionaryWithContentsOfFile(path())), expected) << "old file kept";

  engine::Dictionary* loop = dictionaryOf({{"k", text("v")}});
  loop->setObject(loop, "self");
  EXPECT_FALSE(files().writeToFile(loop, path()));
  loop->removeObjectForKey("self");  // breaks the cycle
}

TEST_F(PlistStore, PlaintextIsTheXmlThenFillerToAWholeBlockThenOneNul) {
  std::string plaintext;
  ASSERT_TRUE(FileUtils_Pelm::buildPlaintext(dictionaryOf({{"k", text("v")}}), plaintext));
  // XML and filler together fill whole blocks of 16, so the single NUL leaves a remainder of 1.
  ASSERT_EQ(plaintext.size() % 16, 1u);
  EXPECT_EQ(plaintext.back(), '\0');
  EXPECT_EQ(plaintext.rfind("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", 0), 0u);
  EXPECT_NE(plaintext.find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\""), std::string::npos);
  // The printed XML ends with a line break after the root.
  const size_t end = plaintext.find("</plist>\n") + 9;
  EXPECT_NE(plaintext.find("<plist version=\"1.0\">"), std::string::npos);
  // The filler runs from there up to the NUL, which the extra 1 leaves out.
  const std::string filler = plaintext.substr(end, plaintext.size() - 1 - end);
  EXPECT_EQ(filler.find_first_not_of('s'), std::string::npos);
  EXPECT_LT(filler.size(), 16u);
}

// The store's printer writes the bytes the XML library's printer wrote, so files written
// before and after it are alike. One text is reused from save to save, longer and shorter.
TEST_F(PlistStore, PrinterWritesTheXmlLibrarysBytes) {
  auto friends = [](int count) {
    engine::Array* list = arrayOf({});
    for (int i = 0; i < count; ++i)
      list->addObject(
          friendRecord(("Player " + std::to_string(i)).c_str(), std::to_string(i * 7919).c_str()));
    return list;
  };
  // The innermost object is chosen by the caller and counts as one more level if it is a
  // container. So 63 around an empty dictionary makes 64, which is allowed, and 64 around an empty
  // array makes 65, which is refused at the end of this test.
  auto nested = [](int containers, engine::Ref* inner) {
    for (int i = 1; i < containers; ++i)
      inner = i % 2 ? static_cast<engine::Ref*>(arrayOf({inner})) : dictionaryOf({{"d", inner}});
    return dictionaryOf({{"root", inner}});
  };
  const std::vector<std::pair<const char*, engine::Dictionary*>> cases = {
      {"empty", dictionaryOf({})},
      {"friends",
       dictionaryOf({{"##01", dictionaryOf({{"#01", text("12.000000")}, {"#14", friends(300)}})}})},
      {"one", dictionaryOf({{"k", text("v")}})},
      {"texts", dictionaryOf({{"refs", text("a&b<c>d\"e'f")},
                              {"lines", text("a\r\nb\rc\n")},
                              {"blank", text(" \t\n")},
                              {"spaced", text("  x  ")},
                              {"", text("")},
                              {"cut", text(std::string("cut\0here", 8))},
                              {"key <&>", text("\xE0\xA4\xB0 \xF0\x9F\x90\xBB")}})},
      {"containers",
       dictionaryOf({{"a", arrayOf({dictionaryOf({}), arrayOf({}), arrayOf({arrayOf({text("x")})})})},
                     {"d", dictionaryOf({{"e", dictionaryOf({})}})}})},
      {"unwritten", dictionaryOf({{"int", engine::Integer::create(3)},
                                  {"only", arrayOf({engine::Bool::create(true)})},
                                  {"mixed", arrayOf({engine::Double::create(1), text("y")})}})},
      {"deepest", nested(64, text("x"))},
      {"deepest empty", nested(63, dictionaryOf({}))},
  };
  // Index 3 is the "texts" row, so a row put in before it would shift this. The length of 7 keeps
  // the NUL in the key; the library's printer is handed C strings and so writes only "nul".
  cases[3].second->setObject(text("after a NUL"), std::string("nul\0key", 7));
  std::string plaintext;
  for (const auto& [what, state] : cases) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(FileUtils_Pelm::buildPlaintext(state, plaintext));
    EXPECT_EQ(plaintext, storagetest::libraryPlaintext(state));
  }
  EXPECT_FALSE(FileUtils_Pelm::buildPlaintext(nested(64, arrayOf({})), plaintext));
  // The text still held the last state from the loop, so this shows that a refusal empties it.
  EXPECT_EQ(plaintext, "");
}

TEST_F(PlistStore, XmlOfAWholeNumberOfBlocksGetsNoFiller) {
  // Grow a text until the printed XML fills whole blocks.
  for (size_t n = 0; n < 16; ++n) {
    engine::Dictionary* state = dictionaryOf({{"k", text(std::string(n, 'v'))}});
    std::string plaintext;
    ASSERT_TRUE(FileUtils_Pelm::buildPlaintext(state, plaintext));
    const size_t xmlLength = plaintext.find("</plist>\n") + 9;
    if (xmlLength % 16 != 0) continue;
    // With no filler needed, only the NUL comes after the XML.
    EXPECT_EQ(plaintext.size(), xmlLength + 1);
    ASSERT_TRUE(files().writeToFile(state, path()));
    // The cipher's padding takes the file to the next whole block, so 320 bytes of XML, for
    // example, would give a file of 336.
    EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(path()).size(), xmlLength + 16);
    EXPECT_EQ(describe(files().createDictionaryWithContentsOfFile(path())), describe(state));
    return;
  }
  FAIL() << "no text length gave a whole number of blocks";
}

TEST_F(PlistStore, ReaderTakesOtherLeafElementsAsTexts) {
  // Numbers keep their text, true and false become "1" and "0", and an element of another kind,
  // such as the date, is left out of the array.
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>i</key><integer>12</integer><key>r</key><real>1.5</real>
  <key>t</key><true/><key>f</key><false/><key>s</key><string>1</string>
  <key>a</key><array><true/><false/><integer>-4</integer><date>ignored</date><string>z</string></array>
</dict></plist>)";
  // The NUL ends the text, so the filler behind it plays no part.
  EXPECT_EQ(readPlaintext(xml + '\0' + "sss"), R"({i:"12",r:"1.5",t:"1",f:"0",s:"1",a:["1","0","-4","z"]})");
}

// A value goes into the innermost open container under the last key read, wherever that
// key was; a key read twice keeps its first place and takes the last value. The first
// dictionary of the file is the result, even inside an array.
TEST_F(PlistStore, ReaderPairsEachValueWithTheLastKeyRead) {
  // In the second row "b" is the last key read when "y" arrives, although the inner dictionary has
  // closed, so "y" goes under "b" in the outer one. In the fourth, "z" is read inside the array,
  // which has no use for it, and then names the "2" that follows. A text outside any container, as
  // in the last row, is lost.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<dict><key>a</key><string>1</string><key>b</key><string>2</string><key>a</key><string>3</string></"
       "dict>",
       R"({a:"3",b:"2"})"},
      {"<dict><key>a</key><dict><key>b</key><string>x</string></dict><string>y</string></dict>",
       R"({a:{b:"x"},b:"y"})"},
      {"<dict><key>a</key><dict><key>x</key><string>1</string></dict><key>a</key><string>2</string></dict>",
       R"({a:"2"})"},
      {"<dict><key>l</key><array><key>z</key><string>1</string><dict/></array><string>2</string></dict>",
       R"({l:["1",{}],z:"2"})"},
      {"<array><dict><key>k</key><string>v</string></dict></array>", R"({k:"v"})"},
      {"<dict><key>a</key><string>1</string></dict><dict><key>b</key><string>2</string></dict>",
       R"({a:"1"})"},
      {"<string>lost</string><dict><key>k</key><array><array/><string>v</string></array></dict>",
       R"({k:[[],"v"]})"},
  };
  for (const auto& [inside, expected] : cases) {
    SCOPED_TRACE(inside);
    EXPECT_EQ(readPlaintext("<plist version=\"1.0\">" + inside + "</plist>"), expected);
  }
}

TEST_F(PlistStore, EmptyDictionaryReadsBackAsAnEmptyDictionary) {
  // An empty dictionary is a valid result and differs from the null that a damaged file gives.
  EXPECT_EQ(roundTrip(dictionaryOf({})), "{}");
}

TEST_F(PlistStore, DamagedOrForeignFilesGiveNoDictionary) {
  ASSERT_TRUE(files().writeToFile(dictionaryOf({{"k", text("v")}}), path()));
  const std::string good = engine::FileUtils::getInstance().getStringFromFile(path());
  std::string badPadding = good;
  // Changing one bit of the last encrypted block garbles that whole block when it is decrypted,
  // padding included.
  badPadding.back() ^= 0x01;
  // The truncated file loses exactly one block, so its length is still valid. What now comes last
  // is XML or filler and not padding, and that is why it is refused. The rows encrypted here
  // decrypt well and fail only later, for want of an end marker, sound XML or a dictionary.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() - 16)},
      {"bad padding", badPadding},
      {"plain XML", "<plist version=\"1.0\"><dict><key>k</key><string>v</string></dict></plist>"},
      {"noise", std::string(4096, '\x9c')},
      {"no plist end", storagetest::encrypted(std::string("<plist><dict>") + '\0')},
      {"broken XML", storagetest::encrypted("<plist><dict><key>k</string></dict></plist>")},
      {"no dictionary", storagetest::encrypted("<plist><array><string>v</string></array></plist>")},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    storagetest::writeFile(path(), bytes);
    EXPECT_EQ(files().createDictionaryWithContentsOfFile(path()), nullptr);
  }
  EXPECT_EQ(files().createDictionaryWithContentsOfFile(temp_.file("missing.dat")), nullptr);
}

using storagetest::walks;

TEST_F(PlistStore, ReaderWalksEveryTextAsTheXmlLibraryDoes) {
  // Files the store writes, with texts that need references.
  std::string written;
  ASSERT_TRUE(FileUtils_Pelm::buildPlaintext(
      dictionaryOf(
          {{"##01", dictionaryOf({{"a", text(" ")},
                                  {"b", text("\t\n ")},
                                  {"c", text("a\rb & <c> \"d\" 'e'")},
                                  {"d", text("  lead and trail  ")},
                                  {"", text("")},
                                  {"e", arrayOf({dictionaryOf({}), arrayOf({}), text("\xc3\xa9")})}})}}),
      written));
  // The walk is given the XML only as far as the root's closing tag, which is 8 characters long;
  // the line break, filler and NUL are cut off.
  written = written.substr(0, written.find("</plist>") + 8);
  const std::vector<std::string> cases = {
      written,
      "<plist "
      "version=\"1.0\"><dict><key>k</key><string>&quot;&apos;&#32;&lt;&gt;&amp;</string></dict></plist>",
      "<plist><dict><key>k</key><string>a<b/>c</string>text<true/></dict></plist>",
      // Shapes left to the library, which gives the same walk or refuses.
      "<plist><dict><!-- note --><key>k</key><string><![CDATA[<raw>]]></string></dict></plist>",
      "<plist><dict><key>k</key><string>&#233; &#x41; &#0; &unknown; &amp</string></dict></plist>",
      "<plist><dict><key>k</key><string>line\r\nend\r</string></dict></plist>",
      "<plist a='1' b=\"2\"><dict x-y=\"&lt;\"/></plist>",
      "\xef\xbb\xbf<plist><dict/></plist>",
      "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e \"x\">]><plist><dict/></plist>",
      "<plist><dict><key>k</string></dict></plist>",
      "<plist><dict></plist>",
      "<plist/><plist/>",
      "text<plist/>",
      "<plist>a > b</plist>",
      std::string(70, '<') + "",
  };
  for (const std::string& xml : cases) {
    SCOPED_TRACE(xml);
    // No expected walk is written out, as the library's result is the measure. For malformed XML
    // the two must also agree on the refusal.
    const auto [quick, library] = walks(xml);
    EXPECT_EQ(quick, library);
  }
  // 70 arrays are more than the 64 containers the writer allows, so this nesting cannot come from
  // a file the store wrote, yet both walks must still agree on it.
  std::string deep;
  for (int i = 0; i < 70; ++i) deep += "<array>";
  for (int i = 0; i < 70; ++i) deep += "</array>";
  const auto [quick, library] = walks("<plist>" + deep + "</plist>");
  EXPECT_EQ(quick, library) << "nesting beyond the quick walk's depth";
}

}  // namespace
