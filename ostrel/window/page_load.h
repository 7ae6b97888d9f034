// The page load: every page shows the device blob, the reverse of the Save's store.
#pragma once

#include "ostrel/project/channel_object_layout.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct PageLoad {
  explicit PageLoad(TForm1& form) : form_(form) {}
  void LoadObjectRows();
  void LoadChannel(int channel);
  void LoadRows(project::RowFamily family, int index);
  void LoadEnableObject(TCheckBox& check, TEdit& edit, const project::LoneObject& object);
  void LoadScenes();

 private:
  TForm1& form_;
};
