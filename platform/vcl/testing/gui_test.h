// The shared fixture of GUI tests: one application per process, headless, with
// scripted dialogs and scripted modal forms.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "platform/vcl/testing/scripted_dialogs.h"
#include "platform/vcl/testing/user_actions.h"

// Creates the application once (offscreen unless a platform is chosen).
TApplication& TestApplication();

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The next ShowModal runs `actor` as the user instead of waiting; a form still open
  // after its actor, or a modal form nobody expected, fails the test.
  void ExpectModal(std::function<void(TForm&)> actor) { modalActors_.push_back(std::move(actor)); }

  ScriptedDialogs dialogs;

 private:
  std::deque<std::function<void(TForm&)>> modalActors_;
  DialogService* previousDialogs_ = nullptr;
};
