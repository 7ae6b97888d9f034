// Ownership, look-up by name, own visibility flags, re-parenting and stacking.
#include <QWidget>
#include <array>
#include <memory>

#include "platform/vcl/testing/gui_test.h"

namespace {

// Each test gets a fresh 300x200 form that owns every component Make creates; TearDown destroys
// the form before the base fixture's teardown runs.
class ComponentTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
  }
  void TearDown() override {
    form.reset();
    GuiTest::TearDown();
  }
  // The owner is always the form, while the parent may be another control; owner and parent
  // therefore differ, and the panel test below relies on that.
  template <class T>
  T* Make(const String& name, TWinControl* parent, int left, int top, int width, int height) {
    auto* c = new T(form.get());
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
  }

  std::unique_ptr<TForm> form;
};

// Counts live instances through a shared counter: the constructor adds one and the destructor
// takes one away, so the count shows which instances were freed along with their owner.
struct Tracked : TComponent {
  Tracked(TComponent* owner, int* alive) : TComponent(owner), alive_(alive) { ++*alive_; }
  ~Tracked() override { --*alive_; }
  int* alive_;
};

// The lookup ignores case; a prefix such as "Combo1" and the empty name both find nothing.
TEST_F(ComponentTest, FindComponentIsCaseInsensitiveAndNullWhenAbsent) {
  auto* combo = Make<TComboBox>("Combo12", form.get(), 0, 0, 50, 20);
  struct Case {
    const char* name;
    TComponent* expected;
  } cases[] = {{"Combo12", combo},
               {"COMBO12", combo},
               {"combo12", combo},
               {"Combo1", nullptr},
               {"", nullptr}};
  for (const Case& c : cases) EXPECT_EQ(form->FindComponent(c.name), c.expected) << c.name;
}

// A second name that differs only by case throws, while any number of components with no name may
// share an owner.
TEST_F(ComponentTest, NamesAreUniqueAmongTheOwnersComponentsButCopiesMayBeUnnamed) {
  Make<TEdit>("Edit_OC0_O1", form.get(), 0, 0, 50, 20);
  auto* other = new TEdit(form.get());
  EXPECT_THROW(other->SetName("edit_oc0_o1"), Exception);
  new TEdit(form.get());  // a second unnamed copy
  EXPECT_EQ(form->FindComponent("Edit_OC0_O1")->Name(), "Edit_OC0_O1");
}

TEST_F(ComponentTest, OwnedComponentsAreFreedWithTheirOwner) {
  int alive = 0;
  auto* panel = Make<TPanel>("Panel1", form.get(), 0, 0, 100, 100);
  new Tracked(panel, &alive);
  new Tracked(form.get(), &alive);
  Make<TEdit>("Edit1", panel, 0, 0, 50, 20);
  EXPECT_EQ(alive, 2);
  delete panel;  // also destroys Edit1, its child, which the form owns
  EXPECT_EQ(form->FindComponent("Edit1"), nullptr);
  // The Tracked object owned by the panel is gone; the one owned by the form lives until the form
  // itself is destroyed.
  EXPECT_EQ(alive, 1);
  form.reset();
  EXPECT_EQ(alive, 0);
}

// Visible reports only the control's own flag, while Showing needs that flag and the flag of every
// ancestor.
TEST_F(ComponentTest, VisibleIsTheOwnFlagWhileShowingFollowsTheParents) {
  auto* group = Make<TGroupBox>("Group", form.get(), 0, 0, 100, 100);
  auto* edit = Make<TEdit>("Edit", group, 5, 5, 50, 20);
  form->Show();
  group->Hide();
  EXPECT_TRUE(edit->Visible());
  EXPECT_FALSE(edit->Showing());
  edit->Hide();
  // The edit was hidden while its group was hidden, so showing the group again leaves the edit
  // hidden.
  group->Show();
  EXPECT_FALSE(edit->Visible());
  EXPECT_FALSE(edit->Showing());
  edit->Show();
  EXPECT_TRUE(edit->Showing());
  form->Hide();
  EXPECT_TRUE(edit->Visible());
  EXPECT_FALSE(edit->Showing());
}

// Enabled is the control's own flag, but its widget is usable only while every parent is enabled
// too.
TEST_F(ComponentTest, EnabledIsTheOwnFlag) {
  auto* panel = Make<TPanel>("Panel", form.get(), 0, 0, 100, 100);
  auto* edit = Make<TEdit>("Edit", panel, 5, 5, 50, 20);
  panel->SetEnabled(false);
  EXPECT_TRUE(edit->Enabled());
  EXPECT_FALSE(edit->Widget()->isEnabled());
  panel->SetEnabled(true);
  EXPECT_TRUE(edit->Widget()->isEnabled());
}

TEST_F(ComponentTest, ReparentingKeepsGeometryAndTheOwnVisibleAndEnabledFlags) {
  auto* pageA = Make<TPanel>("A", form.get(), 0, 0, 140, 100);
  auto* pageB = Make<TPanel>("B", form.get(), 150, 0, 140, 100);
  auto* image = Make<TImage>("Fondo", pageA, 10, 20, 30, 40);
  image->Hide();
  image->SetParent(pageB);
  EXPECT_EQ(image->Parent(), pageB);
  EXPECT_EQ((std::array{image->Left(), image->Top(), image->Width(), image->Height()}),
            (std::array{10, 20, 30, 40}));
  EXPECT_FALSE(image->Visible());
  EXPECT_EQ(pageA->ControlCount(), 0);
  EXPECT_EQ(pageB->ControlCount(), 1);
  // Enabled likewise: the own flag moves along, the parent's state stays behind.
  auto* edit = Make<TEdit>("Edit", pageA, 5, 5, 50, 20);
  auto* disabledEdit = Make<TEdit>("DisabledEdit", pageA, 5, 30, 50, 20);
  disabledEdit->SetEnabled(false);
  pageA->SetEnabled(false);
  // Both edits move from the disabled pageA to the enabled pageB: the plain edit becomes usable
  // again, and disabledEdit keeps its own flag switched off.
  for (TEdit* moved : {edit, disabledEdit}) moved->SetParent(pageB);
  EXPECT_TRUE(edit->Enabled() && edit->Widget()->isEnabled());
  EXPECT_FALSE(disabledEdit->Enabled() || disabledEdit->Widget()->isEnabled());
}

TEST_F(ComponentTest, GraphicControlsStayBeneathWindowedSiblings) {
  form->Show();
  // Created after the edit, the label still lies beneath it.
  auto* edit = Make<TEdit>("Edit", form.get(), 10, 10, 100, 20);
  auto* label = Make<TLabel>("Label", form.get(), 10, 10, 100, 20);
  // With AutoSize off, the label keeps the bounds it was given, so it overlaps the edit at
  // (20,15).
  label->SetAutoSize(false);
  EXPECT_EQ(user::ControlAt(*form, 20, 15), edit);
  // BringToFront cannot lift a graphic control above a windowed sibling.
  label->BringToFront();
  EXPECT_EQ(user::ControlAt(*form, 20, 15), edit);
  // Within a tier, the later one is on top, and BringToFront / SendToBack reorder.
  auto* shape = Make<TShape>("Shape", form.get(), 50, 50, 40, 40);
  auto* image = Make<TImage>("Image", form.get(), 50, 50, 40, 40);
  EXPECT_EQ(user::ControlAt(*form, 60, 60), image);
  shape->BringToFront();
  EXPECT_EQ(user::ControlAt(*form, 60, 60), shape);
  auto* memo = Make<TMemo>("Memo", form.get(), 150, 50, 40, 40);
  auto* check = Make<TCheckBox>("Check", form.get(), 150, 50, 40, 40);
  EXPECT_EQ(user::ControlAt(*form, 160, 60), check);
  check->SendToBack();
  // After SendToBack, the check lies under the memo, which was created before it.
  EXPECT_EQ(user::ControlAt(*form, 160, 60), memo);
  // Re-parenting puts a control on top of its tier in the new parent.
  auto* panel = Make<TPanel>("Panel", form.get(), 200, 0, 100, 100);
  auto* edit2 = Make<TEdit>("Edit2", panel, 0, 0, 50, 20);
  auto* label2 = Make<TLabel>("Label2", form.get(), 0, 0, 50, 20);
  label2->SetAutoSize(false);
  // Moved into the panel, label2 is the top graphic control there but still lies beneath edit2.
  label2->SetParent(panel);
  EXPECT_EQ(user::ControlAt(*panel, 5, 5), edit2);
  edit->SetParent(panel);
  // Re-parenting keeps the edit at its old (10,10), which does not cover (5,5); SetBounds moves it
  // over edit2 so the hit test can show its new place on top.
  edit->SetBounds(0, 0, 50, 20);
  EXPECT_EQ(user::ControlAt(*panel, 5, 5), edit);
}

// The hint becomes the widget's tooltip only while ShowHint is in effect, and the edit starts out
// following the form, whose switch is off.
TEST_F(ComponentTest, HintsShowWhenTheFormSwitchIsOn) {
  auto* edit = Make<TEdit>("Edit", form.get(), 0, 0, 50, 20);
  edit->SetHint("Alternate name");
  EXPECT_FALSE(edit->ShowHint());
  EXPECT_TRUE(edit->Widget()->toolTip().isEmpty());
  form->SetShowHint(true);
  EXPECT_TRUE(edit->ShowHint());
  EXPECT_EQ(edit->Widget()->toolTip().toStdString(), "Alternate name");
  // Setting the edit's own switch stops it following the form, so turning the form's switch on
  // again changes nothing until SetParentShowHint(true).
  edit->SetShowHint(false);
  EXPECT_TRUE(edit->Widget()->toolTip().isEmpty());
  // The same switch again changes no tip; following the form again shows it.
  form->SetShowHint(true);
  EXPECT_TRUE(edit->Widget()->toolTip().isEmpty());
  edit->SetParentShowHint(true);
  EXPECT_EQ(edit->Widget()->toolTip().toStdString(), "Alternate name");
}

// A child copies its parent's font when it is parented; once it has a size of its own, later
// changes to the parent's font no longer reach it.
TEST_F(ComponentTest, ChildrenTakeTheParentsFontUntilTheyGetTheirOwn) {
  auto* panel = Make<TPanel>("Panel", form.get(), 0, 0, 100, 100);
  panel->Font().SetName("DejaVu Sans");
  panel->Font().SetHeight(-13);
  auto* edit = Make<TEdit>("Edit", panel, 0, 0, 50, 20);
  EXPECT_EQ(edit->Font().Name(), "DejaVu Sans");
  EXPECT_EQ(edit->Font().Height(), -13);
  edit->Font().SetSize(12);
  panel->Font().SetSize(20);
  EXPECT_EQ(edit->Font().Size(), 12);
}

}  // namespace
