// Tells whether the plug-in would start the program at a path, by the plug-in's own
// walk and rule, and when not, what stands in the way and the command that mends it.
// The demo script runs it before the host, so a refused checkout is told at once.
//   judge_program <program path>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/win32/folder.h"
#include "platform/win32/trusted_folder.h"

namespace {

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The command that takes group's and others' write away, when such a write is what
// stands in the way and the user, or root through sudo, may take it.
std::string Mend(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !(info.st_mode & (S_IWGRP | S_IWOTH))) return {};
  if (info.st_uid == ::geteuid()) return "chmod go-w " + ShellQuoted(path);
  if (info.st_uid == 0) return "sudo chmod go-w " + ShellQuoted(path);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: judge_program <program path>\n");
    return 2;
  }
  const std::filesystem::path program(argv[1]);
  OpenedFile opened;
  const TrustedOpen found = OpenTrustedFile(program.parent_path(), program.filename().string(),
                                            TrustedOwner::UserOrRoot, opened);
  if (found.ok()) return 0;
  if (!found.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], found.error.c_str());
    return 1;
  }
  std::fprintf(stderr, "The plug-in would not start the program %s:\n  %s\n", argv[1],
               found.problem().c_str());
  const std::string mend = Mend(found.refused);
  if (!mend.empty())
    std::fprintf(stderr, "Nobody else may write there once you run:\n  %s\n", mend.c_str());
  return 1;
}
