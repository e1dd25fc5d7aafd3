/*
 * Turns the text of a bitmap font into glyph, kerning and page tables, and caches the finished
 * fonts by name. BMFontParser walks the text line by line, splitting each into a tag and fields
 * and writing straight into the font it was given; the first failure stops it. Only after the last
 * line does it load the page pictures and fill the fast table for low character codes. FontCache
 * reads the file, runs the parse, and keeps the font only if it succeeded.
 */
#include "engine/text/BMFont.h"

#include <cerrno>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/sprites/TextureCache.h"

namespace engine {

namespace {

// Bounds on what a font file can make the parser store. Coordinates up to 65536 also convert to
// float exactly.
constexpr size_t kMaxGlyphs = 65536;
constexpr size_t kMaxKernings = 262144;
constexpr long kMaxPages = 64;
constexpr long kMaxCoordinate = 65536;

// A line's fields in the order written; a key written twice means its last value.
class Fields {
 public:
  void clear() { fields_.clear(); }
  void add(std::string_view key, std::string_view value) { fields_.emplace_back(key, value); }
  const std::string_view* find(std::string_view key) const {
    // Searching from the back is what makes the last of several equal keys win.
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
      if (it->first == key) return &it->second;
    }
    return nullptr;
  }

 private:
  // These views point into the text being parsed, so anything kept beyond the line must be copied,
  // as parsePage does with the file name.
  std::vector<std::pair<std::string_view, std::string_view>> fields_;
};

// "tag key=value key="quoted value" ..." into the tag and its fields (views into the line).
std::string_view splitLine(std::string_view line, Fields& fields) {
  // The same Fields object serves line after line, so its storage is reused and old entries must
  // go first.
  fields.clear();
  size_t at = 0;
  auto skipBlanks = [&] {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
  };
  skipBlanks();
  size_t tagStart = at;
  while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
  const std::string_view tag = line.substr(tagStart, at - tagStart);
  while (true) {
    skipBlanks();
    if (at >= line.size()) break;
    size_t keyStart = at;
    while (at < line.size() && line[at] != '=' && line[at] != ' ' && line[at] != '\t') ++at;
    const std::string_view key = line.substr(keyStart, at - keyStart);
    std::string_view value;
    if (at < line.size() && line[at] == '=') {
      ++at;
      if (at < line.size() && line[at] == '"') {
        size_t close = line.find('"', at + 1);
        // An unclosed quote takes the rest of the line as the value instead of failing.
        if (close == std::string_view::npos) close = line.size();
        value = line.substr(at + 1, close - at - 1);
        at = close < line.size() ? close + 1 : close;
      } else {
        size_t valueStart = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        value = line.substr(valueStart, at - valueStart);
      }
    }
    // A key with no equals sign is still added, with an empty value, so find reports it as present
    // and a numeric read of it fails.
    fields.add(key, value);
  }
  return tag;
}

// strtol over a view: the same numbers, blanks and signs accepted, without a copy on the heap
// for the short texts numbers are.
bool parseLong(std::string_view text, long& out) {
  // The usual field, a sign and at most 18 digits, needs no library call (and cannot overflow).
  const size_t digitsFrom = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (text.size() > digitsFrom && text.size() - digitsFrom <= 18) {
    long value = 0;
    size_t i = digitsFrom;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i++] - '0');
    // For "-12" the loop gathers 12 and the sign is applied here. A stray character, such as a
    // leading blank in a quoted value, leaves i short and the text goes on to strtol.
    if (i == text.size()) {
      out = text[0] == '-' ? -value : value;
      return true;
    }
  }
  char small[32];
  std::string large;
  const char* start = nullptr;
  // Strictly less leaves room for the terminator: 31 characters fit in the buffer, 32 go to the
  // string.
  if (text.size() < sizeof(small)) {
    text.copy(small, text.size());
    small[text.size()] = '\0';
    start = small;
  } else {
    large.assign(text);
    start = large.c_str();
  }
  // strtol reports overflow through errno but does not clear it on success, so an old value would
  // look like a failure.
  errno = 0;
  char* end = nullptr;
  out = std::strtol(start, &end, 10);
  // A NUL inside the field ends the number early, as it did when the field was a C string.
  return !text.empty() && *end == '\0' && errno == 0;
}

std::string folderOf(const std::string& path) {
  // The slash is kept so a file name can be appended directly: "fonts/a.fnt" gives "fonts/", and a
  // bare "a.fnt" gives an empty prefix.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

class BMFontParser {
 public:
  BMFontParser(BMFont& font, const std::string& path) : font_(font), path_(path) {}

  // An empty error_ is the sign of success throughout. Tables filled before a failure stay in the
  // font, so the caller must discard it when this returns false.
  bool parse(std::string_view text, std::string* error) {
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      ++lineNumber;
      if (!parseLine(text.substr(start, end - start), lineNumber)) break;
      // Steps over the newline; at the end of the text this passes text.size() and ends the loop.
      start = end + 1;
    }
    if (error_.empty()) finish();
    if (!error_.empty()) {
      if (error) *error = error_;
      return false;
    }
    return true;
  }

 private:
  bool fail(int line, const std::string& what) {
    error_ = "font \"" + path_ + "\": " + (line > 0 ? "line " + std::to_string(line) + ": " : "") + what;
    return false;
  }

  // A whole number in [low, high]; absent fields take `fallback`.
  bool number(const Fields& f, const char* key, long low, long high, long fallback, long& out, int line) {
    const std::string_view* text = f.find(key);
    if (!text) {
      // The fallback skips the range check, which lets callers pass -1 for a field whose range
      // starts at 0 and then recognise that it was absent.
      out = fallback;
      return true;
    }
    long value = 0;
    if (!parseLong(*text, value) || value < low || value > high) {
      return fail(line, std::string("bad value for \"") + key + "\"");
    }
    out = value;
    return true;
  }

  bool parseLine(std::string_view line, int n) {
    Fields& f = fields_;
    const std::string_view tag = splitLine(line, f);
    if (tag == "common") return parseCommon(f, n);
    if (tag == "page") return parsePage(f, n);
    if (tag == "char") return parseChar(f, n);
    if (tag == "kerning") return parseKerning(f, n);
    return true;  // info, chars, kernings and blank lines carry nothing we need
  }

  bool parseCommon(const Fields& f, int n) {
    // A second one would renumber the pages under the glyphs and pages already read.
    if (haveCommon_) return fail(n, "a second \"common\" line");
    long lineHeight = 0, base = 0, pages = 0;
    if (!number(f, "lineHeight", 1, kMaxCoordinate, -1, lineHeight, n)) return false;
    // An absent lineHeight got past the call above with the fallback, so its presence is checked
    // separately.
    if (!f.find("lineHeight")) return fail(n, "\"common\" without \"lineHeight\"");
    // Must follow lineHeight, which serves as the default for a missing base.
    if (!number(f, "base", 0, kMaxCoordinate, lineHeight, base, n)) return false;
    if (!number(f, "pages", 1, kMaxPages, 1, pages, n)) return false;
    font_.lineHeight_ = static_cast<float>(lineHeight);
    font_.base_ = static_cast<float>(base);
    // Empty names mark pages not yet described; finish rejects the font if one remains.
    pageFiles_.assign(static_cast<size_t>(pages), std::string());
    haveCommon_ = true;
    return true;
  }

  bool parsePage(const Fields& f, int n) {
    if (!haveCommon_) return fail(n, "\"page\" before \"common\"");
    long id = -1;
    // The declared page count sets the range: with pages=2 the ids 0 and 1 pass and 2 fails.
    if (!number(f, "id", 0, static_cast<long>(pageFiles_.size()) - 1, -1, id, n)) return false;
    const std::string_view* file = f.find("file");
    if (id < 0 || !file || file->empty()) return fail(n, "\"page\" needs an id and a file");
    pageFiles_[static_cast<size_t>(id)] = std::string(*file);
    return true;
  }

  bool parseChar(const Fields& f, int n) {
    if (!haveCommon_) return fail(n, "\"char\" before \"common\"");
    // Tested before the id is known, so once the table is full even a line that would replace an
    // existing glyph is refused.
    if (font_.glyphs_.size() >= kMaxGlyphs) return fail(n, "too many characters");
    long id = -1, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, xa = 0, page = 0;
    if (!number(f, "id", 0, 0x10FFFF, -1, id, n) || !number(f, "x", 0, kMaxCoordinate, 0, x, n) ||
        !number(f, "y", 0, kMaxCoordinate, 0, y, n) || !number(f, "width", 0, kMaxCoordinate, 0, w, n) ||
        !number(f, "height", 0, kMaxCoordinate, 0, h, n) ||
        !number(f, "xoffset", -kMaxCoordinate, kMaxCoordinate, 0, xo, n) ||
        !number(f, "yoffset", -kMaxCoordinate, kMaxCoordinate, 0, yo, n) ||
        !number(f, "xadvance", -kMaxCoordinate, kMaxCoordinate, 0, xa, n) ||
        !number(f, "page", 0, static_cast<long>(pageFiles_.size()) - 1, 0, page, n)) {
      return false;
    }
    if (id < 0) return fail(n, "\"char\" without an id");
    BMGlyph g;
    g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    g.xOffset = static_cast<float>(xo);
    g.yOffset = static_cast<float>(yo);
    g.xAdvance = static_cast<float>(xa);
    g.page = static_cast<int>(page);
    // A repeated id replaces the earlier glyph, so the last line wins.
    font_.glyphs_[static_cast<char32_t>(id)] = g;
    return true;
  }

  // Unlike pages and characters, pairs do not depend on the page count, so no earlier "common"
  // line is required here.
  bool parseKerning(const Fields& f, int n) {
    if (font_.kerning_.size() >= kMaxKernings) return fail(n, "too many kerning pairs");
    long first = 0, second = 0, amount = 0;
    if (!number(f, "first", 0, 0x10FFFF, 0, first, n) || !number(f, "second", 0, 0x10FFFF, 0, second, n) ||
        !number(f, "amount", -kMaxCoordinate, kMaxCoordinate, 0, amount, n)) {
      return false;
    }
    font_.kerning_[BMFont::kerningKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
        static_cast<float>(amount);
    return true;
  }

  void finish() {
    if (!haveCommon_) {
      fail(0, "no \"common\" line");
      return;
    }
    const std::string folder = folderOf(path_);
    // Pages are appended in id order and a gap ends the parse, so a glyph's page number is also
    // its index in pages_.
    for (size_t i = 0; i < pageFiles_.size(); ++i) {
      if (pageFiles_[i].empty()) {
        fail(0, "page " + std::to_string(i) + " has no picture");
        return;
      }
      const std::string picture = folder + pageFiles_[i];
      Texture2D* texture = TextureCache::getInstance().addImage(picture);
      if (!texture) {
        fail(0, "page picture \"" + picture + "\" is missing or unreadable");
        return;
      }
      font_.pages_.emplace_back(texture);
    }
    // Runs after all glyphs are read. The pointers refer to elements inside glyphs_, which
    // rehashing does not move, but erasing or clearing glyphs there would leave them dangling.
    for (const auto& [c, glyph] : font_.glyphs_) {
      if (c < font_.ascii_.size()) font_.ascii_[c] = &glyph;
    }
  }

  BMFont& font_;
  std::string path_;
  std::vector<std::string> pageFiles_;
  Fields fields_;  // the line being read
  bool haveCommon_ = false;
  std::string error_;
};

BMFont* BMFont::parse(const std::string& fntPath, std::string_view text, std::string* error) {
  auto* font = new BMFont();
  font->path_ = fntPath;
  BMFontParser parser(*font, fntPath);
  if (!parser.parse(text, error)) {
    delete font;
    return nullptr;
  }
  font->autorelease();
  return font;
}

const BMGlyph* BMFont::getGlyph(char32_t c) const {
  // For codes below 128 the table's answer is final: null means the font has no such glyph,
  // without a search of the map.
  if (c < ascii_.size()) return ascii_[c];
  auto it = glyphs_.find(c);
  return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFont::getKerning(char32_t first, char32_t second) const {
  // The first character fills the upper 32 bits of the key, so the pair is ordered: A then V is a
  // different entry from V then A.
  auto it = kerning_.find(kerningKey(first, second));
  return it == kerning_.end() ? 0.0f : it->second;
}

FontCache& FontCache::getInstance() {
  static FontCache cache;
  return cache;
}

BMFont* FontCache::getFont(const std::string& fntFile, std::string* error) {
  // Keyed by the name as requested, not the resolved path, so two spellings of one file are parsed
  // and held separately.
  if (auto it = fonts_.find(fntFile); it != fonts_.end()) return it->second.get();
  std::string message;
  std::string text;
  const FileUtils& files = FileUtils::getInstance();
  const std::string fullPath = files.fullPathForFilename(fntFile);
  BMFont* font = nullptr;
  if (fntFile.empty() || fullPath.empty()) {
    message = "font \"" + fntFile + "\": file not found";
  } else if (!files.getContents(fullPath, text) || text.size() > kMaxFontFileSize) {
    message = "font \"" + fntFile + "\": unreadable or too large";
  } else {
    // The requested name is passed, not fullPath, so page pictures are looked up by a name built
    // from its folder, through the texture cache's own resolution.
    font = BMFont::parse(fntFile, text, &message);
  }
  if (!font) {
    logError(message);
    if (error) *error = message;
    return nullptr;
  }
  // The map's reference keeps the autoreleased font alive. Failures returned earlier, so a bad
  // font is read again at the next request.
  fonts_[fntFile] = font;
  return font;
}

}  // namespace engine
