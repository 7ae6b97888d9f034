// The per-channel copies that BuildChannelPanels makes, by family, index and
// member, and the object rows by family, index and row. Every other part of the
// window reaches a channel's control through these tables; a look-up outside
// them finds nothing.
#pragma once

#include <array>
#include <vector>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/window/panel_family.h"
#include "platform/vcl/vcl.h"

class ChannelControlTables {
 public:
  bool Built() const { return built_; }

  // The copy of `member` at `index`, nullptr outside the family's table or when
  // the copy is not of kind T.
  template <class T>
  T* Copy(PanelFamily family, int member, int index) const {
    return dynamic_cast<T*>(CopyControl(family, member, index));
  }
  TControl* CopyControl(PanelFamily family, int member, int index) const;
  // A row's name edit and check box, nullptr outside the rows built.
  TEdit* RowEdit(project::RowFamily family, int index, int row) const;
  TCheckBox* RowCheck(project::RowFamily family, int index, int row) const;

  // For the construction: every slot sized, then filled once.
  void Size();
  void SetCopy(PanelFamily family, int member, int index, TControl* control);
  void SetRow(project::RowFamily family, int index, int row, TEdit* edit, TCheckBox* check);
  void MarkBuilt() { built_ = true; }

 private:
  struct Row {
    TEdit* edit = nullptr;
    TCheckBox* check = nullptr;
  };
  const Row* RowAt(project::RowFamily family, int index, int row) const;

  std::array<std::vector<std::vector<TControl*>>, kPanelFamilyCount> copies_;  // [index][member]
  std::array<std::vector<std::vector<Row>>, project::kRowFamilyCount> rows_;   // [index][row]
  bool built_ = false;
};
