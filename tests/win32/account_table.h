// A user and group database of the test's own, in place of the system's while the
// object lives: the trust rule's private group cases are rows of accounts and groups,
// whatever the machine's own database holds.
#pragma once

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "platform/win32/private_group.h"

class ScopedAccountTable final : public AccountDatabase {
 public:
  ScopedAccountTable() : previous_(UseAccountDatabase(this)) {}
  ~ScopedAccountTable() { UseAccountDatabase(previous_); }
  ScopedAccountTable(const ScopedAccountTable&) = delete;
  ScopedAccountTable& operator=(const ScopedAccountTable&) = delete;

  void AddAccount(const std::string& name, uid_t uid, gid_t gid) {
    accounts.push_back({name, uid, gid});
  }
  void AddGroup(gid_t gid, const std::string& name, std::vector<std::string> members = {}) {
    groups[gid] = {name, std::move(members)};
  }

  std::optional<AccountRecord> Account(uid_t uid) const override {
    for (const AccountRecord& account : accounts) {
      if (account.uid == uid) return account;
    }
    return std::nullopt;
  }
  std::optional<GroupRecord> Group(gid_t gid) const override {
    const auto found = groups.find(gid);
    if (found == groups.end()) return std::nullopt;
    return found->second;
  }
  std::optional<std::string> OtherWithPrimaryGroup(gid_t gid, uid_t uid) const override {
    for (const AccountRecord& account : accounts) {
      if (account.gid == gid && account.uid != uid) return account.name;
    }
    return std::nullopt;
  }

  std::vector<AccountRecord> accounts;
  std::map<gid_t, GroupRecord> groups;

 private:
  const AccountDatabase* previous_;
};

// The user running the test as "me", whose group is "staff", a group of another
// name: a group write is never the user's own here.
class ScopedSharedGroup {
 public:
  ScopedSharedGroup() {
    table_.AddAccount("me", ::geteuid(), ::getegid());
    table_.AddGroup(::getegid(), "staff");
  }

 private:
  ScopedAccountTable table_;
};
