// Ed25519 (libsodium) over a manifest of SHA-256 sums, one "<hex>  <name>" line
// per program file.
#include "ostrel/session/update_verification.h"

#include <sodium.h>

#include <array>
#include <map>
#include <vector>

#include "ostrel/session/update_files.h"
#include "platform/win32/folder.h"
#include "platform/win32/trusted_folder.h"

namespace session {

namespace {

// A program file may be at most 256 MiB (256 shifted left by 20).
constexpr std::size_t kMaxProgramFileSize = std::size_t{256} << 20;
constexpr std::size_t kMaxManifestSize = 64 * 1024;

UpdateVerification Refused(std::string why) {
  UpdateVerification refused;
  refused.problem = "Update not verified: " + why;
  return refused;
}

// sodium_bin2hex writes a closing NUL, so the string gets one extra character that is then popped;
// 32 bytes give 65 characters, leaving 64 hex digits.
std::string HexOf(const unsigned char* bytes, std::size_t size) {
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

// Four names: the update program first, then the first three UpdateTable rows.
std::vector<std::string_view> ProgramFileNames() {
  std::vector<std::string_view> names{kUpdateProgram.localName};
  for (std::size_t row = 0; row < kUpdateProgramRows; ++row)
    names.push_back(UpdateTable[row].localName);
  return names;
}

// The manifest's sums by name; empty when a line is malformed or a name repeats.
std::map<std::string, std::string, std::less<>> ReadManifest(std::string_view text) {
  std::map<std::string, std::string, std::less<>> sums;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Each line must be 64 lowercase hex digits, two spaces and a name of at least one character;
    // a blank line, such as one made by a doubled newline, empties the whole map.
    if (line.size() < 67 || line.substr(64, 2) != "  " ||
        line.substr(0, 64).find_first_not_of("0123456789abcdef") != std::string_view::npos)
      return {};
    // A repeated name also empties the map.
    if (!sums.emplace(std::string(line.substr(66)), std::string(line.substr(0, 64))).second)
      return {};
  }
  return sums;
}

}  // namespace

UpdateVerification VerifyUpdate(const Folder& folder, std::string_view publicKeyHex) {
  if (sodium_init() < 0) return Refused("the signature library cannot start");
  if (publicKeyHex.empty()) return Refused("no verification key is set");
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key{};
  std::size_t keySize = 0;
  const char* hexEnd = nullptr;
  // The key must decode to exactly crypto_sign_PUBLICKEYBYTES bytes, and hexEnd must reach the
  // end, so any trailing character that is not hex is refused.
  if (sodium_hex2bin(key.data(), key.size(), publicKeyHex.data(), publicKeyHex.size(), nullptr,
                     &keySize, &hexEnd) != 0 ||
      keySize != key.size() || hexEnd != publicKeyHex.data() + publicKeyHex.size())
    return Refused("the verification key is not 64 hex digits");

  const FolderRead manifest = folder.Read(kUpdateManifestName, kMaxManifestSize);
  if (!manifest.ok) return Refused(std::string(kUpdateManifestName) + ": " + manifest.error);
  const FolderRead signature = folder.Read(kUpdateSignatureName, crypto_sign_BYTES);
  if (!signature.ok) return Refused(std::string(kUpdateSignatureName) + ": " + signature.error);
  // The signature is checked over the raw manifest bytes before they are parsed, so an unsigned
  // manifest is never read as sums; a signature shorter than crypto_sign_BYTES is refused here.
  if (signature.bytes.size() != crypto_sign_BYTES ||
      crypto_sign_verify_detached(signature.bytes.data(), manifest.bytes.data(),
                                  manifest.bytes.size(), key.data()) != 0)
    return Refused("the manifest's signature is not valid for the key");

  const auto sums = ReadManifest(std::string_view(
      reinterpret_cast<const char*>(manifest.bytes.data()), manifest.bytes.size()));
  const auto names = ProgramFileNames();
  // An empty map from a malformed manifest fails here, because there are always four names; a
  // manifest with extra names fails as well.
  if (sums.size() != names.size()) return Refused("the manifest does not name the update's files");
  UpdateVerification verification;
  for (const std::string_view name : names) {
    const auto sum = sums.find(name);
    if (sum == sums.end()) return Refused("the manifest does not name " + std::string(name));
    const bool isProgram = name == kUpdateProgram.localName;
    const FolderRead file =
        folder.Read(name, kMaxProgramFileSize, isProgram ? &verification.program : nullptr);
    if (!file.ok) return Refused(std::string(name) + ": " + file.error);
    // Whoever else could write the program's file could change it after this check.
    const std::string problem =
        isProgram ? OpenedFileProblem(verification.program, std::string(name), TrustedOwner::User)
                  : std::string();
    if (!problem.empty()) return Refused(problem);
    std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
    crypto_hash_sha256(hash.data(), file.bytes.data(), file.bytes.size());
    // The hash is compared as lowercase hex, the only digits ReadManifest accepts.
    if (HexOf(hash.data(), hash.size()) != sum->second)
      return Refused(std::string(name) + " differs from the signed manifest");
  }
  // Verified is set only after all four files have matched their signed sums.
  verification.verified = true;
  return verification;
}

}  // namespace session
