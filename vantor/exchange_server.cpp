// Serving the program: one read per poll, answers from the held images and the
// project, write-back of the stored blocks in a fixed order at the end.
#include "vantor/exchange_server.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/win32/private_file.h"

namespace {

// The pause passed to the transport before the blob reply; kReplyPause goes before the other
// replies, and kReloadPause after each block a reload dump reads anew.
constexpr unsigned kBlobReplyPause = 50;
constexpr unsigned kReplyPause = 1;
constexpr unsigned kReloadPause = 50;
// Caps how many received bytes requestText searches for a NUL, so a text without one ends after
// kTextLimit characters.
constexpr std::size_t kTextLimit = 255;
// Blocks 1 to 5 are loaded and dumped; the used table (block 6) is never read from the project,
// only stored and written back.
constexpr std::uint8_t kLastDumpedBlock = 5;

// The project is written in this order whatever the order of the stores: the blob last.
constexpr BlockId kWriteBackOrder[] = {BlockId::UsedTable, BlockId::ListB, BlockId::FlagTable,
                                       BlockId::Associations, BlockId::DeviceBlob};

}  // namespace

// The used table and any value outside the enum fall through to `used`, so a reference is always
// returned.
std::vector<std::uint8_t>& WorkingCopies::of(BlockId block) {
  switch (block) {
    case BlockId::DeviceBlob:
      return blob;
    case BlockId::ListA:
      return listA;
    case BlockId::ListB:
      return listB;
    case BlockId::Associations:
      return associations;
    case BlockId::FlagTable:
      return flags;
    case BlockId::UsedTable:
      break;
  }
  return used;
}

ExchangeServer::ExchangeServer(ExchangeTransport& transport, DeviceAccess& device, TraceLog* trace,
                               std::filesystem::path exchangeFile)
    : transport_(transport),
      device_(device),
      trace_(trace),
      exchangeFile_(std::move(exchangeFile)) {}

// Runs before serving: the Get commands answer from held_, and the working copies filled here are
// the "loaded" state that writeBackBlocks gives WriteListB.
void ExchangeServer::loadBlocks() {
  for (std::uint8_t k = 1; k <= kLastDumpedBlock; ++k) {
    const auto block = static_cast<BlockId>(k);
    readBlock(block, held_[index(block)]);
  }
}

// Reads one block out of the project into its working copy and frames it as a reply.
void ExchangeServer::readBlock(BlockId block, PipeMessage& into) {
  // The working copy, not the message, is what the project reader fills; the message gets a copy
  // of it, so a later write-back can compare against what was read.
  auto& copy = working_.of(block);
  std::uint16_t count = 0;
  switch (block) {
    case BlockId::DeviceBlob:
      device_.ReadExtDataBlob(copy);
      break;
    case BlockId::ListA:
      count = static_cast<std::uint16_t>(device_.ReadListA(copy));
      break;
    case BlockId::ListB:
      device_.ReadListB(copy);
      break;
    // The reader sees only the table part; the tail is set to 0xFF each time, so the reply always
    // carries its 2,048 bytes of 0xFF.
    case BlockId::Associations:
      device_.ReadAssociationTable(std::span(copy).first(PayloadSize::AssociationTable));
      std::fill(copy.begin() + PayloadSize::AssociationTable, copy.end(), 0xFF);
      break;
    case BlockId::FlagTable:
      device_.ReadFlagTable(copy);
      break;
    case BlockId::UsedTable:
      break;
  }
  // A fresh reply message, so nothing of the earlier content of `into` stays; only list A sets a
  // count, the other blocks reply with 0.
  into = PipeMessage(CmdReply);
  into.setCount(count);
  // The payload must hold the whole working copy, including the association tail.
  std::copy(copy.begin(), copy.end(), into.payload().begin());
}

ExchangeServer::State ExchangeServer::poll() {
  // After an end or a lost pipe every poll returns at once without reading.
  if (state_ != State::Serving) return state_;
  received_ = transport_.readMessage(request_.bytes());
  if (received_ == 0) {
    if (transport_.peerGone()) {
      abandon("The program closed the pipe without ending the exchange");
      return state_;
    }
    // The counter stops at UINT32_MAX instead of wrapping; the notice compares the value before
    // this poll, so with threshold T the first notice goes out on the (T+2)th empty poll in a row,
    // and again on every empty poll after it.
    const std::uint32_t old = idleCounter_;
    if (idleCounter_ != UINT32_MAX) ++idleCounter_;
    if (old > kIdleThreshold) {
      request_.setCommand(CmdIdle);
      transport_.writeIdleNotice(request_.bytes().first(kShortMessageSize));
    }
    return state_;
  }
  idleCounter_ = 0;
  // A read longer than one message is counted as one message, which keeps the fill and the later
  // spans inside the buffer.
  received_ = std::min(received_, kPipeMessageSize);
  // Bytes the program did not send are not taken from an earlier message.
  std::fill(request_.bytes().begin() + static_cast<std::ptrdiff_t>(received_),
            request_.bytes().end(), 0);
  const std::uint8_t code = request_.command();
  // Codes beyond the last known command get no reply and no action, though they reset the idle
  // count.
  if (code > kLastPipeCommand) return state_;
  // A failing command is logged and serving goes on; the state stays as the handler left it.
  try {
    handle(code);
  } catch (const std::exception& failure) {
    LogError(trace_, kTraceLevel, "Command %u failed: %s", code, failure.what());
  } catch (...) {
    LogError(trace_, kTraceLevel, "Command %u failed", code);
  }
  return state_;
}

void ExchangeServer::abandon(std::string_view reason) {
  // Only a serving exchange can be lost, so an ended one stays ended; once Lost, no poll reaches
  // CmdEndExchange and nothing is written back.
  if (state_ != State::Serving) return;
  state_ = State::Lost;
  LogError(trace_, kTraceLevel, "%.*s; nothing is written back", static_cast<int>(reason.size()),
           reason.data());
}

void ExchangeServer::reply(const PipeMessage& from, std::size_t size) {
  transport_.writeReply(from.bytes().first(size));
}

void ExchangeServer::store(BlockId block) {
  const std::size_t needed = PipeOffset::Payload + StoredPayloadSize(block);
  // A short store is logged and dropped: the held image and the dirty mark keep their earlier
  // state.
  if (received_ < needed) {
    LogError(trace_, kTraceLevel, "Store of block %u ignored: %zu of %zu bytes",
             static_cast<unsigned>(block), received_, needed);
    return;
  }
  // The whole request is held, and the Get commands answer from this image.
  held_[index(block)] = request_;
  dirty_[index(block)] = true;
}

void ExchangeServer::liveWrite(const DecodedLiveWrite& decoded, std::size_t echoSize) {
  // A refused decode is only logged: the program gets no echo and the device no write.
  if (!decoded.write) {
    LogError(trace_, kTraceLevel, "Device write refused: %s", decoded.refusal.c_str());
    return;
  }
  // The echo is the request's first echoSize bytes, sent only when WriteLive reports a connection.
  if (device_.WriteLive(*decoded.write)) reply(request_, echoSize);
}

// The text of a text command: from byte 8 up to its NUL, within what was received.
std::string_view ExchangeServer::requestText() const {
  // Nothing past the command header was received, so the text is empty; with ItemData plus 10
  // bytes received and no NUL, the text is those 10 bytes.
  if (received_ <= PipeOffset::ItemData) return {};
  const auto* start = reinterpret_cast<const char*>(request_.data() + PipeOffset::ItemData);
  const std::size_t available = std::min(received_ - PipeOffset::ItemData, kTextLimit);
  return {start, static_cast<std::size_t>(std::find(start, start + available, '\0') - start)};
}

void ExchangeServer::handle(std::uint8_t code) {
  // The decoders see only the bytes received in this poll.
  const std::span<const std::uint8_t> in = request_.bytes().first(received_);
  // List texts are written into the request itself, from byte 8 over one record's length, and the
  // request then goes back as the reply.
  auto textBuffer = [this] {
    return std::span(reinterpret_cast<char*>(request_.data() + PipeOffset::ItemData),
                     kListEntrySize);
  };
  switch (code) {
    case CmdWriteControl:
      liveWrite(DecodeWriteControl(in), kEchoSize);
      break;
    case CmdOpenConnection:
      // The argument byte carries OpenLiveConnection's 0 or 1 back in a short reply.
      request_.setArgument(static_cast<std::uint8_t>(device_.OpenLiveConnection()));
      request_.setCommand(CmdReply);
      reply(request_, kShortMessageSize);
      break;
    case CmdCloseConnection:
      device_.CloseLiveConnection();
      break;
    case CmdHideObject:
      device_.HideObject(request_.argument());
      break;
    case CmdShowObject:
      device_.ShowObject(request_.argument());
      break;
    case CmdStoreBlob:
      store(BlockId::DeviceBlob);
      break;
    case CmdGetBlob:
      transport_.pause(kBlobReplyPause);
      reply_ = held_[index(BlockId::DeviceBlob)];
      reply(reply_, kPipeMessageSize);
      break;
    case CmdEndExchange:
      // The state turns Ended before the write-back, so later polls return at once; the program
      // gets no reply to this command.
      state_ = State::Ended;
      writeBackBlocks();
      break;
    case CmdGetListAValue:
      // The reply starts as the request, so the item index and the value's place stay; the Count
      // byte tells GetListAValue the value's size.
      reply_ = request_;
      device_.GetListAValue(reply_[PipeOffset::Count],
                            reply_.bytes().subspan(PipeOffset::ItemIndex));
      transport_.pause(kReplyPause);
      reply_.setCommand(CmdReply);
      reply(reply_, kShortMessageSize);
      break;
    case CmdSetListAValue:
      device_.SetListAValue(request_.bytes().subspan(PipeOffset::ItemIndex));
      break;
    case CmdGetListAText:
    case CmdGetListBText:
      if (code == CmdGetListAText) {
        device_.GetListAText(request_.itemIndex(), textBuffer());
      } else {
        device_.GetListBText(request_.itemIndex(), textBuffer());
      }
      transport_.pause(kReplyPause);
      reply(request_, kShortMessageSize);
      break;
    case CmdSetListAText:
      device_.SetListAText(request_.itemIndex(), requestText());
      break;
    case CmdSetListBText:
      device_.SetListBText(request_.itemIndex(), requestText());
      break;
    case CmdSetObjectLength:
      device_.SetObjectLength(request_.itemIndex(), request_[PipeOffset::ItemData]);
      break;
    case CmdGetListA:
    case CmdGetListB:
      // The held list images are sent whole with the command byte turned into a reply.
      reply_ = held_[index(code == CmdGetListA ? BlockId::ListA : BlockId::ListB)];
      transport_.pause(kReplyPause);
      reply_.setCommand(CmdReply);
      reply(reply_, kPipeMessageSize);
      break;
    case CmdStoreListB:
      store(BlockId::ListB);
      break;
    case CmdStoreUsedTable:
      store(BlockId::UsedTable);
      break;
    case CmdGetFlagTable:
    case CmdGetAssociations:
      transport_.pause(kReplyPause);
      reply_ = held_[index(code == CmdGetFlagTable ? BlockId::FlagTable : BlockId::Associations)];
      reply(reply_, kPipeMessageSize);
      break;
    case CmdStoreFlagTable:
      store(BlockId::FlagTable);
      break;
    case CmdGetObjectFlags:
      // Cleared first, so the reply carries only the flags octet and the reply command.
      reply_.clear();
      reply_.setArgument(device_.GetObjectFlags(request_.argument()));
      reply_.setCommand(CmdReply);
      reply(reply_, kPipeMessageSize);
      break;
    case CmdSetObjectFlags:
      device_.SetObjectFlags(request_.argument(), request_.argument2());
      break;
    case CmdStoreAssociations:
      store(BlockId::Associations);
      break;
    case CmdWriteMemory:
      liveWrite(DecodeWriteMemory(in), kWindowMessageSize);
      break;
    case CmdGetPhysicalAddress:
      // Without a device the address is not changed, so the reply repeats the value this member
      // already held.
      device_.ReadPhysicalAddress(physicalAddress_);
      reply_.clear();
      reply_.writeLe16(PipeOffset::Payload, physicalAddress_);
      reply_.setCommand(CmdReply);
      reply(reply_, kShortMessageSize);
      break;
    case CmdWriteWindow:
      liveWrite(DecodeWriteWindow(in), kEchoSize);
      break;
    case CmdDumpBlocks:
      dumpBlocks(false);
      break;
    case CmdReloadAndDump:
      dumpBlocks(true);
      break;
    default:
      break;  // codes without an action
  }
}

// Each stored block goes back on its own: a block that fails does not keep the
// others from the project.
void ExchangeServer::writeBackBlocks() {
  // Only blocks stored during this exchange go back; list A is never stored, so its case does
  // nothing.
  for (BlockId block : kWriteBackOrder) {
    if (!dirty(block)) continue;
    auto& copy = working_.of(block);
    // The copy as loaded is taken before the stored bytes overwrite it, so WriteListB can skip
    // records the program left alone.
    const std::vector<std::uint8_t> loaded = copy;
    const auto payload = held_[index(block)].payload().first(StoredPayloadSize(block));
    // The working copy takes the stored bytes, so it holds what the project was given.
    std::copy(payload.begin(), payload.end(), copy.begin());
    const auto stored = std::span<const std::uint8_t>(copy).first(payload.size());
    try {
      switch (block) {
        case BlockId::UsedTable:
          device_.WriteUsedTable(stored);
          break;
        case BlockId::ListB:
          device_.WriteListB(stored, loaded);
          break;
        case BlockId::FlagTable:
          device_.WriteFlagTable(stored);
          break;
        case BlockId::Associations:
          device_.WriteAssociationTable(stored);
          break;
        case BlockId::DeviceBlob:
          device_.WriteExtDataBlob(stored);
          break;
        case BlockId::ListA:
          break;
      }
    } catch (...) {
      LogError(trace_, kTraceLevel, "Write-back of block %u failed", static_cast<unsigned>(block));
    }
  }
}

// Sends blocks 1 to 5 and keeps a copy of them in the exchange file; with `reload`
// they are read out of the project anew, and the held images stay as they were.
void ExchangeServer::dumpBlocks(bool reload) {
  // The file is created before anything is sent; when it cannot be, the program gets none of the
  // blocks.
  PrivateFile file;
  if (!file.create(exchangeFile_)) {
    LogError(trace_, kTraceLevel, "Cannot create the exchange file");
    return;
  }
  for (std::uint8_t k = 1; k <= kLastDumpedBlock; ++k) {
    const auto block = static_cast<BlockId>(k);
    // A reload reads into the working copies and reply_, leaving held_ and the dirty marks
    // untouched.
    if (reload) {
      readBlock(block, reply_);
      transport_.pause(kReloadPause);
    } else {
      reply_ = held_[index(block)];
    }
    const bool last = k == kLastDumpedBlock;
    // The reload sends its last block only once the file is complete.
    const bool fileFirst = reload && last;
    // Without reload each block is sent before it is written; with reload blocks 1 to 4 go out
    // first and block 5 only after the file is closed.
    if (!fileFirst) reply(reply_, kPipeMessageSize);
    // A failed write ends the dump: the blocks after it are neither written nor sent.
    if (!file.write(reply_.bytes())) {
      LogError(trace_, kTraceLevel, "Cannot write the exchange file");
      return;
    }
    // A failed close is only logged; a reload still sends its last block after it.
    if (last && !file.close()) LogError(trace_, kTraceLevel, "Cannot write the exchange file");
    if (fileFirst) reply(reply_, kPipeMessageSize);
  }
}
