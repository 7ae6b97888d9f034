// Signing an update as its maker does, for tests: a key pair, the manifest of the
// four program files and the manifest's detached Ed25519 signature.
#pragma once

#include <sodium.h>

#include <array>
#include <map>
#include <string>

struct UpdateKeys {
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};
  UpdateKeys();
  // The public key as the program's setting takes it: 64 hex digits.
  std::string PublicHex() const;
};

// The program files' names, in the order the manifest lists them.
inline constexpr const char* kManifestFiles[] = {"Dravel.exe", "ostrel.upd", "Quorvel.upd",
                                                 "Brannic.upd"};

// One line per program file of `contents` (name -> bytes): its SHA-256 in hex, two
// blanks, its name.
std::string UpdateManifest(const std::map<std::string, std::string>& contents);

std::string SignDetached(const std::string& message, const UpdateKeys& keys);
