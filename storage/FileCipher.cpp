#include "storage/FileCipher.h"

#include <climits>
#include <cstdint>
#include <cstdio>

#include "storage/FileCipherSettings.h"

namespace {
constexpr int kIterations = 5;
constexpr int kKeyBytes = 32;
constexpr int kBlock = 16;
// Inputs above this cannot be handed to one EVP update call together with the padding.
constexpr size_t kMaxInput = static_cast<size_t>(INT_MAX) - 2 * kBlock;

using CipherInit = int (*)(EVP_CIPHER_CTX*, const EVP_CIPHER*, ENGINE*, const unsigned char*,
                           const unsigned char*);
using CipherUpdate = int (*)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int);
using CipherFinal = int (*)(EVP_CIPHER_CTX*, unsigned char*, int*);

// Re-arms the context with the key and IV it already holds, then runs it once over the input.
bool runCipher(EVP_CIPHER_CTX* context, CipherInit init, CipherUpdate update, CipherFinal final,
               std::string_view in, std::string& out) {
  // Written in place, so that a text that held an earlier result is reused; an input that
  // lies in that text goes through a text of its own.
  const auto buffer = reinterpret_cast<uintptr_t>(out.data());
  const auto input = reinterpret_cast<uintptr_t>(in.data());
  if (!in.empty() && input >= buffer && input < buffer + out.capacity()) {
    std::string own;
    const bool done = runCipher(context, init, update, final, in, own);
    out.swap(own);
    return done;
  }
  if (!context || in.size() > kMaxInput || init(context, nullptr, nullptr, nullptr, nullptr) != 1) {
    out.clear();
    return false;
  }
  // Only the part beyond what the text holds is cleared first.
  out.resize(in.size() + kBlock);
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  int updated = 0;
  int finished = 0;
  if (update(context, dst, &updated, reinterpret_cast<const unsigned char*>(in.data()),
             static_cast<int>(in.size())) != 1 ||
      final(context, dst + updated, &finished) != 1) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(updated) + static_cast<size_t>(finished));
  return true;
}
}  // namespace

int aes_init(const unsigned char* keyData, int keyDataLength, const unsigned char* salt,
             EVP_CIPHER_CTX* encryptContext, EVP_CIPHER_CTX* decryptContext) {
  unsigned char key[kKeyBytes];
  unsigned char iv[kBlock];
  int keySize =
      EVP_BytesToKey(EVP_aes_256_cbc(), EVP_sha1(), salt, keyData, keyDataLength, kIterations, key, iv);
  if (keySize != kKeyBytes) {
    std::fprintf(stderr, "Key size is %d bits - should be 256 bits\n", keySize);
    return -1;
  }
  EVP_CIPHER_CTX_init(encryptContext);
  EVP_EncryptInit_ex(encryptContext, EVP_aes_256_cbc(), nullptr, key, iv);
  EVP_CIPHER_CTX_init(decryptContext);
  EVP_DecryptInit_ex(decryptContext, EVP_aes_256_cbc(), nullptr, key, iv);
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(iv, sizeof iv);
  return 0;
}

bool aes_encrypt(EVP_CIPHER_CTX* encryptContext, std::string_view plaintext, std::string& out) {
  return runCipher(encryptContext, EVP_EncryptInit_ex, EVP_EncryptUpdate, EVP_EncryptFinal_ex, plaintext,
                   out);
}

bool aes_decrypt(EVP_CIPHER_CTX* decryptContext, std::string_view ciphertext, std::string& out) {
  return runCipher(decryptContext, EVP_DecryptInit_ex, EVP_DecryptUpdate, EVP_DecryptFinal_ex, ciphertext,
                   out);
}

std::string_view textUpToMarker(std::string_view plaintext, std::string_view end, size_t lookFor) {
  plaintext = plaintext.substr(0, plaintext.find('\0'));
  if (lookFor >= end.size()) return {};
  // Each copy of the byte looked for is a place the marker may be, checked in the order of
  // the text, so the first place found is the first copy of the marker.
  for (size_t seen = lookFor; (seen = plaintext.find(end[lookFor], seen)) != std::string_view::npos; ++seen) {
    const size_t at = seen - lookFor;
    if (plaintext.compare(at, end.size(), end) == 0) return plaintext.substr(0, at + end.size());
  }
  return {};
}

const FileCipher::KeyMaterial& FileCipher::keyMaterial() {
  static const KeyMaterial material = [] {
    KeyMaterial m;
    m.keyString = filecipher_settings::kKeyString;
    for (size_t i = 0; i < m.salt.size(); ++i) m.salt[i] = filecipher_settings::kSalt[i];
    return m;
  }();
  return material;
}

namespace {
// The contexts of one thread, armed with the build's key and IV on the thread's first use
// and freed (which wipes their key schedules) when the thread ends. Every call re-arms its
// context, so the pair holds no state from one use to the next. Null when set-up failed.
struct ArmedContexts {
  ArmedContexts() : encrypt(EVP_CIPHER_CTX_new()), decrypt(EVP_CIPHER_CTX_new()) {
    const FileCipher::KeyMaterial& material = FileCipher::keyMaterial();
    std::array<unsigned char, 8> salt = material.salt;
    const bool ready =
        encrypt && decrypt &&
        aes_init(reinterpret_cast<const unsigned char*>(material.keyString.data()),
                 static_cast<int>(material.keyString.size()), salt.data(), encrypt, decrypt) == 0;
    if (!ready) {
      // A context that was never armed makes every later call fail instead of using no key.
      release();
    }
  }
  ~ArmedContexts() { release(); }
  ArmedContexts(const ArmedContexts&) = delete;
  ArmedContexts& operator=(const ArmedContexts&) = delete;

  void release() {
    EVP_CIPHER_CTX_free(encrypt);
    EVP_CIPHER_CTX_free(decrypt);
    encrypt = nullptr;
    decrypt = nullptr;
  }

  EVP_CIPHER_CTX* encrypt;
  EVP_CIPHER_CTX* decrypt;
};

ArmedContexts& armedContexts() {
  thread_local ArmedContexts contexts;
  return contexts;
}
}  // namespace

FileCipher::FileCipher() {
  ArmedContexts& contexts = armedContexts();
  encryptContext_ = contexts.encrypt;
  decryptContext_ = contexts.decrypt;
  if (!encryptContext_ || !decryptContext_) std::fprintf(stderr, "Couldn't initialize AES cipher\n");
}

bool FileCipher::encrypt(std::string_view plaintext, std::string& ciphertext) {
  return aes_encrypt(encryptContext_, plaintext, ciphertext);
}

bool FileCipher::decrypt(std::string_view ciphertext, std::string& plaintext) {
  return aes_decrypt(decryptContext_, ciphertext, plaintext);
}
