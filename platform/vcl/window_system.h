// What the window system under the application can draw.
#pragma once

// Whether a top-level window's translucency reaches the screen. On X11 that
// takes a compositing manager; without one (a plain window manager, VNC, Xvfb)
// a translucent window may show nothing of its content, so it is kept opaque.
bool WindowSystemDrawsTranslucency();
