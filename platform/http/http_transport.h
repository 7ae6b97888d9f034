// The network side of the HTTP client: one https GET at a time, with the TLS peer and
// host checks and the redirects. It lives in a module of its own, loaded at the first
// request, so that a program that never fetches anything does not load the network
// libraries at its start.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct HttpGet {
  std::string url;
  int timeOutMs = 0;   // without any data
  int deadlineMs = 0;  // for the whole request
  int maxRedirects = 0;
  std::string authorities;  // a PEM file trusted beside the system's, or empty
};

// How a GET ended: a failure's text, or the answer's status and header lines.
struct HttpOutcome {
  std::string failure;
  int status = 0;
  std::string statusLine;  // "HTTP/1.1 200 OK"
  std::vector<std::pair<std::string, std::string>> headers;
};

// What the transport tells of the running GET, from the message loop. A text
// returned stops the request with that failure.
class HttpGetEvents {
 public:
  virtual ~HttpGetEvents() = default;
  // An https redirect is about to be followed: the body starts again.
  virtual std::string Redirected() = 0;
  virtual std::string Received(std::span<const std::uint8_t> chunk) = 0;
  // The last event of the GET.
  virtual void Finished(const HttpOutcome& outcome) = 0;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual bool IsHttpsAddress(const std::string& url) const = 0;
  // Starts a GET of an https address; throws std::invalid_argument, starting
  // nothing, when the trusted certificates cannot be read.
  virtual void Start(const HttpGet& get, HttpGetEvents& events) = 0;
  // Drops the running GET; no event follows.
  virtual void Abort() = 0;
};

// The module's transport; throws std::runtime_error when the module cannot be loaded.
std::unique_ptr<HttpTransport> LoadHttpTransport();

// The function the module exports.
extern "C" HttpTransport* VespraNewHttpTransport();
