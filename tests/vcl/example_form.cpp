// The example form's handlers: each records its name (and the sender's Tag where
// handlers are shared).
#include "tests/vcl/example_form.h"

namespace {

// Maps each handler name used in the layout's On... properties to a member function, so LoadLayout
// can bind the handlers by name.
const LayoutHandler<TExampleForm> kHandlers[] = {
    {"FormCreate", &TExampleForm::FormCreate},   {"FormClose", &TExampleForm::FormClose},
    {"EditChange", &TExampleForm::EditChange},   {"MemoChange", &TExampleForm::MemoChange},
    {"CheckClick", &TExampleForm::CheckClick},   {"RadioClick", &TExampleForm::RadioClick},
    {"ComboChange", &TExampleForm::ComboChange}, {"PagesChange", &TExampleForm::PagesChange},
    {"ListClick", &TExampleForm::ListClick},     {"ButtonOkClick", &TExampleForm::ButtonOkClick},
    {"Timer1Timer", &TExampleForm::Timer1Timer},
};

}  // namespace

TExampleForm::TExampleForm(TComponent* AOwner) : TForm(AOwner) {
  // The layout creates the components, so it must be loaded before any RequireComponent call
  // below.
  LoadLayout(*this, kExampleFormLayout, kHandlers);
  // Each name must match an object name in kExampleFormLayout.
  Pages = RequireComponent<TPageControl>("Pages");
  SheetMain = RequireComponent<TTabSheet>("SheetMain");
  SheetList = RequireComponent<TTabSheet>("SheetList");
  Edit1 = RequireComponent<TEdit>("Edit1");
  Memo1 = RequireComponent<TMemo>("Memo1");
  Check1 = RequireComponent<TCheckBox>("Check1");
  Radio1 = RequireComponent<TRadioButton>("Radio1");
  Radio2 = RequireComponent<TRadioButton>("Radio2");
  Combo1 = RequireComponent<TComboBox>("Combo1");
  List1 = RequireComponent<TListBox>("List1");
  Picture1 = RequireComponent<TImage>("Picture1");
  ButtonOk = RequireComponent<TButton>("ButtonOk");
  Timer1 = RequireComponent<TTimer>("Timer1");
}

// Each handler appends its own name to events, and the tests compare that sequence.
void TExampleForm::FormCreate(TObject*) { events.push_back("FormCreate"); }
void TExampleForm::FormClose(TObject*, TCloseAction&) { events.push_back("FormClose"); }
void TExampleForm::EditChange(TObject*) { events.push_back("EditChange"); }
void TExampleForm::MemoChange(TObject*) { events.push_back("MemoChange"); }

// Setting another control from inside a handler shows the nesting order.
void TExampleForm::CheckClick(TObject*) {
  events.push_back("CheckClick:begin");
  // Edit1 fires OnChange only when its text changes, so EditChange is recorded between begin and
  // end only when "on" or "off" differs from the current text.
  Edit1->SetText(Check1->Checked() ? "on" : "off");
  events.push_back("CheckClick:end");
}

void TExampleForm::RadioClick(TObject* Sender) {
  // Uses the Sender's Tag rather than a fixed control, so the shared handler tells Radio1 (Tag 1)
  // from Radio2 (Tag 2) and from copies such as Tag 9.
  events.push_back("RadioClick:" + std::to_string(static_cast<TComponent*>(Sender)->Tag()));
}

void TExampleForm::ComboChange(TObject*) {
  // Reads Combo1's index when the handler runs, so it records the index after the change.
  events.push_back("ComboChange:" + std::to_string(Combo1->ItemIndex()));
}
void TExampleForm::PagesChange(TObject*) {
  // Records the page index current when the handler runs.
  events.push_back("PagesChange:" + std::to_string(Pages->ActivePageIndex()));
}
void TExampleForm::ListClick(TObject*) {
  // Records List1's selected row when the handler runs.
  events.push_back("ListClick:" + std::to_string(List1->ItemIndex()));
}
void TExampleForm::ButtonOkClick(TObject*) { events.push_back("ButtonOkClick"); }
void TExampleForm::Timer1Timer(TObject*) { events.push_back("Timer1Timer"); }
