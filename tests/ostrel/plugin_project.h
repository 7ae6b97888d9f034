// The plug-in's side of a run for the program's tests: one device, served by the
// scripted pipe peer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ostrel/project/device_blob.h"
#include "ostrel/project/ets_tables.h"
#include "ostrel/project/object_table.h"
#include "tests/support/scripted_pipe_server.h"

// The plug-in's side of one run: a device with one output object that ETS3
// knows in both lists, served by the scripted peer.
struct PluginProject {
  std::unique_ptr<project::DeviceBlob> blob = std::make_unique<project::DeviceBlob>();
  std::unique_ptr<project::EtsObjectList> listA = std::make_unique<project::EtsObjectList>();
  std::unique_ptr<project::EtsObjectList> listB = std::make_unique<project::EtsObjectList>();
  project::AssociationTable associations;
  project::ObjectFlagTable flags{};
  std::size_t blobReplySize = kPipeMessageSize;

  static constexpr std::uint8_t kModel = 4;  // 16 outputs

  PluginProject() {
    EXPECT_TRUE(project::AllocateObject(*blob, project::ObjectRange::OneBit, {4, 1, 0},
                                        "Hall light", 0x4F));
    blob->at(project::BlobOffset::ModelIndex) = kModel;
    listA->setText(0, "1 Hall light");
    listB->setText(1, "1-Hall light");
    associations.set(0, 1, 0x0801);
    flags[1] = 0x5F;
  }

  static Bytes Reply(std::span<const std::uint8_t> block) {
    Bytes reply(kPipeMessageSize, 0);
    reply[PipeOffset::Command] = CmdReply;
    std::copy(block.begin(), block.end(), reply.begin() + PipeOffset::Payload);
    return reply;
  }

  void Serve(ScriptedPipeServer& server) const {
    Bytes blobReply = Reply(blob->bytes);
    blobReply.resize(blobReplySize);
    server.answer(CmdGetBlob, {blobReply});
    server.answer(CmdGetListA, {Reply(listA->bytes)});
    server.answer(CmdGetListB, {Reply(listB->bytes)});
    server.answer(CmdGetAssociations, {Reply(associations.bytes)});
    server.answer(CmdGetFlagTable, {Reply(flags)});
  }

  // The hidden run's outside peer: the blob request gets the six messages of the
  // stream, every page one reply.
  void ServeHiddenRun(ScriptedPipeServer& server, std::uint16_t physicalAddress) const {
    const std::uint8_t address[] = {static_cast<std::uint8_t>(physicalAddress & 0xFF),
                                    static_cast<std::uint8_t>(physicalAddress >> 8)};
    Bytes blobReply = Reply(blob->bytes);
    blobReply.resize(blobReplySize);
    server.answer(CmdGetBlob, {blobReply, Reply(associations.bytes), Reply(listA->bytes),
                               Reply(listB->bytes), Reply(flags), Reply(address)});
    server.answer(CmdWriteWindow, {Reply({})});
    server.answer(CmdCloseConnection, {Reply({})});
  }
};
