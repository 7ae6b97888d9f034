// The notification list and the page change that fills it, driven as a user:
// listing, toggling, the choices through the Save, and the shared channel
// labels and pictures following the channel pages.
#include "common/exchange_contract.h"
#include "ostrel/project/object_table.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

constexpr int kOutputsPage = 0;
constexpr int kParametersPage = 1;
constexpr int kNotificationPage = 4;
constexpr int kScriptsPage = 7;

// Slot 0 "Hall light" (4,1,0), whose flags the load reads from ETS3 as 0x5F; slot 1 a
// status object whose transmit bit is clear; slot 2 a function-block output;
// slot 3 an object that is not notifiable.
PluginProject NotifyingProject() {
  PluginProject project;
  EXPECT_TRUE(
      AllocateObject(*project.blob, ObjectRange::OneBit, {4, 1, 17}, "Output 02 Status", 0x4F));
  project.blob->record(1).setFlags(0x0F);
  EXPECT_TRUE(
      AllocateObject(*project.blob, ObjectRange::OneBit, {152, 0, 2}, "Block output", 0x4F));
  EXPECT_TRUE(AllocateObject(*project.blob, ObjectRange::OneBit, {4, 1, 1}, "Output 01", 0x17));
  return project;
}

class NotificationListTest : public MainWindowTest {
 protected:
  void ShowNotificationPage() {
    form->Notification->SetTabVisible(true);  // no operation shows it; the user could not
    user::ActivatePage(*form->PageControl, kNotificationPage);
  }

  TListBox& List() { return *form->notificationList.ListBox_PermisosEnvio; }
  std::uint8_t Flags(int slot) { return form->Data().blob.record(slot).flags(); }
  std::optional<bool> Choice(ObjectKey key) { return form->Data().notify.get(key); }

  std::optional<Bytes> SavedBlob() const {
    for (const Bytes& message : server.received())
      if (message[PipeOffset::Command] == CmdStoreBlob) return message;
    return std::nullopt;
  }

  // The object table's flags byte of `slot` in the blob the Save sent.
  std::uint8_t SavedFlags(int slot) {
    const auto blob = SavedBlob();
    if (!blob) return 0;
    return (*blob)[PipeOffset::Payload + BlobOffset::ObjectTable + slot * kObjectRecordSize +
                   RecordOffset::Flags];
  }

  // A Save that publishes the objects, so their transmit bits follow the choices.
  void Save() {
    form->State().edits.ProjectModified = 1;
    dialogs.Answer(IDYES);
    user::Click(*form->saveAndCloseButtons.Apply);
    server.waitForMessages(loadMessages + 1, kPatience);
    RunUntil([&] { return SavedBlob().has_value(); });
    EXPECT_EQ(dialogs.PendingAnswers(), 0u);  // the caution was asked: the objects were published
  }
};

TEST_F(NotificationListTest, ListsReportingObjectsSelectedByTheirChoice) {
  Start(NotifyingProject());
  ShowNotificationPage();
  EXPECT_EQ(List().Items().ToVector(),
            (std::vector<std::string>{"Hall light", "Output 02 Status"}));
  EXPECT_EQ(form->notificationList.NotifyRowObjects, (std::vector<int>{0, 1}));
  EXPECT_TRUE(List().Selected(0));
  EXPECT_FALSE(List().Selected(1));

  // Any other page empties it.
  user::ActivatePage(*form->PageControl, kOutputsPage);
  EXPECT_EQ(List().Count(), 0);
  EXPECT_TRUE(form->notificationList.NotifyRowObjects.empty());
}

TEST_F(NotificationListTest, ClickTogglesTheChoiceAndTheTransmitBit) {
  Start(NotifyingProject());
  ShowNotificationPage();
  user::ClickListRow(List(), 0);
  EXPECT_FALSE(List().Selected(0));
  EXPECT_EQ(Choice({4, 1, 0}), false);
  EXPECT_EQ(Flags(0), 0x1F);
  user::ClickListRow(List(), 1);
  EXPECT_TRUE(List().Selected(1));
  EXPECT_EQ(Choice({4, 1, 17}), true);
  EXPECT_EQ(Flags(1), 0x4F);
  user::ClickListRow(List(), 0);
  EXPECT_EQ(Choice({4, 1, 0}), true);
  EXPECT_EQ(Flags(0), 0x5F);
  EXPECT_EQ(form->State().edits.ProjectModified, 0);
}

TEST_F(NotificationListTest, ClickWithoutCurrentRowChangesNothing) {
  Start(NotifyingProject());
  ShowNotificationPage();
  List().SetItemIndex(-1);
  form->ListBox_PermisosEnvioClick(&List());
  EXPECT_EQ(Flags(0), 0x5F);
  EXPECT_EQ(Flags(1), 0x0F);
  EXPECT_EQ(Choice({4, 1, 0}), true);
  EXPECT_EQ(Choice({4, 1, 17}), false);
}

TEST_F(NotificationListTest, ClearedTransmitBitsStayClearThroughTheSave) {
  Start(NotifyingProject());
  Save();
  EXPECT_EQ(SavedFlags(0), 0x5F);
  EXPECT_EQ(SavedFlags(1), 0x0F);
  EXPECT_EQ(SavedFlags(2), 0x4F);
  EXPECT_EQ(SavedFlags(3), 0x17);
}

TEST_F(NotificationListTest, ChoicesMadeInTheListReachTheSavedBlob) {
  Start(NotifyingProject());
  ShowNotificationPage();
  user::ClickListRow(List(), 0);
  user::ClickListRow(List(), 1);
  Save();
  EXPECT_EQ(SavedFlags(0), 0x1F);
  EXPECT_EQ(SavedFlags(1), 0x4F);
}

TEST_F(NotificationListTest, ChannelLabelsAndPicturesFollowTheChannelPages) {
  Start(PluginProject{});
  TLabel& firstOutput = *form->RequireComponent<TLabel>("L1");
  TLabel& lastOutput = *form->RequireComponent<TLabel>("L16");
  TLabel& firstInput = *form->RequireComponent<TLabel>("L17");
  TLabel& lastInput = *form->RequireComponent<TLabel>("L32");
  struct Case {
    int page;
    TTabSheet* outputLabels;  // L1, L16 and the pictures
    TTabSheet* inputLabels;   // L17, L32
  };
  const Case cases[] = {
      {kParametersPage, form->Parameters, form->Parameters},
      {kScriptsPage, form->Scripts, form->Parameters},
      {kOutputsPage, form->Outputs, form->Outputs},
      {kScriptsPage, form->Scripts, form->Outputs},
      {kNotificationPage, form->Scripts, form->Outputs},
  };
  form->Notification->SetTabVisible(true);
  const auto frontAt = [](TTabSheet& page, const TLabel& label) {
    return user::ControlAt(page, label.Left() + label.Width() / 2,
                           label.Top() + label.Height() / 2);
  };
  // A label that arrives stays in front of the band it names, as at the start.
  EXPECT_EQ(frontAt(*form->Outputs, firstOutput), &firstOutput);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    user::ActivatePage(*form->PageControl, c.page);
    for (TControl* shared :
         {static_cast<TControl*>(&firstOutput), static_cast<TControl*>(&lastOutput),
          static_cast<TControl*>(form->channelBackgrounds.Fondo),
          static_cast<TControl*>(form->channelBackgrounds.FondoFinal)})
      EXPECT_EQ(shared->Parent(), c.outputLabels) << shared->Name();
    EXPECT_EQ(firstInput.Parent(), c.inputLabels);
    EXPECT_EQ(lastInput.Parent(), c.inputLabels);
    EXPECT_EQ(frontAt(*c.outputLabels, firstOutput), &firstOutput);
  }
}

}  // namespace
