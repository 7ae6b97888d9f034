// The download's exchanges. Each is written after the usual pause; the page
// select and the finish get no reply read, each window write one echo, and the
// close the plug-in's next idle notice.
#include "ostrel/project/device_download.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/device_paging.h"

namespace project {

namespace {

constexpr std::uint8_t kConnectionOpen = 0;

// A read that returned nothing, or only the idle notice that ends a read whose
// reply never came, is a failed read.
bool Answered(const PipeMessage& reply, std::size_t length) {
  return length > 0 && reply.command() != CmdIdle;
}

class Download {
 public:
  Download(PipeLink& link, const DownloadImage& image,
           const std::function<void()>& beforeWindowWrite)
      : link_(link), image_(image), beforeWindowWrite_(beforeWindowWrite) {}

  DownloadResult Run(int modulePages) {
    PipeMessage& m = *message_;
    m.setCommand(CmdOpenConnection);
    const std::size_t length = link_.Exchange(m);
    if (!Answered(m, length) || length <= PipeOffset::Argument)
      return Fail("no answer to the open");
    if (m.argument() != kConnectionOpen) {
      Log("Connection fail");
      return DownloadResult::ConnectionRefused;
    }
    Log("Conected");
    for (int page = 0; page < modulePages; ++page)
      if (!WritePage(page)) return Fail("page " + std::to_string(page) + " was not written");
    if (!WriteControl(DevicePaging::FinishLength, FinishPageCount(modulePages)))
      return Fail("the finish was not sent");
    if (!Close()) return Fail("the close was not answered");
    Log("Download finished: " + std::to_string(modulePages) + " module pages written");
    return DownloadResult::Finished;
  }

 private:
  // Only the page number is set in the page select; its other bytes are zero.
  bool WriteControl(std::uint32_t length, std::uint8_t value) {
    PipeMessage& m = *message_;
    m.clear();
    m.setCommand(CmdWriteControl);
    m.setCount(static_cast<std::uint16_t>(length));
    m[PipeOffset::Payload] = value;
    return link_.Write(m, kShortMessageSize);
  }

  bool WritePage(int page) {
    if (!WriteControl(DevicePaging::PageSelectLength, static_cast<std::uint8_t>(page)))
      return false;
    const auto bytes = image_.page(static_cast<std::size_t>(page));
    PipeMessage& m = *message_;
    for (int write = 0; write < kWindowWritesPerPage; ++write) {
      if (beforeWindowWrite_) beforeWindowWrite_();
      const std::size_t offset = kWindowWriteBytes * static_cast<std::size_t>(write);
      m.clear();
      m.setCommand(CmdWriteWindow);
      m.setCount(kWindowWriteBytes);
      m[PipeOffset::Payload] = static_cast<std::uint8_t>(offset);
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), kWindowWriteBytes,
                  m.payload().begin() + 1);
      if (!Answered(m, link_.Exchange(m))) return false;
    }
    return true;
  }

  void Log(const std::string& line) {
    if (link_.log) link_.log->AppendLog(line);
  }

  // The plug-in does not answer the close: the read ends with its idle notice.
  bool Close() {
    closing_ = true;
    PipeMessage& m = *message_;
    m.clear();
    m.setCommand(CmdCloseConnection);
    return link_.Exchange(m) > 0;
  }

  // After a failed step the connection is closed all the same.
  DownloadResult Fail(const std::string& why) {
    if (!closing_) Close();
    link_.Report("Download failed: " + why, "the download stopped");
    return DownloadResult::Failed;
  }

  PipeLink& link_;
  const DownloadImage& image_;
  const std::function<void()>& beforeWindowWrite_;
  std::unique_ptr<PipeMessage> message_ = std::make_unique<PipeMessage>();
  bool closing_ = false;
};

}  // namespace

std::uint8_t FinishPageCount(int modulePages) {
  const int even = modulePages + (modulePages % 2);
  return static_cast<std::uint8_t>(std::max(even, 2));
}

DownloadResult DownloadModulePages(PipeLink& link, const DownloadImage& image, int modulePages,
                                   const std::function<void()>& beforeWindowWrite) {
  return Download(link, image, beforeWindowWrite).Run(modulePages);
}

}  // namespace project
