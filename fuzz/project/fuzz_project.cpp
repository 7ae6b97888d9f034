// Feeds outside bytes to the project data: an object table as a project or a
// template may hold it, and the plug-in's replies to the load, then shows or
// hides the objects in use, publishes and edits them. Input: chunks of a 16-bit
// little-endian length and that many bytes: first the start of the object table
// (at most 8,192 bytes), then one reply per read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/support/pristine_project.h"
#include "ostrel/project/ets_exchange.h"
#include "ostrel/project/object_table.h"

using namespace project;

namespace {

// Splits the next length-prefixed chunk off `input`.
std::span<const std::uint8_t> NextChunk(std::span<const std::uint8_t>& input) {
  if (input.size() < 2) return {};
  const std::size_t length = std::min<std::size_t>(input[0] | (input[1] << 8), input.size() - 2);
  const auto chunk = input.subspan(2, length);
  input = input.subspan(2 + length);
  return chunk;
}

class ReplayPipe final : public PipeIo {
 public:
  explicit ReplayPipe(std::span<const std::uint8_t> replies) : replies_(replies) {}
  void Pause(DWORD) override {}
  std::size_t Write(HANDLE, const std::uint8_t*, std::size_t size) override { return size; }
  std::size_t Read(HANDLE, std::uint8_t* data, std::size_t size) override {
    const auto reply = NextChunk(replies_);
    const std::size_t length = std::min(reply.size(), size);
    std::copy_n(reply.begin(), length, data);
    return length;
  }

 private:
  std::span<const std::uint8_t> replies_;
};

class QuietLog final : public MessageLog {
 public:
  void AppendLog(std::string_view) override {}
};

// The project data lives for the whole run and is put back to the pristine copy
// before each input: copying into the same storage costs no allocation, where a
// fresh copy maps half a megabyte of notification choices every time. The
// default names are made once.
struct Projects {
  ProjectData pristine;
  ProjectData data;
};

Projects& TheProjects() {
  static Projects* const projects = [] {
    auto* p = new Projects;
    FillDefaultObjectNames(p->data.names);
    return p;
  }();
  return *projects;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  Projects& projects = TheProjects();
  PutBackPristine(projects.data, projects.pristine);
  ProjectData& data = projects.data;
  std::span<const std::uint8_t> input(bytes, size);
  const auto table = NextChunk(input);
  std::copy_n(table.begin(), std::min(table.size(), kObjectSlotCount * kObjectRecordSize),
              data.blob.bytes.begin() + BlobOffset::ObjectTable);

  ReplayPipe pipe(input);
  QuietLog log;
  PipeLink link{pipe, nullptr, &log};
  LoadEtsObjectLists(data, link);
  LoadAssociationTable(data, link);
  LoadObjectFlags(data, link);
  for (std::uint16_t slot = 0; slot < kObjectSlotCount; ++slot) {
    ObjectRecord record = data.blob.record(slot);
    data.notify.set(record.key(), slot % 2 == 0);
    std::string name;
    GetObjectName(data.blob, data.names.defaultNames, ObjectRange::OneBit, record.key(), name,
                  true);
    // The window sends a visibility only for an object it shows; a send for each
    // of the 256 slots would spend the run zeroing whole messages.
    if (!record.isFree()) SendObjectVisibility(data, link, slot, slot % 2 == 0);
  }
  PublishObjects(data, link, {});
  for (std::uint16_t slot = 0; slot < kObjectSlotCount; slot += 7) {
    const ObjectKey key = data.blob.record(slot).key();
    DeleteObject(data, static_cast<ObjectRange>(slot % 4), key);
    AllocateObject(data.blob, static_cast<ObjectRange>(slot % 4), key, "fuzz",
                   static_cast<std::uint8_t>(slot));
  }
  SendFirstObjectLength(data, link);
  return 0;
}

// Every exchange makes a whole 64 KB message: ASan's 256 MB quarantine would
// cycle them through fresh pages, and most of a run would go to page faults. A
// 32 MB quarantine still catches a use soon after its free.
extern "C" const char* __asan_default_options() {
  return "max_malloc_fill_size=0:quarantine_size_mb=32";
}

// The program reports every object that has no list entry on stderr, and random
// lists leave hundreds such objects an input: writing those lines would take a
// third of the run. By default the target's own stderr goes (libFuzzer's output
// and the sanitizers' reports keep their own copy of it); a -close_fd_mask given
// on the command line still decides.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> args(*argv, *argv + *argc);
  static char dropTargetStderr[] = "-close_fd_mask=2";
  args.insert(args.begin() + 1, dropTargetStderr);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  return 0;
}
