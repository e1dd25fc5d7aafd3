#pragma once
// The file cipher shared by the save file and the contest data files: AES-256-CBC with
// PKCS#7 padding; key and IV come from EVP_BytesToKey (SHA-1, 5 iterations) over the
// 16-character key string and the 8-byte salt of the build settings. Files carry the bare
// ciphertext: no header, no stored IV.

#include <openssl/evp.h>

#include <array>
#include <string>
#include <string_view>

// The single steps, on contexts the caller owns. aes_init derives key and IV and arms one
// context for encryption and one for decryption; it returns 0, or -1 (with a log line)
// when the derived key is not 256 bits. aes_encrypt / aes_decrypt re-arm their context and
// run it over the whole input; they return false, with `out` empty, when the context is
// not usable, the input is too large or (decrypting) the padding is wrong.
int aes_init(const unsigned char* keyData, int keyDataLength, const unsigned char* salt,
             EVP_CIPHER_CTX* encryptContext, EVP_CIPHER_CTX* decryptContext);
bool aes_encrypt(EVP_CIPHER_CTX* encryptContext, std::string_view plaintext, std::string& out);
bool aes_decrypt(EVP_CIPHER_CTX* decryptContext, std::string_view ciphertext, std::string& out);

// The text a decrypted file carries: the plaintext up to its first NUL, then up to and
// including the first `end` marker (which drops any filler). Empty without the marker.
// The search goes from one copy of the marker's byte at `lookFor` to the next: the rarest
// byte of the marker in such texts makes it fastest.
std::string_view textUpToMarker(std::string_view plaintext, std::string_view end, size_t lookFor = 0);

// The cipher with the build's key material. Key and IV are derived once per thread, on its
// first use, into a context pair that lives until the thread ends (freeing it wipes the key
// schedule); a FileCipher only borrows that pair, so making one costs nothing. When set-up
// fails, "Couldn't initialize AES cipher" is logged and every call fails.
class FileCipher {
 public:
  struct KeyMaterial {
    std::string keyString;
    std::array<unsigned char, 8> salt;
  };
  static const KeyMaterial& keyMaterial();

  FileCipher();
  FileCipher(const FileCipher&) = delete;
  FileCipher& operator=(const FileCipher&) = delete;

  bool encrypt(std::string_view plaintext, std::string& ciphertext);
  bool decrypt(std::string_view ciphertext, std::string& plaintext);

 private:
  EVP_CIPHER_CTX* encryptContext_;
  EVP_CIPHER_CTX* decryptContext_;
};
