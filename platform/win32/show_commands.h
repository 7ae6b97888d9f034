// How a window or a started program is shown, with the Windows values; shared by
// windows and WinExec so that a file may use both.
#pragma once

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
