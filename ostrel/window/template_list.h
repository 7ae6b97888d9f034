// The Templates page's list: the template files as the folder names them, row by
// row. The rows show those names as text of the window's code page, which cannot
// hold every file name (and mark a refused template), so a chosen row is found
// here, not by its text.
#pragma once

#include <string>
#include <vector>

struct TemplateList {
  std::vector<std::string> files;
  bool refreshing = false;
};
