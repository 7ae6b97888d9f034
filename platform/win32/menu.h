// Menus, as far as a context menu needs them: items inserted by position or command,
// read back by position.
#pragma once

#include <string>

#include "platform/win32/win_types.h"

struct MenuObject;
using HMENU = MenuObject*;

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
// Inserts before the item at position (MF_BYPOSITION; at the end when beyond the last)
// or before the item with that command id (MF_BYCOMMAND).
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, std::uintptr_t commandId, LPCSTR text);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF when there is none
std::string GetMenuItemText(HMENU menu, int position);
