// Byte layout of the parameter area of the device blob: where each channel
// parameter, the function-block grid, the function-group constants and the
// scenes lie. Per-channel fields start at the named offset and take one byte
// per channel, pair, fan coil or block unless a step is named.
#pragma once

#include <cstddef>

#include "ostrel/project/blob_layout.h"

namespace project {

namespace ParameterOffset {
inline constexpr std::size_t OutputTypes = BlobOffset::ChannelTypes;      // + output
inline constexpr std::size_t InputTypes = BlobOffset::ChannelTypes + 16;  // + input
inline constexpr std::size_t BinaryOutputMode = 8242;
inline constexpr std::size_t BlindTime = 8258;        // + pair
inline constexpr std::size_t InputParameter1 = 8266;  // falling edge or dimmer response
inline constexpr std::size_t InputParameter2 = 8282;  // rising edge or dimmer increment
inline constexpr std::size_t BlindInputMode = 8330;   // + input pair
inline constexpr std::size_t FunctionGroupConstants = 8411;
inline constexpr std::size_t LongPushTime = 8489;
inline constexpr std::size_t DigitalFilter = 8490;
inline constexpr std::size_t ValveSampling = 8492;
inline constexpr std::size_t ValveAntiCalc = 8510;
inline constexpr std::size_t ValveTime = 8528;  // outputs 1..14
inline constexpr std::size_t ValveTimeOutput16 = 8543;
// Output 15's place in the run above is the model index; it has the unused
// byte behind output 16's instead.
inline constexpr std::size_t ValveTimeOutput15 = 8544;
inline constexpr std::size_t BlindPause = 8642;
inline constexpr std::size_t BlindSwitchOn = 8650;
inline constexpr std::size_t BlindSwitchOff = 8658;
inline constexpr std::size_t BlindReaction = 8666;
inline constexpr std::size_t BinaryDelayOn = 8692;
inline constexpr std::size_t BinaryDelayOff = 8708;
inline constexpr std::size_t BinaryPowerUp = 8724;
inline constexpr std::size_t TelegramsSent = 8742;
inline constexpr std::size_t PeriodicBlinds = 8743;
inline constexpr std::size_t BlindsOverTime = 8744;
inline constexpr std::size_t FanCoilThreshold1 = 8745;  // + 4 x fan coil
inline constexpr std::size_t FanCoilThreshold2 = 8746;
inline constexpr std::size_t FanCoilThreshold3 = 8747;
inline constexpr std::size_t FanCoilSwitchTime = 8748;
}  // namespace ParameterOffset

static_assert(ParameterOffset::ValveTime + 14 == BlobOffset::ModelIndex);

inline constexpr std::size_t kFanCoilStep = 4;
// Constant c of group g lies at FunctionGroupConstants + 18 (c - 1) + 6 g,
// two bytes, high byte first.
inline constexpr std::size_t kConstantStep = 18;
inline constexpr std::size_t kConstantGroupStep = 6;

// The rows of the function-block grid: one byte per block k = 3g + b at the
// row's start + k. The rows lie at no fixed stride.
namespace GridRow {
inline constexpr std::size_t Type = 8338;
inline constexpr std::size_t Operation = 8347;
inline constexpr std::size_t TwoByte = 8357;
inline constexpr std::size_t Telegram = 8366;
inline constexpr std::size_t CounterLimit = 8375;
inline constexpr std::size_t Input1 = 8384;
inline constexpr std::size_t Input2 = 8393;
inline constexpr std::size_t Output = 8402;
inline constexpr std::size_t TimerKind = 8465;
inline constexpr std::size_t CounterMode = 8474;
}  // namespace GridRow

// Scene s, output o at SceneBlock + 16 s + o.
inline constexpr int kScenes = 8;
inline constexpr int kSceneOutputs = 16;
static_assert(BlobOffset::SceneBlock + kScenes * kSceneOutputs == 9171);

}  // namespace project
