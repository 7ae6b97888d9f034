// The host tests' fixture.
#include "tests/host/host_fixture.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/support/waiting.h"

// The parent's environment, which each child gets a filtered copy of.
extern char** environ;

void HostFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The pid and the test's full name keep concurrent test processes and tests apart; remove_all
  // clears what an earlier process with the same pid left.
  root_ = std::filesystem::temp_directory_path() / ("ets3host-" + std::to_string(::getpid()) + "-" +
                                                    info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(root_);
  projectFolder_ = root_ / "project";
  std::filesystem::create_directories(projectFolder_);
  // Only the path is set here; the file appears once a module is registered in it.
  registry_ = root_ / "registry.reg";
  SaveProject(SampleProject(), projectFolder_);
}

void HostFixture::TearDown() { std::filesystem::remove_all(root_); }

void HostFixture::Register(const std::string& module) const {
  const HostResult registered = RunHost({"register", module});
  // ASSERT in a void helper ends only this helper, so the calling test goes on after a failed
  // registration.
  ASSERT_EQ(registered.exitCode, 0) << registered.err;
}

HostResult HostFixture::RunHost(const std::vector<std::string>& arguments,
                                const std::string& scenario, std::optional<uid_t> user) const {
  std::vector<std::string> words{ETS3HOST_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers point into words and variables, which are not resized afterwards, so they stay
  // valid until execve.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  std::vector<std::string> variables{"VANTOR_REGISTRY=" + registry_.string(),
                                     "TEST_PLUGIN_SCENARIO=" + scenario};
  // The parent's entries for either name are dropped, so the child sees only the fixture's values
  // placed first.
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (!entry.starts_with("VANTOR_REGISTRY=") && !entry.starts_with("TEST_PLUGIN_SCENARIO=")) {
      variables.push_back(entry);
    }
  }
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  const std::string outPath = (root_ / "host.out").string();
  const std::string errPath = (root_ / "host.err").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls until the exec.
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Exit code 126 marks a failed setup in the child and 127 a failed execve, both before
    // ets3host runs.
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    // Supplementary groups go first and the gid before the uid, since once an unprivileged uid is
    // set neither can be changed; the uid doubles as the gid.
    if (user && (::setgroups(0, nullptr) != 0 || ::setgid(*user) != 0 || ::setuid(*user) != 0)) {
      ::_exit(126);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  // If fork fails there is no child to wait for, status stays empty and the result carries exit
  // code -1.
  EXPECT_GT(pid, 0);
  // Longer than the run's own watchdog: a host that outlives it is broken.
  constexpr std::chrono::seconds kHostPatience(90);
  std::optional<int> status;
  if (pid > 0) status = WaitForChild(pid, kHostPatience);
  EXPECT_TRUE(status) << "ets3host did not end within " << kHostPatience.count() << " s";
  // A child ended by a signal, or not reaped within the patience, also gives -1.
  const int code = status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  return {code, ReadText(outPath), ReadText(errPath)};
}

HostResult HostFixture::RunDevice(const std::vector<std::string>& switches,
                                  const std::string& scenario, std::optional<uid_t> user) const {
  std::vector<std::string> arguments{
      "run",      projectFolder_.string(), "--device",          "dev1",
      "--progid", "Vespra.TestPlugin",     "--timeout-seconds", "60"};
  arguments.insert(arguments.end(), switches.begin(), switches.end());
  return RunHost(arguments, scenario, user);
}

// A file that cannot be opened reads as an empty string.
std::string HostFixture::ReadText(const std::filesystem::path& path) const {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> HostFixture::LogLines() const {
  std::istringstream text(ReadText(projectFolder_ / "ets3host.log"));
  std::vector<std::string> lines;
  // Lines come without their newline, and a last line without one is kept.
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

Project HostFixture::SampleProject() {
  Project project;
  project.groupAddresses = {{*ParseGroupAddress("1/1/1"), "Light kitchen"},
                            {*ParseGroupAddress("1/1/2"), "Light hall"}};
  Device device;
  device.id = "dev1";
  device.extDataKey = "VantorBlob";
  device.individualAddress = ParseIndividualAddress("1.1.5");
  // Sixteen bytes of 0xFF, which the full run traces as size 16.
  device.extData["VantorBlob"].bytes = std::vector<std::uint8_t>(16, 0xFF);
  device.listA = {{"Switch 1", 0}, {"Switch 2", 1}};
  ListBItem first{0, "Switch", {true, false, true, false, true}, 2, 1, {}};
  first.associations = {*ParseGroupAddress("1/1/1")};
  device.listB = {first, {1, "Status", {true, true, false, true, false}, 0, 1, {}}};
  project.devices.push_back(device);
  return project;
}

std::map<std::string, FileState> HostFixture::FolderState(const std::filesystem::path& folder) {
  std::map<std::string, FileState> state;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // lstat records a link as a link instead of following it; a directory gets its mode with empty
    // contents, and entries below it are not visited.
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    std::string contents;
    if (S_ISREG(info.st_mode)) {
      std::ifstream file(entry.path(), std::ios::binary);
      contents.assign(std::istreambuf_iterator<char>(file), {});
    } else if (S_ISLNK(info.st_mode)) {
      contents = std::filesystem::read_symlink(entry.path()).string();
    }
    state[entry.path().filename()] = {info.st_mode, contents};
  }
  return state;
}
