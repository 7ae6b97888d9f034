// One concern of the main window as the window joins it: its piece of the stored
// layout, its handler rows, the binding of its components and its share of the
// load's and the Save's steps. A concern defines its part in its own file; the
// window lists the parts twice: once in the order their pieces join, and those
// with a share in the steps once more, in the order their shares run.
#pragma once

#include <span>
#include <string>

#include "platform/vcl/vcl.h"

class TForm1;

struct WindowPart {
  // The component whose layout object the piece goes into, at its end; nullptr for
  // the piece that is the form's own object (the first part).
  const char* parent = nullptr;
  std::string (*layout)() = nullptr;
  std::span<const LayoutHandler<TForm1>> handlers = {};
  // Finds the part's components and sets them up once the whole layout is loaded.
  void (*bind)(TForm1& form) = nullptr;
  // The part's share of the load's and the Save's steps (SessionWindow's
  // ResetPages, FillPages, LayOutWindow and StoreControls).
  void (*resetPages)(TForm1& form) = nullptr;
  void (*fillPages)(TForm1& form) = nullptr;
  void (*layOut)(TForm1& form) = nullptr;
  // False, with the user told why, when a value is refused and nothing was stored.
  bool (*storeControls)(TForm1& form) = nullptr;

  bool takesPartInSteps() const { return resetPages || fillPages || layOut || storeControls; }
};

using WindowParts = std::span<const WindowPart* const>;

// The stored layout of the parts: the first part's piece with every later piece
// put at the end of its parent's object. A parent that is not there throws
// LayoutError.
std::string JoinLayout(WindowParts parts);

// Loads the joined layout into `form` with every part's handler rows, then binds
// each part.
void LoadWindowParts(TForm1& form, WindowParts parts);

// Throws LayoutError unless `stepOrder` holds each part of `parts` that takes a
// share in the steps, once, and nothing else; so a part cannot drop out of the
// steps, nor run twice.
void CheckStepOrder(WindowParts parts, WindowParts stepOrder);

// Runs one step (&WindowPart::fillPages, ...) of every part that has it, in order.
void RunPartStep(TForm1& form, WindowParts stepOrder, void (*WindowPart::*step)(TForm1&));

// Runs every part's store in order; false at the first one that refuses.
bool RunPartStores(TForm1& form, WindowParts stepOrder);
