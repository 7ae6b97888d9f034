// The Save, Cancel and the end of the exchange against the scripted plug-in:
// what reaches the plug-in, in which order, and when nothing does.
#include "tests/ostrel/session_fixture.h"

using namespace project;

namespace {

// The full order a Save sends: used table, list B, flag table, associations, blob, then the end of
// the exchange; list A is not among them.
const std::vector<std::uint8_t> kEverything{CmdStoreUsedTable,    CmdStoreListB, CmdStoreFlagTable,
                                            CmdStoreAssociations, CmdStoreBlob,  CmdEndExchange};
const std::vector<std::uint8_t> kBlobOnly{CmdStoreBlob, CmdEndExchange};
const std::vector<std::uint8_t> kNothing{};

using Captions = std::vector<std::string>;
// A Save stopped before its first step leaves only the starting caption.
const Captions kUntouched{kWindowCaption};
// Without changes the Save skips the Proyecto and Asoc steps but still goes through Combos,
// Estados, Scripts and Blob, and puts the window caption back at the end.
const Captions kBlobCaptions{kWindowCaption,
                             "Saving.................",
                             "Saving..(Combos).......",
                             "Saving..(Estados)......",
                             "Saving..(Scripts)......",
                             "Saving..(Blob).........",
                             kWindowCaption};
const Captions kEverythingCaptions{kWindowCaption,
                                   "Saving.................",
                                   "Saving..(Combos).......",
                                   "Saving..(Proyecto).....",
                                   "Saving..(Asoc).........",
                                   "Saving..(Estados)......",
                                   "Saving..(Scripts)......",
                                   "Saving..(Blob).........",
                                   kWindowCaption};

// The captions the window showed, without the dots that publishing adds per object.
Captions StepCaptions(const Captions& shown) {
  // Publishing appends one dot per object to this caption. A caption is kept only if its length
  // matches or it does not start with this text, so "Saving..(Proyecto)....." stays and
  // "Saving..(Proyecto)......" with one dot more is dropped.
  const std::string publishing = "Saving..(Proyecto).....";
  Captions steps;
  for (const std::string& caption : shown)
    if (caption.size() == publishing.size() || caption.rfind(publishing, 0) != 0)
      steps.push_back(caption);
  return steps;
}

struct SaveCase {
  const char* name;
  EditFlags edits;
  std::vector<int> answers;
  std::vector<std::uint8_t> sent;
  std::size_t boxes;
  bool closed;
  Captions captions;
};

// The first edit flag makes Save ask the Caution question, and the second (a changed name) sends
// everything without asking. A nonzero third flag skips the question. Answering No sends nothing,
// leaves the window open and stores no controls, so the question comes before StoreControls.
TEST(SaveSequence, SendsWhatChangedThenTheBlobAndEndsTheExchange) {
  const SaveCase cases[] = {
      {"no changes", {0, 0, 0}, {}, kBlobOnly, 0, true, kBlobCaptions},
      {"a changed name: no question", {0, 1, 0}, {}, kEverything, 0, true, kEverythingCaptions},
      {"changed objects, Yes", {1, 0, 0}, {IDYES}, kEverything, 1, true, kEverythingCaptions},
      {"changed objects, No", {1, 0, 0}, {IDNO}, kNothing, 1, false, kUntouched},
      {"a change running: no question", {1, 0, 1}, {}, kEverything, 0, true, kEverythingCaptions},
      {"a model change running", {1, 0, 2}, {}, kEverything, 0, true, kEverythingCaptions},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    PluginProject project;
    ProgramRun run(project);
    run.Load();
    // The load has already set captions; resetting them here records only the Save's steps.
    run.window.captions = {kWindowCaption};
    run.state.edits = c.edits;
    run.window.answers = c.answers;

    SaveAndClose(run.session);

    EXPECT_EQ(run.SentAfterLoad(c.sent.size()), c.sent);
    ASSERT_EQ(run.window.boxes.size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(run.window.boxes[0].first, kConfirmChangesText);
      EXPECT_EQ(run.window.boxes[0].second, "Caution");
    }
    EXPECT_EQ(run.window.closed, c.closed);
    EXPECT_EQ(run.window.stores, c.closed ? 1 : 0);  // the controls are stored once for a Save
    // Apply ends enabled in every case, including the one stopped by No.
    EXPECT_TRUE(run.window.applyEnabled);
    EXPECT_EQ(StepCaptions(run.window.captions), c.captions);
  }
}

TEST(SaveSequence, SentBlocksCarryTheRenamedObjectAndTheWholeBlob) {
  PluginProject project;
  ProgramRun run(project);
  run.Load();
  // Renaming object 0 and flagging the names changed forces the full send; the name lands in list
  // B's entry 1, where PluginProject put "1-Hall light".
  SetObjectName(run.data->blob, 0, "Stair light with a long name");
  run.state.edits.ObjectNamesModified = 1;

  SaveAndClose(run.session);
  ASSERT_EQ(run.SentAfterLoad(kEverything.size()), kEverything);

  const Bytes listB = run.LastSent(CmdStoreListB);
  ASSERT_EQ(listB.size(), kPipeMessageSize);
  // The entry is "1-" followed by the first 22 characters of the name; "Stair light with a lon" is
  // exactly 22.
  const char* entry1 =
      reinterpret_cast<const char*>(listB.data() + PipeOffset::Payload + kListEntrySize);
  EXPECT_STREQ(entry1, "1-Stair light with a lon");  // names are published cut to 22
  const Bytes blob = run.LastSent(CmdStoreBlob);
  ASSERT_EQ(blob.size(), kPipeMessageSize);
  EXPECT_TRUE(std::equal(run.data->blob.bytes.begin(), run.data->blob.bytes.end(),
                         blob.begin() + PipeOffset::Payload));
  const Bytes associations = run.LastSent(CmdStoreAssociations);
  // The group address comes from associations.set(0, 1, 0x0801) in PluginProject.
  EXPECT_EQ(associations[PipeOffset::Payload + 2], 0x01);  // group address 0x0801, little-endian
  EXPECT_EQ(associations[PipeOffset::Payload + 3], 0x08);

  // Publishing shows its progress: a dot in the caption per object slot, then a full bar.
  const std::string published = "Saving..(Proyecto)....." + std::string(kObjectSlotCount, '.');
  const auto& captions = run.window.captions;
  EXPECT_NE(std::find(captions.begin(), captions.end(), published), captions.end());
  EXPECT_TRUE(run.window.progressComplete);
}

TEST(SaveSequence, CancelSendsOnlyTheEndOfTheExchange) {
  PluginProject project;
  ProgramRun run(project);
  run.Load();
  // Every change flag is set, yet Cancel asks nothing and sends only the end, after which the peer
  // sees the client go.
  run.state.edits = {1, 1, 0};
  run.window.CloseWindow();
  EXPECT_EQ(run.SentAfterLoad(1), (std::vector<std::uint8_t>{CmdEndExchange}));
  EXPECT_TRUE(run.window.boxes.empty());
  EXPECT_TRUE(run.window.closed);
  EXPECT_TRUE(run.server.waitUntilClientGone(ProgramRun::kPatience));
}

TEST(SaveSequence, AFailingScriptStopsTheSaveWithNothingSent) {
  PluginProject project;
  ProgramRun run(project);
  run.Load();
  run.window.captions = {kWindowCaption};
  // Output 3's Bit memo fails and output 9's 2 Bytes memo passes. Output 9's empty Byte memo still
  // gets its caption but is not compiled, because CheckScript returns before compiling when there
  // are no lines. The check goes on past the failure, and the failing memo is trimmed to "bad
  // script".
  run.window.memos[{3, ScriptMemoKind::Bit}].lines = {"bad script", "", "x"};
  run.window.memos[{9, ScriptMemoKind::TwoBytes}].lines = {"good script"};
  run.window.memos[{9, ScriptMemoKind::Byte}].lines = {};  // an empty memo is not compiled
  run.window.compile = [&](RecordingSessionWindow& w) {
    if (w.scriptTemp.front() == "bad script") run.state.ScriptCheckResult = "Error";
  };

  SaveAndClose(run.session);

  EXPECT_EQ(run.window.compiled, (std::vector<std::string>{"Bit Script O3", "2 Bytes Script O9"}));
  const Captions checked{kWindowCaption, "Checking Syntax:-Bit Script O3",
                         "Checking Syntax:-Byte Script O9", "Checking Syntax:-2 Bytes Script O9",
                         kWindowCaption};
  EXPECT_EQ(run.window.captions, checked);
  const std::vector<std::string> trimmed{"bad script"};
  EXPECT_EQ((run.window.memos[{3, ScriptMemoKind::Bit}].lines), trimmed);
  EXPECT_TRUE(run.SentAfterLoad().empty());
  // Scripts are checked before the controls are stored, so a failing check leaves stores at 0.
  EXPECT_EQ(run.window.stores, 0);
  EXPECT_FALSE(run.window.closed);
  EXPECT_TRUE(run.window.applyEnabled);
}

TEST(SaveSequence, ARefusedStoreSendsNothingAndLeavesTheWindowUsable) {
  PluginProject project;
  ProgramRun run(project);
  run.Load();
  run.state.edits.ObjectNamesModified = 1;
  // StoreControls refusing its values stops the Save after one call: nothing reaches the peer, the
  // caption is put back and the last cursor change clears the busy cursor.
  run.window.storeAccepted = false;

  SaveAndClose(run.session);

  EXPECT_TRUE(run.SentAfterLoad().empty());
  EXPECT_EQ(run.window.stores, 1);
  EXPECT_FALSE(run.window.closed);
  EXPECT_TRUE(run.window.applyEnabled);
  EXPECT_EQ(run.window.Caption(), kWindowCaption);
  EXPECT_FALSE(run.window.cursorBusy.back());
}

TEST(SaveSequence, AFailureInsideAScriptCheckIsAFailedCheck) {
  PluginProject project;
  ProgramRun run(project);
  run.Load();
  run.window.memos[{1, ScriptMemoKind::PowerOn}].lines = {"script"};
  run.window.memos[{2, ScriptMemoKind::PowerOn}].lines = {"script"};
  // CheckScript records the name before calling compile, so compiled holds one entry during the
  // first compile; the throw there must count as a failed check.
  run.window.compile = [&](RecordingSessionWindow& w) {
    if (w.compiled.size() == 1) throw std::runtime_error("compiler fault");
  };

  SaveAndClose(run.session);

  EXPECT_EQ(run.window.compiled.size(), 2u);  // the next output is still checked
  EXPECT_EQ(run.state.ScriptCheckResult, "Error");
  EXPECT_TRUE(run.SentAfterLoad().empty());
  EXPECT_FALSE(run.window.closed);
}

TEST(SaveSequence, AFailedWriteIsReportedAndTheWindowStaysOpen) {
  PluginProject project;
  ProgramRun run(project);
  run.Load();
  // With the peer stopped, the first write fails; the Save reports kSendFailedText in one box and
  // leaves the window open and usable.
  run.server.stop();  // the plug-in has gone

  SaveAndClose(run.session);

  ASSERT_EQ(run.window.boxes.size(), 1u);
  EXPECT_EQ(run.window.boxes[0].first, kSendFailedText);
  EXPECT_FALSE(run.window.closed);
  EXPECT_TRUE(run.window.applyEnabled);
  EXPECT_EQ(run.window.Caption(), kWindowCaption);
}

// The user closes the window while the Save runs: the close waits for the Save,
// and only a Save that sent everything closes; a refused one keeps the window
// and sends nothing, not even the end of the exchange.
TEST(SaveSequence, CloseAskedForDuringTheSaveWaitsAndARefusedSaveKeepsTheWindow) {
  struct Case {
    const char* name;
    bool scriptFails;      // the script check fails
    bool storeAccepted;    // the first step's values
    bool scriptsAccepted;  // the Scripts step (a script edited during the Save)
    std::vector<std::uint8_t> sent;
    bool closed;
  };
  const Case cases[] = {
      {"failed script check", true, true, true, kNothing, false},
      {"refused value", false, false, true, kNothing, false},
      {"script refused at its step", false, true, false, kNothing, false},
      {"saved", false, true, true, kBlobOnly, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PluginProject project;
    ProgramRun run(project);
    run.Load();
    run.window.memos[{1, ScriptMemoKind::Byte}].lines = {"script"};
    run.window.storeAccepted = c.storeAccepted;
    run.window.scriptsAccepted = c.scriptsAccepted;
    // A close from inside the compile comes mid-Save, so MayCloseNow holds it and closed stays
    // false. Only the "saved" case sends the blob and the end and then closes; each refused case
    // sends nothing.
    run.window.compile = [&](RecordingSessionWindow& w) {
      w.CloseWindow();  // the user closes the window while the check runs
      EXPECT_FALSE(w.closed);
      if (c.scriptFails) run.state.ScriptCheckResult = "Error";
    };
    SaveAndClose(run.session);
    EXPECT_EQ(run.window.closed, c.closed);
    EXPECT_EQ(run.SentAfterLoad(c.sent.size()), c.sent);
    EXPECT_FALSE(run.state.closeRequested) << "a held close ends with its Save";

    run.window.CloseWindow();  // a later close is carried out at once
    EXPECT_TRUE(run.window.closed);
  }
}

TEST(TrimScriptMemo, RemovesTrailingShortLinesButNeverTheFirst) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> trimmed;
  };
  // Trailing short lines such as "x" or "" are removed, but never the first line. A short line
  // followed by a longer one stays, as the middle "" before "b = 2" shows, {"", ""} keeps its
  // first "", and an empty memo stays empty.
  const Case cases[] = {
      {{"a = 1", "", "", ""}, {"a = 1"}},
      {{"a = 1", "b = 2", "x"}, {"a = 1", "b = 2"}},
      {{"x", "", "y"}, {"x"}},
      {{"", ""}, {""}},
      {{"a = 1", "", "b = 2"}, {"a = 1", "", "b = 2"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.lines;
    TrimScriptMemo(lines);
    EXPECT_EQ(lines, c.trimmed);
  }
}

}  // namespace
