// Which folders a program may trust with what it runs or reads: the folder a program
// is started from, and the folder its templates and updates live in. Whoever can
// write there, or anywhere on the way there, chooses what runs as the user: so the
// way is walked one name at a time, each folder judged as it is passed, and what is
// used afterwards is what was opened and judged, never its path again.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/folder.h"

// Who may own a trusted folder and its files.
enum class TrustedOwner {
  UserOrRoot,  // an installation's folder may be root's
  User,        // a folder the program writes into must be the user's own
};

// What opening through the trust rule found; on success both texts are empty and
// what was asked for is open.
struct TrustedOpen {
  // What lies there that may have been chosen by someone else: the folder, link or
  // file, named where it really lies, and why; apart, for a text that must give the
  // reason before the path.
  std::string refused;
  std::string reason;
  // Why nothing could be opened otherwise (nothing there, not a folder or file).
  std::string error;

  // "<refused> <reason>"; empty when nothing was refused.
  std::string problem() const { return reason.empty() ? std::string() : refused + " " + reason; }
  bool ok() const { return reason.empty() && error.empty(); }
};

// Opens the folder at `path` (a relative one from the current folder). Every folder
// passed on the way must belong to the user or root and be written by nobody else,
// except a sticky folder (like /tmp) when the entry taken from it belongs to the user
// or root; links are followed, at most 40, each from where it lies. The folder
// reached must belong to the user (or root, where `owner` allows) and be written by
// nobody else. A group write is its owner's own when the group is the owner's private
// group (see NotPrivateGroup); a write by others never is.
TrustedOpen OpenTrustedFolder(const std::string& path, TrustedOwner owner, Folder& folder);

// Opens the regular file `name` of the folder at `folder` for reading (or running),
// walked as OpenTrustedFolder walks. The folder, the folder the file really lies in
// when `name` is a link, and the file are each judged as the folder reached there.
TrustedOpen OpenTrustedFile(const std::string& folder, std::string_view name, TrustedOwner owner,
                            OpenedFile& file);

// The rule for a file opened from a folder that was opened through it: why the file
// itself (named `path`) may have been chosen by someone else; empty when it is not.
std::string OpenedFileProblem(const OpenedFile& file, const std::string& path, TrustedOwner owner);
