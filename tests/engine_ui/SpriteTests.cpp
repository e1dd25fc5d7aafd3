/*
 * These tests follow a picture from its bytes to the rectangles that are drawn. readImageHeader
 * takes the size from a PNG or JPEG header, TextureCache turns a file into a shared texture and
 * may pass it to a platform loader, and sprites, sheet frames and nine-slice boxes build on that
 * texture. Most pictures here are little more than a header, because only the size is checked. The
 * cache and its loader are shared through a singleton, so the order of removing textures and
 * changing loaders matters.
 */
#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "engine/sprites/ImageHeader.h"

using namespace engine;
using testsupport::jpegHeader;
using testsupport::pngHeader;
using testsupport::UiTest;

namespace {

TEST(ImageHeaderTest, ReadsSizesAndRejectsBrokenHeaders) {
  struct Case {
    const char* what;
    std::string data;
    bool ok;
    uint32_t width, height;
  };
  const std::string png = pngHeader(300, 120);
  const std::string jpeg = jpegHeader(640, 480);
  std::string jpegWithFill = jpeg;
  jpegWithFill.insert(2, "\xFF\xFF", 2);  // fill bytes before a marker are allowed
  std::string badChunk = png;
  // A PNG has 8 signature bytes and a 4-byte chunk length, so byte 12 is the first letter of IHDR.
  badChunk[12] = 'X';
  std::string overlong = jpeg;
  // Bytes 4 and 5 hold the segment length, high byte first, so the length becomes at least 127.
  overlong[5] = '\x7F';  // APP0 segment claims more bytes than the file has
  // The PNG cut at 20 bytes still has its width, in bytes 16 to 19, but no height. The scan case
  // passes its length of 6 explicitly, because the zero byte inside would otherwise end the string
  // early.
  const Case cases[] = {
      {"png", png, true, 300, 120},
      {"jpeg", jpeg, true, 640, 480},
      {"jpeg with fill bytes", jpegWithFill, true, 640, 480},
      {"empty", "", false, 0, 0},
      {"png cut inside the header", png.substr(0, 20), false, 0, 0},
      {"png without IHDR first", badChunk, false, 0, 0},
      {"png of zero width", pngHeader(0, 10), false, 0, 0},
      {"jpeg cut before the frame", jpeg.substr(0, 24), false, 0, 0},
      {"jpeg segment past the end", overlong, false, 0, 0},
      {"jpeg scan before any frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), false, 0, 0},
      {"text", "hello, this is not a picture at all", false, 0, 0},
  };
  for (const Case& c : cases) {
    ImageHeader header;
    EXPECT_EQ(readImageHeader(c.data, header), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(header.width, c.width) << c.what;
      EXPECT_EQ(header.height, c.height) << c.what;
    }
  }
}

// Tries each shorter prefix, from the empty string to one byte short of the whole. A prefix may be
// refused or accepted, but an accepted one must give the full width.
TEST(ImageHeaderTest, EveryTruncationOfAValidFileFailsCleanly) {
  const std::string files[] = {pngHeader(64, 32), jpegHeader(64, 32)};
  for (const std::string& file : files) {
    for (size_t n = 0; n < file.size(); ++n) {
      ImageHeader header;
      const std::string cut = file.substr(0, n);
      if (readImageHeader(cut, header)) {
        EXPECT_EQ(header.width, 64u) << n;  // only a complete frame header reads
      }
    }
  }
}

TEST_F(UiTest, TextureCacheSharesTexturesAndDropsOnlyUnusedOnes) {
  writePng("bg_ranking.png", 150, 80);
  writeFile("photo.jpg", jpegHeader(40, 30));
  TextureCache& cache = TextureCache::getInstance();
  Texture2D* ranking = cache.addImage("bg_ranking.png");
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(ranking->getContentSize(), Size(150, 80));
  EXPECT_EQ(cache.addImage("bg_ranking.png"), ranking);
  ASSERT_NE(cache.addImage("photo.jpg"), nullptr);
  EXPECT_EQ(cache.getTextureCount(), 2u);

  RefPtr<Sprite> sprite(Sprite::create("bg_ranking.png"));
  ASSERT_TRUE(sprite);
  // Only photo.jpg goes, since the sprite still uses the other texture.
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.getTextureCount(), 1u);
  EXPECT_EQ(cache.textureForKey("bg_ranking.png"), ranking);
  sprite.reset();
  // Dropping the RefPtr is not enough: the pool can still hold the sprite, and through it the
  // texture, until it is drained.
  AutoreleasePool::getInstance().drain();
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(UiTest, MissingOrUnreadablePicturesGiveNullAndANamedError) {
  // This file exists but has no picture signature, so its error must differ from that of an absent
  // file.
  writeFile("broken.png", "not a png");
  EXPECT_EQ(TextureCache::getInstance().addImage("absent.png"), nullptr);
  EXPECT_EQ(Sprite::create("broken.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("absent.png"), nullptr);
  EXPECT_TRUE(logMentions("\"absent.png\": file not found"));
  EXPECT_TRUE(logMentions("\"broken.png\": not a PNG or JPEG picture"));
}

// Counts attached and released handles. The handle is an int holding the number of bytes received,
// which lets a test see what the cache passed on. The release callback captures the loader, so the
// loader must outlive its textures.
class CountingLoader : public TextureLoader {
 public:
  void attach(Texture2D& texture, const std::string& bytes) override {
    ++attached;
    texture.setPlatformHandle(new int(static_cast<int>(bytes.size())), [this](void* h) {
      delete static_cast<int*>(h);
      ++released;
    });
  }
  int attached = 0;
  int released = 0;
};

TEST_F(UiTest, ThePlatformLoaderAttachesAHandleThatIsReleasedWithTheTexture) {
  writePng("a.png", 4, 4);
  CountingLoader loader;
  TextureCache::getInstance().setLoader(&loader);
  Texture2D* texture = TextureCache::getInstance().addImage("a.png");
  ASSERT_NE(texture, nullptr);
  // The second request is answered from the cache, so the loader is not called again.
  TextureCache::getInstance().addImage("a.png");
  EXPECT_EQ(loader.attached, 1);
  // The picture is 33 bytes long: 8 of signature and 25 for the IHDR chunk.
  EXPECT_EQ(*static_cast<int*>(texture->getPlatformHandle()), 33);
  TextureCache::getInstance().removeAllTextures();
  EXPECT_EQ(loader.released, 1);
}

// A JPEG of the given size whose frame header comes after `filler` bytes of other segments.
std::string jpegWithFrameAfter(size_t filler, uint16_t width, uint16_t height) {
  std::string jpeg("\xFF\xD8", 2);
  for (size_t left = filler; left > 0;) {
    // A segment length has 16 bits and counts its own two bytes, so long filler must be split.
    // 70000 bytes become segments of 60000 and 10000; the first stores 60002, as the bytes EA 62.
    const size_t part = std::min<size_t>(left, 60000);
    jpeg += std::string("\xFF\xE1", 2);
    jpeg.push_back(static_cast<char>((part + 2) >> 8));
    jpeg.push_back(static_cast<char>((part + 2) & 0xFF));
    jpeg += std::string(part, 'x');
    left -= part;
  }
  // The length 11 counts itself but not the marker. Height comes before width, and the frame has a
  // single component.
  const char frame[] = {'\xFF',
                        '\xC0',
                        0,
                        11,
                        8,
                        static_cast<char>(height >> 8),
                        static_cast<char>(height & 0xFF),
                        static_cast<char>(width >> 8),
                        static_cast<char>(width & 0xFF),
                        1,
                        1,
                        0x11,
                        0};
  // The frame contains zero bytes, so its size is passed instead of relying on a terminator.
  return jpeg + std::string(frame, sizeof frame) + std::string("\xFF\xD9", 2);
}

// A loader that decodes later, from the file: the cache reads only a picture's first bytes.
class DeferringLoader : public CountingLoader {
 public:
  // The loader is still attached, but with an empty string, so its handle holds 0.
  bool wantsFileBytes() const override { return false; }
};

TEST_F(UiTest, APictureReadForItsHeaderOnlyLoadsAsOneReadWhole) {
  // The long tail makes reading only the start differ from reading the whole file.
  const std::string pngWithData = pngHeader(300, 200) + std::string(20000, '\x7F');
  const struct {
    std::string bytes;
    float width;  // 0: refused as not a picture
    float height;
  } cases[] = {
      {pngWithData, 300, 200},
      {jpegWithFrameAfter(100, 64, 48), 64, 48},
      {jpegWithFrameAfter(70000, 640, 480), 640, 480},  // the frame lies far beyond the first bytes
      {jpegWithFrameAfter(70000, 0, 480), 0, 0},
      {pngHeader(70000, 10), 0, 0},
      {pngWithData.substr(0, 20), 0, 0},
      {std::string(9000, 'x'), 0, 0},
      {"", 0, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // The extension names no picture format, so the type has to come from the content.
    const std::string name = "picture" + std::to_string(i) + ".bin";
    writeFile(name, cases[i].bytes);
    CountingLoader whole;
    DeferringLoader deferring;
    for (TextureLoader* loader :
         {static_cast<TextureLoader*>(&whole), static_cast<TextureLoader*>(&deferring)}) {
      // Without this the second loader would get the cached texture of the first and never be
      // attached.
      TextureCache::getInstance().removeAllTextures();
      TextureCache::getInstance().setLoader(loader);
      // Each loader must log the refusal itself; an old message would satisfy the check below.
      log_.clear();
      Texture2D* texture = TextureCache::getInstance().addImage(name);
      if (cases[i].width == 0) {
        EXPECT_EQ(texture, nullptr);
        EXPECT_TRUE(logMentions("not a PNG or JPEG picture"));
        continue;
      }
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->getContentSize(), Size(cases[i].width, cases[i].height));
      // The loader that wants the bytes gets the whole file; the other gets none.
      const size_t given = static_cast<size_t>(*static_cast<int*>(texture->getPlatformHandle()));
      EXPECT_EQ(given, loader == &whole ? cases[i].bytes.size() : 0u);
    }
    // The textures must go before the two loaders leave scope, because releasing a handle calls
    // back into its loader.
    TextureCache::getInstance().removeAllTextures();
  }
  TextureCache::getInstance().setLoader(nullptr);
}

TEST_F(UiTest, FramesResolveThroughSearchPathsAndAddedFramesWin) {
  writePng("hd1/icon_yes.png", 64, 64);
  FileUtils::getInstance().setSearchResolutionsOrder({"hd1"});
  // No frame of this name has been added yet, so the whole file found in hd1 serves as the frame.
  // The resource name remains the one asked for, without the folder.
  Sprite* sprite = Sprite::createWithSpriteFrameName("icon_yes.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
  EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 64, 64));
  EXPECT_EQ(sprite->getResourceName(), "icon_yes.png");

  // A frame added by name is a part of a sheet: it wins over a file of the same name.
  writePng("sheet.png", 256, 256);
  SpriteFrameCache::getInstance().addSpriteFrame(
      SpriteFrame::create(TextureCache::getInstance().addImage("sheet.png"), Rect(32, 0, 16, 24)),
      "icon_yes.png");
  Sprite* fromSheet = Sprite::createWithSpriteFrameName("icon_yes.png");
  ASSERT_NE(fromSheet, nullptr);
  EXPECT_EQ(fromSheet->getTextureRect(), Rect(32, 0, 16, 24));
  EXPECT_EQ(fromSheet->getContentSize(), Size(16, 24));
}

TEST_F(UiTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
  writePng("textfield01.png", 30, 30);
  Scale9Sprite* box = Scale9Sprite::create("textfield01.png", Rect(10, 10, 10, 10));
  ASSERT_NE(box, nullptr);
  box->setPreferredSize({150, 80});
  const auto slices = box->getSlices();
  ASSERT_EQ(slices.size(), 9u);
  // Top-left corner: the picture's top-left 10 x 10, drawn at the node's top-left.
  EXPECT_EQ(slices[0].source, Rect(0, 0, 10, 10));
  // Source rectangles count y downwards from the picture's top, destinations upwards from the
  // node's bottom, so the top row starts at 80 - 10 = 70. Slices run row by row from the top left,
  // which puts the centre at index 4.
  EXPECT_EQ(slices[0].dest, Rect(0, 70, 10, 10));
  // Centre: stretched to everything between the corners.
  EXPECT_EQ(slices[4].source, Rect(10, 10, 10, 10));
  // 150 - 20 leaves a width of 130, and 80 - 20 a height of 60.
  EXPECT_EQ(slices[4].dest, Rect(10, 10, 130, 60));
  // Bottom-right corner.
  EXPECT_EQ(slices[8].source, Rect(20, 20, 10, 10));
  EXPECT_EQ(slices[8].dest, Rect(140, 0, 10, 10));

  // Smaller than its corners: the corners shrink in proportion and nothing is stretched.
  box->setPreferredSize({10, 80});
  // Two corners of 10 need a width of 20 and only 10 is there, so no slice may reach past the
  // right edge.
  for (const auto& slice : box->getSlices()) EXPECT_LE(slice.dest.getMaxX(), 10.0f);

  // No insets: the middle third of each side stretches.
  Scale9Sprite* plain = Scale9Sprite::create("textfield01.png");
  EXPECT_EQ(plain->getEffectiveCapInsets(), Rect(10, 10, 10, 10));
}

TEST_F(UiTest, ColourLayerCoversTheScreenWithItsColour) {
  // The layer is created without a size and must take this one.
  director().setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
  LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 127));
  EXPECT_EQ(layer->getContentSize(), Size(640, 960));
  EXPECT_EQ(layer->getColor(), Color3B(0, 0, 0));
  EXPECT_EQ(layer->getOpacity(), 127);
}

}  // namespace

namespace {

// Walks the resources folder of the source tree, so a newly added picture is checked without being
// listed here. The extension match is case-sensitive: a file ending in ".PNG" is passed over.
TEST_F(UiTest, EveryShippedPictureHasAReadableHeader) {
  namespace fs = std::filesystem;
  size_t pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(std::string(SCORVIA_SOURCE_DIR) + "/resources")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".png" && ext != ".jpg") continue;
    std::string bytes;
    ASSERT_TRUE(FileUtils::getInstance().getContents(entry.path().string(), bytes));
    ImageHeader header;
    EXPECT_TRUE(readImageHeader(bytes, header)) << entry.path();
    ++pictures;
  }
  // An empty folder would otherwise let the test pass without checking anything.
  EXPECT_GT(pictures, 0u);
}

}  // namespace
