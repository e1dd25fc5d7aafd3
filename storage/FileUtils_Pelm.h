#pragma once
// Writing and reading the encrypted property-list file of the saved state.
//
// File layout, outermost first: the whole file is the file cipher's ciphertext (see
// FileCipher.h) of a plaintext made of the XML text, 0 to 15 filler characters "s" that
// bring it to a multiple of 16 bytes, and one NUL. The XML text is a declaration (declared
// UTF-16, written as UTF-8), the property-list document-type line, and a "plist" element
// (version="1.0") holding one "dict". A dictionary is a "dict" of "key" elements each
// followed by its value; texts are "string" elements, arrays "array" elements; objects of
// other kinds are not written (their key is, with no value after it).

#include <string>

#include "engine/Dictionary.h"

class FileUtils_Pelm {
 public:
  static FileUtils_Pelm* sharedFileUtils();
  bool init() { return true; }

  // Writes the dictionary to `fullPath` through `fullPath` + ".backup": the new file is
  // written, flushed to disk and renamed over the old one, so the old file stays whole
  // until the new one is complete. False when the document cannot be built, or the file
  // cannot be written or put in place (the old file is then untouched).
  bool writeToFile(engine::Dictionary* dictionary, const std::string& fullPath);
  // The same write, with the file's bytes made now and the write, flush and rename left to
  // the store's writer thread, so that the caller does not wait on the disk. False when the
  // document cannot be built; a write that fails later is logged and leaves the old file
  // as it was. Writes keep their order, and a newer state for a file replaces one whose
  // write has not started. Reads (and writeToFile) wait for the writes handed over before
  // them; the end of the program waits for the last one.
  bool writeToFileLater(engine::Dictionary* dictionary, const std::string& fullPath);
  // Waits until every write handed over so far is on disk (or has failed).
  static void waitForWrites();
  // The file's top-level dictionary (autoreleased), or null when the file is missing,
  // damaged, foreign or holds no dictionary.
  engine::Dictionary* createDictionaryWithContentsOfFile(const std::string& path);

  // The plaintext that gets encrypted: the printed XML, the filler and the NUL.
  static bool buildPlaintext(engine::Dictionary* dictionary, std::string& plaintext);
  // The file's bytes: that plaintext, encrypted. False when the document cannot be built.
  static bool buildFile(engine::Dictionary* dictionary, std::string& bytes);
};
