/*
 * Checks how file names are resolved to paths, how files are read and replaced, where the writable
 * folder lies, and that user defaults survive a reload. The lookup tests share a fixture that
 * builds two small folder trees in a temporary directory and sets them as search paths, with hd1
 * before sd as resolution folders. The files hold different texts, so the content read tells which
 * copy was found. FileUtils is a single shared object, so a change of paths or tables affects the
 * lookups that follow in the same test.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Creates the parent folders first, since opening a stream does not. The stream is a temporary and
// closes at the end of its statement, so the text can be read once this returns.
void writeFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class FileLookup : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root1 = temp_.file("res1/");
    root2 = temp_.file("res2/");
    // Each rule has its own pair of copies: a.png lies in a resolution folder and directly under
    // the same root, and c.png lies in the weaker folder of the first root and in the better
    // folder of the second.
    writeFile(root1 + "hd1/GameLayer/a.png", "hd a");
    writeFile(root1 + "GameLayer/a.png", "plain a");
    writeFile(root1 + "sd/c.png", "sd c");
    writeFile(root2 + "b.png", "b");
    writeFile(root2 + "hd1/c.png", "later root c");
    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths({root1, root2});
    files.setSearchResolutionsOrder({"hd1", "sd"});
  }
  std::string root1, root2;
};

struct LookupCase {
  const char* name;
  const char* expectedContent;  // null: not found
};

// For c.png the search tries hd1 under the first root, finds nothing, and takes the copy in sd
// there before it looks at the second root. An empty name finds nothing, although it would join to
// an existing folder.
TEST_F(FileLookup, SearchPathsThenResolutionFoldersThenThePathItself) {
  FileUtils& files = FileUtils::getInstance();
  const LookupCase cases[] = {
      {"GameLayer/a.png", "hd a"}, {"b.png", "b"},
      {"c.png", "sd c"},  // the first search path wins over a better folder in a later one
      {"missing.png", nullptr},    {"", nullptr},
  };
  for (const auto& c : cases) {
    std::string data;
    bool ok = files.getContents(c.name, data);
    if (c.expectedContent) {
      EXPECT_TRUE(ok) << c.name;
      EXPECT_EQ(data, c.expectedContent) << c.name;
      EXPECT_TRUE(files.isFileExist(c.name));
    } else {
      EXPECT_FALSE(ok) << c.name;
      EXPECT_TRUE(data.empty());
      EXPECT_EQ(files.fullPathForFilename(c.name), "");
    }
  }
  EXPECT_EQ(files.fullPathForFilename(root2 + "b.png"), root2 + "b.png") << "absolute paths stand";
}

TEST_F(FileLookup, LookupTableRenamesBeforeSearching) {
  FileUtils& files = FileUtils::getInstance();
  // The second key is an absolute path with no file behind it, so it can only be read if the table
  // is applied before the path is taken as it stands.
  files.setFilenameLookupDictionary({{"alias.png", "b.png"}, {root1 + "gone.png", root2 + "b.png"}});
  EXPECT_EQ(files.getStringFromFile("alias.png"), "b");
  EXPECT_EQ(files.getStringFromFile(root1 + "gone.png"), "b") << "an absolute name is renamed too";
}

TEST_F(FileLookup, AbsolutePathsAndTheHeadOfAFile) {
  FileUtils& files = FileUtils::getInstance();
  const std::string pipe = root2 + "pipe";
  // Opening a pipe for reading normally waits for a writer, and there is none here, so a call that
  // did not check the file type first would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string name;
    // Only the returned text is limited, while the size is that of the whole file: with a limit of
    // 4, "plain a" gives "plai" and 7. A limit of 0 still succeeds and returns the size with no
    // text.
    size_t limit;
    const char* head;  // null: no data
    size_t size;
  } cases[] = {
      {root1 + "GameLayer/a.png", 4, "plai", 7},
      {root1 + "GameLayer/a.png", 100, "plain a", 7},
      {"GameLayer/a.png", 2, "hd", 4},
      {root1 + "GameLayer/a.png", 0, "", 7},
      {root1 + "missing.png", 4, nullptr, 0},
      {root1 + "GameLayer", 4, nullptr, 0},
      {pipe, 4, nullptr, 0},
  };
  for (const auto& c : cases) {
    // Both outputs start with wrong values, which shows that they are also reset when the call
    // fails.
    std::string data = "stale";
    size_t size = 99;
    EXPECT_EQ(files.getHead(c.name, c.limit, data, size), c.head != nullptr) << c.name;
    EXPECT_EQ(data, c.head ? c.head : "") << c.name;
    EXPECT_EQ(size, c.size) << c.name;
    EXPECT_EQ(files.getContents(c.name, data), c.head != nullptr) << c.name;
  }
}

// Found names are remembered; every change that can make a name resolve elsewhere is seen.
TEST_F(FileLookup, RememberedPathsFollowChangesOfPathsTableAndFiles) {
  FileUtils& files = FileUtils::getInstance();
  EXPECT_EQ(files.getStringFromFile("c.png"), "sd c");
  // Without sd, the copy in the first root can no longer be reached, and the one in hd1 under the
  // second root is the only match left.
  files.setSearchResolutionsOrder({"hd1"});
  EXPECT_EQ(files.getStringFromFile("c.png"), "later root c") << "resolution folders changed";
  files.setSearchPaths({root2});
  EXPECT_EQ(files.getStringFromFile("GameLayer/a.png"), "");
  // The flag puts the path in front of the others, so the first root is searched first again.
  files.addSearchPath(root1, true);
  EXPECT_EQ(files.getStringFromFile("GameLayer/a.png"), "hd a") << "a search path put in front";

  EXPECT_EQ(files.getStringFromFile("b.png"), "b");
  // The name b.png was found a moment ago, so a remembered path that ignored the new table would
  // still return the old text.
  files.setFilenameLookupDictionary({{"b.png", "c.png"}});
  EXPECT_EQ(files.getStringFromFile("b.png"), "later root c") << "lookup table changed";

  EXPECT_EQ(files.getStringFromFile("new.png"), "");
  writeFile(root2 + "new.png", "made later");
  EXPECT_EQ(files.getStringFromFile("new.png"), "made later") << "a missing name is not remembered";
  // The name is remembered as lying in the second root. The new file sits in the first root, which
  // is searched earlier, so the write has to discard that memory.
  ASSERT_TRUE(files.writeFileAtomically(root1 + "new.png", "in front"));
  EXPECT_EQ(files.getStringFromFile("new.png"), "in front") << "a file written here";

  // A remembered file removed behind our back: the read looks again.
  std::filesystem::remove(root1 + "new.png");
  // The remembered path now leads nowhere. The read must search again and find the copy in the
  // second root instead of failing.
  EXPECT_EQ(files.getStringFromFile("new.png"), "made later");
  ASSERT_TRUE(files.removeFile(root2 + "new.png"));
  EXPECT_FALSE(files.isFileExist("new.png"));
}

TEST_F(FileLookup, FoldersAndUnreadableThingsGiveNoData) {
  FileUtils& files = FileUtils::getInstance();
  std::string data = "stale";
  EXPECT_FALSE(files.getContents("GameLayer", data)) << "a folder is not a file";
  EXPECT_TRUE(data.empty());
  const std::string pipe = root2 + "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  data = "stale";
  EXPECT_FALSE(files.getContents("pipe", data)) << "a pipe is refused, not waited on";
  EXPECT_TRUE(data.empty());
}

TEST_F(EngineTest, WritableFolderWritesRenamesAndRemoves) {
  FileUtils& files = FileUtils::getInstance();
  const std::string dir = files.getWritablePath();
  EXPECT_EQ(dir, temp_.path());
  const std::string path = dir + "save.dat";
  // The explicit length keeps the zero byte inside the text, which would otherwise end it after
  // one character.
  ASSERT_TRUE(files.writeFileAtomically(path, std::string("a\0b", 3)));
  std::string data;
  ASSERT_TRUE(files.getContents(path, data));
  EXPECT_EQ(data, std::string("a\0b", 3));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_TRUE(files.renameFile(path, dir + "moved.dat"));
  EXPECT_FALSE(files.isFileExist(path));
  EXPECT_TRUE(files.removeFile(dir + "moved.dat"));
  // Removing a file that is no longer there reports failure, so the result tells whether something
  // was removed.
  EXPECT_FALSE(files.removeFile(dir + "moved.dat"));
  // Missing parent folders are not created by the write; it fails.
  EXPECT_FALSE(files.writeFileAtomically(dir + "no/such/folder/x", "x"));
}

TEST_F(EngineTest, AtomicWriteUsesTheGivenTemporaryNameAndKeepsTheOldFileOnFailure) {
  FileUtils& files = FileUtils::getInstance();
  using Write = bool (FileUtils::*)(const std::string&, const std::string&, const std::string&) const;
  // The durable write and the replacement that does not wait for the disk alike.
  const std::pair<const char*, Write> writes[] = {{"state.dat", &FileUtils::writeFileAtomically},
                                                  {"shot.png", &FileUtils::replaceFile}};
  // Both functions share one signature, whose last argument is the suffix of the temporary file,
  // so the same steps run for each through a member pointer.
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    const std::string path = files.getWritablePath() + name;
    ASSERT_TRUE((files.*write)(path, "old", ".backup"));
    EXPECT_FALSE(std::filesystem::exists(path + ".backup"));
    // An empty suffix would make the temporary file and the target the same file, so the call is
    // refused. The check for the old text further down confirms that nothing was written.
    EXPECT_FALSE((files.*write)(path, "new", ""));
    // A folder in the temporary file's place makes the write fail before the rename.
    std::filesystem::create_directory(path + ".backup");
    EXPECT_FALSE((files.*write)(path, "new", ".backup"));
    EXPECT_EQ(files.getStringFromFile(path), "old");
    std::filesystem::remove(path + ".backup");
    ASSERT_TRUE((files.*write)(path, "new", ".backup"));
    EXPECT_EQ(files.getStringFromFile(path), "new");
  }
}

TEST_F(EngineTest, WritableFolderDefaultsToTheUsersDataDirectoryNamedAfterTheApp) {
  FileUtils& files = FileUtils::getInstance();
  // An empty path removes the folder chosen by the fixture and brings back the default rule.
  files.setWritablePath("");
  EXPECT_EQ(files.getAppName(), "app");
  files.setAppName("my-game");
  const char* old = std::getenv("MY_GAME_DATA_DIR");
  // Copied because the text behind the getenv pointer may change once the environment is modified.
  std::string saved = old ? old : "";
  unsetenv("MY_GAME_DATA_DIR");
  setenv("XDG_DATA_HOME", temp_.file("xdg").c_str(), 1);
  // The variable name comes from the app name in capitals with the dash turned into an underscore.
  // While it is unset, the folder is the data home plus the app name, and asking for the path also
  // creates it.
  EXPECT_EQ(files.getWritablePath(), temp_.file("xdg/my-game/"));
  EXPECT_TRUE(std::filesystem::is_directory(temp_.file("xdg/my-game")));
  // The app's own variable wins although XDG_DATA_HOME is still set, and its folder is used as
  // given, without the app name added.
  setenv("MY_GAME_DATA_DIR", temp_.file("chosen").c_str(), 1);
  EXPECT_EQ(files.getWritablePath(), temp_.file("chosen/"));
  // Puts the variable back as it was, because the environment is shared by the whole test process.
  if (old)
    setenv("MY_GAME_DATA_DIR", saved.c_str(), 1);
  else
    unsetenv("MY_GAME_DATA_DIR");
  unsetenv("XDG_DATA_HOME");
  files.reset();
  EXPECT_EQ(files.getAppName(), "app");
}

TEST_F(EngineTest, UserDefaultsPersistAcrossRestarts) {
  UserDefault& defaults = UserDefault::getInstance();
  EXPECT_FALSE(defaults.getBoolForKey("IS_GBOARD_TUT_COMPLETE"));
  EXPECT_EQ(defaults.getIntegerForKey("missing", -4), -4);
  defaults.setBoolForKey("IS_GBOARD_TUT_COMPLETE", true);
  defaults.setIntegerForKey("count", -12);
  defaults.setFloatForKey("volume", 0.25f);
  // These characters have a meaning in XML, the format of the file, so they must be escaped when
  // written and restored when read.
  defaults.setStringForKey("name", "a < b & \"c\"");
  defaults.reset();  // as after a restart: read back from the file
  EXPECT_TRUE(defaults.getBoolForKey("IS_GBOARD_TUT_COMPLETE"));
  EXPECT_EQ(defaults.getIntegerForKey("count"), -12);
  EXPECT_FLOAT_EQ(defaults.getFloatForKey("volume"), 0.25f);
  EXPECT_EQ(defaults.getStringForKey("name"), "a < b & \"c\"");
}

TEST_F(EngineTest, DamagedUserDefaultsFileGivesDefaults) {
  // The closing tag is cut off. The value 1 can still be seen in the text, but the file as a whole
  // counts as unreadable and the caller's default of 9 is returned.
  writeFile(temp_.file("UserDefault.xml"), "<userDefaultRoot><a>1</a");
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("a", 9), 9);
}

}  // namespace
