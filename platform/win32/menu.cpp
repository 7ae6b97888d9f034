// Popup menus as lists of items.
#include "platform/win32/menu.h"

#include <algorithm>
#include <set>
#include <vector>

// What an HMENU points to; items are kept in display order.
struct MenuObject {
  struct Item {
    UINT flags;
    std::uintptr_t id;
    std::string text;
  };
  std::vector<Item> items;
};

namespace {
// Every menu created and not yet destroyed; IsLive checks it before any use, so an unknown or
// destroyed handle fails instead of being read.
std::set<HMENU>& LiveMenus() {
  static std::set<HMENU> menus;
  return menus;
}
bool IsLive(HMENU menu) { return menu && LiveMenus().count(menu) != 0; }
}  // namespace

HMENU CreatePopupMenu() {
  auto* menu = new MenuObject;
  LiveMenus().insert(menu);
  return menu;
}

BOOL DestroyMenu(HMENU menu) {
  if (!IsLive(menu)) return FALSE;
  LiveMenus().erase(menu);
  delete menu;
  return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, std::uintptr_t commandId, LPCSTR text) {
  if (!IsLive(menu)) return FALSE;
  auto& items = menu->items;
  auto where = items.end();
  // By position, a position past the last item leaves where at the end, so the item is appended:
  // with 2 items, position 5 inserts a third. By command, an id not found fails with FALSE.
  if (flags & MF_BYPOSITION) {
    if (position < items.size()) where = items.begin() + position;
  } else {
    where = std::find_if(items.begin(), items.end(),
                         [&](const MenuObject::Item& item) { return item.id == position; });
    if (where == items.end()) return FALSE;
  }
  // MF_BYPOSITION is not stored with the item; a separator or a null text stores an empty text.
  items.insert(where,
               {flags & ~MF_BYPOSITION, commandId, (flags & MF_SEPARATOR) || !text ? "" : text});
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  return IsLive(menu) ? static_cast<int>(menu->items.size()) : -1;
}

// 0xFFFFFFFF for a dead menu or a position out of range; the stored id is narrowed to UINT.
UINT GetMenuItemID(HMENU menu, int position) {
  if (!IsLive(menu) || position < 0 || position >= GetMenuItemCount(menu)) return 0xFFFFFFFF;
  return static_cast<UINT>(menu->items[static_cast<std::size_t>(position)].id);
}

// An empty string for a dead menu or a bad position, the same as for an item stored with no text.
std::string GetMenuItemText(HMENU menu, int position) {
  if (!IsLive(menu) || position < 0 || position >= GetMenuItemCount(menu)) return {};
  return menu->items[static_cast<std::size_t>(position)].text;
}
