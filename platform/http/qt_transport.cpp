// The transport over QNetworkAccessManager: Qt does the HTTP, the TLS with peer and
// host checks, and the redirects; the client keeps the files and the events.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "platform/http/http_transport.h"

namespace {

// "30 s", "0.2 s".
std::string Seconds(int milliseconds) {
  // %g drops trailing zeros: 30000 gives "30 s" and 200 gives "0.2 s".
  char text[32];
  std::snprintf(text, sizeof text, "%g s", milliseconds / 1000.0);
  return text;
}

// StrictMode makes a malformed address invalid instead of having Qt correct it, so IsHttpsAddress
// and Start judge the same parse.
QUrl StrictUrl(const std::string& text) {
  return QUrl(QString::fromStdString(text), QUrl::StrictMode);
}

class QtTransport final : public HttpTransport {
 public:
  ~QtTransport() override { Abort(); }

  bool IsHttpsAddress(const std::string& text) const override {
    const QUrl url = StrictUrl(text);
    return url.isValid() && url.scheme() == "https" && !url.host().isEmpty();
  }

  void Start(const HttpGet& get, HttpGetEvents& events) override {
    const QUrl url = StrictUrl(get.url);
    QNetworkRequest request(url);
    // With this policy, Qt waits at each redirect until redirectAllowed is emitted, which the
    // redirected handler below does only after its checks pass.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(get.maxRedirects);
    // The transfer timeout ends the reply when no data comes for that long; Finish reports that
    // case.
    request.setTransferTimeout(get.timeOutMs);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // An unreadable PEM file, or one without certificates, throws here, before running_ or any
    // reply exists.
    if (!get.authorities.empty() &&
        !tls.addCaCertificates(QString::fromStdString(get.authorities), QSsl::Pem))
      throw std::invalid_argument("no certificates in " + get.authorities);
    request.setSslConfiguration(tls);

    // The handlers below capture running by reference; Abort disconnects them before it resets
    // running_, and the deadline timer dies with running.
    running_ = std::make_unique<Running>(events, get);
    Running& running = *running_;
    running.reply = network_.get(request);
    // The first address counts as visited, so a redirect back to it is refused as a loop.
    running.visited.insert(url);
    QNetworkReply* reply = running.reply;

    running.deadline.setSingleShot(true);
    // Connected with context_ as the receiver, so the handlers go away with the transport. Stop
    // records the reason and aborts the reply, whose finished signal then reaches Finish.
    QObject::connect(&running.deadline, &QTimer::timeout, &context_, [&running] {
      running.Stop("no complete answer within " + Seconds(running.get.deadlineMs));
    });
    running.deadline.start(get.deadlineMs);
    // Checks run in order: the scheme, then the loop, then the client's file restart. The redirect
    // goes ahead only when all three pass.
    QObject::connect(reply, &QNetworkReply::redirected, &context_, [&running](const QUrl& to) {
      if (to.scheme() != "https") return running.Stop("redirect to a non-https address refused");
      if (!running.visited.insert(to).second) return running.Stop("redirect loop");
      if (std::string failure = running.events.Redirected(); !failure.empty())
        return running.Stop(failure);
      emit running.reply->redirectAllowed();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &context_, [&running] {
      const QByteArray chunk = running.reply->readAll();
      const std::string failure = running.events.Received(
          std::span(reinterpret_cast<const std::uint8_t*>(chunk.constData()), chunk.size()));
      if (!failure.empty()) running.Stop(failure);
    });
    QObject::connect(reply, &QNetworkReply::finished, &context_, [this] { Finish(); });
  }

  // Disconnecting first keeps the abort's finished signal away from Finish, so no event follows;
  // deleteLater leaves the reply's deletion to the event loop.
  void Abort() override {
    if (!running_) return;
    QNetworkReply* reply = running_->reply;
    QObject::disconnect(reply, nullptr, &context_, nullptr);
    reply->abort();
    reply->deleteLater();
    running_.reset();
  }

 private:
  struct Running {
    Running(HttpGetEvents& running, const HttpGet& started) : events(running), get(started) {}

    HttpGetEvents& events;
    HttpGet get;
    QNetworkReply* reply = nullptr;
    std::set<QUrl> visited;  // the request's address and every redirect's
    QTimer deadline;
    std::string failure;  // set when this side stopped the request

    void Stop(const std::string& why) {
      failure = why;
      reply->abort();
    }
  };

  void Finish() {
    QNetworkReply& reply = *running_->reply;
    HttpOutcome outcome;
    // This side's own Stop reason comes first, so a Stop is never reported as a timeout. A cancel
    // counts as the transfer timeout next, and Qt's error text comes last.
    outcome.failure = running_->failure;
    // Qt ends a request that the transfer timeout stopped as if it had been cancelled.
    if (outcome.failure.empty() && reply.error() == QNetworkReply::OperationCanceledError)
      outcome.failure = "no data for " + Seconds(running_->get.timeOutMs);
    if (outcome.failure.empty() && reply.error() != QNetworkReply::NoError)
      outcome.failure = reply.errorString().toStdString();
    // With no answer at all, the status attribute is invalid and toInt gives 0, which the client
    // treats as a non-200 answer.
    outcome.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The version is always written as HTTP/1.1, whatever the server spoke.
    outcome.statusLine =
        "HTTP/1.1 " + std::to_string(outcome.status) + " " +
        reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
    for (const auto& [name, value] : reply.rawHeaderPairs())
      outcome.headers.emplace_back(name.toStdString(), value.toStdString());
    reply.deleteLater();
    HttpGetEvents& events = running_->events;
    // running_ is cleared after the events reference is taken and before Finished is called, so
    // the handler may start the next request on this transport.
    running_.reset();
    events.Finished(outcome);
  }

  // The receiver of every handler connection. It is destroyed last of the members, after running_
  // and network_.
  QObject context_;
  QNetworkAccessManager network_;
  std::unique_ptr<Running> running_;
};

}  // namespace

// The module's exported factory; it returns a new transport that the caller must delete.
extern "C" HttpTransport* VespraNewHttpTransport() { return new QtTransport; }
