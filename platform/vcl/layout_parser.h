// The stored-layout text: a tree of objects with properties, in the form-file style
//   object Form1: TForm1
//     Caption = 'KNX VESPRA'
//     object Combo1: TComboBox
//       Left = 8
//       Items.Strings = ('None' 'Binary')
//       OnChange = ComboIOChange
//     end
//   end
// Values: integers (also $hex, negative), 'strings' ('' is a quote, #13 a char code,
// pieces joined by +), identifiers (True, clWhite, handler names), sets [fsBold],
// lists ( ... ).
#pragma once

#include <vector>

#include "platform/vcl/types.h"

class LayoutError : public Exception {
 public:
  using Exception::Exception;
};

struct LayoutValue {
  enum class Kind { Integer, String, Identifier, Set, List };
  Kind kind = Kind::Integer;
  long long integer = 0;
  String text;                     // String and Identifier
  std::vector<String> set;         // Set
  std::vector<LayoutValue> items;  // List
};

struct LayoutProperty {
  String name;
  LayoutValue value;
  int line = 0;
};

struct LayoutObject {
  String name;
  String className;
  std::vector<LayoutProperty> properties;
  std::vector<LayoutObject> children;
  int line = 0;
};

// Throws LayoutError with the line of the fault.
LayoutObject ParseLayout(const String& text);
