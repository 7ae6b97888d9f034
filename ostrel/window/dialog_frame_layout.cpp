// Dialog frame layouts as stored-layout text.
#include "ostrel/window/dialog_frame_layout.h"

#include <string>

#include "ostrel/window/window_style.h"

void LoadDialogFrameLayout(TForm& form, const DialogFrameLayout& frame) {
  // Builds the layout text from the frame's fields: a name "About" with className "TAbout" opens
  // it with "object About: TAbout", and the caption sits between single quotes.
  const std::string text = std::string("object ") + frame.name + ": " + frame.className + "\n" +
                           "  Width = " + std::to_string(frame.width) + "\n" +
                           "  Height = " + std::to_string(frame.height) + "\n" + "  Caption = '" +
                           frame.caption + "'\n" +
                           "  BorderStyle = bsDialog\n"
                           "  Color = {WindowColor}\n"
                           "  Visible = False\n"
                           "end\n";
  // No handlers are bound, since the text names no events.
  LoadLayout(form, StyledLayout(text), BoundHandlers{});
}
