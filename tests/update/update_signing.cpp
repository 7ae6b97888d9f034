// The maker's side of an update's signature, for tests.
#include "tests/update/update_signing.h"

#include <stdexcept>

namespace {

// sodium_bin2hex writes 2*size hex digits plus a terminating NUL, so the buffer is one byte longer
// and pop_back drops the NUL. A 32-byte key gives a 65-byte buffer and 64 digits.
std::string HexOf(const unsigned char* bytes, std::size_t size) {
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

}  // namespace

UpdateKeys::UpdateKeys() {
  // sodium_init must succeed before the other libsodium calls. A negative result means it failed.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  // Each object holds a freshly generated key pair.
  crypto_sign_keypair(publicKey.data(), secretKey.data());
}

std::string UpdateKeys::PublicHex() const { return HexOf(publicKey.data(), publicKey.size()); }

std::string UpdateManifest(const std::map<std::string, std::string>& contents) {
  std::string manifest;
  for (const char* name : kManifestFiles) {
    // Files are taken in the kManifestFiles order. `at` throws std::out_of_range for a missing
    // name, and extra entries are ignored.
    const std::string& bytes = contents.at(name);
    std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
    crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size());
    manifest += HexOf(hash.data(), hash.size()) + "  " + name + "\n";
  }
  return manifest;
}

std::string SignDetached(const std::string& message, const UpdateKeys& keys) {
  std::array<unsigned char, crypto_sign_BYTES> signature{};
  // The signature always has crypto_sign_BYTES bytes, so its length is not asked for.
  crypto_sign_detached(signature.data(), nullptr,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       keys.secretKey.data());
  // The signature is returned as raw bytes, not hex.
  return {signature.begin(), signature.end()};
}
