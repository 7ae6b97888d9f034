// The custom scene window: a dialog frame of its own size and caption.
#include "ostrel/window/custom_scene.h"

#include "ostrel/window/frame_layout.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) {
  LoadFrameLayout(*this, {"Form2", "TForm2", "Custom Scene", 640, 420});
  Form2 = this;
}
