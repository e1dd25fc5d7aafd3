// Makes the encrypted contest data files from their readable JSON sources, and shows the
// text of a data file. The key material comes from the build settings, as in the game.
//
//   scorvia_datafile encode SOURCE.json OUTPUT.tm
//   scorvia_datafile decode INPUT.tm

#include <cstdio>
#include <string>

#include "engine/FileUtils.h"
#include "tools/datafiles/DataFileWriter.h"

namespace {
int usage() {
  std::fprintf(stderr,
               "usage: scorvia_datafile encode SOURCE.json OUTPUT.tm\n"
               "       scorvia_datafile decode INPUT.tm\n");
  return 2;
}

int encode(const std::string& sourcePath, const std::string& outputPath) {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  std::string source;
  if (!files.getContents(sourcePath, source)) {
    std::fprintf(stderr, "%s: cannot read\n", sourcePath.c_str());
    return 1;
  }
  std::string text;
  std::string error;
  if (!datafiles::dataFileText(source, text, error)) {
    std::fprintf(stderr, "%s: %s\n", sourcePath.c_str(), error.c_str());
    return 1;
  }
  std::string bytes;
  if (!datafiles::encryptDataFileText(text, bytes) || !files.writeFileAtomically(outputPath, bytes)) {
    std::fprintf(stderr, "%s: cannot write\n", outputPath.c_str());
    return 1;
  }
  return 0;
}

int decode(const std::string& inputPath) {
  std::string bytes;
  std::string text;
  if (!engine::FileUtils::getInstance().getContents(inputPath, bytes) ||
      !datafiles::decryptDataFile(bytes, text)) {
    std::fprintf(stderr, "%s: cannot read or decrypt\n", inputPath.c_str());
    return 1;
  }
  std::printf("%s\n", text.c_str());
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "encode" && argc == 4) return encode(argv[2], argv[3]);
  if (command == "decode" && argc == 3) return decode(argv[2]);
  return usage();
}
