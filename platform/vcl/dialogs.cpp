// The default dialog service shows real Qt dialogs.
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <filesystem>

#include "platform/vcl/qt_bridge.h"

namespace {

// "Name|*.a;*.b|Other|*.*" becomes "Name (*.a *.b);;Other (*.*)".
QString QtFilter(const String& filter) {
  // Pipe-separated fields are taken in pairs, description then pattern, so a lone trailing field
  // with no pattern is dropped; semicolons inside a pattern become the spaces Qt expects between
  // patterns.
  QStringList parts = ToQString(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << parts[i] + " (" + parts[i + 1].split(';').join(' ') + ")";
  return out.join(";;");
}

class QtDialogs : public DialogService {
 public:
  int MessageBox(const String& text, const String& caption, unsigned flags) override {
    QMessageBox box(IconOf(flags), ToQString(caption), ToQString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // The low four bits pick the button set; MB_OK and any value not listed here get a single OK
    // button.
    switch (flags & 0xF) {
      case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
      case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
      case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
      default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // Any result other than Yes, No or Ok, such as Cancel or closing the box, is reported as
    // IDCANCEL.
    switch (box.exec()) {
      case QMessageBox::Yes:
        return IDYES;
      case QMessageBox::No:
        return IDNO;
      case QMessageBox::Ok:
        return IDOK;
      default:
        return IDCANCEL;
    }
  }

  std::optional<String> FileDialog(const FileDialogRequest& r) override {
    QString dir = PathToQString(r.initialDir);
    // The preset name is joined onto the directory because the Qt file dialogs take a file name at
    // the end of that argument as the name to preselect; with no directory the name stands alone.
    if (!r.fileName.empty())
      dir = dir.isEmpty() ? PathToQString(r.fileName) : dir + "/" + PathToQString(r.fileName);
    // The overwrite question is the class library's: Qt would ask for the name
    // as typed, before the default suffix is added.
    QString chosen =
        r.save ? QFileDialog::getSaveFileName(QApplication::activeWindow(), ToQString(r.title), dir,
                                              QtFilter(r.filter), nullptr,
                                              QFileDialog::DontConfirmOverwrite)
               : QFileDialog::getOpenFileName(QApplication::activeWindow(), ToQString(r.title), dir,
                                              QtFilter(r.filter));
    // Qt returns an empty string when the user cancels.
    if (chosen.isEmpty()) return std::nullopt;
    return PathFromQString(chosen);
  }

 private:
  static QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & 0xF0) {
      case MB_ICONSTOP:
        return QMessageBox::Critical;
      case MB_ICONQUESTION:
        return QMessageBox::Question;
      case MB_ICONWARNING:
        return QMessageBox::Warning;
      case MB_ICONINFORMATION:
        return QMessageBox::Information;
      default:
        return QMessageBox::NoIcon;
    }
  }
};

QtDialogs& QtService() {
  static QtDialogs service;
  return service;
}

DialogService*& Current() {
  // Null means nothing is installed, and Dialogs then falls back to the single QtDialogs instance.
  static DialogService* current = nullptr;
  return current;
}

}  // namespace

DialogService& Dialogs() { return Current() ? *Current() : QtService(); }

DialogService* SetDialogService(DialogService* service) {
  DialogService* previous = Current();
  Current() = service;
  return previous;
}

namespace {

// The chosen name as a save writes it: with the default suffix when it has none.
String WithDefaultExt(const String& chosen, const String& defaultExt) {
  // rfind gives npos when there is no slash, and npos + 1 wraps to 0, so the whole name is
  // searched. Only a dot in the last component counts: "out.d/report" with defaultExt "txt"
  // becomes "out.d/report.txt".
  if (defaultExt.empty() || chosen.find('.', chosen.rfind('/') + 1) != String::npos) return chosen;
  return chosen + "." + defaultExt;
}

}  // namespace

bool TOpenDialog::Execute() {
  for (;;) {
    // Each pass shows the request as it now stands, so after a declined overwrite the dialog
    // reopens on the name just chosen.
    std::optional<String> chosen = Dialogs().FileDialog(request_);
    if (!chosen) return false;
    if (!request_.save) {
      request_.fileName = *chosen;
      return true;
    }
    request_.fileName = WithDefaultExt(*chosen, request_.defaultExt);
    // With the error_code overload a failed existence check returns false instead of throwing, and
    // the name is then accepted without asking.
    std::error_code error;
    if (!(options_ & ofOverwritePrompt) || !std::filesystem::exists(request_.fileName, error))
      return true;
    // The name is the file system's; the question is text of the code page.
    const String question =
        Windows1252FromUtf8(request_.fileName) + " already exists.\r\nDo you want to replace it?";
    // Any answer but Yes loops back to the file dialog.
    if (Dialogs().MessageBox(question, request_.title, MB_YESNO | MB_ICONWARNING) == IDYES)
      return true;
  }
}
