// The main window with the script editor and the custom scene window made as
// the entry point makes them, and one script memo of the Scripts page shown.
#pragma once

#include <string>
#include <vector>

#include "ostrel/window/custom_scene.h"
#include "ostrel/window/script_editor.h"
#include "tests/ostrel/main_window_fixture.h"

class ScriptEditorTest : public MainWindowTest {
 protected:
  void TearDown() override {
    delete scenes;
    delete editor;
    MainWindowTest::TearDown();
  }

  // The Byte Script memo of output 1, shown on the Scripts page with `text`.
  void StartWithMemo(const std::string& text) {
    Start(PluginProject{});
    editor = new TVEdicion(nullptr);
    scenes = new TForm2(nullptr);
    group = form->ChannelControls.Copy<TWinControl>(PanelFamily::ScriptGroupControls,
                                                    ScriptMember::Group, 0);
    memo = form->ChannelControls.Copy<TMemo>(PanelFamily::ScriptGroupControls,
                                             ScriptMember::ByteMemo, 0);
    group->Show();
    memo->Show();
    memo->SetText(text);
    user::ActivatePage(*form->PageControl, form->Scripts->PageIndex());
  }

  // Clicks the memo; `actor` then works in the editor and must close it.
  void Edit(std::function<void(TVEdicion&)> actor) {
    ExpectModal([actor](TForm& shown) { actor(static_cast<TVEdicion&>(shown)); });
    user::Click(*memo);
  }

  static std::vector<std::string> Lines(const TMemo& m) { return m.Lines().ToVector(); }

  template <class T>
  T& Control(TForm& owner, const std::string& name) {
    return *owner.RequireComponent<T>(name);
  }

  TVEdicion* editor = nullptr;
  TForm2* scenes = nullptr;
  TWinControl* group = nullptr;
  TMemo* memo = nullptr;
};
