// Which actions raise which events, from the user and from code, in nested order.
#include <functional>

#include "tests/vcl/example_fixture.h"

namespace {

using Events = std::vector<String>;

// One case of the table below: act runs on a freshly shown form, expected is the exact ordered
// list of handler names that act must record, and check adds assertions on the form's state
// afterwards.
struct EventRule {
  const char* what;
  std::function<void(TExampleForm&)> act;
  Events expected;
  // Defaults to doing nothing, so a rule that only tests events can leave this field out.
  std::function<void(TExampleForm&)> check = [](TExampleForm&) {};
};

// Each rule starts from the layout's initial state: Edit1 holds 'start', Memo1 holds 'first' and
// 'second', Check1 is off, Radio1 is on, Combo1 shows item 0 ('None'), and Pages shows SheetMain.
const EventRule kRules[] = {
    {"user typing fires OnChange per key",
     [](TExampleForm& f) { user::TypeText(*f.Edit1, "ab"); },
     {"EditChange", "EditChange", "EditChange"},  // the clearing, then each key
     [](TExampleForm& f) { EXPECT_EQ(f.Edit1->Text(), "ab"); }},
    {"edit text set to a new value fires OnChange",
     [](TExampleForm& f) { f.Edit1->SetText("new"); },
     {"EditChange"}},
    {"edit text set to the same value fires nothing",
     [](TExampleForm& f) { f.Edit1->SetText("start"); },
     {}},
    {"memo text set to a new value fires OnChange",
     [](TExampleForm& f) { f.Memo1->SetText("x\r\ny"); },
     {"MemoChange"}},
    {"memo text set to the same value fires nothing",
     [](TExampleForm& f) { f.Memo1->SetText("first\r\nsecond"); },
     {}},
    {"memo line added from code fires OnChange once",
     [](TExampleForm& f) { f.Memo1->Lines().Add("third"); },
     {"MemoChange"},
     [](TExampleForm& f) { EXPECT_EQ(f.Memo1->Lines().Count(), 3); }},
    {"memo lines added as a batch after a text change keep that text and fire OnChange once",
     [](TExampleForm& f) {
       // "typed" differs from "first\r\nsecond", so this step fires one MemoChange; the batch then
       // fires the second, and the lines are joined with \r\n.
       f.Memo1->SetText("typed");
       f.Memo1->Lines().AddStrings(TStringList{"third", "fourth"});
     },
     {"MemoChange", "MemoChange"},
     [](TExampleForm& f) { EXPECT_EQ(f.Memo1->Text(), "typed\r\nthird\r\nfourth"); }},
    {"an empty batch of memo lines fires nothing and keeps the text",
     [](TExampleForm& f) {
       // This SetText gives the single expected MemoChange; the empty batch below adds nothing to
       // events or text.
       f.Memo1->SetText("typed");
       f.Memo1->Lines().AddStrings(TStringList{});
     },
     {"MemoChange"},
     [](TExampleForm& f) { EXPECT_EQ(f.Memo1->Text(), "typed"); }},
    {"user typing in a memo fires OnChange",
     [](TExampleForm& f) { user::TypeText(*f.Memo1, "z", false); },
     {"MemoChange"}},
    {"check box set from code fires OnClick around nested changes",
     [](TExampleForm& f) { f.Check1->SetChecked(true); },
     {"CheckClick:begin", "EditChange", "CheckClick:end"}},
    {"check box set to its own state fires nothing",
     [](TExampleForm& f) { f.Check1->SetChecked(false); },
     {}},
    {"user click on a check box toggles it and fires OnClick",
     [](TExampleForm& f) { user::Click(*f.Check1); },
     {"CheckClick:begin", "EditChange", "CheckClick:end"},
     [](TExampleForm& f) { EXPECT_TRUE(f.Check1->Checked()); }},
    {"radio checked from code fires OnClick and clears its sibling",
     [](TExampleForm& f) { f.Radio2->SetChecked(true); },
     {"RadioClick:2"},
     [](TExampleForm& f) { EXPECT_FALSE(f.Radio1->Checked()); }},
    {"radio cleared from code fires nothing and leaves all off",
     [](TExampleForm& f) { f.Radio1->SetChecked(false); },
     {},
     [](TExampleForm& f) { EXPECT_FALSE(f.Radio1->Checked() || f.Radio2->Checked()); }},
    {"user click on a radio checks it and clears its sibling",
     [](TExampleForm& f) { user::Click(*f.Radio2); },
     {"RadioClick:2"},
     [](TExampleForm& f) { EXPECT_TRUE(f.Radio2->Checked() && !f.Radio1->Checked()); }},
    {"user click on the checked radio changes nothing",
     [](TExampleForm& f) { user::Click(*f.Radio1); },
     {},
     [](TExampleForm& f) { EXPECT_TRUE(f.Radio1->Checked()); }},
    {"combo item index from code fires nothing",
     [](TExampleForm& f) { f.Combo1->SetItemIndex(2); },
     {},
     [](TExampleForm& f) { EXPECT_EQ(f.Combo1->Text(), "Blinds"); }},
    {"combo index past the items selects none",
     [](TExampleForm& f) { f.Combo1->SetItemIndex(0xFF); },
     {},
     [](TExampleForm& f) { EXPECT_EQ(f.Combo1->ItemIndex(), -1); }},
    {"combo text and items from code fire nothing",
     [](TExampleForm& f) {
       // The layout has three items, so "Dimmer" lands at index 3, and setting the text to it
       // selects that item without firing OnChange.
       f.Combo1->Items().Add("Dimmer");
       f.Combo1->SetText("Dimmer");
     },
     {},
     [](TExampleForm& f) { EXPECT_EQ(f.Combo1->ItemIndex(), 3); }},
    {"deleting the selected combo item selects none and fires nothing",
     [](TExampleForm& f) { f.Combo1->Items().Delete(0); },
     {},
     [](TExampleForm& f) {
       // Item 0 was selected from the layout, so deleting it leaves no selection and empty text.
       EXPECT_EQ(f.Combo1->ItemIndex(), -1);
       EXPECT_EQ(f.Combo1->Text(), "");
     }},
    {"deleting a combo item before the selected one keeps the selected item",
     [](TExampleForm& f) {
       // Blinds is at index 2; deleting item 0 shifts it to index 1, and the selection follows it.
       f.Combo1->SetItemIndex(2);
       f.Combo1->Items().Delete(0);
     },
     {},
     [](TExampleForm& f) {
       EXPECT_EQ(f.Combo1->ItemIndex(), 1);
       EXPECT_EQ(f.Combo1->Text(), "Blinds");
     }},
    {"user picking a combo item fires OnChange",
     [](TExampleForm& f) { user::SelectComboItem(*f.Combo1, 1); },
     {"ComboChange:1"}},
    {"user picking the current combo item fires OnChange",
     [](TExampleForm& f) { user::SelectComboItem(*f.Combo1, 0); },
     {"ComboChange:0"}},
    {"active page from code fires nothing",
     [](TExampleForm& f) { f.Pages->SetActivePageIndex(1); },
     {}},
    {"user choosing a tab fires OnChange",
     [](TExampleForm& f) { user::ActivatePage(*f.Pages, 1); },
     {"PagesChange:1"}},
    {"list selection from code fires nothing",
     [](TExampleForm& f) { f.List1->SetItemIndex(2); },
     {},
     [](TExampleForm& f) { EXPECT_TRUE(f.List1->Selected(2)); }},
    {"user click on a list row fires OnClick",
     [](TExampleForm& f) {
       // Setting the page from code fires nothing, so only ListClick is expected; this step brings
       // SheetList, which holds List1, to the front before the row click.
       f.Pages->SetActivePageIndex(1);
       user::ClickListRow(*f.List1, 1);
     },
     {"ListClick:1"}},
    {"button click fires OnClick and sets the form's modal result",
     [](TExampleForm& f) { user::Click(*f.ButtonOk); },
     {"ButtonOkClick"},
     [](TExampleForm& f) { EXPECT_EQ(f.ModalResult(), mrOk); }},
};

// Runs every rule in kRules on its own new form, so no rule sees state left by another.
TEST_F(ExampleFormTest, ActionsRaiseTheEventsOfTheirRule) {
  for (const EventRule& rule : kRules) {
    // Failures inside this iteration are labelled with the rule's description.
    SCOPED_TRACE(rule.what);
    // Assigning the new form destroys the previous one, including the fixture's form on the first
    // pass.
    form = std::make_unique<TExampleForm>(nullptr);
    form->Show();
    // Messages from showing the form are handled first, and whatever they record is cleared, so
    // only act's events are compared.
    user::Pump();
    form->events.clear();
    rule.act(*form);
    // The whole vector is compared, so both the order and the count of events must match.
    EXPECT_EQ(form->events, rule.expected);
    rule.check(*form);
  }
}

// Handlers copied to new controls keep running the form's methods: CheckClick ignores its Sender,
// while RadioClick reports the Sender's Tag.
TEST_F(ExampleFormTest, CopiedHandlersRunForTheCopy) {
  auto* copy = new TCheckBox(form.get());
  copy->SetParent(form->SheetMain);
  copy->SetTag(7);
  copy->OnClick = form->Check1->OnClick;
  // CheckClick still reads Check1, which is off, and sets Edit1 to "off"; that differs from
  // "start", so EditChange appears nested inside it.
  copy->SetChecked(true);
  EXPECT_EQ(form->events, (Events{"CheckClick:begin", "EditChange", "CheckClick:end"}));
  auto* radio = new TRadioButton(form.get());
  radio->SetParent(form->SheetMain);
  radio->SetTag(9);
  radio->OnClick = form->Radio1->OnClick;
  form->events.clear();
  // The new radio reports its own Tag (9), and because it sits on the same sheet as Radio1,
  // checking it clears Radio1.
  user::Click(*radio);
  EXPECT_EQ(form->events, Events{"RadioClick:9"});
  EXPECT_FALSE(form->Radio1->Checked());
}

// An exception from a handler run by a user action goes to the exception box, which appends a full
// stop to the message.
TEST_F(ExampleFormTest, HandlerExceptionFromUserActionShowsTheExceptionBox) {
  form->Check1->OnClick = [](TObject*) { throw Exception("Invalid value"); };
  // The box's reply is queued before the click, so showing the box does not wait for input.
  dialogs.Answer(IDOK);
  user::Click(*form->Check1);
  ASSERT_EQ(dialogs.Log().size(), 1u);
  EXPECT_EQ(dialogs.Log()[0].text, "Invalid value.");
  // The click must have left Check1 on, since setting a check box to its own state fires nothing.
  EXPECT_THROW(form->Check1->SetChecked(false), Exception)
      << "from code the exception reaches the caller";
}

}  // namespace
