/*
 * Checks the file cipher against the same result worked out step by step with OpenSSL's own calls,
 * then checks how it treats block edges, reused output texts, damaged input and a second thread.
 * The helpers derive the key and IV from the key material and encrypt with them, so one equal
 * ciphertext confirms derivation, mode and padding together. The other cipher tests go through
 * encrypt() and decrypt() and compare bytes. The marker test covers textUpToMarker(), which cuts a
 * plaintext after its closing marker.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <thread>
#include <vector>

#include "StorageTestSupport.h"
#include "storage/FileCipher.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes sha1(const Bytes& data) {
  // A SHA-1 digest has 20 bytes, so the buffer is sized before the call writes into it.
  Bytes digest(20);
  unsigned int size = 0;
  EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha1(), nullptr);
  return digest;
}

// EVP_BytesToKey written out: D_i = SHA1^5(D_{i-1} || key || salt), concatenated until the
// 32 key bytes and 16 IV bytes are filled.
void deriveKeyAndIv(const std::string& keyString, const Bytes& salt, Bytes& key, Bytes& iv) {
  Bytes stream;
  Bytes previous;
  // Each round adds 20 bytes, so the loop ends after three rounds with 60. The first 48 are used
  // and the last 12 are dropped.
  while (stream.size() < 48) {
    // In the first round previous is empty, so only the key string and the salt are hashed.
    Bytes input = previous;
    input.insert(input.end(), keyString.begin(), keyString.end());
    input.insert(input.end(), salt.begin(), salt.end());
    Bytes block = sha1(input);
    // The hash above is the first of the five rounds, which leaves four to do.
    for (int i = 1; i < 5; ++i) block = sha1(block);
    stream.insert(stream.end(), block.begin(), block.end());
    previous = block;
  }
  key.assign(stream.begin(), stream.begin() + 32);
  iv.assign(stream.begin() + 32, stream.begin() + 48);
}

std::string rawAes256Cbc(const Bytes& key, const Bytes& iv, const std::string& plaintext) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  // Padding adds between 1 and 16 bytes, so 16 spare bytes are enough. The resize at the end cuts
  // off what was not used.
  std::string out(plaintext.size() + 16, '\0');
  int updated = 0;
  int finished = 0;
  EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
  EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &updated,
                    reinterpret_cast<const unsigned char*>(plaintext.data()),
                    static_cast<int>(plaintext.size()));
  // The last block must go right behind the bytes already written, hence the offset by updated.
  EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + updated, &finished);
  EVP_CIPHER_CTX_free(context);
  out.resize(static_cast<size_t>(updated) + static_cast<size_t>(finished));
  return out;
}

TEST(FileCipher, IsAes256CbcWithKeyAndIvFromSha1FiveRoundsOverKeyStringAndSalt) {
  const FileCipher::KeyMaterial& material = FileCipher::keyMaterial();
  ASSERT_EQ(material.keyString.size(), 16u);
  Bytes key;
  Bytes iv;
  deriveKeyAndIv(material.keyString, Bytes(material.salt.begin(), material.salt.end()), key, iv);

  const char raw[] = "<plist version=\"1.0\"><dict/></plist>\0sssssss";
  // The sample has a NUL inside, so its length is given. Subtracting 1 drops only the terminator
  // that the compiler adds to the literal.
  const std::string sample(raw, sizeof raw - 1);
  std::string ciphertext;
  ASSERT_TRUE(FileCipher().encrypt(sample, ciphertext));
  EXPECT_EQ(ciphertext, rawAes256Cbc(key, iv, sample));
}

TEST(FileCipher, CiphertextIsPaddedToTheNextWholeBlockAndDecryptsBack) {
  for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
    SCOPED_TRACE(n);
    std::string plaintext(n, 'x');
    for (size_t i = 0; i < n; ++i) plaintext[i] = static_cast<char>(i * 7);
    std::string ciphertext;
    ASSERT_TRUE(FileCipher().encrypt(plaintext, ciphertext));
    // A text that already fills its blocks still gets a whole block of padding: 15 bytes become
    // 16, but 16 become 32.
    EXPECT_EQ(ciphertext.size(), (n / 16 + 1) * 16);
    std::string back;
    ASSERT_TRUE(FileCipher().decrypt(ciphertext, back));
    EXPECT_EQ(back, plaintext);
  }
}

TEST(FileCipher, OneCipherGivesTheSameBytesEachTime) {
  // Each call re-arms the context, which restarts the chain from the derived IV.
  FileCipher cipher;
  std::string first;
  std::string second;
  std::string back;
  ASSERT_TRUE(cipher.encrypt("the same state twice", first));
  ASSERT_TRUE(cipher.encrypt("the same state twice", second));
  EXPECT_EQ(first, second);
  ASSERT_TRUE(cipher.decrypt(first, back));
  ASSERT_TRUE(cipher.decrypt(second, back));
  EXPECT_EQ(back, "the same state twice");
}

// The result is written over what the output text held, even when that text is the input.
TEST(FileCipher, OutputMayHoldAnEarlierResultOrTheInputItself) {
  const std::string plaintext(100, 'p');
  const std::string expected = storagetest::encrypted(plaintext);
  // The old content is longer than the 112 bytes of the result, so equality also shows that the
  // text was shortened.
  std::string out(5000, 'o');
  ASSERT_TRUE(FileCipher().encrypt(plaintext, out));
  EXPECT_EQ(out, expected);
  std::string text = plaintext;
  ASSERT_TRUE(FileCipher().encrypt(text, text));
  EXPECT_EQ(text, expected);
  // The view covers the whole ciphertext, since 100 bytes are padded to 112. It points into text,
  // which is also the output, so input and output share their storage here.
  ASSERT_TRUE(FileCipher().decrypt(std::string_view(text).substr(0, 96 + 16), text));
  EXPECT_EQ(text, plaintext);
}

TEST(FileCipher, DamagedOrForeignCiphertextDecryptsToNothing) {
  const std::string good = storagetest::encrypted(std::string(40, 'a'));
  std::string foreign = good;
  // A different key: same length, but the padding check fails.
  {
    const unsigned char otherKey[] = "abcdefghijklmnop";
    const unsigned char salt[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EVP_CIPHER_CTX* e = EVP_CIPHER_CTX_new();
    EVP_CIPHER_CTX* d = EVP_CIPHER_CTX_new();
    ASSERT_EQ(aes_init(otherKey, 16, salt, e, d), 0);
    ASSERT_TRUE(aes_encrypt(e, std::string(40, 'a'), foreign));
    EVP_CIPHER_CTX_free(e);
    EVP_CIPHER_CTX_free(d);
  }
  // The 40 bytes encrypt to 48. The pieces of 47 and 17 bytes are not whole blocks, while the
  // foreign text has a valid length and fails only when decrypted.
  const std::vector<std::string> cases = {"", good.substr(0, 47), good.substr(0, 17), foreign};
  for (const std::string& bytes : cases) {
    // The output starts with some content, so the check below shows that a refusal empties it.
    std::string plaintext = "left over";
    EXPECT_FALSE(FileCipher().decrypt(bytes, plaintext)) << bytes.size();
    EXPECT_TRUE(plaintext.empty());
  }
  std::string out;
  EXPECT_FALSE(aes_decrypt(nullptr, good, out));
  // The refusals leave nothing behind in the thread's contexts.
  ASSERT_TRUE(FileCipher().decrypt(good, out));
  EXPECT_EQ(out, std::string(40, 'a'));
}

// Whichever byte of the marker the search looks for, the text is cut after the first whole
// marker before the first NUL.
TEST(FileCipher, TextIsCutAfterTheFirstMarkerWhicheverByteIsLookedFor) {
  const std::string marker = "</plist>";
  // Partial markers must be passed over, as in "p</p</plis</plist>>", where only the third "<"
  // followed by "/" begins a whole one. A NUL ends the search, whether it splits the marker or
  // stands before it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<plist>x</plist>sss", "<plist>x</plist>"},
      {"</plist></plist>", "</plist>"},
      {"p</p</plis</plist>>", "p</p</plis</plist>"},
      {"pp<</plist", ""},
      {std::string("a</plist") + '\0' + ">", ""},
      {std::string("<plist/>") + '\0' + "</plist>", ""},
      {"", ""},
  };
  for (const auto& [plaintext, expected] : cases) {
    for (size_t lookFor = 0; lookFor < marker.size(); ++lookFor) {
      SCOPED_TRACE(plaintext + " looking for byte " + std::to_string(lookFor));
      EXPECT_EQ(textUpToMarker(plaintext, marker, lookFor), expected);
    }
  }
  EXPECT_EQ(textUpToMarker("abc", "", 0), "");
  EXPECT_EQ(textUpToMarker("a</plist>", marker, marker.size()), "") << "no such byte";
}

TEST(FileCipher, AnotherThreadGivesTheSameBytes) {
  std::string here;
  ASSERT_TRUE(FileCipher().encrypt("a state saved elsewhere", here));
  std::string there;
  std::string back;
  bool ok = false;
  std::thread other([&] {
    ok = FileCipher().encrypt("a state saved elsewhere", there) && FileCipher().decrypt(here, back);
  });
  // The thread writes ok, there and back through references, so they may be read only after the
  // join.
  other.join();
  ASSERT_TRUE(ok);
  EXPECT_EQ(there, here);
  EXPECT_EQ(back, "a state saved elsewhere");
}

}  // namespace
