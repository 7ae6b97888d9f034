// Acting as the user on real widgets: each helper raises exactly the events that the
// user's action raises, and fails the test when the user could not reach the control
// (hidden, disabled, tab not shown).
#pragma once

#include <string_view>

#include "platform/vcl/vcl.h"

namespace user {

void Click(TControl& control);
void DoubleClick(TControl& control);
// Moves the pointer onto the middle of the control and leaves it there.
void Hover(TControl& control);
// Picks item `index` from the drop-down, also when it is already the selected one.
void SelectComboItem(TComboBox& combo, int index);
// Types into an edit, memo or editable combo; with replace, what was there goes first.
void TypeText(TWinControl& control, const String& text, bool replace = true);
// Types any Unicode text (given as UTF-8), also what the code page cannot hold.
void TypeUnicode(TWinControl& control, std::string_view utf8, bool replace = true);
void ActivatePage(TPageControl& pages, int index);
void ClickListRow(TListBox& list, int row);
void DoubleClickListRow(TListBox& list, int row);
void ClickGridCell(TStringGrid& grid, int col, int row);
// Gives the keyboard focus to the control, as a click or Tab would.
void Focus(TWinControl& control);
// Clicks the window's close box: the window system asks the form to close.
void CloseBox(TForm& form);
// Handles the pending messages, as the user waiting a moment would see.
void Pump();

// The topmost child of `parent` at (x, y) in its client coordinates.
TControl* ControlAt(TWinControl& parent, int x, int y);
// Renders the form (shown or not) into a PNG file; false when it cannot be written.
bool SaveFormPng(TForm& form, const String& path);

}  // namespace user
