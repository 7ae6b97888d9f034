// The check that an update may be started: the manifest is signed with the maker's
// key, and every fetched program file has the SHA-256 the manifest names for it.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/folder.h"

namespace session {

struct UpdateVerification {
  bool verified = false;
  std::string problem;  // the log line when not verified
  // The update program as it was checked, held open to be started from (never by
  // its name again, which could point elsewhere by then).
  OpenedFile program;
};

// Checks the files of an update in `folder` against `publicKeyHex` (the 32-byte
// Ed25519 public key as 64 hex digits). No key, a missing or wrong signature, a
// manifest that does not name each file once, or any file that differs from it is
// a failed verification. Nothing in the folder is followed when it is a link.
UpdateVerification VerifyUpdate(const Folder& folder, std::string_view publicKeyHex);

}  // namespace session
