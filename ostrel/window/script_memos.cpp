// The outputs' script memos on the Scripts page: their texts rebuilt into the
// script slots and read back from them, the page's groups laid out by the
// outputs' types, and the memos the Save checks.
#include "ostrel/window/script_memos.h"

#include <string>
#include <vector>

#include "ostrel/main_window.h"
#include "ostrel/project/output_scripts.h"
#include "ostrel/project/script_store.h"
#include "ostrel/session/session_window.h"
#include "ostrel/window/message_box.h"
#include "ostrel/window/panel_family.h"
#include "ostrel/window/scripts_layout.h"
#include "platform/win32/message_box_flags.h"

using project::ChannelType;
using project::kOutputChannels;
using project::ScriptMemos;
using project::ScriptMemoSpec;

namespace {

// The per-output copies of the memos, labels and groups are all looked up under this family, by
// member and output.
constexpr PanelFamily kScripts = PanelFamily::ScriptGroupControls;

// By ScriptMemo.
constexpr int kMemoMembers[] = {ScriptMember::PowerOnMemo, ScriptMember::BitMemo,
                                ScriptMember::ByteMemo, ScriptMember::TwoBytesMemo};
// The order must match kMemoMembers: entry i is the label of memo i, and both are indexed by the
// ScriptMemo value.
constexpr int kLabelMembers[] = {ScriptMember::PowerOnLabel, ScriptMember::BitLabel,
                                 ScriptMember::ByteLabel, ScriptMember::TwoBytesLabel};
// These are the named memos whose width serves as one column's memo width in ScriptsLayout, in the
// same ScriptMemo order.
constexpr const char* kTemplateMemos[] = {"MemoScriptBit1", "MemoScriptBit0", "MemoScriptByte",
                                          "MemoScript2Bytes"};

// The output is zero-based. The result can be null when that output has no copy, and every caller
// checks for this.
TMemo* MemoOf(const TForm1& form, int output, project::ScriptMemo memo) {
  return form.ChannelControls.Copy<TMemo>(kScripts, kMemoMembers[static_cast<int>(memo)], output);
}

TControl* LabelOf(const TForm1& form, int output, project::ScriptMemo memo) {
  return form.ChannelControls.CopyControl(kScripts, kLabelMembers[static_cast<int>(memo)], output);
}

TControl* GroupOf(const TForm1& form, int output) {
  return form.ChannelControls.CopyControl(kScripts, ScriptMember::Group, output);
}

// A memo as the Save's check sees it: its lines. The check uses one memo at
// a time, so one view serves every memo it asks for.
class WindowScriptMemo final : public session::ScriptMemo {
 public:
  // This rebinds the single view to another memo. Lines and SetLines read memo_ unchecked, so Show
  // must come first.
  void Show(TMemo& memo) { memo_ = &memo; }
  std::vector<std::string> Lines() const override { return memo_->Lines().ToVector(); }
  void SetLines(const std::vector<std::string>& lines) override {
    TStrings& memoLines = memo_->Lines();
    // The clear and the adds are batched between BeginUpdate and EndUpdate, so the memo is redrawn
    // once rather than once per line.
    memoLines.BeginUpdate();
    memoLines.Clear();
    for (const std::string& line : lines) memoLines.Add(line);
    memoLines.EndUpdate();
  }

 private:
  TMemo* memo_ = nullptr;
};

// VisibleScriptMemo casts a session kind straight to a project memo, which relies on the two enums
// giving their entries the same values.
static_assert(static_cast<int>(session::ScriptMemoKind::TwoBytes) ==
              static_cast<int>(project::ScriptMemo::TwoBytes));

}  // namespace

void TForm1::LoadScripts() { outputScriptMemos.LoadScripts(); }

std::array<ChannelType, kOutputChannels> OutputScriptMemos::OutputChannelTypes() const {
  std::array<ChannelType, kOutputChannels> types{};
  // The channel combos are numbered from 1, so output 0 reads combo 1. An unknown combo index
  // gives None, and an output with no combo keeps the value-initialised entry.
  for (int output = 0; output < kOutputChannels; ++output)
    if (const TComboBox* combo = form_.ChannelCombo(output + 1))
      types[static_cast<std::size_t>(output)] =
          project::ChannelTypeOf(output, combo->ItemIndex()).value_or(ChannelType::None);
  return types;
}

project::ScriptMemoTexts OutputScriptMemos::ScriptTexts() const {
  project::ScriptMemoTexts outputs{};
  const auto types = OutputChannelTypes();
  for (int output = 0; output < kOutputChannels; ++output) {
    project::OutputScriptTexts& texts = outputs[static_cast<std::size_t>(output)];
    texts.type = types[static_cast<std::size_t>(output)];
    // A memo with no copy for this output leaves its text slot empty.
    for (const ScriptMemoSpec& spec : ScriptMemos())
      if (const TMemo* memo = MemoOf(form_, output, spec.memo))
        texts.texts[static_cast<std::size_t>(spec.memo)] = memo->Text();
  }
  return outputs;
}

bool OutputScriptMemos::StoreScripts() {
  // The texts and types are taken from the page as it stands at the moment of the call.
  return project::StoreScripts(form_.Data(), ScriptTexts()).stored();
}

void OutputScriptMemos::LoadScripts() {
  const project::ScriptLoadResult loaded = project::LoadScripts(form_.Data(), OutputChannelTypes());
  for (int output = 0; output < kOutputChannels; ++output) {
    const project::OutputScriptLoad& memos = loaded.outputs[static_cast<std::size_t>(output)];
    bool anyShown = false;
    for (const ScriptMemoSpec& spec : ScriptMemos()) {
      const project::MemoLoad& load = memos[static_cast<std::size_t>(spec.memo)];
      TMemo* memo = MemoOf(form_, output, spec.memo);
      TControl* label = LabelOf(form_, output, spec.memo);
      // A memo without its label is left untouched and does not count toward showing the group.
      if (!memo || !label) continue;
      memo->SetVisible(load.shown);
      label->SetVisible(load.shown);
      anyShown = anyShown || load.shown;
      // A hidden memo keeps its earlier enabled state and text.
      if (!load.shown) continue;
      memo->SetEnabled(load.enabled);
      memo->SetText(load.text);  // as stored, so a later store gives the same bytes
    }
    if (TControl* group = GroupOf(form_, output)) group->SetVisible(anyShown);
  }
  // The warning is only shown when dwMode is off, the same case in which Timer3Timer shows the
  // window.
  if (!loaded.unkept.empty() && !form_.Data().dwMode)
    WindowMessageBox(project::UnkeptScriptsMessage(loaded.unkept), "Scripts",
                     MB_OK | MB_ICONWARNING);
  // This runs after the texts are set, so widths and captions follow the current combo types.
  ScriptsLayout();
}

void OutputScriptMemos::ScriptsLayout() {
  const auto types = OutputChannelTypes();
  for (int output = 0; output < kOutputChannels; ++output) {
    TControl* group = GroupOf(form_, output);
    if (!group) continue;
    // Outputs whose type has no layout keep their caption and width, and only their visibility is
    // settled below.
    if (const auto layout = ScriptGroupLayoutOf(types[static_cast<std::size_t>(output)])) {
      group->SetVisible(true);
      group->SetCaption(String(layout->caption));
      group->SetWidth(layout->groupWidth);
      for (const ScriptMemoSpec& spec : ScriptMemos()) {
        const auto* source =
            form_.RequireComponent<TMemo>(kTemplateMemos[static_cast<int>(spec.memo)]);
        if (TMemo* memo = MemoOf(form_, output, spec.memo))
          memo->SetWidth(ScriptMemoWidth(*layout, source->Width()));
      }
    }
    bool anyMemo = false;
    for (const ScriptMemoSpec& spec : ScriptMemos())
      if (const TMemo* memo = MemoOf(form_, output, spec.memo))
        anyMemo = anyMemo || memo->Visible();
    // A typed group shown just above is hidden again when none of its memos is visible.
    if (!anyMemo) group->SetVisible(false);
  }
}

session::ScriptMemo* TForm1::VisibleScriptMemo(int output, session::ScriptMemoKind kind) {
  // The output is one-based here, unlike MemoOf. A hidden or missing memo gives null.
  TMemo* memo = MemoOf(*this, output - 1, static_cast<project::ScriptMemo>(kind));
  if (!memo || !memo->Visible()) return nullptr;
  // Each call rebinds the same static view, so a pointer from an earlier call now reads the newer
  // memo.
  static WindowScriptMemo view;
  view.Show(*memo);
  return &view;
}
