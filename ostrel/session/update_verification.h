// The check that an update may be started: the manifest is signed with the maker's
// key, and every fetched program file has the SHA-256 the manifest names for it.
#pragma once

#include <string>
#include <string_view>

class Folder;

namespace session {

struct UpdateVerification {
  bool verified = false;
  std::string problem;  // the log line when not verified
};

// Checks the files of an update in `folder` against `publicKeyHex` (the 32-byte
// Ed25519 public key as 64 hex digits). No key, a missing or wrong signature, a
// manifest that does not name each file once, or any file that differs from it is
// a failed verification. Nothing in the folder is followed when it is a link.
UpdateVerification VerifyUpdate(const Folder& folder, std::string_view publicKeyHex);

}  // namespace session
