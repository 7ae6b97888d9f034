// A shown example form, its picture made at test time.
#pragma once

#include <memory>

#include "platform/vcl/testing/gui_test.h"
#include "tests/vcl/example_form.h"
#include "tests/vcl/test_jpeg.h"

// Each test gets a shown example form whose events list starts empty.
class ExampleFormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // This must come before the form is built, because the layout loads Picture1 from
    // 'example.jpg'.
    RegisterLayoutPicture("example.jpg", MakeTestJpeg(16, 8, clRed));
    form = std::make_unique<TExampleForm>(nullptr);
    form->Show();
    user::Pump();
    form->events.clear();
  }
  void TearDown() override {
    // The form is destroyed before the base teardown runs.
    form.reset();
    GuiTest::TearDown();
  }

  std::unique_ptr<TExampleForm> form;
};
