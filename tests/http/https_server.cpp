// The test HTTPS server: a fresh key and certificate for 127.0.0.1, then one
// canned answer per connection.
#include "tests/http/https_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

HttpsServer::HttpsServer() = default;
// Stops listening before the members are destroyed. The certificate folder is declared first, so
// it is removed last.
HttpsServer::~HttpsServer() { server_.close(); }

std::string HttpsServer::CertificateFile() const {
  return folder_.filePath("cert.pem").toStdString();
}

bool HttpsServer::Start() {
  QProcess openssl;
  openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                            "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                            "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                            folder_.filePath("key.pem"), "-out", folder_.filePath("cert.pem")});
  if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return false;
  QFile certFile(folder_.filePath("cert.pem"));
  QFile keyFile(folder_.filePath("key.pem"));
  if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) return false;
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(QSslCertificate(&certFile, QSsl::Pem));
  tls.setPrivateKey(QSslKey(&keyFile, QSsl::Ec, QSsl::Pem));
  // Clients are never asked for a certificate.
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  server_.setSslConfiguration(tls);
  // Drains every pending connection on each signal, because one signal can stand for several
  // connections.
  QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_, [this] {
    while (auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection())) Serve(socket);
  });
  // No port is given, so QTcpServer uses port 0 and the system picks a free one, which Url reads
  // back.
  return server_.listen(QHostAddress::LocalHost);
}

std::string HttpsServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
}

// Borrows a free port by listening and then closing at once. A connection to that port is refused
// unless something else takes it in the meantime.
std::string HttpsServer::RefusingUrl() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const auto port = probe.serverPort();
  probe.close();
  return "https://127.0.0.1:" + std::to_string(port) + "/nothing";
}

void HttpsServer::Serve(QSslSocket* socket) {
  auto request = std::make_shared<QByteArray>();
  QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
  QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
    request->append(socket->readAll());
    // Headers can arrive over several reads, so the data is buffered until the blank line that
    // ends them.
    if (!request->contains("\r\n\r\n")) return;
    const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
    // "GET /ok HTTP/1.1" splits into three words, giving /ok. A request line with no space gives
    // an empty path.
    const std::string path = words.size() > 1 ? words[1].toStdString() : "";
    requests_.push_back(path);
    const auto found = replies_.find(path);
    const CannedReply reply =
        found != replies_.end() ? found->second : CannedReply{"HTTP/1.1 404 Not Found", "none"};
    std::string answer = reply.head + "\r\nConnection: close\r\n";
    // A held reply gets no length from here (its head may carry one) and its socket stays open.
    if (!reply.hold) answer += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    answer += "\r\n" + reply.body;
    socket->write(answer.data(), static_cast<qint64>(answer.size()));
    if (!reply.hold) socket->disconnectFromHost();
    // Trickle writes one byte per period. The timer is the socket's child, so it is destroyed
    // along with the socket.
    if (reply.trickleMs > 0) {
      auto* trickle = new QTimer(socket);
      QObject::connect(trickle, &QTimer::timeout, socket, [socket] { socket->write("x", 1); });
      trickle->start(reply.trickleMs);
    }
  });
}

// Polls done between short event-processing slices for up to 10 s. Returns true as soon as done
// holds, including on the first check, and false once the deadline has passed.
bool PumpUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(10000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}
