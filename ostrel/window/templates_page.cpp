// The Templates page: the template files of the baggage folder, loaded into the
// window, saved from the device blob and deleted. Templates and updates live in
// the baggage folder, so the page says so when that folder is missing.
#include "ostrel/window/templates_page.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "ostrel/main_window.h"
#include "ostrel/project/templates.h"
#include "ostrel/session/baggage_folder.h"
#include "ostrel/session/load_sequence.h"
#include "ostrel/session/session_state.h"
#include "ostrel/window/message_box.h"
#include "platform/win32/message_box_flags.h"
#include "platform/win32/text_encoding.h"

using project::TemplateResult;

namespace {

// A double click on the list runs the same handler as the Load button. The missing-folder label
// stays hidden unless Bind shows it.
std::string Layout() {
  return R"(object LabelTemplates: TLabel
  Left = 16
  Top = 14
  Caption = 'Available Templates'
  Font.Style = [fsBold]
end
object ListTemplates: TListBox
  Left = 16
  Top = 36
  Width = 360
  Height = 380
  OnDblClick = SpeedButton8Click
end
object SpeedButton8: TSpeedButton
  Left = 392
  Top = 36
  Width = 110
  Height = 28
  Caption = 'Load'
  Hint = 'Load Template'
  ShowHint = True
  OnClick = SpeedButton8Click
end
object SpeedButton9: TSpeedButton
  Left = 392
  Top = 72
  Width = 110
  Height = 28
  Caption = 'Save'
  Hint = 'Save Template'
  ShowHint = True
  OnClick = SpeedButton9Click
end
object SpeedButton10: TSpeedButton
  Left = 392
  Top = 108
  Width = 110
  Height = 28
  Caption = 'Delete'
  Hint = 'Delete Template'
  ShowHint = True
  OnClick = SpeedButton10Click
end
object BaggageFolderMissing: TLabel
  Left = 16
  Top = 424
  Caption = ''
  Font.Color = $000000C0
  Visible = False
end
object SaveDialog1: TSaveDialog
  Title = 'Saving Template'
  Filter = 'Templates|*.Tavrintmplt'
  DefaultExt = 'Tavrintmplt'
  Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
end
)";
}

// Ends the row of a template that someone else could have chosen.
constexpr const char* kRefusedMark = "  (refused: others could change it)";

// File names and the messages that name files are the file system's UTF-8; the
// window shows text of its code page.
std::string Shown(const std::string& fileText) { return Windows1252FromUtf8(fileText); }

const LayoutHandler<TForm1> kHandlers[] = {
    {"SpeedButton8Click", &TForm1::SpeedButton8Click},
    {"SpeedButton9Click", &TForm1::SpeedButton9Click},
    {"SpeedButton10Click", &TForm1::SpeedButton10Click},
};

void Bind(TForm1& form) {
  form.templatesPage.ListTemplates = form.RequireComponent<TListBox>("ListTemplates");
  form.templatesPage.SaveDialog1 = form.RequireComponent<TSaveDialog>("SaveDialog1");
  const session::BaggageFolder& baggage = form.State().baggage;
  // The list is filled before the folder check. An unusable folder gives an empty list.
  form.templatesPage.FileListBox1Change();
  if (baggage.usable()) return;
  TLabel* missing = form.RequireComponent<TLabel>("BaggageFolderMissing");
  // The message names the folder, so it is converted to the window's code page like the file
  // names.
  missing->SetCaption(Shown(session::MissingBaggageFolderMessage(baggage)));
  missing->SetVisible(true);
}

}  // namespace

const WindowPart TemplatesPage::kPart{
    .parent = "TabTemplates", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};

void TForm1::FileListBox1Change(TObject*) { templatesPage.FileListBox1Change(); }

void TemplatesPage::FileListBox1Change() {
  // A change event raised while the list is being rebuilt, coming back through
  // TForm1::FileListBox1Change, returns at once.
  if (templates_.refreshing) return;
  templates_.refreshing = true;
  ListTemplates->Clear();
  const session::BaggageFolder& baggage = form_.State().baggage;
  // The names and the rows are rebuilt together, so row i always names files[i].
  templates_.files.clear();
  const std::vector<project::ListedTemplate> listed = baggage.usable()
                                                          ? project::ListTemplates(baggage.path)
                                                          : std::vector<project::ListedTemplate>{};
  // A refused template stays listed, so that it can be deleted; loading it says why.
  for (const project::ListedTemplate& entry : listed) {
    templates_.files.push_back(entry.name);
    // The refused mark is added only to the row's text. The stored name stays as the folder gives
    // it.
    ListTemplates->Items().Add(Shown(entry.name) + (entry.refused.empty() ? "" : kRefusedMark));
  }
  templates_.refreshing = false;
}

std::string TemplatesPage::SelectedTemplate() const {
  const int index = ListTemplates->ItemIndex();
  // No selection (-1) or a row past the names gives an empty name, which every caller treats as
  // nothing chosen.
  return index < 0 || static_cast<std::size_t>(index) >= templates_.files.size()
             ? std::string()
             : templates_.files[static_cast<std::size_t>(index)];
}

void TForm1::SpeedButton8Click(TObject*) {
  // The load only starts after the template has been read without error and any discard was
  // confirmed.
  if (templatesPage.ReadSelectedTemplate()) session::LoadFromTemplate(session_);
}

// No load while another exchange with the plug-in runs: the load asks for the
// object lists again.
bool TemplatesPage::ReadSelectedTemplate() {
  const std::string name = SelectedTemplate();
  // These cases return quietly, with no message.
  if (name.empty() || form_.State().exchangeRunning()) return false;
  const session::EditFlags& edits = form_.State().edits;
  // The question is only asked when the project or the object names were changed. Cancel keeps the
  // project as it is.
  if ((edits.ProjectModified || edits.ObjectNamesModified) &&
      WindowMessageBox("Project Modified, do you want to discard changes?",
                       "Loading Template. Project Modified", MB_OKCANCEL) != IDOK)
    return false;
  // This takes the baggage folder, the chosen file name and the data's blob. A failure's message
  // is shown and the load does not run.
  const TemplateResult loaded = LoadTemplate(form_.State().baggage.path, name, form_.Data().blob);
  if (!loaded.ok) {
    WindowMessageBox(Shown(loaded.error), "Loading Template", MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

void TForm1::SpeedButton9Click(TObject*) { templatesPage.SpeedButton9Click(); }

void TemplatesPage::SpeedButton9Click() {
  const std::string& folder = form_.State().baggage.path;
  // The dialog opens in the baggage folder, but any folder the user picks there is used for the
  // save.
  SaveDialog1->SetInitialDir(folder);
  if (SaveDialog1->Execute()) {
    const std::filesystem::path chosen(SaveDialog1->FileName());
    // A bare file name with no folder is saved in the baggage folder.
    const std::string where = chosen.has_parent_path() ? chosen.parent_path().string() : folder;
    const std::optional<std::string> name = project::TemplateFileName(chosen.filename().string());
    const TemplateResult saved = name
                                     ? project::SaveTemplate(where, *name, form_.Data().blob)
                                     : TemplateResult{false, "\"" + chosen.filename().string() +
                                                                 "\" is not a valid template name"};
    if (!saved.ok) WindowMessageBox(Shown(saved.error), "Saving Template", MB_OK | MB_ICONERROR);
  }
  // The list is refreshed whether the save worked, failed or was cancelled.
  FileListBox1Change();
}

void TForm1::SpeedButton10Click(TObject*) { templatesPage.SpeedButton10Click(); }

void TemplatesPage::SpeedButton10Click() {
  const std::string name = SelectedTemplate();
  if (name.empty()) return;
  // The question shows the name in the window's code page. The delete itself uses the stored name.
  if (WindowMessageBox("Delete " + Shown(name) + " Template?", "Template deletion", MB_OKCANCEL) ==
      IDOK) {
    const TemplateResult deleted = project::DeleteTemplate(form_.State().baggage.path, name);
    if (!deleted.ok)
      WindowMessageBox(Shown(deleted.error), "Template deletion", MB_OK | MB_ICONERROR);
  }
  // The list is refreshed after a delete, a failure or a cancel alike.
  FileListBox1Change();
}
