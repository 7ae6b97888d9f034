// The script editor window's frame; its editor and wizards join it later.
#include "ostrel/window/script_editor.h"

#include "ostrel/window/frame_layout.h"

TVEdicion* VEdicion = nullptr;

TVEdicion::TVEdicion(TComponent* AOwner) : TForm(AOwner) {
  LoadFrameLayout(*this, {"VEdicion", "TVEdicion", "Script Editor", 720, 520});
  VEdicion = this;
}
