// TNMHTTP: the program's HTTP client component. One GET at a time over https; the
// answer's body and header go into the files named by Body and Header, each
// replaced only when the answer is complete and a 200. Its events are posted to the
// message loop, so a handler never runs inside the network code and may start the
// next request. The network side is loaded at the first GET.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/vcl/component.h"
#include "platform/win32/folder.h"

// The command an event reports; the program only ever sends GETs.
enum class TCmdType { CmdGET };
using THTTPCommandEvent = std::function<void(TCmdType Cmd)>;

class TNMHTTP : public TComponent {
 public:
  explicit TNMHTTP(TComponent* AOwner);
  ~TNMHTTP() override;

  // Full file names for the next GET's answer header and body.
  String Header() const { return header_; }
  void SetHeader(const String& path) { header_ = path; }
  String Body() const { return body_; }
  void SetBody(const String& path) { body_ = path; }
  // The folder the answer's files are made in, by the last names of Header and Body,
  // whatever their paths name by then; none: each path's folder is opened at the GET.
  void SetFolder(std::shared_ptr<const Folder> folder) { folder_ = std::move(folder); }
  // Permissions of the body file: 0600, or 0700 for a program to be run.
  unsigned BodyMode() const { return bodyMode_; }
  void SetBodyMode(unsigned mode) { bodyMode_ = mode; }

  // Milliseconds without any data after which a request fails.
  int TimeOut() const { return timeOut_; }
  void SetTimeOut(int milliseconds) { timeOut_ = milliseconds; }
  // Milliseconds after which a request that has not ended fails, however steadily its
  // data trickles in.
  int Deadline() const { return deadline_; }
  void SetDeadline(int milliseconds) { deadline_ = milliseconds; }
  // A body larger than this fails the request.
  std::int64_t MaxBodySize() const { return maxBodySize_; }
  void SetMaxBodySize(std::int64_t bytes) { maxBodySize_ = bytes; }
  // Redirects followed, each only to another https address.
  int MaxRedirects() const { return maxRedirects_; }
  void SetMaxRedirects(int count) { maxRedirects_ = count; }
  // A PEM file of certificates trusted beside the system's (a private update server).
  String CertificateAuthorities() const { return authorities_; }
  void SetCertificateAuthorities(const String& path) { authorities_ = path; }

  // Starts a GET of an https URL; it ends with OnSuccess or OnFailure. Throws
  // Exception, starting nothing, while a request runs, for another scheme, or when
  // the files cannot be made.
  void Get(const String& URL);
  // Drops the running request and its partial files; no event posted before is raised.
  void Abort();
  bool Busy() const;
  // Why the last request failed, for the log.
  String LastError() const { return lastError_; }

  THTTPCommandEvent OnSuccess;
  THTTPCommandEvent OnFailure;
  // Some of the body has arrived.
  TNotifyEvent OnPacketRecvd;

 private:
  struct Transfer;
  class HttpTransport& Transport();
  void Finish(const struct HttpOutcome& outcome);
  void Post(std::function<void()> event);

  String header_;
  String body_;
  std::shared_ptr<const Folder> folder_;
  unsigned bodyMode_ = 0600;
  int timeOut_ = 30000;
  int deadline_ = 600000;
  std::int64_t maxBodySize_ = std::int64_t{256} << 20;
  int maxRedirects_ = 5;
  String authorities_;
  String lastError_;
  std::unique_ptr<Transfer> transfer_;
  // Counts aborts, so that events posted before one are not raised.
  std::uint64_t generation_ = 0;
  std::unique_ptr<class QObject> context_;
  std::unique_ptr<HttpTransport> transport_;
};
