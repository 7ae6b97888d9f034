// The channel settings of the window in the parameter area: one table of
// fields, each with its offset, its window value, the copies it has and the
// channel type that owns it, and its conversion. The stores below write the
// table's fields; the page load reads the same table the other way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ostrel/project/channel_type.h"
#include "ostrel/project/device_blob.h"
#include "ostrel/project/parameter_controls.h"
#include "ostrel/project/parameter_layout.h"
#include "ostrel/project/scene_matrix.h"

namespace project {

enum class Conversion : std::uint8_t {
  ItemIndex,    // a combo's item index; no selection as 0xFF
  Check,        // 1 ticked, 0 not
  WholeByte,    // the whole text a number of 0..255
  LenientByte,  // the text's leading integer, 0..255
  WholeWord,    // the whole text a number of 0..65,535, two bytes high byte first
};

// Which copies a field has and which channel each copy belongs to.
enum class IndexRule : std::uint8_t {
  Single,          // one control
  Channel,         // channel c
  Output,          // output i, channel i
  BlindPair,       // pair p, set on output 2p
  FanCoil,         // fan coil f, whatever the outputs' types
  Input,           // input i, channel 16 + i
  BlindInputPair,  // pair q, set on input 2q
  FunctionGroup,   // group g
  Block,           // block k = 3g + b
};

// Which store writes a field: the channel types and the block grid are the
// type store's, the rest the parameter store's; the type bytes are both's.
enum class StoreStep : std::uint8_t { Types, Parameters, Both };

struct ParameterField {
  std::size_t offset;  // of copy firstIndex
  std::size_t step;    // bytes between copies
  IndexRule rule;
  int firstIndex;
  int lastIndex;
  std::optional<ChannelType> owner;  // written only while the channel has this type
  WindowValue value;                 // what the window shows of it
  Conversion conversion;
  StoreStep store;
  std::string_view label;  // names the field to the user
};

std::span<const ParameterField> ParameterFields();

std::size_t FieldOffset(const ParameterField& field, int index);
ControlId FieldControl(const ParameterField& field, int index);
// The channel whose type decides whether copy `index` is written.
std::optional<int> FieldChannel(const ParameterField& field, int index);
// The value the control of a copy gives by the field's conversion, or nothing
// when its text is refused.
std::optional<std::uint16_t> ReadFieldValue(const ParameterField& field, const ControlId& control,
                                            const ParameterControls& controls);

// The channel-type bytes and the function-block grid.
void StoreChannelTypes(DeviceBlob& blob, const ParameterControls& controls);

// A field whose text the store refused.
struct ParameterRefusal {
  const ParameterField* field;
  int index;
  std::string text;
};

// Every other field, the object names of the ticked rows and, while scenes
// are enabled, the scene block from `scenes`. Checks every field first and
// writes nothing when one is refused.
std::optional<ParameterRefusal> StoreChannelParameters(DeviceBlob& blob,
                                                       const ParameterControls& controls,
                                                       const SceneMatrix& scenes);

// "Output 3, Delay On (x100ms): 'abc' is not a valid integer value".
std::string RefusalMessage(const ParameterRefusal& refusal);

}  // namespace project
