// The working mode: how much of the device's script machinery the window
// shows, and the channel type an output's combo shows.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_type.h"

namespace {

std::string_view TrimControlCharacters(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) < 33) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) < 33) text.remove_suffix(1);
  return text;
}

}  // namespace

void TForm1::ApplyWorkingMode() {}

int TForm1::GetOutputType(int output) const {
  if (!IsOutputChannel(output)) return 0;
  const TComboBox* combo = ChannelCombo(output + 1);
  if (!combo) return 0;
  std::string text(TrimControlCharacters(combo->Text()));
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::string_view kTypes[] = {"binary", "blinds", "fancoil", "therm. valve"};
  const auto* found = std::find(std::begin(kTypes), std::end(kTypes), text);
  return found == std::end(kTypes) ? 0 : static_cast<int>(found - std::begin(kTypes)) + 1;
}
