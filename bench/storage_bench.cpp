// Cost of the storage layer: saving and reading back a realistic player state (every key of
// the save record, 200 friends), reading the five contest data files, and the bare
// AES-256-CBC pass over the same bytes for comparison. The two *VsFloor benchmarks time the
// game's path and its floor (the same bytes through the raw cipher, bare reads and a raw
// JSON parse) in turn within each iteration and print the ratio of the two.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "engine/Engine.h"
#include "hub/ContestDataFiles.h"
#include "storage/CGameDataUtil.h"
#include "storage/DictMaker_Pelm.h"
#include "storage/FileCipher.h"
#include "storage/FileUtils_Pelm.h"

using engine::Array;
using engine::Dictionary;
using engine::String;

namespace {

const std::string kResources =
    std::filesystem::path(__FILE__).parent_path().parent_path().string() + "/resources/";

using benchsupport::benchFolder;

void resetEngine() {
  engine::HeadlessOptions options;
  options.writablePath = benchFolder();
  engine::resetHeadless(options);
  engine::FileUtils::getInstance().setSearchPaths({kResources});
  CGameDataUtil::destroyInstance();
}

void put(Dictionary* record, const std::string& key, const std::string& value) {
  record->setObject(String::create(value), key);
}

Dictionary* friendRecord(int i) {
  Dictionary* entry = Dictionary::create();
  put(entry, "USER_NAME", "Player " + std::to_string(i));
  put(entry, "USER_PHONE_NUMBER", "98" + std::to_string(10000000 + i * 7919));
  put(entry, "OBJECT_ID", "xQ" + std::to_string(100000 + i) + "kLm");
  put(entry, "DAILY_TOTAL_SCORE", std::to_string(1000 + i * 37) + ".000000");
  put(entry, "MONTHLY_TOTAL_SCORE", std::to_string(50000 + i * 411) + ".000000");
  return entry;
}

// The save record with every key the hub writes, 200 friends and a few carried lists.
Dictionary* realisticState() {
  Dictionary* record = Dictionary::create();
  for (const char* key : {"#01", "#02", "#03"}) put(record, key, "123456.000000");
  put(record, "#05", "2026-01-14 18:22:05");
  put(record, "#06", "2026-01-15 09:01:44");
  put(record, "#07", "1");
  put(record, "#08", "250.000000");
  put(record, "#09", "Asha Verma");
  put(record, "#10", "9812345678");
  for (const char* key : {"#11", "#12", "#13"}) put(record, key, "42.000000");
  Array* friends = Array::create();
  for (int i = 0; i < 200; ++i) friends->addObject(friendRecord(i));
  record->setObject(friends, "#14");
  Array* objects = Array::create();
  for (int i = 0; i < 20; ++i) {
    Dictionary* entry = Dictionary::create();
    put(entry, "ObjectID", "obj" + std::to_string(i));
    objects->addObject(entry);
  }
  record->setObject(objects, "#15");
  for (const char* key : {"#17", "#20", "#21", "#22"}) put(record, key, "1");
  for (const char* key : {"#18", "#19", "#28"}) put(record, key, "17.000000");
  for (const char* key : {"#24", "#25", "#29", "#30"}) put(record, key, "13");
  for (int i = 0; i < 6; ++i) {
    put(record, "#26_" + std::to_string(i), "1768471200.000000");
    put(record, "#27_" + std::to_string(i), "3600.000000");
    put(record, "#35_" + std::to_string(i), "2");
  }
  for (const char* key : {"#36", "#37", "#38"}) put(record, key, "0");
  put(record, "#39", "[u1,u2,u3,u4]");
  put(record, "#40", "7");
  put(record, "#41", "6");
  put(record, "#42", "Airtel");
  Dictionary* top = Dictionary::create();
  top->setObject(record, CGameDataUtil::kRecordKey);
  return top;
}

// The bare cipher: a context pair armed once (with the game's key material) outside the
// timed loop; each pass re-arms and runs one update and the final block, with no key
// derivation, XML or file.
struct RawCipher {
  RawCipher() {
    const FileCipher::KeyMaterial& material = FileCipher::keyMaterial();
    aes_init(reinterpret_cast<const unsigned char*>(material.keyString.data()),
             static_cast<int>(material.keyString.size()), material.salt.data(), encryptContext,
             decryptContext);
  }
  ~RawCipher() {
    EVP_CIPHER_CTX_free(encryptContext);
    EVP_CIPHER_CTX_free(decryptContext);
  }
  std::string encrypt(const std::string& in) {
    std::string out;
    aes_encrypt(encryptContext, in, out);
    return out;
  }
  std::string decrypt(const std::string& in) {
    std::string out;
    aes_decrypt(decryptContext, in, out);
    return out;
  }
  EVP_CIPHER_CTX* encryptContext = EVP_CIPHER_CTX_new();
  EVP_CIPHER_CTX* decryptContext = EVP_CIPHER_CTX_new();
};

std::string savePlaintext() {
  std::string plaintext;
  FileUtils_Pelm::buildPlaintext(realisticState(), plaintext);
  return plaintext;
}

std::string dataFileBytes() {
  ContestDataFiles files;
  std::string all;
  for (const char* name : {files.kGameStartDataFile, files.kDailyWinnerFile, files.kDailyLuckyWinnerFile,
                           files.kMonthlyWinnerFile, files.kMonthlyLuckyWinnerFile}) {
    all += engine::FileUtils::getInstance().getStringFromFile(name);
  }
  return all;
}

}  // namespace

// The whole save on the calling thread: XML, filler, cipher, and the flushed write through
// ".backup".
static void BM_SaveState(benchmark::State& state) {
  resetEngine();
  Dictionary* top = realisticState();
  CGameDataUtil* store = CGameDataUtil::getInstance();
  for (auto _ : state) benchmark::DoNotOptimize(store->writeToFile2(top, store->getSavePath()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * savePlaintext().size()));
  state.counters["file bytes"] = static_cast<double>(savePlaintext().size() + 15);
  resetEngine();
}
BENCHMARK(BM_SaveState)->Unit(benchmark::kMicrosecond);

// The save as the game makes it: the file's bytes made on the calling thread, the write,
// flush and rename left to the writer thread. The time is what the caller spends.
static void BM_SaveStateHandedToTheWriter(benchmark::State& state) {
  resetEngine();
  Dictionary* top = realisticState();
  CGameDataUtil* store = CGameDataUtil::getInstance();
  FileUtils_Pelm* files = FileUtils_Pelm::sharedFileUtils();
  for (auto _ : state) benchmark::DoNotOptimize(files->writeToFileLater(top, store->getSavePath()));
  FileUtils_Pelm::waitForWrites();
  resetEngine();
}
BENCHMARK(BM_SaveStateHandedToTheWriter)->Unit(benchmark::kMicrosecond);

// The save without the disk: XML and cipher only.
static void BM_SaveStateInMemory(benchmark::State& state) {
  resetEngine();
  Dictionary* top = realisticState();
  for (auto _ : state) {
    std::string ciphertext;
    FileUtils_Pelm::buildFile(top, ciphertext);
    benchmark::DoNotOptimize(ciphertext.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * savePlaintext().size()));
  resetEngine();
}
BENCHMARK(BM_SaveStateInMemory)->Unit(benchmark::kMicrosecond);

static void BM_ReadState(benchmark::State& state) {
  resetEngine();
  CGameDataUtil* store = CGameDataUtil::getInstance();
  store->writeToFile2(realisticState(), store->getSavePath());
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->createWithContentsOfFile2(store->getSavePath()));
    engine::AutoreleasePool::getInstance().drain();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * savePlaintext().size()));
  resetEngine();
}
BENCHMARK(BM_ReadState)->Unit(benchmark::kMicrosecond);

// The read back without the disk: cipher, XML and dictionaries, and freeing what was read.
static void BM_ReadStateInMemory(benchmark::State& state) {
  resetEngine();
  const std::string bytes = RawCipher().encrypt(savePlaintext());
  for (auto _ : state) {
    {
      DictMaker_Pelm maker;
      engine::RefPtr<Dictionary> back = maker.dictionaryWithContentsOfData(bytes);
      benchmark::DoNotOptimize(back.get());
    }
    engine::AutoreleasePool::getInstance().drain();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  resetEngine();
}
BENCHMARK(BM_ReadStateInMemory)->Unit(benchmark::kMicrosecond);

static void BM_RawAesEncryptSaveBytes(benchmark::State& state) {
  resetEngine();
  RawCipher cipher;
  const std::string plaintext = savePlaintext();
  for (auto _ : state) benchmark::DoNotOptimize(cipher.encrypt(plaintext));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plaintext.size()));
  resetEngine();
}
BENCHMARK(BM_RawAesEncryptSaveBytes)->Unit(benchmark::kMicrosecond);

static void BM_RawAesDecryptSaveBytes(benchmark::State& state) {
  resetEngine();
  RawCipher cipher;
  const std::string ciphertext = cipher.encrypt(savePlaintext());
  for (auto _ : state) benchmark::DoNotOptimize(cipher.decrypt(ciphertext));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ciphertext.size()));
  resetEngine();
}
BENCHMARK(BM_RawAesDecryptSaveBytes)->Unit(benchmark::kMicrosecond);

static void BM_ReadFiveDataFiles(benchmark::State& state) {
  resetEngine();
  for (auto _ : state) {
    ContestDataFiles files;
    files.loadJSONData();
    benchmark::DoNotOptimize(files.DailyWinnerList.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * dataFileBytes().size()));
  resetEngine();
}
BENCHMARK(BM_ReadFiveDataFiles)->Unit(benchmark::kMicrosecond);

static void BM_RawAesDecryptDataFileBytes(benchmark::State& state) {
  resetEngine();
  RawCipher cipher;
  // The five files' sizes, decrypted one by one as the loader does.
  const std::string bytes = dataFileBytes();
  const std::string one = cipher.encrypt(std::string(bytes.size() / 5, 'x'));
  for (auto _ : state) {
    for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(cipher.decrypt(one));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  resetEngine();
}
BENCHMARK(BM_RawAesDecryptDataFileBytes)->Unit(benchmark::kMicrosecond);

namespace {

using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point start) {
  return std::chrono::duration<double>(Steady::now() - start).count();
}

// The game's path and its floor timed in turn each iteration; the iteration time is the
// game's path, and the counters give both in microseconds and their ratio.
template <class Work, class Floor>
void timeAgainstFloor(benchmark::State& state, Work work, Floor floor) {
  double workSeconds = 0;
  double floorSeconds = 0;
  for (auto _ : state) {
    Steady::time_point start = Steady::now();
    work();
    const double w = secondsSince(start);
    start = Steady::now();
    floor();
    floorSeconds += secondsSince(start);
    workSeconds += w;
    state.SetIterationTime(w);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_us"] = workSeconds * 1e6 / n;
  state.counters["floor_us"] = floorSeconds * 1e6 / n;
  state.counters["ratio"] = floorSeconds > 0 ? workSeconds / floorSeconds : 0;
}

// One open, size, read and close of a file whose full path is known.
std::string bareRead(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    bytes.resize(static_cast<size_t>(st.st_size));
    const ssize_t n = ::read(fd, bytes.data(), bytes.size());
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
  }
  ::close(fd);
  return bytes;
}

}  // namespace

// Saving the realistic state in memory (XML text, filler, cipher) and reading it back from
// the bytes (cipher, XML, dictionaries), against the raw cipher's encrypt and decrypt of
// the same plaintext and ciphertext.
static void BM_SaveAndReadBackInMemoryVsFloor(benchmark::State& state) {
  resetEngine();
  // Held here: the pool is drained after each read.
  engine::RefPtr<Dictionary> top = realisticState();
  RawCipher cipher;
  const std::string plaintext = savePlaintext();
  const std::string ciphertext = cipher.encrypt(plaintext);
  timeAgainstFloor(
      state,
      [&] {
        std::string bytes;
        FileUtils_Pelm::buildFile(top.get(), bytes);
        {
          DictMaker_Pelm maker;
          engine::RefPtr<Dictionary> back = maker.dictionaryWithContentsOfData(bytes);
          benchmark::DoNotOptimize(back.get());
        }
        // What was read is freed, as at the end of the game's frame.
        engine::AutoreleasePool::getInstance().drain();
      },
      [&] {
        benchmark::DoNotOptimize(cipher.encrypt(plaintext));
        benchmark::DoNotOptimize(cipher.decrypt(ciphertext));
      });
  state.counters["plaintext_bytes"] = static_cast<double>(plaintext.size());
  resetEngine();
}
BENCHMARK(BM_SaveAndReadBackInMemoryVsFloor)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The durable half of a save on its own: write, flush, rename and flush the folder.
static void BM_SaveDurableWrite(benchmark::State& state) {
  resetEngine();
  const std::string ciphertext = RawCipher().encrypt(savePlaintext());
  const std::string path = benchFolder() + "durable.dat";
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        engine::FileUtils::getInstance().writeFileAtomically(path, ciphertext, ".backup"));
  }
  resetEngine();
}
BENCHMARK(BM_SaveDurableWrite)->Unit(benchmark::kMicrosecond);

// The five contest data files read by the game's loader, against bare reads of the same
// files (full paths known), the raw cipher's decrypt and a raw JSON parse of each text.
static void BM_ReadFiveDataFilesVsFloor(benchmark::State& state) {
  resetEngine();
  RawCipher cipher;
  std::vector<std::string> paths;
  for (const char* name : {ContestDataFiles::kGameStartDataFile, ContestDataFiles::kDailyWinnerFile,
                           ContestDataFiles::kDailyLuckyWinnerFile, ContestDataFiles::kMonthlyWinnerFile,
                           ContestDataFiles::kMonthlyLuckyWinnerFile}) {
    paths.push_back(engine::FileUtils::getInstance().fullPathForFilename(name));
  }
  size_t records = 0;
  timeAgainstFloor(
      state,
      [&] {
        ContestDataFiles files;
        files.loadJSONData();
        records = files.GameStartDataList.size() + files.DailyWinnerList.size() +
                  files.DailyLuckyWinnerList.size() + files.MonthlyWinnerList.size() +
                  files.MonthlyLuckyWinnerList.size();
        benchmark::DoNotOptimize(records);
      },
      [&] {
        for (const std::string& path : paths) {
          const std::string plaintext = cipher.decrypt(bareRead(path));
          const std::string_view text = textUpToMarker(plaintext, "}] }");
          rapidjson::Document document;
          document.Parse(text.data(), text.size());
          benchmark::DoNotOptimize(document.IsObject());
        }
      });
  state.counters["records"] = static_cast<double>(records);
  resetEngine();
}
BENCHMARK(BM_ReadFiveDataFilesVsFloor)->UseManualTime()->Unit(benchmark::kMicrosecond);
