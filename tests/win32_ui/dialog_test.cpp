// The modal dialog runner, the window tree, registered messages, message boxes and
// menus of the windows stand-in.
#include "platform/win32/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/menu.h"
#include "platform/win32/message_box.h"
#include "platform/win32/message_loop.h"

namespace {
// What a dialog procedure saw, and how the test wants it to end.
struct DialogScript {
  // Events the procedure records in the order they arrive; each test compares the whole list.
  std::vector<std::string> seen;
  // Counted down on each WM_TIMER. At zero, the script either ends the dialog or posts WM_CLOSE.
  int timerTicksBeforeEnd = 3;
  // When false, WM_CLOSE returns FALSE and is left to the default handling, which the close test
  // expects to turn into IDCANCEL.
  bool handleClose = false;
  // The value passed to EndDialog. A negative value makes the last tick post WM_CLOSE instead.
  INT_PTR result = 1;
};

// The script pointer arrives as the WM_INITDIALOG lParam and is stored in GWLP_USERDATA so that
// later messages can find it. Messages that come before it is stored see a null script and return
// FALSE.
INT_PTR ScriptedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
  auto* script = reinterpret_cast<DialogScript*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  if (!script) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      script->seen.push_back("init");
      // A 1 ms timer drives the script, so the modal loop ends without any input.
      SetTimer(dialog, 1, 1, nullptr);
      return TRUE;
    case WM_SHOWWINDOW:
      script->seen.push_back(wParam ? "show" : "hide");
      // Hiding the dialog at once records "show" followed by "hide".
      ShowWindow(dialog, SW_HIDE);
      return TRUE;
    case WM_TIMER:
      script->seen.push_back("timer");
      if (--script->timerTicksBeforeEnd == 0) {
        // With a negative result, the dialog is ended through WM_CLOSE so that the default close
        // path runs.
        if (script->result < 0) {
          PostMessageA(dialog, WM_CLOSE, 0, 0);
        } else {
          // The timer is killed before EndDialog so that no later tick is recorded.
          KillTimer(dialog, 1);
          EndDialog(dialog, script->result);
        }
      }
      return TRUE;
    case WM_CLOSE:
      script->seen.push_back("close");
      return script->handleClose ? TRUE : FALSE;
    case WM_COMMAND:
      script->seen.push_back("command " + std::to_string(LOWORD(wParam)));
      // IDCANCEL ends the dialog with 2, the result the close test expects.
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 2);
      return TRUE;
    case WM_DESTROY:
      script->seen.push_back("destroy");
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT QuietProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// With three ticks, the list is init, show, hide, three timers and destroy. Once it ends, the
// dialog must also be gone from the owner's children.
TEST(Dialog, RunsInitTimersAndEndsWithTheGivenResult) {
  HWND owner = CreateWindowObject("ETS", WS_OVERLAPPEDWINDOW, nullptr, &QuietProc);
  DialogScript script;
  script.result = 1;
  const INT_PTR result = DialogBoxParamA({WS_CHILD | DS_CENTER, ""}, owner, &ScriptedDialogProc,
                                         reinterpret_cast<LPARAM>(&script));
  EXPECT_EQ(result, 1);
  const std::vector<std::string> expected{"init",  "show",  "hide",   "timer",
                                          "timer", "timer", "destroy"};
  EXPECT_EQ(script.seen, expected);
  EXPECT_EQ(GetWindow(owner, GW_CHILD), nullptr);  // the dialog is gone
  DestroyWindow(owner);
}

// One tick with result -1: the unhandled close arrives as WM_COMMAND with IDCANCEL (2), which the
// procedure ends with 2.
TEST(Dialog, UnhandledCloseBecomesCancel) {
  DialogScript script;
  script.result = -1;  // posts WM_CLOSE on the last tick
  script.timerTicksBeforeEnd = 1;
  EXPECT_EQ(DialogBoxParamA({WS_POPUP, ""}, nullptr, &ScriptedDialogProc,
                            reinterpret_cast<LPARAM>(&script)),
            2);
  const std::vector<std::string> expected{"init",  "show",      "hide",   "timer",
                                          "close", "command 2", "destroy"};
  EXPECT_EQ(script.seen, expected);
}

// A destroyed owner makes DialogBoxParamA return -1 before any message reaches the procedure, so
// nothing is recorded.
TEST(Dialog, ABadParentFailsWithMinusOne) {
  DialogScript script;
  HWND gone = CreateWindowObject("", WS_POPUP, nullptr, &QuietProc);
  DestroyWindow(gone);
  EXPECT_EQ(
      DialogBoxParamA({WS_CHILD, ""}, gone, &ScriptedDialogProc, reinterpret_cast<LPARAM>(&script)),
      -1);
  EXPECT_TRUE(script.seen.empty());
}

// A WS_POPUP window created with a parent reports it as both parent and owner, a WS_CHILD window
// has a parent but no owner, and a top-level window has neither.
TEST(Windows, ChildAndOwnerLeadToTheTopLevelWindow) {
  HWND top = CreateWindowObject("top", WS_OVERLAPPEDWINDOW, nullptr, &QuietProc);
  HWND popup = CreateWindowObject("popup", WS_POPUP, top, &QuietProc);
  HWND child = CreateWindowObject("child", WS_CHILD, popup, &QuietProc);
  EXPECT_EQ(GetParent(child), popup);
  EXPECT_TRUE(GetWindowLongA(child, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(GetParent(popup), top);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
  EXPECT_EQ(GetWindow(child, GW_OWNER), nullptr);
  EXPECT_EQ(GetParent(top), nullptr);
  DestroyWindow(top);  // owned and child windows go with it
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_FALSE(IsWindow(child));
}

// Registered ids start at 0xC000, names match regardless of case, different names get different
// ids, and an empty name gets 0.
TEST(Windows, RegisteredMessagesAreStablePerName) {
  const UINT first = RegisterWindowMessageA("ETS3:GETAPPPROC");
  EXPECT_GE(first, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA("ets3:getappproc"), first);
  EXPECT_NE(RegisterWindowMessageA("Other"), first);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

TEST(MessageBox, GoesToTheSinkAndNeverBlocks) {
  std::vector<MessageBoxRecord> boxes;
  // The sink stands in for the blocking box, and its return value becomes the result of
  // MessageBoxA.
  MessageBoxSink previous = SetMessageBoxSink([&](const MessageBoxRecord& box) {
    boxes.push_back(box);
    return IDNO;
  });
  EXPECT_EQ(MessageBoxA(nullptr, "failed\n\n", "INFO", MB_OK | MB_TASKMODAL), IDNO);
  // Restoring the previous sink keeps later boxes away from this lambda and its local vector.
  SetMessageBoxSink(previous);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "failed\n\n");
  EXPECT_EQ(boxes[0].caption, "INFO");
  // MB_OK is zero, so the recorded flags equal MB_TASKMODAL alone.
  EXPECT_EQ(boxes[0].flags, MB_TASKMODAL);
}

// Position 5 lies past the end, so that insert appends. MF_BYCOMMAND inserts before the item with
// command 100, which puts 99 first, and an unknown command inserts nothing.
TEST(Menu, InsertsByPositionAndByCommand) {
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, 100, "Plugin - Do this"));
  ASSERT_TRUE(InsertMenuA(menu, 5, MF_BYPOSITION | MF_STRING, 101, "Plugin - Do that"));
  ASSERT_TRUE(InsertMenuA(menu, 100, MF_BYCOMMAND | MF_STRING, 99, "First"));
  EXPECT_FALSE(InsertMenuA(menu, 42, MF_BYCOMMAND | MF_STRING, 7, "No such command"));
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(GetMenuItemID(menu, 0), 99u);
  EXPECT_EQ(GetMenuItemText(menu, 1), "Plugin - Do this");
  EXPECT_EQ(GetMenuItemID(menu, 2), 101u);
  // A position past the end yields 0xFFFFFFFF, that is -1 as a UINT.
  EXPECT_EQ(GetMenuItemID(menu, 3), 0xFFFFFFFFu);
  EXPECT_TRUE(DestroyMenu(menu));
  // A destroyed menu reports -1 items.
  EXPECT_EQ(GetMenuItemCount(menu), -1);
}
}  // namespace
