// A small HTTPS server on the loopback for tests, with a certificate made for it at
// start (by the openssl program): each path answers from a table of canned replies.
#pragma once

#include <QSslServer>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QSslSocket;

struct CannedReply {
  std::string head;  // status line and headers, without the empty line
  std::string body;
  bool hold = false;  // send the head and body but never end the answer
  int trickleMs = 0;  // with hold: then one more byte every so many ms
};

class HttpsServer {
 public:
  HttpsServer();
  ~HttpsServer();

  bool Start();
  // The certificate to trust, as a PEM file.
  std::string CertificateFile() const;
  std::string Url(const std::string& path) const;
  void Answer(const std::string& path, CannedReply reply) { replies_[path] = std::move(reply); }
  // The paths asked for, in order.
  const std::vector<std::string>& Requests() const { return requests_; }
  // A port nobody listens on.
  static std::string RefusingUrl();

 private:
  void Serve(QSslSocket* socket);

  QTemporaryDir folder_;
  QSslServer server_;
  std::map<std::string, CannedReply> replies_;
  std::vector<std::string> requests_;
};

// Runs the message loop until `done` holds or a while has passed.
bool PumpUntil(const std::function<bool()>& done);
