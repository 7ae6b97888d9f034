// Item lists of the channel combos by position.
#include "ostrel/session/channel_combo_items.h"

#include "ostrel/session/model_table.h"

std::vector<std::string_view> ChannelComboItems(int n) {
  if (n < 1 || n > kChannelComboCount) return {};
  if (n >= kFirstInputCombo) {
    // True for the first combo of each input pair, where the pair starts. With kFirstInputCombo
    // 17, combo 17 offers Blinds and combo 18 does not.
    const bool oddInput = (n - kFirstInputCombo) % 2 == 0;
    if (oddInput) return {"<NA>", "Binary", "Blinds", "Dimmer"};
    return {"<NA>", "Binary", "Dimmer"};
  }
  // Combos 1 and 9 are the two fan-coil places. Even combos are second in a pair and get no
  // Blinds.
  if (n == 1 || n == 9) return {"<NA>", "Binary ", "Blinds", "Fancoil", "Therm. Valve"};
  if (n % 2 == 0) return {"<NA>", "Binary ", "Therm. Valve"};
  return {"<NA>", "Binary ", "Blinds", "Therm. Valve"};
}
