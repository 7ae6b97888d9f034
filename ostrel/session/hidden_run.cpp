// The hidden run: the six blocks of the stream, the window filled from them as
// the load fills it, the device memory image, and its pages sent in order with
// the last one marked as such.
#include "ostrel/session/hidden_run.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/settings.h"
#include "ostrel/project/ets_exchange.h"
#include "ostrel/project/image_builder.h"
#include "ostrel/project/script_slot.h"
#include "ostrel/session/show_project.h"

using project::ImageBuildResult;

namespace session {
namespace {

constexpr std::uint8_t kNextPage = CmdWriteWindow;
constexpr std::uint8_t kLastPage = CmdCloseConnection;

// What the image build reports: Memo1 is never shown in the hidden run, so
// every line also goes to stderr.
class HiddenRunLog final : public project::MessageLog {
 public:
  explicit HiddenRunLog(project::PipeLink& link) : link_(link) {}
  void AppendLog(std::string_view line) override { link_.Report(line, "device image"); }

 private:
  project::PipeLink& link_;
};

// Reads the next message of the stream; false (reported) when it did not carry
// a whole block of `blockSize` bytes, so no block is filled from bytes that
// never came.
bool ReadStreamBlock(Session& s, PipeMessage& message, std::size_t blockSize,
                     std::string_view what) {
  message.clear();
  const std::size_t length = s.link.Read(message, kPipeMessageSize);
  if (s.link.ReplyHoldsBlock(length, blockSize, what)) return true;
  s.state.exitStatus = kHiddenRunFailed;
  return false;
}

template <typename Block>
void CopyPayload(const PipeMessage& message, Block& block) {
  std::copy_n(message.payload().begin(), block.size(), block.begin());
}

// The references of the stream's associations count list entries from 1, as
// the index maps below do; a free entry stays free.
void ShiftAssociationReferences(project::AssociationTable& associations) {
  for (std::size_t entry = 0; entry < kAssociationCount; ++entry) {
    const std::uint16_t object = associations.object(entry);
    if (object == kFreeAssociation) continue;
    associations.set(entry, static_cast<std::uint16_t>(object + 1),
                     associations.groupAddress(entry));
  }
}

// Blob, associations, list A, list B, flag table and physical address, in
// that order; nothing when one of them did not arrive whole.
std::optional<std::uint16_t> ReadStream(Session& s) {
  project::ProjectData& data = s.data;
  auto message = std::make_unique<PipeMessage>();
  if (!ReadStreamBlock(s, *message, PayloadSize::DeviceBlob, "Blob")) return std::nullopt;
  CopyPayload(*message, data.blob.bytes);
  data.loaded.blob = true;

  if (!ReadStreamBlock(s, *message, PayloadSize::AssociationTable, "Associations"))
    return std::nullopt;
  CopyPayload(*message, data.associations.bytes);
  ShiftAssociationReferences(data.associations);
  data.loaded.associations = true;

  if (!ReadStreamBlock(s, *message, PayloadSize::EtsObjectList, "List A")) return std::nullopt;
  CopyPayload(*message, data.lists.a.bytes);
  if (!ReadStreamBlock(s, *message, PayloadSize::EtsObjectList, "List B")) return std::nullopt;
  CopyPayload(*message, data.lists.b.bytes);
  data.lists.a.terminateEntries();
  data.lists.b.terminateEntries();
  project::IndexEtsObjectList(data.lists.a, data.lists.indexA, 1);
  project::IndexEtsObjectList(data.lists.b, data.lists.indexB, 1);
  data.loaded.listA = data.loaded.listB = true;

  if (!ReadStreamBlock(s, *message, PayloadSize::ObjectFlagTable, "Flags")) return std::nullopt;
  CopyPayload(*message, data.flagTable);
  project::ApplyObjectFlags(data);
  data.loaded.flags = true;

  if (!ReadStreamBlock(s, *message, PayloadSize::PhysicalAddress, "Physical address"))
    return std::nullopt;
  return message->readLe16(PipeOffset::Payload);
}

// Pages 0 .. count - 1, each in a whole message (the last marked), each
// followed by one reply that is not looked at. Stops at once when the peer has
// gone.
void SendPages(Session& s, const project::DownloadImage& image, int count) {
  auto message = std::make_unique<PipeMessage>();
  for (int page = 0; page < count; ++page) {
    message->clear();
    message->setCommand(page == count - 1 ? kLastPage : kNextPage);
    const auto bytes = image.page(static_cast<std::size_t>(page));
    std::copy(bytes.begin(), bytes.end(), message->payload().begin());
    if (!s.link.Write(*message, kPipeMessageSize) || s.link.Read(*message, kPipeMessageSize) == 0) {
      s.link.Report("Sending the device image failed",
                    "page " + std::to_string(page) + " of " + std::to_string(count));
      s.state.exitStatus = kHiddenRunFailed;
      return;
    }
  }
}

}  // namespace

void RunHidden(Session& s) {
  PipeMessage request(CmdGetBlob);
  if (!s.link.Write(request, kPipeMessageSize)) {
    s.state.exitStatus = kHiddenRunFailed;
    return;
  }
  const auto physicalAddress = ReadStream(s);
  if (!physicalAddress) return;
  s.window.StepProgress();
  ShowProject(s, ProjectSource::Stream);
  s.link.io.Pause(kHiddenRunSettlePauseMs);

  // The slots are counted whatever the build does: without a physical address
  // the pages of the empty image still go out, as many as the scripts need.
  project::CountScriptSlots(s.data);
  auto image = std::make_unique<project::DownloadImage>();
  HiddenRunLog log(s.link);
  const project::ImageSources sources{s.window.ImageControls(), *physicalAddress,
                                      CurrentSettings().baggageNumber};
  const ImageBuildResult built = project::BuildDownloadImage(s.data, *image, sources, log);
  if (built != ImageBuildResult::Built) s.state.exitStatus = kHiddenRunFailed;
  if (built == ImageBuildResult::Built || built == ImageBuildResult::NoPhysicalAddress) {
    const int pages =
        project::ImagePagesInUse(project::CountModulePages(*image), s.data.ScriptSlotCount);
    SendPages(s, *image, std::min(pages, static_cast<int>(project::kImagePages)));
  }
  s.link.io.Pause(kHiddenRunSettlePauseMs);
}

}  // namespace session
