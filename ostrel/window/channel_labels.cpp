// The channel labels "O1".."O16" (L1..L16) and "I1".."I16" (L17..L32) on the band
// behind the channel columns: outputs in its upper row, inputs in its lower one,
// each centred over its channel's column of panels. They exist once and go with
// the band to the channel page that opens; the model shows those of its channels.
#include "ostrel/window/channel_labels.h"

#include <string>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/window/window_part.h"
#include "ostrel/window/window_style.h"

namespace {

constexpr int kLabelsPerRow = 16;
constexpr int kOutputRowTop = 4;
constexpr int kInputRowTop = 22;
constexpr int kLabelHeight = 16;

std::string Label(int n) {
  const int column = (n - 1) % kLabelsPerRow;
  const bool output = n <= kLabelsPerRow;
  std::string text = "object L" + std::to_string(n) + ": TLabel\n";
  text += "  Left = " + std::to_string(kChannelColumnLeft + kChannelColumnStep * column) + "\n";
  text += "  Top = " + std::to_string(output ? kOutputRowTop : kInputRowTop) + "\n";
  text += "  Width = " + std::to_string(kChannelColumnWidth) + "\n";
  text += "  Height = " + std::to_string(kLabelHeight) + "\n";
  text += "  AutoSize = False\n  Alignment = taCenter\n  Transparent = True\n";
  text += "  Caption = '" + std::string(output ? "O" : "I") + std::to_string(column + 1) + "'\n";
  text += "  Font.Color = {HeaderColor}\n  Font.Size = 9\n  Font.Style = [fsBold]\n";
  return text + "  Visible = False\nend\n";
}

std::string Layout() {
  std::string text;
  for (int n = 1; n <= project::kChannelCount; ++n) text += Label(n);
  return text;
}

void Bind(TForm1& form) {
  for (int n = 1; n <= project::kChannelCount; ++n)
    form.channelLabelBand.ChannelLabels[static_cast<std::size_t>(n - 1)] =
        form.RequireComponent<TLabel>("L" + std::to_string(n));
}

}  // namespace

const WindowPart ChannelLabelBand::kPart{.parent = "Outputs", .layout = &Layout, .bind = &Bind};
