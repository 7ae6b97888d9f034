// The object rows' edit states and hints, and the function blocks' IO labels.
#pragma once

class TForm1;

struct ObjectRowStates {
  explicit ObjectRowStates(TForm1& form) : form_(form) {}
  void UpdateObjectRowEdits();
  void SetObjectRowHints();
  void SetFunctionBlockIoLabels(int type, int group, int block, int io);

 private:
  TForm1& form_;
};
