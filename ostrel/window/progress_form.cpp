// The progress window: a dialog frame without controls.
#include "ostrel/window/progress_form.h"

#include "ostrel/session/session_state.h"
#include "ostrel/window/dialog_frame_layout.h"

TVenProgress* VenProgress = nullptr;

TVenProgress::TVenProgress(TComponent* AOwner) : TForm(AOwner) {
  LoadDialogFrameLayout(*this, {"VenProgress", "TVenProgress", session::kWindowCaption, 320, 90});
  VenProgress = this;
}
