// Stand-ins for the pipe and the log that record what the project operations
// do with them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ostrel/project/pipe_link.h"
#include "ostrel/project/project_data.h"

// A scripted peer: answers a request with the reply set for its command, and
// only into the read that follows it; without one, the read fails.
class RecordingPipe final : public project::PipeIo {
 public:
  struct Written {
    std::uint8_t command;
    std::vector<std::uint8_t> bytes;
  };

  std::vector<Written> writes;
  std::vector<DWORD> pauses;
  std::map<std::uint8_t, std::vector<std::uint8_t>> replies;
  bool failWrites = false;

  void Pause(DWORD milliseconds) override { pauses.push_back(milliseconds); }

  std::size_t Write(HANDLE, const std::uint8_t* data, std::size_t size) override {
    if (failWrites) return 0;
    writes.push_back({data[0], std::vector<std::uint8_t>(data, data + size)});
    const auto reply = replies.find(data[0]);
    pending_ = reply == replies.end() ? std::nullopt : std::optional(reply->second);
    return size;
  }

  std::size_t Read(HANDLE, std::uint8_t* data, std::size_t size) override {
    if (!pending_) return 0;
    const std::size_t length = std::min(size, pending_->size());
    std::memcpy(data, pending_->data(), length);
    pending_.reset();
    return length;
  }

  std::vector<std::uint8_t> commands() const {
    std::vector<std::uint8_t> codes;
    for (const Written& w : writes) codes.push_back(w.command);
    return codes;
  }

  // A whole data reply with `block` at the payload.
  static std::vector<std::uint8_t> DataReply(std::span<const std::uint8_t> block) {
    std::vector<std::uint8_t> reply(kPipeMessageSize, 0);
    reply[PipeOffset::Command] = CmdReply;
    std::copy(block.begin(), block.end(), reply.begin() + PipeOffset::Payload);
    return reply;
  }

  // What a read gets when the reply was lost: the plug-in's 30-byte idle notice.
  static std::vector<std::uint8_t> IdleNotice() {
    std::vector<std::uint8_t> notice(kShortMessageSize, 0);
    notice[PipeOffset::Command] = CmdIdle;
    return notice;
  }

 private:
  std::optional<std::vector<std::uint8_t>> pending_;
};

class RecordingLog final : public project::MessageLog {
 public:
  std::vector<std::string> lines;

  void AppendLog(std::string_view line) override { lines.emplace_back(line); }
  bool logged(std::string_view line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// Project data with the recording pipe and log wired to it.
class ProjectExchangeTest : public ::testing::Test {
 protected:
  std::unique_ptr<project::ProjectData> data = std::make_unique<project::ProjectData>();
  RecordingPipe pipe;
  RecordingLog log;
  project::PipeLink link{pipe, nullptr, &log};
};
