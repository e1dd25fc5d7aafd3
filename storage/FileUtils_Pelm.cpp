#include "storage/FileUtils_Pelm.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Values.h"
#include "storage/DictMaker_Pelm.h"
#include "storage/FileCipher.h"

namespace {
constexpr const char* kDeclaration = "xml version=\"1.0\" encoding=\"UTF-16\"";
// Printed as an empty element this reads as the document-type declaration, which the
// reader skips.
constexpr const char* kDocumentType =
    "!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";
constexpr size_t kBlock = 16;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool needsReference(char c) { return c == '&' || c == '<' || c == '>' || c == '\r'; }

// The library's readable layout, written element by element without building a document
// (the same calls the library's document printer makes, so the same bytes), straight into
// a text: every way the library prints is routed there. Texts are written so that they
// read back byte for byte: XML readers turn every line end into "\n" and skip text made
// only of white space, so a carriage return, and every character of an all-blank text, is
// written as a character reference.
class PlistPrinter : public tinyxml2::XMLPrinter {
 public:
  std::string& text() { return out_; }

  // Texts end at their first NUL, as C strings do.
  void textElement(const char* name, const char* text) {
    OpenElement(name);
    PushText("");  // closes the open tag and keeps the closing tag on the same line
    writeExactText(text);
    CloseElement();
  }

 protected:
  using tinyxml2::XMLPrinter::Write;
  void Write(const char* data, size_t size) override { out_.append(data, size); }
  void Putc(char c) override { out_.push_back(c); }
  void PrintSpace(int depth) override { out_.append(static_cast<size_t>(depth) * kIndent, ' '); }
  void Print(const char* format, ...) override {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (size > 0) {
      const size_t at = out_.size();
      out_.resize(at + static_cast<size_t>(size) + 1);
      std::vsnprintf(out_.data() + at, static_cast<size_t>(size) + 1, format, again);
      out_.pop_back();
    }
    va_end(again);
  }

 private:
  // The library's indentation: four spaces a level.
  static constexpr size_t kIndent = 4;

  void writeExactText(std::string_view text) {
    const bool allBlank = !text.empty() && std::all_of(text.begin(), text.end(), isXmlSpace);
    if (!allBlank && std::none_of(text.begin(), text.end(), needsReference)) {
      Write(text.data(), text.size());
      return;
    }
    for (char c : text) {
      if (allBlank || c == '\r') {
        Write(("&#" + std::to_string(static_cast<int>(c)) + ";").c_str());
      } else if (c == '&') {
        Write("&amp;");
      } else if (c == '<') {
        Write("&lt;");
      } else if (c == '>') {
        Write("&gt;");
      } else {
        Putc(c);
      }
    }
  }

  std::string out_;
};

// Writes the elements of a dictionary tree. Containers nested deeper than kMaxNesting (or a
// container that holds itself) are refused: the reader stops at its own depth limit, so such
// a file could be written but never read back.
class PlistElements {
 public:
  static constexpr int kMaxNesting = 64;

  explicit PlistElements(PlistPrinter& printer) : printer_(printer) {}
  bool failed() const { return failed_; }

  void dictionary(const engine::Dictionary& dictionary) {
    printer_.OpenElement("dict");
    if (enter()) {
      for (const auto& [key, object] : dictionary) {
        if (failed_) break;
        printer_.textElement("key", key.c_str());
        value(object);
      }
      --depth_;
    }
    printer_.CloseElement();
  }

 private:
  bool enter() {
    if (++depth_ <= kMaxNesting) return true;
    failed_ = true;
    --depth_;
    return false;
  }

  void array(const engine::Array& array) {
    printer_.OpenElement("array");
    if (enter()) {
      for (engine::Ref* object : array) {
        if (failed_) break;
        value(object);
      }
      --depth_;
    }
    printer_.CloseElement();
  }

  // Nothing for objects that are not written: anything but texts, arrays and dictionaries.
  void value(engine::Ref* object) {
    if (auto* text = dynamic_cast<engine::String*>(object)) {
      printer_.textElement("string", text->getCString());
    } else if (auto* list = dynamic_cast<engine::Array*>(object)) {
      array(*list);
    } else if (auto* dict = dynamic_cast<engine::Dictionary*>(object)) {
      dictionary(*dict);
    }
  }

  PlistPrinter& printer_;
  int depth_ = 0;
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

bool encryptedFile(engine::Dictionary* dictionary, std::string& ciphertext) {
  std::string plaintext;
  return FileUtils_Pelm::buildPlaintext(dictionary, plaintext) && FileCipher().encrypt(plaintext, ciphertext);
}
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
  plaintext.clear();
  if (!dictionary) return false;
  PlistPrinter printer;
  printer.PushDeclaration(kDeclaration);
  printer.OpenElement(kDocumentType);
  printer.CloseElement();
  printer.OpenElement("plist");
  printer.PushAttribute("version", "1.0");
  PlistElements elements(printer);
  elements.dictionary(*dictionary);
  if (elements.failed()) return false;
  printer.CloseElement();

  plaintext.swap(printer.text());
  plaintext.append((kBlock - plaintext.size() % kBlock) % kBlock, 's');
  plaintext.push_back('\0');
  return true;
}

bool FileUtils_Pelm::writeToFile(engine::Dictionary* dictionary, const std::string& fullPath) {
  std::string ciphertext;
  if (!encryptedFile(dictionary, ciphertext)) return false;
  waitForWrites();
  return engine::FileUtils::getInstance().writeFileAtomically(fullPath, ciphertext, ".backup");
}

bool FileUtils_Pelm::writeToFileLater(engine::Dictionary* dictionary, const std::string& fullPath) {
  std::string ciphertext;
  if (fullPath.empty() || !encryptedFile(dictionary, ciphertext)) return false;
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
