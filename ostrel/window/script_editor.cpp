// The script editor window: a dialog frame of its own size and caption.
#include "ostrel/window/script_editor.h"

#include "ostrel/window/frame_layout.h"

TVEdicion* VEdicion = nullptr;

TVEdicion::TVEdicion(TComponent* AOwner) : TForm(AOwner) {
  LoadFrameLayout(*this, {"VEdicion", "TVEdicion", "Script Editor", 720, 520});
  VEdicion = this;
}
