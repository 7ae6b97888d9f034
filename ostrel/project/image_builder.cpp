// The image build: objects into module pages and script tables, then the
// pages behind the module pages. The build works on its own copy of the image
// and hands it over only when every page could be written whole.
#include "ostrel/project/image_builder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ostrel/Compiler/ScriptCompiler.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/project/module_types.h"
#include "ostrel/project/output_scripts.h"
#include "ostrel/project/parameter_layout.h"
#include "ostrel/project/script_slot.h"

namespace project {

namespace {

namespace Page = ModulePageOffset;

// Each run copies `length` blob bytes from blobOffset to pageOffset (fields in that order), and
// the runs lie back to back: page bytes 0..31, 32..79, 80..82 and 83..89, ending just before the
// output type codes at 90.
constexpr ParameterPageRun kParameterRuns[] = {
    {0, ParameterOffset::BlindPause, 32},         // pause, switch-on, switch-off, reaction
    {32, ParameterOffset::BinaryDelayOn, 48},     // delay on, delay off, power-up
    {80, ParameterOffset::TelegramsSent, 3},      // telegrams, periodic blinds, over-time
    {83, ParameterOffset::FanCoilThreshold1, 7},  // fan coil 2's switch time is not sent
};

struct OutputTypeCode {
  ChannelType type;
  std::uint8_t code;
};
// WriteParameterPage writes the code of the first entry whose type equals an output's type; an
// output whose type has no entry here keeps whatever its byte already held.
constexpr OutputTypeCode kOutputTypeCodes[] = {
    {ChannelType::None, 0},    {ChannelType::Binary, 1},     {ChannelType::Blinds, 3},
    {ChannelType::Fancoil, 4}, {ChannelType::ThermValve, 5},
};

constexpr char kTooLarge[] = "Image too large";

// A log entry is one line: the compiler's messages may hold line breaks.
std::string OneLine(std::string text) {
  // Both CR and LF become spaces and trailing spaces are then dropped, so "error\r\n" is logged as
  // "error".
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void Fail(ImageBuild& build, ImageBuildResult result, const std::string& line) {
  // Only the first failure is kept and logged: later calls change neither the result nor the log,
  // so the log's last line names the cause the build returns.
  if (build.failure) return;
  build.failure = result;
  build.log.AppendLog(OneLine(line));
}

int ItemOf(const ParameterControls& controls, int channel) {
  return controls.ItemIndex({WindowValue::ChannelType, channel});
}

// The page type of an input object from its input's type: half + 2 x input
// type; nothing when the input is not configured.
std::optional<std::uint8_t> InputObjectPageType(const ImageBuild& build,
                                                const ObjectPlacement& placement) {
  // Inputs follow the outputs in the channel-type combos, so input 0 is read from combo
  // kOutputChannels; the caller only calls this when inputChannel holds a value.
  const int channel = kOutputChannels + *placement.inputChannel;
  const auto inputType =
      InputModuleType(ChannelTypeOf(channel, ItemOf(build.sources.controls, channel)));
  if (!inputType) return std::nullopt;
  return InputPageType(placement.half, *inputType);
}

bool PageMatches(const ImageBuild& build, int index, ObjectKey key, std::uint8_t pageType) {
  const auto page = build.image.page(static_cast<std::size_t>(index));
  // Kind and sub-kind must always match; a function-block page needs nothing more, every other
  // page must also be of the same half, and an input page (channel kind, sub-kind 2) also of the
  // same input type.
  if (page[Page::Kind] != key.kind || page[Page::SubKind] != key.subKind) return false;
  if (key.kind == kFunctionBlockKind) return true;
  if (page[Page::Half] != HalfOfPageType(pageType)) return false;
  const bool input = key.kind == kChannelKind && key.subKind == 2;
  return !input || page[Page::InputType] == InputTypeOfPage(pageType);
}

std::optional<int> PageWithRoom(const ImageBuild& build, ObjectKey key, std::uint8_t pageType) {
  const int pages = CountModulePages(build.image);
  // First fit: the lowest-indexed matching page that still has room for both an association and a
  // group address is reused.
  for (int index = 0; index < pages; ++index)
    if (PageMatches(build, index, key, pageType) && PageHasAssociationRoom(build.image, index) &&
        PageHasAddressRoom(build.image, index))
      return index;
  return std::nullopt;
}

// Stores one association of an ordinary object; false when the build failed.
bool PlaceInModule(ImageBuild& build, ObjectKey key, const ObjectPlacement& placement,
                   std::uint8_t pageType, std::uint8_t flags, std::uint16_t groupAddress) {
  auto page = PageWithRoom(build, key, pageType);
  // No page had room, so a new one is created; kNoEntry means no page could be added, and a
  // refusal means a parameter edit could not be read while filling it.
  if (!page) {
    const ModulePageInputs inputs{build.sources.physicalAddress, build.sources.manufacturer,
                                  build.sources.controls};
    const CreatedPage created =
        CreateModulePage(build.image, inputs, key.kind, key.subKind, pageType);
    if (created.page == kNoEntry) {
      Fail(build, ImageBuildResult::TooLarge, kTooLarge);
      return false;
    }
    if (created.refusal) {
      Fail(build, ImageBuildResult::Refused, RefusalMessage(*created.refusal));
      return false;
    }
    page = created.page;
  }
  // A store that fails is only logged: the function still returns true and the build goes on
  // without that association.
  if (!StoreAssociationInPage(build.image, *page, placement.objectIndex, flags, groupAddress))
    build.log.AppendLog("Object " + std::to_string(key.kind) + "/" + std::to_string(key.subKind) +
                        "/" + std::to_string(key.number) +
                        " lies outside its module's object table: association left out");
  return true;
}

// The transmit bit of a notifiable object follows the notification choice.
void ApplyNotification(ImageBuild& build, ObjectRecord& record,
                       std::optional<std::uint16_t> reference) {
  // Only notifiable objects have their transmit bit set or cleared; every object with a reference
  // below kFlagTableSize has its flags copied into the flag table, changed or not.
  if (record.objectClass() == ObjectClass::Notifiable) {
    const bool on = Transmits(build.data.notify, record);
    record.setFlags(on ? record.flags() | kTransmitFlag
                       : record.flags() & static_cast<std::uint8_t>(~kTransmitFlag));
  }
  if (reference && *reference < kFlagTableSize) build.data.flagTable[*reference] = record.flags();
}

// "P. ON Script O3" for the slot of that script; the owner's key for a slot
// no output names.
std::string ScriptSlotName(const DeviceBlob& blob, std::size_t slot) {
  const std::size_t start = ScriptSlotStart(slot);
  // The owner key and variant come from the slot header in the blob; the search then tries every
  // output, every channel-type item of it and every memo, and the first owner-and-variant match
  // names the slot.
  const ObjectKey owner{blob.at(start + ScriptSlotOffset::Kind),
                        blob.at(start + ScriptSlotOffset::SubKind),
                        blob.at(start + ScriptSlotOffset::Number)};
  const std::uint8_t variant = blob.at(start + ScriptSlotOffset::Variant);
  for (int output = 0; output < kOutputChannels; ++output)
    for (const ChannelTypeItem& item : ChannelTypeItems(output)) {
      const auto owners = ScriptOwnersOf(output, item.type);
      if (!owners) continue;
      for (const ScriptMemoSpec& spec : ScriptMemos())
        if ((*owners)[static_cast<std::size_t>(spec.owner)].key == owner && spec.variant == variant)
          return ScriptCheckName(output, spec.memo);
    }
  return "object " + std::to_string(owner.kind) + "/" + std::to_string(owner.subKind) + "/" +
         std::to_string(owner.number);
}

void WriteScriptHeaderPage(ImageBuild& build, int pageIndex, int scripts) {
  const auto page = build.image.page(static_cast<std::size_t>(pageIndex));
  // Slot k's 8-byte header goes to page byte 16 + 8k, so slot 2 lands at bytes 32..39.
  for (int slot = 0; slot < scripts; ++slot) {
    const auto header =
        build.data.blob.bytes.begin() +
        static_cast<std::ptrdiff_t>(ScriptSlotStart(static_cast<std::size_t>(slot)));
    std::copy_n(header, ScriptHeaderPage::HeaderSize,
                page.begin() + static_cast<std::ptrdiff_t>(ScriptHeaderPage::FirstHeader +
                                                           ScriptHeaderPage::HeaderSize * slot));
  }
}

void WriteParameterPage(ImageBuild& build, int pageIndex) {
  const auto page = build.image.page(static_cast<std::size_t>(pageIndex));
  for (const ParameterPageRun& run : kParameterRuns)
    std::copy_n(build.data.blob.bytes.begin() + static_cast<std::ptrdiff_t>(run.blobOffset),
                run.length, page.begin() + static_cast<std::ptrdiff_t>(run.pageOffset));
  // The type codes are written after the runs, from byte 90 on, one per output.
  for (int output = 0; output < kOutputChannels; ++output) {
    const auto type = ChannelTypeOf(output, ItemOf(build.sources.controls, output));
    for (const OutputTypeCode& code : kOutputTypeCodes)
      if (type == code.type) page[ParameterPage::OutputTypeCodes + output] = code.code;
  }
}

void WriteScriptPages(ImageBuild& build, int firstTablePage, int scripts) {
  const auto copyTable = [&](const auto& table, int pageIndex) {
    std::copy(table.begin(), table.end(),
              build.image.page(static_cast<std::size_t>(pageIndex)).begin());
  };
  // Group addresses take the first two table pages and script associations the next two, so the
  // compiled script of slot k goes to page firstTablePage + 4 + k.
  copyTable(build.scriptTables.groupAddresses, firstTablePage);
  copyTable(build.scriptTables.associations, firstTablePage + 2);
  for (int slot = 0; slot < scripts; ++slot) {
    const compiler::CompileResult compiled =
        compiler::CompileScript(ScriptSlotText(build.data.blob, static_cast<std::size_t>(slot)));
    // The first script that does not compile stops the loop; later slots are not compiled, and the
    // pages written so far are thrown away because a failed build never hands over its image.
    if (compiled.status != compiler::CompileStatus::Ok) {
      // An oversize script is "too long"; any other status is "does not compile", followed by the
      // compiler's first error line when it gave one.
      const std::string why = compiled.status == compiler::CompileStatus::Oversize
                                  ? "is too long"
                                  : "does not compile" + (compiled.errorLines.empty()
                                                              ? std::string()
                                                              : ": " + compiled.errorLines.front());
      Fail(build, ImageBuildResult::Refused,
           "Script slot " + std::to_string(slot) + " (" +
               ScriptSlotName(build.data.blob, static_cast<std::size_t>(slot)) + ") " + why);
      return;
    }
    copyTable(compiled.code, firstTablePage + kScriptTablePages + slot);
  }
}

}  // namespace

int ImagePagesInUse(int modulePages, int scriptSlots) {
  // The script pages count only when a script exists: 10 module pages with 3 scripts use 10 + 2 +
  // 4 + 3 = 19 pages, and with no script 12.
  const int tail = kPagesAfterModules + (scriptSlots > 0 ? kScriptTablePages + scriptSlots : 0);
  return modulePages + tail;
}

int AddObjectToImage(ImageBuild& build, ObjectKey key, std::uint8_t record,
                     std::optional<std::uint16_t> reference) {
  ObjectRecord object = build.data.blob.record(record);
  // Script objects take no module page, so an input's script object is not
  // held back by its input's type.
  const bool script = object.objectClass() >= ObjectClass::ScriptOneBit;
  // A script object skips this classification, so it is placed even when ClassifyObject has no
  // placement for its key.
  const auto placement = ClassifyObject(key);
  std::uint8_t pageType = 0;
  if (!script) {
    if (!placement) return 1;
    pageType = placement->pageType;
    if (placement->inputChannel) {
      const auto inputPage = InputObjectPageType(build, *placement);
      if (!inputPage) return 1;
      pageType = *inputPage;
    }
  }
  ApplyNotification(build, object, reference);
  // An object without a list-B entry has no associations, and its flags are not copied into the
  // flag table.
  if (!reference) return 0;
  // Every association whose object is this reference adds one entry, so an object bound to three
  // group addresses is stored three times; free entries never match.
  for (std::size_t entry = 0; entry < kAssociationCount; ++entry) {
    const std::uint16_t owner = build.data.associations.object(entry);
    if (owner == kFreeAssociation || owner != *reference) continue;
    const std::uint16_t groupAddress = build.data.associations.groupAddress(entry);
    if (script) {
      // kNoEntry means the script tables are full.
      if (AddScriptAssociation(build.scriptTables, record, groupAddress) == kNoEntry) {
        Fail(build, ImageBuildResult::TooLarge, kTooLarge);
        return 1;
      }
    } else if (!PlaceInModule(build, key, *placement, pageType, object.flags(), groupAddress)) {
      return 1;
    }
  }
  return 0;
}

ImageBuildResult BuildDownloadImage(ProjectData& data, DownloadImage& image,
                                    const ImageSources& sources, MessageLog& log) {
  if (sources.physicalAddress == kNoPhysicalAddress) {
    log.AppendLog("Not valid Phy. Addr");
    return ImageBuildResult::NoPhysicalAddress;
  }
  // The build starts with an empty image and script tables and no failure, and refers to the
  // caller's data, sources and log.
  auto build = std::make_unique<ImageBuild>(ImageBuild{data, sources, log, {}, {}, {}});
  // The loop stops at the first recorded failure; a record whose in-use byte is not 1 is skipped,
  // and list B is searched with the record number plus one.
  for (std::size_t record = 0; record < kObjectSlotCount && !build->failure; ++record) {
    ObjectRecord object = data.blob.record(record);
    if (object.inUse() != 1) continue;
    AddObjectToImage(*build, object.key(), static_cast<std::uint8_t>(record),
                     data.lists.indexB.find(static_cast<long>(record) + 1));
  }
  const int modulePages = CountModulePages(build->image);
  // CountScriptSlots stores its count in data.ScriptSlotCount, which the next line reads, so the
  // two must stay in this order.
  CountScriptSlots(data);
  const int scripts = data.ScriptSlotCount;
  // The size is checked before any page behind the module pages is written, so those writes stay
  // within the 32 pages.
  if (ImagePagesInUse(modulePages, scripts) > static_cast<int>(kImagePages))
    Fail(*build, ImageBuildResult::TooLarge, kTooLarge);
  if (!build->failure) {
    // The script header page directly follows the last module page, the parameter page comes next,
    // and the script tables start after those two.
    WriteScriptHeaderPage(*build, modulePages, scripts);
    WriteParameterPage(*build, modulePages + 1);
    if (scripts > 0) WriteScriptPages(*build, modulePages + kPagesAfterModules, scripts);
  }
  if (build->failure) return *build->failure;
  // The image reaches the caller only here, after every page was written without failure.
  image = build->image;
  return ImageBuildResult::Built;
}

}  // namespace project
