// Feeds outside bytes to the window's loads: a device blob as the plug-in
// delivers it from the project, shown by the start-up load, or by the hidden
// run, which also builds the device image from it. Input: a mode byte (bit 0:
// the hidden run), then pairs of a 16-bit little-endian blob offset and the
// byte written there over a free blob.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
// this blob and empty ETS3 tables gives. The replies are made once; only the
// blob's takes each input's bytes.
class DevicePeer final : public PipeIo {
 public:
  DeviceBlob blob;

  void Pause(DWORD) override {}
  std::size_t Write(HANDLE, const std::uint8_t* data, std::size_t size) override {
    pending_.clear();
    next_ = 0;
    if (size == 0) return 0;
    switch (data[PipeOffset::Command]) {
      case CmdGetBlob:
        std::copy(blob.bytes.begin(), blob.bytes.end(), blobReply_.begin() + PipeOffset::Payload);
        pending_.push_back(&blobReply_);
        if (hiddenRun_)
          for (const Reply* reply : {&associations_, &list_, &list_, &flags_, &address_})
            pending_.push_back(reply);
        break;
      case CmdGetListA:
      case CmdGetListB:
        pending_.push_back(&list_);
        break;
      case CmdGetAssociations:
        pending_.push_back(&associations_);
        break;
      case CmdGetFlagTable:
        pending_.push_back(&flags_);
        break;
      default:
        pending_.push_back(&empty_);
    }
    return size;
  }
  std::size_t Read(HANDLE, std::uint8_t* data, std::size_t size) override {
    if (next_ == pending_.size()) return 0;
    const Reply& reply = *pending_[next_++];
    const std::size_t length = std::min(reply.size(), size);
    std::copy_n(reply.begin(), length, data);
    return length;
  }
  void SetHiddenRun(bool hiddenRun) { hiddenRun_ = hiddenRun; }

 private:
  static constexpr std::uint8_t kAddress[] = {0x05, 0x11};
  const Reply list_ = MakeReply(Reply(PayloadSize::EtsObjectList, 0));
  const Reply associations_ = MakeReply(Reply(PayloadSize::AssociationTable, 0xFF));
  const Reply flags_ = MakeReply(Reply(PayloadSize::ObjectFlagTable, 0));
  const Reply address_ = MakeReply(kAddress);
  const Reply empty_ = MakeReply({});
  Reply blobReply_ = MakeReply({});
  std::vector<const Reply*> pending_;
  std::size_t next_ = 0;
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
  session::Session s{h.form->Data(), h.form->Link(), h.form->State(), *h.form};
  if (hiddenRun)
    session::RunHidden(s);
  else
    session::LoadFromPlugin(s);
  Application->ProcessMessages();
  // The window and its data back as they were built, as a template load puts
  // the pages back: the next input finds the same window, and this one leaves
  // the heap as it found it, so libFuzzer sees no growth to run it again for.
  h.form->ResetPages();
  h.form->ClearLog();
  Application->ProcessMessages();
  PutBackPristine(h.form->Data(), h.pristine);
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
