// The object rows' ticks and unticks and the General Parameters page's two Enable rows.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct ObjectRows {
  explicit ObjectRows(TForm1& form) : form_(form) {}
  static const WindowPart kPart;
  TCheckBox* Check_OEnable = nullptr;
  TEdit* Edit_OEnable = nullptr;
  TCheckBox* Check_OBLEnable = nullptr;
  TEdit* Edit_OBLEnable = nullptr;
  void EventoOCs(TObject* Sender);
  void UpdateEnableRowEdits();

 private:
  TForm1& form_;
};
