// A small form built from a stored layout; it records every handler it runs.
#pragma once

#include <vector>

#include "platform/vcl/vcl.h"

// Defined in example_form_layout.cpp.
extern const char kExampleFormLayout[];

// A form whose controls and handler bindings come from kExampleFormLayout; the constructor looks
// up each control pointer below by name.
class TExampleForm : public TForm {
 public:
  explicit TExampleForm(TComponent* AOwner);

  // These point to components created by the layout.
  TPageControl* Pages;
  TTabSheet* SheetMain;
  TTabSheet* SheetList;
  TEdit* Edit1;
  TMemo* Memo1;
  TCheckBox* Check1;
  TRadioButton* Radio1;
  TRadioButton* Radio2;
  TComboBox* Combo1;
  TListBox* List1;
  TImage* Picture1;
  TButton* ButtonOk;
  TTimer* Timer1;

  // Handler names in the order the handlers ran; the tests clear this list and compare it.
  std::vector<String> events;

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void EditChange(TObject* Sender);
  void MemoChange(TObject* Sender);
  void CheckClick(TObject* Sender);
  void RadioClick(TObject* Sender);
  void ComboChange(TObject* Sender);
  void PagesChange(TObject* Sender);
  void ListClick(TObject* Sender);
  void ButtonOkClick(TObject* Sender);
  void Timer1Timer(TObject* Sender);
};
