// The HTTP client: the answer's files and the events; the network module does the
// request itself.
#include "platform/http/nmhttp.h"

#include <QObject>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>

#include "platform/http/http_transport.h"
#include "platform/vcl/control.h"
#include "platform/win32/folder.h"
#include "platform/win32/replacing_file.h"

namespace {

// A file of the answer: its folder and the temporary that replaces its name.
struct AnswerFile {
  // Shared, so that the header file, the body file and the client's SetFolder can all hold one
  // opened folder; it outlives file, which is created inside it.
  std::shared_ptr<const Folder> folder;
  ReplacingFile file;
  std::string name;
  unsigned mode = 0600;

  // Keeps only the last part of path as name and opens its folder unless one is given. For
  // example, "update.exe" has an empty parent path, so "." is opened. Restart then makes the first
  // temporary.
  void Create(const String& path, unsigned fileMode, std::shared_ptr<const Folder> in) {
    const std::filesystem::path full(path);
    name = full.filename();
    mode = fileMode;
    if (!in) {
      auto opened = std::make_shared<Folder>();
      if (!opened->Open(full.parent_path().empty() ? "." : full.parent_path()))
        throw Exception("cannot open the folder of " + path + ": " + opened->Error());
      in = std::move(opened);
    }
    folder = std::move(in);
    Restart();
  }
  // Starts the file again (a redirect's answer replaces what came before).
  void Restart() {
    if (!file.Create(*folder, name, mode))
      throw Exception("cannot write " + name + ": " + file.Error());
  }
  std::string WriteError() const { return "cannot write " + name + ": " + file.Error(); }
};

// A view of text's bytes made without a copy, valid only while text lives and stays unchanged.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

struct TNMHTTP::Transfer final : HttpGetEvents {
  explicit Transfer(TNMHTTP& client) : owner(client) {}

  // Also resets received, so the size limit applies to the redirect's answer alone. A failure to
  // restart comes back as the text that stops the GET.
  std::string Redirected() override {
    try {
      body.Restart();
    } catch (const Exception& e) {
      return e.Message();
    }
    received = 0;
    return {};
  }

  std::string Received(std::span<const std::uint8_t> chunk) override {
    // Counted before writing. With the default limit of 256 << 20 = 268435456 bytes, a chunk that
    // crosses it fails with none of it written.
    received += static_cast<std::int64_t>(chunk.size());
    if (received > owner.maxBodySize_)
      return "the answer is larger than " + std::to_string(owner.maxBodySize_) + " bytes";
    if (!body.file.Write(chunk)) return body.WriteError();
    // Queued through Post, so OnPacketRecvd runs later on the message loop, and only if no Abort
    // came in between.
    owner.Post([client = &owner] {
      if (client->OnPacketRecvd) client->OnPacketRecvd(client);
    });
    return {};
  }

  void Finished(const HttpOutcome& outcome) override { owner.Finish(outcome); }

  TNMHTTP& owner;
  AnswerFile header;
  AnswerFile body;
  std::int64_t received = 0;
};

TNMHTTP::TNMHTTP(TComponent* AOwner) : TComponent(AOwner), context_(std::make_unique<QObject>()) {}

TNMHTTP::~TNMHTTP() { Abort(); }

bool TNMHTTP::Busy() const { return transfer_ != nullptr; }

// Abort raises generation_, so a queued event whose copied generation no longer matches is dropped
// without being raised.
void TNMHTTP::Post(std::function<void()> event) {
  const auto generation = generation_;
  QMetaObject::invokeMethod(
      context_.get(),
      [this, generation, event = std::move(event)] {
        if (generation == generation_) TControl::UserAction(event);
      },
      Qt::QueuedConnection);
}

// Loaded at the first use and kept. A load failure becomes the component's Exception and leaves
// transport_ empty, so the next Get tries again.
HttpTransport& TNMHTTP::Transport() {
  if (!transport_) {
    try {
      transport_ = LoadHttpTransport();
    } catch (const std::runtime_error& e) {
      throw Exception(e.what());
    }
  }
  return *transport_;
}

void TNMHTTP::Get(const String& URL) {
  if (Busy()) throw Exception("an HTTP request is already running");
  HttpTransport& transport = Transport();
  if (!transport.IsHttpsAddress(URL)) throw Exception("not an https address: " + URL);

  // Both files are made before Start, so a folder or file error throws with nothing started. If
  // Start throws, the local transfer is dropped along with its temporaries. The object's address
  // given to Start stays the same when the pointer moves into transfer_.
  auto transfer = std::make_unique<Transfer>(*this);
  transfer->header.Create(header_, 0600, folder_);
  transfer->body.Create(body_, bodyMode_, folder_);
  try {
    transport.Start({URL, timeOut_, deadline_, maxRedirects_, authorities_}, *transfer);
  } catch (const std::invalid_argument& e) {
    throw Exception(e.what());
  }
  lastError_.clear();
  transfer_ = std::move(transfer);
}

void TNMHTTP::Finish(const HttpOutcome& outcome) {
  Transfer& transfer = *transfer_;
  std::string failure = outcome.failure;
  // A non-200 answer fails with its status line as the reason, for example "HTTP/1.1 404 Not
  // Found".
  if (failure.empty() && outcome.status != 200) failure = outcome.statusLine;
  if (failure.empty()) {
    // The header file gets the status line, one "name: value" line per header and an empty line.
    // It is committed before the body, so a header failure leaves the body uncommitted.
    std::string head = outcome.statusLine + "\r\n";
    for (const auto& [name, value] : outcome.headers) head += name + ": " + value + "\r\n";
    head += "\r\n";
    if (!transfer.header.file.Write(Bytes(head)) || !transfer.header.file.Commit())
      failure = transfer.header.WriteError();
    else if (!transfer.body.file.Commit())
      failure = transfer.body.WriteError();
  }
  // Dropping the transfer discards whatever temporary was not committed.
  transfer_.reset();
  lastError_ = failure;
  // Chooses the event by member pointer, which is read only when the posted call runs, so a
  // handler set after Finish is still the one raised.
  const THTTPCommandEvent TNMHTTP::*event =
      failure.empty() ? &TNMHTTP::OnSuccess : &TNMHTTP::OnFailure;
  Post([this, event] {
    if (this->*event) (this->*event)(TCmdType::CmdGET);
  });
}

void TNMHTTP::Abort() {
  // Raised even when idle, to drop any success or failure event still queued. A set transfer_
  // means Get has already loaded transport_.
  ++generation_;
  if (!transfer_) return;
  transport_->Abort();
  transfer_.reset();
  lastError_ = "aborted";
}
