// The Parameters page's channel groups follow the Outputs page's: the model
// change and the Parameters page's opening mirror them.
#include "ostrel/window/parameter_groups.h"

#include "ostrel/window/panel_family.h"

namespace {

// The Outputs page's group and its Parameters page twin are members 0 and 1
// of every channel family, mirrored in this order.
constexpr PanelFamily kMirroredFamilies[] = {
    PanelFamily::BinaryOutputPanels, PanelFamily::BinaryInputPanels, PanelFamily::DimmerInputPanels,
    PanelFamily::ValvePanels,        PanelFamily::BlindOutputPanels, PanelFamily::BlindInputPanels,
    PanelFamily::FanCoilPanels,
};
constexpr int kOutputsGroup = 0;
constexpr int kParametersGroup = 1;

}  // namespace

void MirrorParameterGroups(const ChannelControlTables& controls) {
  for (const PanelFamily family : kMirroredFamilies) {
    for (int index = 0;; ++index) {
      const TControl* outputs = controls.CopyControl(family, kOutputsGroup, index);
      TControl* parameters = controls.CopyControl(family, kParametersGroup, index);
      if (!outputs || !parameters) break;
      parameters->SetVisible(outputs->Visible());
    }
  }
}
