// The window's channel controls as plain values, for the project code that
// reads them through ParameterControls.
#pragma once

#include <map>
#include <set>
#include <string>

#include "ostrel/project/parameter_controls.h"

// The window's controls as plain values: a combo without a value has no
// selection, an edit without one holds "0", nothing is ticked.
class FakeControls final : public project::ParameterControls {
 public:
  std::map<std::string, int> items;
  std::map<std::string, std::string> texts;
  std::set<std::string> ticked;
  std::map<std::string, std::string> rows;  // ticked rows and their name edits

  int ItemIndex(const project::ControlId& control) const override {
    const auto it = items.find(KeyOf(control));
    return it == items.end() ? -1 : it->second;
  }
  std::string Text(const project::ControlId& control) const override {
    const auto it = texts.find(KeyOf(control));
    return it == texts.end() ? "0" : it->second;
  }
  bool Checked(const project::ControlId& control) const override {
    return ticked.contains(KeyOf(control));
  }
  bool RowTicked(project::RowFamily family, int index, int row) const override {
    return rows.contains(RowKey(family, index, row));
  }
  std::string RowText(project::RowFamily family, int index, int row) const override {
    const auto it = rows.find(RowKey(family, index, row));
    return it == rows.end() ? "unticked" : it->second;
  }

  static std::string KeyOf(const project::ControlId& control) {
    return std::to_string(static_cast<int>(control.value)) + "." + std::to_string(control.index);
  }
  static std::string RowKey(project::RowFamily family, int index, int row) {
    return std::to_string(static_cast<int>(family)) + ":" + std::to_string(index) + ":" +
           std::to_string(row);
  }
};
