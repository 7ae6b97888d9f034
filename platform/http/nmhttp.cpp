// The HTTP client over QNetworkAccessManager: Qt does the HTTP, the TLS with peer
// and host checks, and the redirects; this file keeps the files and the events.
#include "platform/http/nmhttp.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <filesystem>
#include <set>
#include <span>

#include "platform/vcl/control.h"
#include "platform/win32/replacing_file.h"

namespace {

// A file of the answer: its folder and the temporary that replaces its name.
struct AnswerFile {
  Folder folder;
  ReplacingFile file;
  std::string name;
  unsigned mode = 0600;

  void Create(const String& path, unsigned fileMode) {
    const std::filesystem::path full(path);
    name = full.filename();
    mode = fileMode;
    if (!folder.Open(full.parent_path().empty() ? "." : full.parent_path()))
      throw Exception("cannot open the folder of " + path + ": " + folder.Error());
    Restart();
  }
  // Starts the file again (a redirect's answer replaces what came before).
  void Restart() {
    if (!file.Create(folder, name, mode))
      throw Exception("cannot write " + name + ": " + file.Error());
  }
};

// "30 s", "0.2 s".
std::string Seconds(int milliseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", milliseconds / 1000.0);
  return text;
}

std::string StatusLine(QNetworkReply& reply) {
  return "HTTP/1.1 " +
         std::to_string(reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) + " " +
         reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
}

}  // namespace

struct TNMHTTP::Transfer {
  AnswerFile header;
  AnswerFile body;
  std::int64_t received = 0;
  std::string failure;  // set when this side stopped the request
  QNetworkReply* reply = nullptr;
  std::set<QUrl> visited;  // the request's address and every redirect's
  QTimer deadline;
};

TNMHTTP::TNMHTTP(TComponent* AOwner)
    : TComponent(AOwner),
      context_(std::make_unique<QObject>()),
      network_(std::make_unique<QNetworkAccessManager>()) {}

TNMHTTP::~TNMHTTP() { Abort(); }

bool TNMHTTP::Busy() const { return transfer_ != nullptr; }

void TNMHTTP::Post(std::function<void()> event) {
  const auto generation = generation_;
  QMetaObject::invokeMethod(
      context_.get(),
      [this, generation, event = std::move(event)] {
        if (generation == generation_) TControl::UserAction(event);
      },
      Qt::QueuedConnection);
}

void TNMHTTP::Get(const String& URL) {
  if (Busy()) throw Exception("an HTTP request is already running");
  const QUrl url(QString::fromStdString(URL), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != "https" || url.host().isEmpty())
    throw Exception("not an https address: " + URL);

  auto transfer = std::make_unique<Transfer>();
  transfer->header.Create(header_, 0600);
  transfer->body.Create(body_, bodyMode_);

  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(maxRedirects_);
  request.setTransferTimeout(timeOut_);
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!authorities_.empty() &&
      !tls.addCaCertificates(QString::fromStdString(authorities_), QSsl::Pem))
    throw Exception("no certificates in " + authorities_);
  request.setSslConfiguration(tls);

  lastError_.clear();
  Transfer& running = *transfer;
  running.reply = network_->get(request);
  running.visited.insert(url);
  transfer_ = std::move(transfer);
  QNetworkReply* reply = running.reply;

  running.deadline.setSingleShot(true);
  QObject::connect(&running.deadline, &QTimer::timeout, context_.get(), [this, &running] {
    running.failure = "no complete answer within " + Seconds(deadline_);
    running.reply->abort();
  });
  running.deadline.start(deadline_);
  QObject::connect(reply, &QNetworkReply::redirected, context_.get(), [&running](const QUrl& to) {
    if (to.scheme() != "https") {
      running.failure = "redirect to a non-https address refused";
      running.reply->abort();
      return;
    }
    if (!running.visited.insert(to).second) {
      running.failure = "redirect loop";
      running.reply->abort();
      return;
    }
    try {
      running.body.Restart();
    } catch (const Exception& e) {
      running.failure = e.Message();
      running.reply->abort();
      return;
    }
    running.received = 0;
    emit running.reply->redirectAllowed();
  });
  QObject::connect(reply, &QNetworkReply::readyRead, context_.get(), [this, &running] {
    const QByteArray chunk = running.reply->readAll();
    running.received += chunk.size();
    if (running.received > maxBodySize_) {
      running.failure = "the answer is larger than " + std::to_string(maxBodySize_) + " bytes";
    } else if (!running.body.file.Write(std::span(
                   reinterpret_cast<const std::uint8_t*>(chunk.constData()), chunk.size()))) {
      running.failure = "cannot write " + running.body.name + ": " + running.body.file.Error();
    } else {
      Post([this] {
        if (OnPacketRecvd) OnPacketRecvd(this);
      });
      return;
    }
    running.reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, context_.get(),
                   [this, &running] { Finish(running); });
}

void TNMHTTP::Finish(Transfer& transfer) {
  QNetworkReply& reply = *transfer.reply;
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  std::string failure = transfer.failure;
  // Qt ends a request that the transfer timeout stopped as if it had been cancelled.
  if (failure.empty() && reply.error() == QNetworkReply::OperationCanceledError)
    failure = "no data for " + Seconds(timeOut_);
  if (failure.empty() && reply.error() != QNetworkReply::NoError)
    failure = reply.errorString().toStdString();
  if (failure.empty() && status != 200) failure = StatusLine(reply);
  if (failure.empty()) {
    std::string head = StatusLine(reply) + "\r\n";
    for (const auto& [name, value] : reply.rawHeaderPairs())
      head += name.toStdString() + ": " + value.toStdString() + "\r\n";
    head += "\r\n";
    if (!transfer.header.file.Write(
            std::span(reinterpret_cast<const std::uint8_t*>(head.data()), head.size())) ||
        !transfer.header.file.Commit())
      failure = "cannot write " + transfer.header.name + ": " + transfer.header.file.Error();
    else if (!transfer.body.file.Commit())
      failure = "cannot write " + transfer.body.name + ": " + transfer.body.file.Error();
  }
  reply.deleteLater();
  // Dropping the transfer discards whatever temporary was not committed.
  transfer_.reset();
  lastError_ = failure;
  const THTTPCommandEvent TNMHTTP::*event =
      failure.empty() ? &TNMHTTP::OnSuccess : &TNMHTTP::OnFailure;
  Post([this, event] {
    if (this->*event) (this->*event)(TCmdType::CmdGET);
  });
}

void TNMHTTP::Abort() {
  ++generation_;
  if (!transfer_) return;
  QNetworkReply* reply = transfer_->reply;
  QObject::disconnect(reply, nullptr, context_.get(), nullptr);
  reply->abort();
  reply->deleteLater();
  transfer_.reset();
  lastError_ = "aborted";
}
