// Whether a group that may write a folder or file is its owner's own. Several
// distributions give each account a private group, named as the account and with
// nobody else in it, and a umask of 002 with it: the account's folders are then
// group-writable, yet nobody but the account may write them. The user and group
// database is asked through a seam, so that tests can give it the cases the
// system's own database does not hold.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

struct AccountRecord {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;  // the account's primary group
};

struct GroupRecord {
  std::string name;
  std::vector<std::string> members;  // as listed; not the accounts whose primary group it is
};

// The user and group database, as the rule asks it.
class AccountDatabase {
 public:
  virtual std::optional<AccountRecord> Account(uid_t uid) const = 0;
  virtual std::optional<GroupRecord> Group(gid_t gid) const = 0;
  // The name of an account other than `uid` whose primary group is `gid`, if any.
  virtual std::optional<std::string> OtherWithPrimaryGroup(gid_t gid, uid_t uid) const = 0;

 protected:
  ~AccountDatabase() = default;
};

// Puts `database` in place of the system's (nullptr: the system's again) and returns
// the one it replaces (nullptr for the system's).
const AccountDatabase* UseAccountDatabase(const AccountDatabase* database);

// Why the group `gid` is not the private group of the account `owner`: "group
// <name>, which is not <owner>'s own" or "group <name>, to which <other> belongs
// too"; empty when it is: named as the owner, with no member but the owner, listed
// or by primary group. Root's group counts for root as any account's for it.
std::string NotPrivateGroup(gid_t gid, uid_t owner);
