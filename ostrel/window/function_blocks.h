// The Logic page's function blocks: their controls follow their type and
// choices and their objects follow the controls.
#pragma once

#include "platform/vcl/vcl.h"

class TForm1;

struct FunctionBlocks {
  explicit FunctionBlocks(TForm1& form) : form_(form) {}
  void Combo_FB_IO_Change(TObject* Sender);
  void Combo_FB_OpChange(TObject* Sender);
  void Combo_FB_TypeChange(TObject* Sender);
  void SetupFunctionBlock(int type, int group, int block, bool allocateDefaults);
  void SetFunctionBlockIoObject(int type, int group, int block, int io, int choice);
  void UpdateFunctionBlockIo(int type, int group, int block);
  void FillFunctionBlockIoItems(int type, int group, int block);
  void LoadFunctionBlockObjects();

 private:
  TForm1& form_;
};
