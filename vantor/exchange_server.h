// The plug-in's side of the exchange with the program: it holds each block as a
// ready-made reply, answers every pipe command on the poll that reads it, and at the
// end writes back exactly the blocks the program stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "common/pipe_message.h"
#include "vantor/device_access.h"
#include "vantor/exchange_blocks.h"
#include "vantor/exchange_transport.h"
#include "vantor/trace_log.h"

class ExchangeServer {
 public:
  enum class State {
    Serving,
    Ended,  // the program ended the exchange; its stored blocks are written back
    Lost,   // the program went away without ending it; nothing was written back
  };

  // Empty polls after which every further empty poll writes an idle notice.
  static constexpr std::uint32_t kIdleThreshold = 100;

  ExchangeServer(ExchangeTransport& transport, DeviceAccess& device, TraceLog* trace,
                 std::filesystem::path exchangeFile);

  // Reads blocks 1 to 5 out of the project into the held images.
  void loadBlocks();
  // One tick of the poll timer.
  State poll();
  // The program is known to be gone (it exited): the run ends unless it already has.
  void abandon(std::string_view reason);

  State state() const { return state_; }
  std::uint32_t idleCounter() const { return idleCounter_; }
  bool dirty(BlockId block) const { return dirty_[index(block)]; }
  const PipeMessage& heldImage(BlockId block) const { return held_[index(block)]; }
  const WorkingCopies& workingCopies() const { return working_; }

 private:
  static std::size_t index(BlockId block) { return static_cast<std::size_t>(block) - 1; }

  void handle(std::uint8_t code);
  void reply(const PipeMessage& from, std::size_t size);
  void store(BlockId block);
  void liveWrite(const DecodedLiveWrite& decoded, std::size_t echoSize);
  std::string_view requestText() const;
  void readBlock(BlockId block, PipeMessage& into);
  void writeBackBlocks();
  void dumpBlocks(bool reload);

  ExchangeTransport& transport_;
  DeviceAccess& device_;
  TraceLog* trace_;
  std::filesystem::path exchangeFile_;

  State state_ = State::Serving;
  std::uint32_t idleCounter_ = 0;
  std::size_t received_ = 0;
  PipeMessage request_;
  PipeMessage reply_;
  std::array<PipeMessage, kBlockCount> held_;
  std::array<bool, kBlockCount> dirty_{};
  WorkingCopies working_;
  std::uint16_t physicalAddress_ = 0xFFFF;
};
