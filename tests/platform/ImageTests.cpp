// Picture files: PNG and JPEG encoding decode back to the same size (PNG to the same
// pixels), the format follows the file name, and bad or oversized data is refused.

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <stb_image.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "DrawTestNodes.h"
#include "engine/Engine.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Snapshot.h"

using namespace engine;
using namespace engine::platform;

namespace {

// Red grows from left to right and green from top to bottom, each from 0 to 255. The divisor is at
// least 1, so a picture one pixel wide or high gives 0 there instead of dividing by zero.
Image gradient(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image.setPixel(x, y,
                     {static_cast<uint8_t>(x * 255 / std::max(1, w - 1)),
                      static_cast<uint8_t>(y * 255 / std::max(1, h - 1)), 90, 255});
    }
  }
  return image;
}

// Pixels of every value, alpha included, with runs of equal pixels between them.
Image noiseWithRuns(int w, int h) {
  Image image(w, h);
  // A fixed start gives the same pixels on each run, so a failure can be repeated.
  uint32_t state = 12345;
  for (size_t i = 0; i < image.rgba.size(); ++i) {
    state = state * 1103515245u + 12345u;
    // Works in blocks of 64 bytes, or 16 pixels. One block in three is noise; in the other two
    // each byte copies the same channel of the pixel before. So bytes 0 to 63 are noise and 64 to
    // 191 repeat pixel 15. The noise takes the top bits of the state because the low bits of such
    // a generator repeat quickly.
    image.rgba[i] = (i / 64) % 3 == 0 ? static_cast<uint8_t>(state >> 24) : image.rgba[i >= 4 ? i - 4 : i];
  }
  return image;
}

class ImageTest : public testsupport::DrawTest {};

TEST_F(ImageTest, EncodedPicturesDecodeBackToTheirSize) {
  struct Case {
    int w, h;
  };
  // 17 x 9 is not a multiple of JPEG's 8-pixel blocks either way, so the encoder has to fill up
  // partial blocks.
  for (Case c : {Case{1, 1}, Case{17, 9}, Case{640, 960}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const Image original = gradient(c.w, c.h);
    for (const Image& picture : {original, noiseWithRuns(c.w, c.h)}) {
      Image png;
      ASSERT_TRUE(decodeImage(encodePng(picture), png));
      EXPECT_EQ(png.width, c.w);
      EXPECT_EQ(png.height, c.h);
      EXPECT_EQ(png.rgba, picture.rgba);
    }
    Image jpeg;
    // Only the gradient goes through JPEG: it would blur the noise, and it stores no alpha.
    ASSERT_TRUE(decodeImage(encodeJpeg(original), jpeg));
    EXPECT_EQ(jpeg.width, c.w);
    EXPECT_EQ(jpeg.height, c.h);
    // For the 1 x 1 picture the halves round down to 0, so the pixel exists.
    const Color4B mid = jpeg.pixel(c.w / 2, c.h / 2), want = original.pixel(c.w / 2, c.h / 2);
    EXPECT_NEAR(mid.r, want.r, 12);
    EXPECT_NEAR(mid.g, want.g, 12);
    EXPECT_NEAR(mid.b, want.b, 12);
  }
}

TEST_F(ImageTest, SavedFormatFollowsTheExtension) {
  const Image image = gradient(8, 8);
  struct Case {
    const char* name;
    bool jpeg;
  };
  // The extension counts in any case, and a name without one is saved as PNG.
  for (Case c :
       {Case{"shot.jpg", true}, Case{"shot.JPEG", true}, Case{"shot.png", false}, Case{"shot", false}}) {
    SCOPED_TRACE(c.name);
    const std::string path = temp_.file(c.name);
    ASSERT_TRUE(saveImage(image, path));
    std::string bytes;
    ASSERT_TRUE(FileUtils::getInstance().getContents(path, bytes));
    // Stops here on a file shorter than the signatures compared below.
    ASSERT_GE(bytes.size(), 4u);
    if (c.jpeg)
      EXPECT_EQ(bytes.substr(0, 3), std::string("\xFF\xD8\xFF"));
    else
      EXPECT_EQ(bytes.substr(0, 4), std::string("\x89PNG"));
    Image back;
    EXPECT_TRUE(loadImage(path, back));
    EXPECT_EQ(back.width, 8);
  }
  EXPECT_FALSE(saveImage(Image(), temp_.file("empty.png")));
  // A missing folder is not created; the save fails.
  EXPECT_FALSE(saveImage(image, temp_.file("no-such-folder/shot.png")));
}

TEST_F(ImageTest, DataThatIsNotAPictureOrTooLargeIsRefused) {
  const std::string png = encodePng(gradient(4, 4));
  // One pixel wider than the largest side allowed, and just one row high to keep the data small.
  const std::string tooWide = encodePng(Image(Image::kMaxSide + 1, 1, {1, 2, 3, 255}));
  for (const std::string& bytes :
       {std::string(), std::string("not a picture"), png.substr(0, png.size() / 2), tooWide}) {
    // Starts with a 3 x 3 picture, so the check below shows that a refusal clears what was there
    // and doesn't just leave an empty picture alone.
    Image out(3, 3);
    EXPECT_FALSE(decodeImage(bytes, out));
    EXPECT_TRUE(out.empty());
  }
  Image missing;
  EXPECT_FALSE(loadImage("no/such/picture.png", missing));
}

// A truncated picture file is found but does not decode: one error names it, as a missing
// file's does, however often its texture is drawn.
TEST_F(ImageTest, ADamagedPictureFileIsReportedOnceByName) {
  std::vector<std::string> log;
  // The sink writes into a local list, so it has to be removed before the test ends.
  setLogSink([&log](const std::string& line) { log.push_back(line); });
  const std::string png = encodePng(gradient(32, 32));
  const std::string path = temp_.file("damaged.png");
  // PNG ends with a 12-byte IEND chunk, so cutting 40 bytes reaches into the data before it, while
  // the header at the front still gives the size.
  std::ofstream(path, std::ios::binary) << png.substr(0, png.size() - 40);
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(64, 64);
  ASSERT_NE(renderer, nullptr);
  TextureCache::getInstance().setLoader(renderer.get());
  Texture2D* texture = TextureCache::getInstance().addImage(path);
  ASSERT_NE(texture, nullptr) << "the header is whole";
  // Six attempts by two routes, through the texture and by file name, must share a single log
  // line.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(renderer->textureFor(*texture), nullptr);
    EXPECT_EQ(renderer->loadTexture(path), nullptr);
  }
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(path), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("damaged picture data"), std::string::npos) << log[0];
  TextureCache::getInstance().setLoader(nullptr);
  setLogSink({});
}

// Only PNG and JPEG reach the decoder, and no JPEG whose Huffman table declares more codes
// than the decoder's tables hold (it would write past them).
TEST_F(ImageTest, OtherFormatsAndOversizedJpegTablesAreRefused) {
  const std::string jpeg = encodeJpeg(gradient(8, 8));
  Image out;
  // Shows that the untouched JPEG decodes, so the refusal below is due to the added table.
  ASSERT_TRUE(decodeImage(jpeg, out));
  std::string table = "\xFF\xC4";
  const size_t codes = 510;  // 255 of 15 bits and 255 of 16 bits: a valid code, too many of them
  // The segment's length counts its own 2 bytes, the table's class and number, 16 counts and the
  // codes: 2 + 17 + 510 = 529, written as bytes 2 and 17.
  table += static_cast<char>((2 + 17 + codes) >> 8);
  table += static_cast<char>((2 + 17 + codes) & 0xFF);
  table += '\x13';  // AC table 3, which the picture's scan does not use
  // The 16 counts are zero for lengths 1 to 14 and 255 each for 15 and 16, followed by one symbol
  // for each of the 510 codes.
  table += std::string(14, '\0') + "\xFF\xFF" + std::string(codes, '\0');
  // Goes in right after the two-byte start marker, before the picture's own segments.
  const std::string oversized = jpeg.substr(0, 2) + table + jpeg.substr(2);
  const std::string pnm = "P6 1 1 255\n\xFF\0\0";
  for (const std::string& bytes : {oversized, pnm}) {
    Image refused(2, 2);
    EXPECT_FALSE(decodeImage(bytes, refused)) << bytes.substr(0, 2);
    EXPECT_TRUE(refused.empty());
  }
}

TEST_F(ImageTest, AHeadlessSnapshotIsWrittenAtTheAskedSize) {
  Scene* scene = runScene();
  testsupport::BoxNode* box = testsupport::BoxNode::create({320, 480}, {0, 200, 0});
  scene->addChild(box);
  const std::string path = temp_.file("scene.png");
  // A quarter of the design size, so the 320 x 480 box covers columns 0 to 79 and rows 120 to 239.
  // Pixel (10, 230) is inside it and (150, 10) is on the black background.
  ASSERT_TRUE(renderHeadlessToFile(scene, path, 160, 240, {640, 960}, testsupport::registerTestPainters));
  Image back;
  ASSERT_TRUE(loadImage(path, back));
  EXPECT_EQ(back.width, 160);
  EXPECT_EQ(back.height, 240);
  EXPECT_EQ(back.pixel(10, 230), (Color4B{0, 200, 0, 255}));
  EXPECT_EQ(back.pixel(150, 10), (Color4B{0, 0, 0, 255}));
}

}  // namespace

namespace {

void appendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data. `type` must
// have at least four characters.
void appendChunk(std::string& out, const char* type, const std::string& data) {
  appendBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  appendBigEndian(out, libdeflate_crc32(0, body.data(), body.size()));
}

// A PNG of the picture with the given filter on each row (in turn), its stream cut into
// `parts` IDAT chunks, and `extra` (a whole chunk) after the header.
std::string pngWithFilters(const Image& image, const std::vector<uint8_t>& filters, int parts = 1,
                           const std::string& extra = "", uint8_t depth = 8) {
  const size_t stride = static_cast<size_t>(image.width) * 4;
  std::string rows;
  for (int y = 0; y < image.height; ++y) {
    // The list is repeated down the picture: with {4, 1} the even rows use filter 4 and the odd
    // rows filter 1.
    const uint8_t filter = filters[static_cast<size_t>(y) % filters.size()];
    rows.push_back(static_cast<char>(filter));
    const uint8_t* row = &image.rgba[stride * y];
    for (size_t i = 0; i < stride; ++i) {
      // `left` is four bytes back, the same channel of the previous pixel. Neighbours outside the
      // picture count as 0. They are taken from the original picture and not from the filtered
      // rows, as a decoder will have them.
      const int left = i >= 4 ? row[i - 4] : 0, up = y ? row[i - stride] : 0;
      const int upLeft = i >= 4 && y ? row[i - stride - 4] : 0;
      const int p = left + up - upLeft;
      const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
      // Picks the neighbour closest to left + up - upLeft, and on a tie left before up before
      // upLeft. The order matters, as decoders use the same one. With left 10, up 20 and upLeft 15
      // the estimate is 15, so upLeft wins.
      const int paeth = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      const int predicted[5] = {0, left, up, (left + up) / 2, paeth};
      // The difference wraps round at 256, so 5 - 10 is stored as 251. A filter number above 4 is
      // still written at the row's start, with the bytes left as they are.
      rows.push_back(static_cast<char>(row[i] - predicted[filter < 5 ? filter : 0]));
    }
  }
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  // Room for the worst case, cut to the real size once the compressor has returned it.
  std::string stream(libdeflate_zlib_compress_bound(compressor, rows.size()), '\0');
  stream.resize(libdeflate_zlib_compress(compressor, rows.data(), rows.size(), stream.data(), stream.size()));
  libdeflate_free_compressor(compressor);
  std::string png = "\x89PNG\r\n\x1a\n", header;
  appendBigEndian(header, static_cast<uint32_t>(image.width));
  appendBigEndian(header, static_cast<uint32_t>(image.height));
  // Colour type 6 is RGBA, and the three zeros are compression, filter method and no interlacing.
  // The length is given because the text contains zero bytes. `depth` changes the header only; the
  // rows stay 8-bit.
  header += std::string(1, static_cast<char>(depth)) + std::string("\x06\x00\x00\x00", 4);
  appendChunk(png, "IHDR", header);
  png += extra;
  // Adding 1 keeps the step above zero and the chunks to at most `parts`: 103 bytes in 5 parts are
  // cut as 21, 21, 21, 21 and 19.
  const size_t part = stream.size() / parts + 1;
  for (size_t at = 0; at < stream.size(); at += part) appendChunk(png, "IDAT", stream.substr(at, part));
  appendChunk(png, "IEND", "");
  return png;
}

}  // namespace

// PNGs of every row filter, split or damaged in the ways files are, decode exactly as the
// general decoder decodes them (the same pixels, or a refusal where it refuses).
TEST_F(ImageTest, PngFilesDecodeAsTheGeneralDecoderDecodesThem) {
  // With 23 rows, five filters by turns each come up at least four times.
  const Image picture = noiseWithRuns(37, 23);
  std::string text;
  // The length of 13 keeps the zero byte between keyword and text, where the literal would
  // otherwise end.
  appendChunk(text, "tEXt", std::string("Comment\0drawn", 13));
  std::string palette;
  appendChunk(palette, "PLTE", std::string(3, '\x10'));
  const std::string plain = pngWithFilters(picture, {0});
  std::string badAdler = plain;
  // IEND takes the last 12 bytes and IDAT's CRC the 4 before, so the 17th from the end is the
  // stream's last byte. That CRC no longer matches either, and the file is still expected to
  // decode.
  badAdler[badAdler.size() - 17] ^= 1;  // the stream's checksum, before IDAT's CRC and IEND
  struct Case {
    const char* name;
    std::string png;
    bool decodes;
  };
  const Case cases[] = {
      {"no filter", plain, true},
      {"sub", pngWithFilters(picture, {1}), true},
      {"up", pngWithFilters(picture, {2}), true},
      {"average", pngWithFilters(picture, {3}), true},
      {"paeth", pngWithFilters(picture, {4}), true},
      {"every filter by turns, in five IDAT chunks", pngWithFilters(picture, {4, 3, 2, 1, 0}, 5), true},
      {"a text chunk", pngWithFilters(picture, {4, 1}, 1, text), true},
      {"a 16-bit header over 8-bit rows", pngWithFilters(picture, {0}, 1, "", 16), false},
      {"a palette where none belongs", pngWithFilters(picture, {2}, 1, palette), true},
      {"an unknown filter", pngWithFilters(picture, {2, 5}), false},
      {"the stream cut short", plain.substr(0, plain.size() - 40), false},
      {"a wrong stream checksum", badAdler, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int w = 0, h = 0, channels = 0;
    // Asks for four channels whatever the file has, to match Image. The result is null on a
    // refusal, and is freed at the end of the loop, which is harmless for null.
    stbi_uc* expected = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(c.png.data()),
                                              static_cast<int>(c.png.size()), &w, &h, &channels, 4);
    Image decoded;
    EXPECT_EQ(decodeImage(c.png, decoded), expected != nullptr);
    // Checks the general decoder against the table, so a case that stopped being damaged, or
    // became so, can't pass just because both decoders agree.
    EXPECT_EQ(expected != nullptr, c.decodes) << "the case is what it says";
    if (expected) {
      ASSERT_EQ(decoded.width, w);
      ASSERT_EQ(decoded.height, h);
      EXPECT_EQ(decoded.rgba, std::vector<uint8_t>(expected, expected + static_cast<size_t>(w) * h * 4));
      if (c.png == plain) {
        EXPECT_EQ(decoded.rgba, picture.rgba);
      }
    }
    stbi_image_free(expected);
  }
}
