// Shows the example form as a real window (or headless with QT_QPA_PLATFORM=offscreen),
// for looking at the library by hand: vcl_example [--png file]
#include <cstring>

#include "platform/vcl/testing/user_actions.h"
#include "tests/vcl/example_form.h"
#include "tests/vcl/test_jpeg.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  try {
    Application->SetTitle("Example");
    RegisterLayoutPicture("example.jpg", MakeTestJpeg(16, 8, clRed));
    TExampleForm* form = nullptr;
    Application->CreateForm(form);
    form->ButtonOk->OnClick = [form](TObject*) { form->Close(); };
    if (argc == 3 && std::strcmp(argv[1], "--png") == 0) {
      form->Show();
      Application->ProcessMessages();
      return user::SaveFormPng(*form, argv[2]) ? 0 : 1;
    }
    Application->Run();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  return 0;
}
