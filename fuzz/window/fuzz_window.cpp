// Feeds outside bytes to the window's loads: a device blob as the plug-in
// delivers it from the project, shown by the start-up load, or by the hidden
// run, which also builds the device image from it. Input: a mode byte (bit 0:
// the hidden run), then pairs of a 16-bit little-endian blob offset and the
// byte written there over a free blob.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <span>
#include <vector>

#include "fuzz/support/pristine_project.h"
#include "ostrel/main_window.h"
#include "ostrel/session/hidden_run.h"
#include "ostrel/session/load_sequence.h"

using namespace project;

namespace {

using Reply = std::vector<std::uint8_t>;

Reply MakeReply(std::span<const std::uint8_t> block) {
  Reply reply(kPipeMessageSize, 0);
  reply[PipeOffset::Command] = CmdReply;
  std::copy(block.begin(), block.end(), reply.begin() + PipeOffset::Payload);
  return reply;
}

// The plug-in's side in process: every request gets the replies a device with
// this blob and empty ETS3 tables gives.
class DevicePeer final : public PipeIo {
 public:
  DeviceBlob blob;

  void Pause(DWORD) override {}
  std::size_t Write(HANDLE, const std::uint8_t* data, std::size_t size) override {
    pending_.clear();
    if (size == 0) return 0;
    const std::vector<std::uint8_t> list(PayloadSize::EtsObjectList, 0);
    const std::vector<std::uint8_t> associations(PayloadSize::AssociationTable, 0xFF);
    const std::vector<std::uint8_t> flags(PayloadSize::ObjectFlagTable, 0);
    switch (data[PipeOffset::Command]) {
      case CmdGetBlob:
        pending_.push_back(MakeReply(blob.bytes));
        if (hiddenRun_) {
          const std::uint8_t address[] = {0x05, 0x11};
          for (const auto& block : {associations, list, list, flags})
            pending_.push_back(MakeReply(block));
          pending_.push_back(MakeReply(address));
        }
        break;
      case CmdGetListA:
      case CmdGetListB:
        pending_.push_back(MakeReply(list));
        break;
      case CmdGetAssociations:
        pending_.push_back(MakeReply(associations));
        break;
      case CmdGetFlagTable:
        pending_.push_back(MakeReply(flags));
        break;
      default:
        pending_.push_back(MakeReply({}));
    }
    return size;
  }
  std::size_t Read(HANDLE, std::uint8_t* data, std::size_t size) override {
    if (pending_.empty()) return 0;
    const Reply reply = std::move(pending_.front());
    pending_.pop_front();
    const std::size_t length = std::min(reply.size(), size);
    std::copy_n(reply.begin(), length, data);
    return length;
  }
  void SetHiddenRun(bool hiddenRun) { hiddenRun_ = hiddenRun; }

 private:
  std::deque<Reply> pending_;
  bool hiddenRun_ = false;
};

// No user answers: every box takes its first button.
class QuietDialogs final : public DialogService {
 public:
  int MessageBox(const String&, const String&, unsigned) override { return IDOK; }
  std::optional<String> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
};

struct Harness {
  DevicePeer peer;
  QuietDialogs dialogs;
  TForm1* form = nullptr;
  ProjectData pristine;
};

Harness& TheHarness() {
  static Harness* harness = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's own event loop rather than glib's: a shown load pumps it once per object slot.
    setenv("QT_NO_GLIB", "1", 0);
    static int argc = 1;
    static char name[] = "fuzz_window";
    static char* argv[] = {name, nullptr};
    new TApplication(argc, argv);
    auto* h = new Harness;
    SetDialogService(&h->dialogs);
    TForm::SetModalRunner([](TForm& modal) { modal.SetModalResult(mrCancel); });
    h->form = new TForm1(nullptr, h->peer);
    h->pristine = h->form->Data();
    return h;
  }();
  return *harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  Harness& h = TheHarness();
  const bool hiddenRun = bytes[0] & 1;
  h.peer.blob.fillFree();
  for (std::size_t i = 1; i + 2 < size; i += 3) {
    const std::size_t offset = (bytes[i] | (bytes[i + 1] << 8)) % kDeviceBlobSize;
    h.peer.blob.bytes[offset] = bytes[i + 2];
  }
  h.peer.SetHiddenRun(hiddenRun);
  PutBackPristine(h.form->Data(), h.pristine);
  session::Session s{h.form->Data(), h.form->Link(), h.form->State(), *h.form};
  if (hiddenRun)
    session::RunHidden(s);
  else
    session::LoadFromPlugin(s);
  Application->ProcessMessages();
  return 0;
}

// Fontconfig keeps its caches until exit; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Each load lays out the text of hundreds of controls through Qt, which allocates
// at every one: ASan's fill of each new block and its 256 MB quarantine would make
// most of a run memset and page faults. A 32 MB quarantine still catches a use
// soon after its free.
extern "C" const char* __asan_default_options() {
  return "max_malloc_fill_size=0:quarantine_size_mb=32";
}
