// The demo device's configuration as data, and the blob it turns into: the
// objects each channel type and function block owns are made as the window
// makes them, under the names and with the group addresses listed here.
#include "tools/demo_device.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/channel_parameters.h"
#include "ostrel/project/custom_scene_script.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/output_scripts.h"
#include "ostrel/project/parameter_layout.h"
#include "ostrel/project/project_data.h"
#include "ostrel/project/script_store.h"
#include "ostrel/project/script_templates.h"

using project::BlockIo;
using project::ChannelType;
using project::DeviceBlob;
using project::FunctionBlockType;
using project::SceneMatrix;

namespace {

// An object the installer named, with its group addresses (the sending one first).
struct NamedObject {
  std::string name;
  // The first address is the sending one; an empty list still allocates the object, but Add then
  // records no association for it.
  std::vector<std::string> addresses;
};

// A channel type on an output and the objects the type creates, in row order.
struct OutputSetup {
  // SetOutput and SetScript subtract one to get the channel index, so output 5 is channel 4.
  int output;  // 1..16
  ChannelType type;
  // The names are used in the order of the type's created rows, and SetOutput throws if there are
  // fewer names than created rows.
  std::vector<NamedObject> objects;
};

// A function block: the items its combos show and the objects its IOs select.
struct BlockSetup {
  // SetBlock folds group and block into one grid column as 3 * group + block, so group 0, block 2
  // is column 2.
  int group;
  int block;
  FunctionBlockType type;
  // The following fields are combo item indices written as bytes into the grid rows; input1,
  // input2, counterLimit and output also choose whether each IO lands on an object.
  int operation = 0;
  int timerKind = 0;
  int counterMode = 0;
  int input1 = 0;
  int input2 = 0;
  int counterLimit = 0;
  int output = 0;
  // The keys must be exactly the IOs that FunctionBlockIoObject gives an object for their choices,
  // or SetBlock throws.
  std::map<BlockIo, NamedObject> objects;
};

// A script of an output's script memo, with the object that carries it.
struct ScriptSetup {
  int output;  // 1..16
  // The memo picks both the text slot the lines are appended to and, through SpecOf, which of the
  // output's script owners carries the object.
  project::ScriptMemo memo;
  NamedObject object;
  std::vector<std::string> lines;
};

constexpr int kModelVx16 = 4;
constexpr std::uint8_t kWorkingModeProgrammer = 2;
constexpr std::uint8_t kNormallyOpen = 0;
constexpr std::uint8_t kPowerUpOff = 1;  // items "On", "Off", "No Change"
constexpr std::uint8_t kPowerUpNoChange = 2;
// These are the values stored in scene matrix cells; cells left at zero keep the value-initialised
// entry.
constexpr int kSceneOff = 2;
constexpr int kSceneOn = 1;

// Add rejects any object address that is not in this list, so every address used by the setups
// below must appear here.
const std::vector<DemoGroupAddress> kGroupAddresses{
    {"0/0/1", "Central lights off"},
    {"1/1/1", "Kitchen light"},
    {"1/1/2", "Dining light"},
    {"1/1/3", "Living room light"},
    {"1/1/4", "Hall light"},
    {"1/1/5", "Office light"},
    {"1/1/6", "Terrace light"},
    {"1/2/1", "Office presence"},
    {"1/2/2", "Office dark"},
    {"1/2/3", "Hall push button"},
    {"1/2/4", "Terrace motion"},
    {"1/4/1", "Kitchen light status"},
    {"1/4/2", "Dining light status"},
    {"1/4/3", "Living light status"},
    {"1/4/4", "Hall light status"},
    {"1/4/5", "Office light status"},
    {"1/4/6", "Terrace light status"},
    {"2/0/1", "Central blinds"},
    {"2/1/1", "Living blind move"},
    {"2/1/2", "Living blind stop"},
    {"2/1/3", "Living blind position"},
    {"2/1/4", "Living blind status"},
    {"2/2/1", "Bedroom blind move"},
    {"2/2/2", "Bedroom blind stop"},
    {"2/2/3", "Bedroom blind position"},
    {"2/2/4", "Bedroom blind status"},
    {"3/1/1", "Office fan speed 1"},
    {"3/1/2", "Office fan speed 2"},
    {"3/1/3", "Office fan speed 3"},
    {"3/1/4", "Office fan mode"},
    {"3/1/11", "Office fan 1 status"},
    {"3/1/12", "Office fan 2 status"},
    {"3/1/13", "Office fan 3 status"},
    {"3/1/14", "Office fan mode status"},
    {"3/2/1", "Living heating value"},
    {"3/2/2", "Bedroom heating value"},
    {"3/2/11", "Living valve status"},
    {"3/2/12", "Bedroom valve status"},
    {"4/1/1", "Garden pump"},
    {"4/1/2", "Pump counter reset"},
    {"4/1/3", "Pump service due"},
    {"4/1/11", "Garden pump status"},
    {"5/0/1", "Scenes"},
};

// A light: switched from its own address and the central off, with its status.
OutputSetup Light(int output, const std::string& name, const std::string& status, int number) {
  // The number picks both the switching and the status address, for example 5 gives "1/1/5" and
  // "1/4/5"; the central "0/0/1" is only a second, listening address.
  const std::string sub = std::to_string(number);
  return {output, ChannelType::Binary, {{name, {"1/1/" + sub, "0/0/1"}}, {status, {"1/4/" + sub}}}};
}

// A blind pair on `output` and the next: move, stop, position, status, direction.
OutputSetup Blind(int output, const std::string& room, int middle) {
  // The middle number picks the group, so 1 gives "2/1/1" to "2/1/4"; the direction object has no
  // address and so gets no association.
  const std::string at = "2/" + std::to_string(middle) + "/";
  return {output,
          ChannelType::Blinds,
          {{room + " blind move", {at + "1", "2/0/1"}},
           {room + " blind stop", {at + "2"}},
           {room + " blind position", {at + "3"}},
           {room + " blind status", {at + "4"}},
           {room + " blind dir.", {}}}};
}

OutputSetup Valve(int output, const std::string& room, int number) {
  // The status address appends the number to "3/2/1", so number 1 gives "3/2/11" and number 2
  // gives "3/2/12".
  const std::string sub = std::to_string(number);
  return {output,
          ChannelType::ThermValve,
          {{room + " heating value", {"3/2/" + sub}}, {room + " valve status", {"3/2/1" + sub}}}};
}

// Outputs 6, 8, 10 and 11 are missing because the blind pairs and the fan coil take them over; a
// fan coil on an output hides the next two combos.
std::vector<OutputSetup> Outputs() {
  return {
      Light(1, "Kitchen light", "Kitchen light status", 1),
      Light(2, "Dining light", "Dining light status", 2),
      Light(3, "Living room light", "Living light status", 3),
      Light(4, "Hall light", "Hall light status", 4),
      Blind(5, "Living", 1),
      Blind(7, "Bedroom", 2),
      {9,
       ChannelType::Fancoil,
       {{"Office fan 1", {"3/1/1"}},
        {"Office fan 1 status", {"3/1/11"}},
        {"Office fan 2", {"3/1/2"}},
        {"Office fan 2 status", {"3/1/12"}},
        {"Office fan 3", {"3/1/3"}},
        {"Office fan 3 status", {"3/1/13"}},
        {"Office fan mode", {"3/1/4"}},
        {"Office fan mode status", {"3/1/14"}}}},
      Light(12, "Office light", "Office light status", 5),
      Valve(13, "Living", 1),
      Valve(14, "Bedroom", 2),
      {15, ChannelType::Binary, {{"Garden pump", {"4/1/1"}}, {"Garden pump status", {"4/1/11"}}}},
      Light(16, "Terrace light", "Terrace light status", 6),
  };
}

// Function group 1: the office light follows presence AND darkness; the hall
// push button starts a staircase timer of constant 1; a counter of the pump's
// starts reports a service when it reaches constant 2.
constexpr int kItemCt1 = 2;  // of a timer's input 2: "Byte", "2 Bytes", "Ct 1"
constexpr int kItemCT2 = 3;  // of a counter's limit: "E2_BYTE", "E2_2BYTES", "CT_1", "CT_2"
constexpr std::uint16_t kStairsSeconds = 180;
constexpr std::uint16_t kPumpServiceStarts = 500;

// All three blocks sit in group 0, which SetBlock turns into grid columns 0, 1 and 2; the logic
// block leaves every item at 0.
std::vector<BlockSetup> Blocks() {
  return {
      {.group = 0,
       .block = 0,
       .type = FunctionBlockType::Logic,
       .objects = {{BlockIo::Input1, {"Office presence", {"1/2/1"}}},
                   {BlockIo::Input2, {"Office dark", {"1/2/2"}}},
                   {BlockIo::Output, {"Office light auto", {"1/1/5"}}}}},
      {.group = 0,
       .block = 1,
       .type = FunctionBlockType::Timer,
       .input2 = kItemCt1,
       .objects = {{BlockIo::Input1, {"Hall push button", {"1/2/3"}}},
                   {BlockIo::Output, {"Hall light timer", {"1/1/4"}}}}},
      {.group = 0,
       .block = 2,
       .type = FunctionBlockType::Counter,
       .counterLimit = kItemCT2,
       .objects = {{BlockIo::Input1, {"Pump starts", {"4/1/11"}}},
                   {BlockIo::Input2, {"Pump counter reset", {"4/1/2"}}},
                   {BlockIo::Output, {"Pump service due", {"4/1/3"}}}}},
  };
}

SceneMatrix Scenes() {
  // Cells are indexed as scene, then output minus one, so output 12 is cell 11.
  SceneMatrix scenes{};
  // Scene 0, leaving: every light off.
  for (int light : {1, 2, 3, 4, 12, 16}) scenes[0][static_cast<std::size_t>(light - 1)] = kSceneOff;
  // Scene 1, evening: dining, living room, hall and terrace on, both blinds down.
  for (int light : {2, 3, 4, 16}) scenes[1][static_cast<std::size_t>(light - 1)] = kSceneOn;
  for (int blind : {5, 7}) {
    // For a blind pair the first output of the pair gets Off and the second gets On, for example
    // outputs 5 and 6 in cells 4 and 5.
    scenes[1][static_cast<std::size_t>(blind - 1)] = kSceneOff;
    scenes[1][static_cast<std::size_t>(blind)] = kSceneOn;
  }
  return scenes;
}

std::vector<ScriptSetup> Scripts(const SceneMatrix& scenes) {
  // These values fill the stair-light template so that it drives O16 with a time of 120,
  // separately from the 180 s constant that SetParameters stores.
  const project::TemplateValue stairs[] = {{"time", "120"}, {"output", "O16"}};
  return {
      // The scene object is output 1's one-byte script object, named as the window names it.
      {1, project::ScriptMemo::Byte, {"Scene", {"5/0/1"}}, project::CustomSceneScript(scenes)},
      {16,
       project::ScriptMemo::Bit,
       {"Terrace light timer", {"1/2/4"}},
       project::Expand(project::kStairsLightNoRetrigger, project::kSpanishKeywords, stairs)},
  };
}

// DemoBuilder owns the project data and collects associations and script texts; SetOutput must run
// before SetScript for the same output, since SetScript reads the type SetOutput records, and
// StoreAllScripts must come after the last SetScript.
class DemoBuilder {
 public:
  DemoBuilder() : data_(std::make_unique<project::ProjectData>()) {}

  void Add(project::ObjectRange range, project::ObjectKey key, std::uint8_t flags,
           const NamedObject& object) {
    // A name longer than kPublishedNameLength aborts the build instead of being shortened.
    if (object.name.size() > project::kPublishedNameLength)
      throw std::runtime_error("\"" + object.name + "\" is longer than ETS3 keeps");
    if (!project::AllocateObject(blob(), range, key, object.name, flags))
      throw std::runtime_error("no free object slot for \"" + object.name + "\"");
    // Addresses are checked only after the object has been allocated, but any throw abandons the
    // whole build anyway.
    for (const std::string& address : object.addresses) {
      const bool known =
          std::any_of(kGroupAddresses.begin(), kGroupAddresses.end(),
                      [&](const DemoGroupAddress& g) { return g.address == address; });
      if (!known) throw std::runtime_error("unknown group address " + address);
    }
    // The slot is looked up again by range and key so that the association points at the record
    // AllocateObject just made.
    if (!object.addresses.empty())
      associations_.push_back({project::FindObjectSlot(blob(), range, key), object.addresses});
  }

  void SetOutput(const OutputSetup& setup) {
    const int channel = setup.output - 1;
    // The byte stored is the type's position in this channel's combo items, not the enum value, so
    // it matches what the combo shows.
    blob().at(project::ParameterOffset::OutputTypes + channel) = ItemOf(channel, setup.type);
    // The type is recorded here so that SetScript and StoreAllScripts know which script owners the
    // channel has.
    scripts_[static_cast<std::size_t>(channel)].type = setup.type;
    const auto place = project::RowFamilyOf(channel, setup.type);
    if (!place) throw std::runtime_error("output " + std::to_string(setup.output) + " has no rows");
    const project::RowFamilyLayout& layout = project::LayoutOf(place->family);
    std::size_t named = 0;
    for (std::size_t row = 0; row < layout.rows.size(); ++row) {
      const project::ObjectRowSpec& spec = layout.rows[row];
      if (!spec.created) continue;
      // Extra names beyond the created rows are left unused; too few names throw here.
      if (named == setup.objects.size())
        throw std::runtime_error("output " + std::to_string(setup.output) + " lacks a name");
      // The row index within the family and the family's place index together form the object key,
      // as the window's type change makes it.
      Add(spec.range, project::RowObjectKey(place->family, place->index, static_cast<int>(row)),
          spec.flags, setup.objects[named++]);
    }
  }

  void SetBlock(const BlockSetup& setup) {
    // Column k is used for every grid row below, and the error message reports it 1-based as k +
    // 1.
    const int k = 3 * setup.group + setup.block;
    const auto item = [](int value) { return static_cast<std::uint8_t>(value); };
    blob().at(project::GridRow::Type + k) = item(static_cast<int>(setup.type));
    blob().at(project::GridRow::Operation + k) = item(setup.operation);
    // TwoByte and Telegram are always written as 0 for the demo blocks.
    blob().at(project::GridRow::TwoByte + k) = 0;
    blob().at(project::GridRow::Telegram + k) = 0;
    blob().at(project::GridRow::CounterLimit + k) = item(setup.counterLimit);
    blob().at(project::GridRow::Input1 + k) = item(setup.input1);
    blob().at(project::GridRow::Input2 + k) = item(setup.input2);
    blob().at(project::GridRow::Output + k) = item(setup.output);
    blob().at(project::GridRow::TimerKind + k) = item(setup.timerKind);
    blob().at(project::GridRow::CounterMode + k) = item(setup.counterMode);
    // Each IO is paired with the combo item it was given; the counter's limit counts as an IO
    // because a limit choice can also select an object.
    const std::pair<BlockIo, int> ios[] = {{BlockIo::Input1, setup.input1},
                                           {BlockIo::Input2, setup.input2},
                                           {BlockIo::CounterLimit, setup.counterLimit},
                                           {BlockIo::Output, setup.output}};
    for (const auto& [io, choice] : ios) {
      const auto object = project::FunctionBlockIoObject(setup.type, io, choice, setup.timerKind);
      const auto named = setup.objects.find(io);
      // An IO object missing from the blob would be made anew at every load.
      if (object.has_value() != (named != setup.objects.end()))
        throw std::runtime_error("block " + std::to_string(k + 1) + " is named unlike its IOs");
      // The object's offset, together with the group and block, gives the key, so each block's IO
      // objects have distinct keys.
      if (object)
        Add(object->range,
            project::FunctionBlockObjectKey(setup.group, setup.block, object->offset),
            object->flags, named->second);
    }
  }

  // The script's object, and its text in the memo the Save stores it from.
  void SetScript(const ScriptSetup& setup) {
    const int channel = setup.output - 1;
    project::OutputScriptTexts& output = scripts_[static_cast<std::size_t>(channel)];
    // With no owners for the recorded type (for example an output left at its default type), the
    // script cannot be placed and the build throws.
    const auto owners = project::ScriptOwnersOf(channel, output.type);
    if (!owners) throw std::runtime_error(setup.object.name + " has no script object");
    const project::ScriptOwner& owner =
        (*owners)[static_cast<std::size_t>(project::SpecOf(setup.memo).owner)];
    Add(owner.range, owner.key, project::kScriptObjectFlags, setup.object);
    std::string& text = output.texts[static_cast<std::size_t>(setup.memo)];
    // Lines are joined with "\r\n" and appended to any text already in that memo, so a second
    // script on the same memo would continue it.
    for (const std::string& line : setup.lines) text += (text.empty() ? "" : "\r\n") + line;
  }

  // The script slots as the Save writes them from the memos.
  void StoreAllScripts() {
    // StoreScripts writes every output's memo texts into the slots of the project data; a partial
    // store or any dropped script aborts the build.
    const project::ScriptStoreResult result = StoreScripts(*data_, scripts_);
    if (!result.stored() || !result.dropped.empty())
      throw std::runtime_error("the scripts do not fit their slots");
  }

  DeviceBlob& blob() { return data_->blob; }
  // This returns a copy of the collected associations.
  std::vector<DemoAssociations> associations() const { return associations_; }

 private:
  static std::uint8_t ItemOf(int channel, ChannelType type) {
    // The index found is the type's combo position; a type the channel does not offer throws.
    const auto items = project::ChannelTypeItems(channel);
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].type == type) return static_cast<std::uint8_t>(i);
    throw std::runtime_error("channel " + std::to_string(channel + 1) + " offers no such type");
  }

  std::unique_ptr<project::ProjectData> data_;
  std::vector<DemoAssociations> associations_;
  project::ScriptMemoTexts scripts_;
};

void SetParameters(DeviceBlob& blob) {
  // Every output first gets the same binary defaults, and the pump's channel is then overridden.
  for (int c = 0; c < project::kOutputChannels; ++c) {
    blob.at(project::ParameterOffset::BinaryOutputMode + c) = kNormallyOpen;
    blob.at(project::ParameterOffset::BinaryDelayOn + c) = 0;
    blob.at(project::ParameterOffset::BinaryDelayOff + c) = 0;
    blob.at(project::ParameterOffset::BinaryPowerUp + c) = kPowerUpOff;
  }
  // Channel 14 is output 15, the garden pump; the comment's 2 s for 20 implies a unit of 100 ms.
  blob.at(project::ParameterOffset::BinaryDelayOn + 14) = 20;  // the pump starts 2 s late
  blob.at(project::ParameterOffset::BinaryPowerUp + 14) = kPowerUpNoChange;
  // Blind pairs are numbered from output (pair * 2 + 1), so pair 2 is outputs 5 and 6 and pair 3
  // is outputs 7 and 8.
  const std::pair<int, std::uint8_t> blindTimes[] = {{2, 45}, {3, 35}};  // pair, seconds
  for (const auto& [pair, seconds] : blindTimes) {
    blob.at(project::ParameterOffset::BlindTime + pair) = seconds;
    blob.at(project::ParameterOffset::BlindPause + pair) = 1;
    blob.at(project::ParameterOffset::BlindSwitchOn + pair) = 10;
    blob.at(project::ParameterOffset::BlindSwitchOff + pair) = 10;
    blob.at(project::ParameterOffset::BlindReaction + pair) = 0;
  }
  // Channels 12 and 13 are outputs 13 and 14, the two valves.
  for (int c : {12, 13}) {
    blob.at(project::ParameterOffset::ValveSampling + c) = 1;  // every 2 x 255 s
    blob.at(project::ParameterOffset::ValveAntiCalc + c) = 1;
    blob.at(project::ParameterOffset::ValveTime + c) = 10;
  }
  blob.at(project::ParameterOffset::LongPushTime) = 3;
  blob.at(project::ParameterOffset::DigitalFilter) = 6;
  blob.at(project::ParameterOffset::TelegramsSent) = 5;
  blob.at(project::ParameterOffset::PeriodicBlinds) = 1;
  blob.at(project::ParameterOffset::BlindsOverTime) = 2;
  const std::uint8_t thresholds[] = {5, 85, 192, 1};
  // Both fan coils get the same four thresholds, the second one kFanCoilStep bytes after the
  // first.
  for (std::size_t f = 0; f < 2; ++f)
    for (std::size_t i = 0; i < 4; ++i)
      blob.at(project::ParameterOffset::FanCoilThreshold1 + project::kFanCoilStep * f + i) =
          thresholds[i];
  // Constant c is stored at (c - 1) * kConstantStep from the base, high byte first: 180 becomes
  // 0x00, 0xB4 and 500 becomes 0x01, 0xF4.
  const std::pair<int, std::uint16_t> constants[] = {{1, kStairsSeconds}, {2, kPumpServiceStarts}};
  for (const auto& [c, value] : constants) {
    const std::size_t at =
        project::ParameterOffset::FunctionGroupConstants + project::kConstantStep * (c - 1);
    blob.at(at) = static_cast<std::uint8_t>(value >> 8);
    blob.at(at + 1) = static_cast<std::uint8_t>(value & 0xFF);
  }
}

}  // namespace

DemoDevice BuildDemoDevice() {
  // The order matters: types are cleared before outputs are set, block types are cleared before
  // blocks are set, and scripts follow the outputs whose types they read.
  DemoBuilder builder;
  DeviceBlob& blob = builder.blob();
  // Outputs a type does not use, the second output of a blind pair and those
  // a fan coil takes over show "<NA>", as the window leaves them; the model has
  // no inputs.
  for (int c = 0; c < project::kChannelCount; ++c)
    blob.at(project::ParameterOffset::OutputTypes + c) = 0;
  for (const OutputSetup& output : Outputs()) builder.SetOutput(output);
  // Every block type is zeroed first, so blocks not listed in Blocks stay empty.
  for (int k = 0; k < project::kFunctionGroups * project::kBlocksPerGroup; ++k)
    blob.at(project::GridRow::Type + k) = 0;
  for (const BlockSetup& block : Blocks()) builder.SetBlock(block);
  const SceneMatrix scenes = Scenes();
  blob.at(project::BlobOffset::ScenesEnabled) = 1;
  // Scene s, output o lands at SceneBlock + kSceneOutputs * s + o, one byte per cell taken from
  // the matrix.
  for (std::size_t s = 0; s < project::kScenes; ++s)
    for (std::size_t o = 0; o < project::kSceneOutputs; ++o)
      blob.at(project::BlobOffset::SceneBlock + project::kSceneOutputs * s + o) =
          static_cast<std::uint8_t>(scenes[s][o]);
  // This must run after SetOutput, because SetScript looks up the owners from the recorded output
  // type.
  for (const ScriptSetup& script : Scripts(scenes)) builder.SetScript(script);
  builder.StoreAllScripts();
  SetParameters(blob);
  blob.at(project::BlobOffset::ModelIndex) = kModelVx16;
  blob.at(project::BlobOffset::WorkingMode) = kWorkingModeProgrammer;
  return {blob, kGroupAddresses, builder.associations()};
}
