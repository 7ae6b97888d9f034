// The position of a virtual method in its class's table of functions, read from a
// pointer to member function as the Itanium C++ ABI lays it out (1 + the byte
// offset of the table entry), so tests can check the positions a COM caller uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

template <class Method>
int VtableSlot(Method method) {
  static_assert(sizeof(Method) == 2 * sizeof(std::uintptr_t), "unexpected member pointer");
  std::uintptr_t words[2];
  std::memcpy(words, &method, sizeof words);
  if ((words[0] & 1) == 0 || words[1] != 0) return -1;  // not virtual, or not the primary table
  return static_cast<int>((words[0] - 1) / sizeof(void*));
}
