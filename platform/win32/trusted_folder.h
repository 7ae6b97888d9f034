// Which folders a program may trust with what it runs or reads: the folder a program
// is started from, and the folder its templates and updates live in. Whoever can
// write there chooses what runs as the user.
#pragma once

#include <string>
#include <string_view>

// Who may own a trusted folder and its files.
enum class TrustedOwner {
  UserOrRoot,  // an installation's folder may be root's
  User,        // a folder the program writes into must be the user's own
};

// Why the folder, and the file `name` in it when one is given, cannot be trusted;
// empty when each belongs to the user (or root, where allowed) and neither may be
// written by group or others. A file that is a link is judged by what it points to,
// together with the folder that lies in. What is not there is no problem: nothing can
// be run or read from it.
std::string TrustProblem(const std::string& folder, std::string_view name, TrustedOwner owner);
