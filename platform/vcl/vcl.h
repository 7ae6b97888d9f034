// The class library that the program's windows are written against: VCL-style
// components backed by Qt 6 widgets with absolute geometry. Include this header only.
//
// Conventions
// - Properties are getter/setter pairs named after the property: Text() / SetText(),
//   ItemIndex() / SetItemIndex(), Left() / SetLeft(). Collections are returned by
//   reference (combo->Items().Add("x"), memo->Lines().Count()); copy one into another
//   with Assign (copy->Items().Assign(tmpl->Items()), copy->SetFont(tmpl->Font())).
// - Events are public data members holding plain values (TNotifyEvent is a
//   std::function): copy->OnClick = tmpl->OnClick.
// - Text is 8-bit Latin-1 in std::string (String); memo texts use CR LF breaks.
// - Event rules: a user's action fires the event. From code, SetText on an edit or a
//   memo fires OnChange only when the text changes; TCheckBox::SetChecked fires OnClick
//   only on a change, nested in the caller; TRadioButton::SetChecked(true) fires OnClick
//   and clears its siblings; combo ItemIndex/Text/Items, list selections and the active
//   page fire nothing. OnEnter/OnExit follow the focus within one form.
// - Visible() and Enabled() are the control's own flags; Showing() is the effect.
// - Components are owned: new TEdit(form) lives until the form goes; controls show
//   inside their Parent (edit->SetParent(panel)).
// - Forms load their stored layout in their constructor with LoadLayout (layout.h),
//   binding handler names through a table of LayoutHandler rows, then reach their
//   components with RequireComponent<T>(name). Pictures named by a layout are built in
//   with vespra_vcl_embed_pictures() in CMake or read from LayoutOptions::pictureFolder.
// - Application->MessageBox and TOpenDialog/TSaveDialog go through Dialogs(), which
//   tests replace with scripted answers (platform/vcl/testing).
// - A form's Width and Height are its client size; window frames are the desktop's.
#pragma once

#include "platform/vcl/application.h"
#include "platform/vcl/component.h"
#include "platform/vcl/control.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/lists.h"
#include "platform/vcl/pages.h"
#include "platform/vcl/picture.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/strings.h"
