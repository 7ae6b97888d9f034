// How long building a full device image takes: module pages of
// associations, a function group and 21 scripts, compiled as part of the
// build. The goal is a build under 5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ostrel/project/image_builder.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/output_scripts.h"
#include "ostrel/project/script_slot.h"

using namespace project;

namespace {

// Every output binary, every other combo at its first item, every edit "10".
class SteadyControls final : public ParameterControls {
 public:
  int ItemIndex(const ControlId&) const override { return 1; }
  std::string Text(const ControlId&) const override { return "10"; }
  bool Checked(const ControlId&) const override { return true; }
  bool RowTicked(RowFamily, int, int) const override { return true; }
  std::string RowText(RowFamily, int, int) const override { return {}; }
};

class LastLine final : public MessageLog {
 public:
  std::string line;
  void AppendLog(std::string_view text) override { line = text; }
};

constexpr char kScript[] =
    "if (Param == 0) goto apagar;\r\n"
    "Var1 = Var1 + 1;\r\n"
    "if (Var1 >= 10) Var1 = 0;\r\n"
    "send_telegram(1/2/3, dpt5, Var1, write);\r\n"
    "Enciende O1;\r\n"
    "Espera 20;\r\n"
    "goto fin;\r\n"
    "apagar:\r\n"
    "Apaga O1;\r\n"
    "Var2 = (Var1 + 4) * 2;\r\n"
    "fin:\r\n";

// Four switch objects of 15 associations each (a page each), a function
// group object and the script objects of outputs 1..6 with 21 scripts
// between them: the 32 pages of the image, all in use.
void Fill(ProjectData& data) {
  std::size_t entry = 0;
  std::uint16_t reference = 0;
  const auto associate = [&](ObjectKey key, ObjectRange range, std::uint8_t flags, int count) {
    AllocateObject(data.blob, range, key, "o", flags);
    const std::uint16_t slot = FindObjectSlot(data.blob, range, key);
    data.lists.indexB.map(slot + 1, reference);
    for (int a = 0; a < count; ++a, ++entry)
      data.associations.set(entry, reference, static_cast<std::uint16_t>(0x0800 + entry));
    ++reference;
  };
  for (std::uint8_t n = 0; n < 4; ++n)
    associate({kChannelKind, 1, n}, ObjectRange::OneBit, 0xD3, 15);
  associate({kFunctionBlockKind, 0, 0}, ObjectRange::OneBit, 0xD3, 10);
  int scripts = 0;
  for (int output = 0; output < 6; ++output) {
    const auto owners = ScriptOwnersOf(output, ChannelType::Binary);
    for (const ScriptOwner& owner : *owners)
      associate(owner.key, owner.range, kScriptObjectFlags, 3);
    for (const ScriptMemoSpec& memo : ScriptMemos()) {
      if (scripts == kMaxUsedScriptSlots) break;
      const ScriptOwner& owner = (*owners)[static_cast<std::size_t>(memo.owner)];
      if (PutScriptSlot(data, owner.range, {owner.key, memo.variant}, kScript) != kNoSlot)
        ++scripts;
    }
  }
}

void BuildFullImage(benchmark::State& state) {
  auto data = std::make_unique<ProjectData>();
  Fill(*data);
  auto image = std::make_unique<DownloadImage>();
  const SteadyControls controls;
  LastLine log;
  const ImageSources sources{controls, 0x1105, 131};
  if (BuildDownloadImage(*data, *image, sources, log) != ImageBuildResult::Built ||
      data->ScriptSlotCount != kMaxUsedScriptSlots) {
    state.SkipWithError(("the configuration does not build a full image: " + log.line).c_str());
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildDownloadImage(*data, *image, sources, log));
  }
  state.counters["module pages"] = CountModulePages(*image);
}
BENCHMARK(BuildFullImage)->Unit(benchmark::kMillisecond);

}  // namespace
