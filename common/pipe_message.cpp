// The command table of the pipe protocol.
#include "common/pipe_message.h"

namespace {

// Short aliases so each table row fits on one line.
constexpr std::size_t kFull = kPipeMessageSize;
constexpr std::size_t kShort = kShortMessageSize;
constexpr std::size_t kWindow = kWindowMessageSize;
constexpr std::size_t kEcho = kEchoSize;

// One row per code 0..41, in code order.
constexpr PipeCommandInfo kCommands[] = {
    {CmdWriteControl, "CmdWriteControl", kShort, kEcho, 0},
    {CmdReply, "CmdReply", 0, 0, 0},
    {CmdOpenConnection, "CmdOpenConnection", kShort, kShort, kShort},
    {CmdCloseConnection, "CmdCloseConnection", kShort, 0, kShort},
    {CmdHideObject, "CmdHideObject", kShort, 0, 0},
    {CmdShowObject, "CmdShowObject", kShort, 0, 0},
    {CmdStoreBlob, "CmdStoreBlob", kFull, 0, 0},
    {CmdGetBlob, "CmdGetBlob", kShort, kFull, kFull},
    {CmdEndExchange, "CmdEndExchange", kShort, 0, 0},
    {CmdGetListAValue, "CmdGetListAValue", kShort, kShort, 0},
    {CmdSetListAValue, "CmdSetListAValue", kShort, 0, 0},
    {CmdIdle, "CmdIdle", 0, kShort, 0},
    {CmdGetListAText, "CmdGetListAText", kShort, kShort, 0},
    {CmdSetListAText, "CmdSetListAText", kShort, 0, 0},
    {CmdGetListBText, "CmdGetListBText", kShort, kShort, 0},
    {CmdSetListBText, "CmdSetListBText", kShort, 0, 0},
    {16, nullptr, 0, 0, 0},
    {CmdSetObjectLength, "CmdSetObjectLength", kShort, 0, 0},
    {CmdGetListA, "CmdGetListA", kShort, kFull, kFull},
    {CmdNoOp19, "CmdNoOp19", 0, 0, 0},
    {CmdGetListB, "CmdGetListB", kShort, kFull, kFull},
    {CmdStoreListB, "CmdStoreListB", kFull, 0, 0},
    {CmdNoOp22, "CmdNoOp22", 0, 0, 0},
    {CmdStoreUsedTable, "CmdStoreUsedTable", kFull, 0, 0},
    {CmdGetFlagTable, "CmdGetFlagTable", kShort, kFull, kFull},
    {CmdStoreFlagTable, "CmdStoreFlagTable", kFull, 0, 0},
    {CmdGetObjectFlags, "CmdGetObjectFlags", kShort, kFull, 0},
    {CmdSetObjectFlags, "CmdSetObjectFlags", kShort, 0, 0},
    {CmdGetAssociations, "CmdGetAssociations", kShort, kFull, kFull},
    {CmdStoreAssociations, "CmdStoreAssociations", kFull, 0, 0},
    {CmdWriteMemory, "CmdWriteMemory", kWindow, kWindow, 0},
    {CmdGetPhysicalAddress, "CmdGetPhysicalAddress", kShort, kShort, kShort},
    {CmdWriteWindow, "CmdWriteWindow", kWindow, kEcho, kWindow},
    {33, nullptr, 0, 0, 0},
    {34, nullptr, 0, 0, 0},
    {35, nullptr, 0, 0, 0},
    {36, nullptr, 0, 0, 0},
    {37, nullptr, 0, 0, 0},
    {38, nullptr, 0, 0, 0},
    {39, nullptr, 0, 0, 0},
    {CmdDumpBlocks, "CmdDumpBlocks", kShort, kFull, 0},
    {CmdReloadAndDump, "CmdReloadAndDump", kShort, kFull, 0},
};
// Only the row count is checked, 42 rows for codes 0..41. Each row's position must match its code
// by hand, because lookups index by code: row 32 is CmdWriteWindow (program writes 50, plug-in
// echoes 13, program reads 50). The nameless rows 16 and 33..39 exist only to keep that order.
static_assert(std::size(kCommands) == kLastPipeCommand + 1);

}  // namespace

// Built once, on the first call, as a function-local static, which C++ initialises once even under
// concurrent calls. Any uint8_t is a valid index, so no bounds check is needed. Code 16 returns
// the table's own zero row, and code 200 returns {200, nullptr, 0, 0, 0}.
const PipeCommandInfo& DescribePipeCommand(std::uint8_t code) {
  // Codes above the table are ignored by both sides: a row of their own, sizes 0.
  static const auto kAllCodes = [] {
    // The empty braces zero every field before the loop fills each entry.
    std::array<PipeCommandInfo, 256> all{};
    for (std::size_t code = 0; code < all.size(); ++code) {
      // Codes up to kLastPipeCommand copy their table row; higher codes get a nameless row
      // carrying their own code.
      all[code] = code <= kLastPipeCommand
                      ? kCommands[code]
                      : PipeCommandInfo{static_cast<std::uint8_t>(code), nullptr, 0, 0, 0};
    }
    return all;
  }();
  // The reference stays valid for the rest of the program.
  return kAllCodes[code];
}
