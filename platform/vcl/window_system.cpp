// The window system's abilities, asked of Qt's platform and, on X11, of the
// X server.
#include "platform/vcl/window_system.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A compositing manager owns the selection _NET_WM_CM_S<screen>; Qt opens the
// display's default screen, which is 0 unless DISPLAY names another.
bool X11CompositingManagerRunning(xcb_connection_t* connection) {
  int screen = 0;
  if (const char* display = std::getenv("DISPLAY"))
    if (const char* dot = std::strrchr(display, '.'); dot && std::strchr(display, ':') < dot)
      screen = std::atoi(dot + 1);
  const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.c_str()),
      nullptr);
  if (!atom) return false;
  const xcb_atom_t selection = atom->atom;
  std::free(atom);
  if (selection == XCB_ATOM_NONE) return false;
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, selection), nullptr);
  if (!owner) return false;
  const bool running = owner->owner != XCB_WINDOW_NONE;
  std::free(owner);
  return running;
}

}  // namespace

bool WindowSystemDrawsTranslucency() {
  // Wayland composites every window; the off-screen platform draws it.
  if (!qGuiApp || QGuiApplication::platformName() != "xcb") return true;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  return connection && X11CompositingManagerRunning(connection);
}
