// The progress window: a dialog frame without controls.
#include "ostrel/window/progress_form.h"

#include "ostrel/window/frame_layout.h"

TVenProgress* VenProgress = nullptr;

TVenProgress::TVenProgress(TComponent* AOwner) : TForm(AOwner) {
  LoadFrameLayout(*this, {"VenProgress", "TVenProgress", "KNX VESPRA", 320, 90});
  VenProgress = this;
}
