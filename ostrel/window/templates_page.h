// The Templates page: its list of the baggage folder's template files and the
// dialog that saves the device blob as one.
#pragma once

#include <string>

#include "ostrel/window/template_list.h"
#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct TemplatesPage {
  explicit TemplatesPage(TForm1& form) : form_(form) {}
  static const WindowPart kPart;

  TListBox* ListTemplates = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;

  void FileListBox1Change();  // refreshes the list from the folder
  std::string SelectedTemplate() const;
  // The selected template into the device blob; false when none was read.
  bool ReadSelectedTemplate();
  void SpeedButton9Click();
  void SpeedButton10Click();

 private:
  TForm1& form_;
  TemplateList templates_;
};
