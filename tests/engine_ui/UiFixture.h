#pragma once
// Engine tests that need assets: a fresh resource folder on the search path, with
// helpers that write pictures (PNG and JPEG headers are all the engine reads), bitmap
// fonts and any other file into it.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace testsupport {

inline std::string pngHeader(uint32_t width, uint32_t height) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  auto be32 = [&png](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xFF));
  };
  be32(13);
  png += "IHDR";
  be32(width);
  be32(height);
  png += std::string("\x08\x06\x00\x00\x00", 5);
  be32(0);  // checksum: not read
  return png;
}

inline std::string jpegHeader(uint32_t width, uint32_t height) {
  std::string jpeg("\xFF\xD8", 2);
  jpeg += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);  // APP0
  jpeg += std::string("\xFF\xC0\x00\x11\x08", 5);                                           // SOF0
  jpeg.push_back(static_cast<char>(height >> 8));
  jpeg.push_back(static_cast<char>(height & 0xFF));
  jpeg.push_back(static_cast<char>(width >> 8));
  jpeg.push_back(static_cast<char>(width & 0xFF));
  jpeg += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return jpeg;
}

// A 128 x 128 page; line height 20, base 16; 'A' (advance 10), 'B' (12), 'i' (4),
// ' ' (5) and '?' (6); kerning A then B is -2.
inline std::string testFontText() {
  return "info face=\"Test\" size=16\n"
         "common lineHeight=20 base=16 scaleW=128 scaleH=128 pages=1 packed=0\n"
         "page id=0 file=\"test.png\"\n"
         "chars count=5\n"
         "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
         "char id=66 x=10 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n"
         "char id=105 x=30 y=0 width=3 height=14 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
         "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
         "char id=63 x=40 y=0 width=5 height=12 xoffset=0 yoffset=2 xadvance=6 page=0 chnl=15\n"
         "kernings count=1\n"
         "kerning first=65 second=66 amount=-2\n";
}

// The first ```json block of a document of the source tree (the format documents' examples).
inline std::string jsonExampleOf(const std::string& document) {
  std::ifstream in(std::string(SCORVIA_SOURCE_DIR) + "/" + document);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  const size_t start = text.find("```json\n");
  if (start == std::string::npos) return {};
  const size_t end = text.find("```", start + 8);
  return text.substr(start + 8, end - start - 8);
}

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = temp_.file("res/");
    engine::FileUtils::getInstance().createDirectories(root_);
    engine::FileUtils::getInstance().addSearchPath(root_);
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    engine::setLogSink({});
    EngineTest::TearDown();
  }

  void writeFile(const std::string& name, const std::string& content) {
    const std::string path = root_ + name;
    engine::FileUtils::getInstance().createDirectories(path.substr(0, path.find_last_of('/')));
    std::ofstream(path, std::ios::binary) << content;
  }
  void writePng(const std::string& name, uint32_t width, uint32_t height) {
    writeFile(name, pngHeader(width, height));
  }
  // "fonts/test.fnt" with its page picture.
  std::string writeTestFont() {
    writePng("fonts/test.png", 128, 128);
    writeFile("fonts/test.fnt", testFontText());
    return "fonts/test.fnt";
  }
  bool logMentions(const std::string& text) const {
    for (const std::string& line : log_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string root_;
  std::vector<std::string> log_;
};

}  // namespace testsupport
