// The progress window: an empty frame.
#include "ostrel/progress_window.h"

#include "ostrel/window/frame_layout.h"

TVenProgress* VenProgress = nullptr;

TVenProgress::TVenProgress(TComponent* AOwner) : TForm(AOwner) {
  LoadFrameLayout(*this, {"VenProgress", "TVenProgress", "KNX VESPRA", 320, 90});
  VenProgress = this;
}
