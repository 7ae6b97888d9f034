// The default and alternate texts of every object the window can create. The
// texts follow a few family rules (one text per channel, counted up), so they are
// generated from a small table of families into a compact map rather than kept
// as two arrays of half a million strings. Texts are Windows-1252 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ostrel/project/object_key.h"

namespace project {

class ObjectNameTable {
 public:
  // The text of `key`; "" for a key without a text, including keys outside
  // [200][10][256] (keys come from outside data).
  std::string_view lookup(ObjectKey key) const;
  void set(ObjectKey key, std::string text);
  std::size_t size() const { return texts_.size(); }

 private:
  std::unordered_map<std::size_t, std::string> texts_;
};

struct ObjectNameTables {
  ObjectNameTable defaultNames;    // DefaultObjectNames
  ObjectNameTable alternateNames;  // AlternateObjectNames: hints and labels
};

// Sets every text of both tables (the defaults first). Tables that hold their
// texts already are left as they are.
void FillDefaultObjectNames(ObjectNameTables& tables);

}  // namespace project
