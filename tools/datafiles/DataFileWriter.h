#pragma once
// Turns a readable JSON source into the text and bytes of an encrypted contest data file.
//
// The game keeps a data file's text up to its first "}] }" (the close of the last record,
// of the record array and of the object), so the text is written compactly with the
// record array as the object's last member, closed as "}] }". A source whose text would
// hold those four characters before the end (inside a string, say) is refused. The file
// is the file cipher's ciphertext of the text, a NUL and "s" filler up to a multiple of
// 16 bytes.

#include <string>

namespace datafiles {

// False, with a reason in `error`, when the source is not a JSON object whose last member
// is a non-empty array of objects, or cannot be written in the data-file form.
bool dataFileText(const std::string& source, std::string& text, std::string& error);
bool encryptDataFileText(const std::string& text, std::string& bytes);
// The plaintext of a data file up to its first NUL; false when it cannot be decrypted.
bool decryptDataFile(const std::string& bytes, std::string& text);

}  // namespace datafiles
