// The private group rule over the system's user and group database (getpwuid_r,
// getgrgid_r, getpwent_r: local files or whatever the name service serves).
#include "platform/win32/private_group.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace {

// A record's strings live in a buffer of the caller's; one that is too small is
// grown until the record fits.
template <typename Lookup>
int WithBuffer(std::vector<char>& buffer, Lookup lookup) {
  if (buffer.empty()) buffer.resize(1024);
  int error = 0;
  while ((error = lookup(buffer.data(), buffer.size())) == ERANGE && buffer.size() < (1u << 24))
    buffer.resize(buffer.size() * 2);
  return error;
}

class SystemAccounts final : public AccountDatabase {
 public:
  std::optional<AccountRecord> Account(uid_t uid) const override {
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer;
    WithBuffer(buffer, [&](char* text, std::size_t size) {
      return ::getpwuid_r(uid, &entry, text, size, &found);
    });
    if (found == nullptr) return std::nullopt;
    return AccountRecord{found->pw_name, found->pw_uid, found->pw_gid};
  }

  std::optional<GroupRecord> Group(gid_t gid) const override {
    struct group entry {};
    struct group* found = nullptr;
    std::vector<char> buffer;
    WithBuffer(buffer, [&](char* text, std::size_t size) {
      return ::getgrgid_r(gid, &entry, text, size, &found);
    });
    if (found == nullptr) return std::nullopt;
    GroupRecord group{found->gr_name, {}};
    for (char** member = found->gr_mem; member != nullptr && *member != nullptr; ++member)
      group.members.emplace_back(*member);
    return group;
  }

  // Every account is read: no lookup answers by primary group. The enumeration is
  // one per process, so one walk of it runs at a time.
  std::optional<std::string> OtherWithPrimaryGroup(gid_t gid, uid_t uid) const override {
    static std::mutex enumeration;
    const std::lock_guard<std::mutex> lock(enumeration);
    std::optional<std::string> other;
    std::vector<char> buffer;
    ::setpwent();
    for (;;) {
      struct passwd entry {};
      struct passwd* found = nullptr;
      const int error = WithBuffer(buffer, [&](char* text, std::size_t size) {
        return ::getpwent_r(&entry, text, size, &found);
      });
      if (error != 0 || found == nullptr) break;
      if (found->pw_gid == gid && found->pw_uid != uid) {
        other = found->pw_name;
        break;
      }
    }
    ::endpwent();
    return other;
  }
};

const SystemAccounts kSystemAccounts{};
std::atomic<const AccountDatabase*> replacement{nullptr};

const AccountDatabase& Accounts() {
  const AccountDatabase* database = replacement.load();
  return database != nullptr ? *database : kSystemAccounts;
}

}  // namespace

const AccountDatabase* UseAccountDatabase(const AccountDatabase* database) {
  return replacement.exchange(database);
}

std::string NotPrivateGroup(gid_t gid, uid_t owner) {
  const AccountDatabase& accounts = Accounts();
  const std::optional<AccountRecord> account = accounts.Account(owner);
  const std::optional<GroupRecord> group = accounts.Group(gid);
  const std::string groupName = "group " + (group ? group->name : std::to_string(gid));
  if (!account || !group || group->name != account->name)
    return groupName + ", which is not " +
           (account ? account->name : "uid " + std::to_string(owner)) + "'s own";
  for (const std::string& member : group->members) {
    if (member != account->name) return groupName + ", to which " + member + " belongs too";
  }
  if (const std::optional<std::string> other = accounts.OtherWithPrimaryGroup(gid, owner))
    return groupName + ", to which " + *other + " belongs too";
  return {};
}
