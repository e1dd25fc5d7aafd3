#include "storage/FileUtils_Pelm.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <typeinfo>

#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Values.h"
#include "storage/DictMaker_Pelm.h"
#include "storage/FileCipher.h"

namespace {
// Everything before the root dictionary, then everything after it: the XML library's
// readable layout (one element a line, four spaces a level; the document-type line is
// printed as an empty element, which readers skip, and is followed by a blank line).
constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"/>\n\n"
    "<plist version=\"1.0\">";
constexpr std::string_view kTail = "\n</plist>\n";
constexpr size_t kBlock = 16;
constexpr size_t kIndent = 4;

// How a text is written: whole, or character by character with references.
enum class TextShape { Plain, References, AllBlank };

// The text up to its first NUL (texts end there, as C strings do), and its shape, in one
// pass: XML readers turn every line end into "\n" and skip text made only of white space,
// so a carriage return, and every character of an all-blank text, is written as a
// character reference, as are "&", "<" and ">".
TextShape shapeOf(const std::string& text, std::string_view& exact) {
  enum : uint8_t { kSpace = 1, kReference = 2, kEnd = 4 };
  static constexpr auto kClasses = [] {
    std::array<uint8_t, 256> of{};
    for (char c : {' ', '\t', '\n', '\v', '\f'}) of[static_cast<uint8_t>(c)] = kSpace;
    of['\r'] = kSpace | kReference;
    for (char c : {'&', '<', '>'}) of[static_cast<uint8_t>(c)] = kReference;
    of[0] = kEnd;
    return of;
  }();
  const char* const begin = text.c_str();
  const char* at = begin;
  uint8_t all = kSpace;
  uint8_t any = 0;
  for (uint8_t c; !((c = kClasses[static_cast<uint8_t>(*at)]) & kEnd); ++at) {
    all &= c;
    any |= c;
  }
  exact = std::string_view(begin, static_cast<size_t>(at - begin));
  if (exact.empty()) return TextShape::Plain;
  if (all & kSpace) return TextShape::AllBlank;
  return any & kReference ? TextShape::References : TextShape::Plain;
}

// The text being printed: a buffer written through a cursor, grown by doubling and cut to
// its length at the end, so that an element costs one size check and a few copies.
class PlistText {
 public:
  PlistText(std::string& out, size_t expected) : out_(out) {
    out_.clear();
    out_.resize(std::max(expected, out_.capacity()));
  }
  size_t size() const { return used_; }
  void cut(size_t size) { used_ = size; }
  // The text, cut to what was written.
  void finish() { out_.resize(used_); }

  char* room(size_t n) {
    if (out_.size() - used_ < n) out_.resize(std::max(out_.size() * 2, used_ + n));
    char* at = out_.data() + used_;
    used_ += n;
    return at;
  }
  void put(std::string_view s) { std::memcpy(room(s.size()), s.data(), s.size()); }
  static char* copy(char* at, std::string_view s) {
    std::memcpy(at, s.data(), s.size());
    return at + s.size();
  }
  // A line break and the indentation of `depth`.
  static char* newLine(char* at, int depth) {
    *at++ = '\n';
    const size_t spaces = static_cast<size_t>(depth) * kIndent;
    std::memset(at, ' ', spaces);
    return at + spaces;
  }
  static size_t newLineSize(int depth) { return 1 + static_cast<size_t>(depth) * kIndent; }

 private:
  std::string& out_;
  size_t used_ = 0;
};

// Writes a dictionary tree as the elements of the property list, its texts so that they
// read back byte for byte (see shapeOf). Containers nested deeper than kMaxNesting (or a
// container that holds itself) are refused: the reader stops at its own depth limit, so
// such a file could be written but never read back.
class PlistElements {
 public:
  static constexpr int kMaxNesting = 64;

  explicit PlistElements(PlistText& out) : out_(out) {}
  bool failed() const { return failed_; }

  // The root sits inside "plist", one level in.
  void root(const engine::Dictionary& dictionary) { this->dictionary(dictionary, 1); }

 private:
  // `open` and `close` are "<name>" and "</name>".
  void textElement(int depth, std::string_view open, std::string_view close, const std::string& value) {
    std::string_view text;
    const TextShape shape = shapeOf(value, text);
    const size_t size = PlistText::newLineSize(depth) + open.size() + close.size();
    if (shape == TextShape::Plain) {
      char* at = PlistText::newLine(out_.room(size + text.size()), depth);
      at = PlistText::copy(at, open);
      at = PlistText::copy(at, text);
      PlistText::copy(at, close);
      return;
    }
    PlistText::copy(PlistText::newLine(out_.room(size - close.size()), depth), open);
    for (char c : text) {
      if (shape == TextShape::AllBlank || c == '\r') {
        out_.put("&#" + std::to_string(static_cast<int>(c)) + ";");
      } else if (c == '&') {
        out_.put("&amp;");
      } else if (c == '<') {
        out_.put("&lt;");
      } else if (c == '>') {
        out_.put("&gt;");
      } else {
        *out_.room(1) = c;
      }
    }
    out_.put(close);
  }

  // "<name>", its elements, "</name>"; "<name/>" when no element was written inside.
  template <class WriteElements>
  void container(int depth, std::string_view name, WriteElements writeElements) {
    char* at = PlistText::copy(
        PlistText::newLine(out_.room(PlistText::newLineSize(depth) + name.size() + 2), depth), "<");
    at = PlistText::copy(at, name);
    *at = '>';
    const size_t opened = out_.size();
    if (depth > kMaxNesting) {
      failed_ = true;
    } else {
      writeElements();
    }
    if (out_.size() == opened) {
      out_.cut(opened - 1);
      out_.put("/>");
      return;
    }
    at = PlistText::copy(
        PlistText::newLine(out_.room(PlistText::newLineSize(depth) + name.size() + 3), depth), "</");
    at = PlistText::copy(at, name);
    *at = '>';
  }

  void dictionary(const engine::Dictionary& dictionary, int depth) {
    container(depth, "dict", [&] {
      for (const auto& [key, object] : dictionary) {
        if (failed_) break;
        textElement(depth + 1, "<key>", "</key>", key);
        value(object, depth + 1);
      }
    });
  }

  void array(const engine::Array& array, int depth) {
    container(depth, "array", [&] {
      for (engine::Ref* object : array) {
        if (failed_) break;
        value(object, depth + 1);
      }
    });
  }

  // Nothing for objects that are not written: anything but texts, arrays and dictionaries.
  void value(engine::Ref* object, int depth) {
    // Most values are texts: their exact type is checked first, which costs less than a cast.
    if (object && typeid(*object) == typeid(engine::String)) {
      textElement(depth, "<string>", "</string>", static_cast<engine::String*>(object)->getString());
    } else if (auto* text = dynamic_cast<engine::String*>(object)) {
      textElement(depth, "<string>", "</string>", text->getString());
    } else if (auto* list = dynamic_cast<engine::Array*>(object)) {
      array(*list, depth);
    } else if (auto* dict = dynamic_cast<engine::Dictionary*>(object)) {
      dictionary(*dict, depth);
    }
  }

  PlistText& out_;
  bool failed_ = false;
};

// The thread that makes the store's durable writes, one after another.
class SaveWriter {
 public:
  static SaveWriter& instance() {
    static SaveWriter writer;
    return writer;
  }
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  void hand(std::string path, std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    for (Job& job : jobs_) {
      if (job.path == path) {
        job.bytes = std::move(bytes);
        return;
      }
    }
    jobs_.push_back({std::move(path), std::move(bytes)});
    wake_.notify_one();
  }

  void wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return jobs_.empty() && !writing_; });
  }

  // The last writes are made before the program ends.
  ~SaveWriter() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

 private:
  struct Job {
    std::string path;
    std::string bytes;
  };

  SaveWriter() = default;

  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      writing_ = true;
      lock.unlock();
      errno = 0;
      const bool written = engine::FileUtils::writeFileDurably(job.path, job.bytes, ".backup");
      const int error = errno;
      if (written) {
        failureSaid_ = false;
      } else if (!failureSaid_) {
        // Said once until a write works again: the next saves would fail the same way.
        failureSaid_ = true;
        const std::string why = error != 0 ? std::strerror(error) : "unknown reason";
        engine::logError("could not write the save file " + job.path + " (" + why +
                         "); the game goes on unsaved");
      }
      lock.lock();
      writing_ = false;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Job> jobs_;
  bool writing_ = false;
  bool stopping_ = false;
  bool failureSaid_ = false;  // written by the writer thread only
  std::thread thread_;
};

}  // namespace

FileUtils_Pelm* FileUtils_Pelm::sharedFileUtils() {
  static FileUtils_Pelm* instance = [] {
    auto* files = new FileUtils_Pelm();
    files->init();
    return files;
  }();
  return instance;
}

bool FileUtils_Pelm::buildPlaintext(engine::Dictionary* dictionary, std::string& plaintext) {
  // The saves of a game are all about the same size: the last one sets the first reservation.
  thread_local size_t lastSize = 4096;
  plaintext.clear();
  if (!dictionary) return false;
  PlistText out(plaintext, lastSize);
  out.put(kHead);
  PlistElements elements(out);
  elements.root(*dictionary);
  if (elements.failed()) {
    plaintext.clear();
    return false;
  }
  out.put(kTail);
  const size_t filler = (kBlock - out.size() % kBlock) % kBlock;
  std::memset(out.room(filler), 's', filler);
  *out.room(1) = '\0';
  out.finish();
  lastSize = plaintext.size();
  return true;
}

bool FileUtils_Pelm::buildFile(engine::Dictionary* dictionary, std::string& bytes) {
  // The plaintext is printed into the text of the last save: a fresh large text each time
  // costs more than the printing. One that grew very large is given back.
  constexpr size_t kMaxKept = 4u << 20;
  thread_local std::string plaintext;
  const bool built = buildPlaintext(dictionary, plaintext) && FileCipher().encrypt(plaintext, bytes);
  if (plaintext.capacity() > kMaxKept) std::string().swap(plaintext);
  return built;
}

bool FileUtils_Pelm::writeToFile(engine::Dictionary* dictionary, const std::string& fullPath) {
  std::string ciphertext;
  if (!buildFile(dictionary, ciphertext)) return false;
  waitForWrites();
  return engine::FileUtils::getInstance().writeFileAtomically(fullPath, ciphertext, ".backup");
}

bool FileUtils_Pelm::writeToFileLater(engine::Dictionary* dictionary, const std::string& fullPath) {
  std::string ciphertext;
  if (fullPath.empty() || !buildFile(dictionary, ciphertext)) return false;
  engine::FileUtils::getInstance().forgetResolvedPaths();
  SaveWriter::instance().hand(fullPath, std::move(ciphertext));
  return true;
}

void FileUtils_Pelm::waitForWrites() { SaveWriter::instance().wait(); }

engine::Dictionary* FileUtils_Pelm::createDictionaryWithContentsOfFile(const std::string& path) {
  waitForWrites();
  DictMaker_Pelm maker;
  engine::RefPtr<engine::Dictionary> dictionary = maker.dictionaryWithContentsOfFile(path);
  if (!dictionary) return nullptr;
  dictionary->retain();
  dictionary->autorelease();
  return dictionary.get();
}
