// Message boxes and file dialogs, all through one replaceable service: real Qt
// dialogs by default, scripted answers in tests.
#pragma once

#include <memory>
#include <optional>

#include "platform/vcl/component.h"
#include "platform/win32/message_box_flags.h"

struct FileDialogRequest {
  bool save = false;
  String title;
  String initialDir;
  String fileName;
  String filter;  // "Templates|*.Tavrintmplt|All files|*.*"
  String defaultExt;
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  // Returns IDOK, IDCANCEL, IDYES or IDNO.
  virtual int MessageBox(const String& text, const String& caption, unsigned flags) = 0;
  // The chosen file, or nothing when the user cancels.
  virtual std::optional<String> FileDialog(const FileDialogRequest& request) = 0;
};

DialogService& Dialogs();
// Installs a service (nullptr restores the Qt dialogs); returns the previous one.
DialogService* SetDialogService(DialogService* service);

// The file dialog's options this library carries out; the others are accepted
// and change nothing here.
enum TOpenOption : unsigned { ofOverwritePrompt = 1, ofHideReadOnly = 2, ofEnableSizing = 4 };
using TOpenOptions = unsigned;

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

  // Runs the dialog; true and FileName set when the user chose a file. A save
  // dialog adds DefaultExt to a name typed without a suffix and, with
  // ofOverwritePrompt, asks before a file of the name it will really write is
  // replaced; No brings the dialog back.
  bool Execute();

  String FileName() const { return request_.fileName; }
  void SetFileName(const String& s) { request_.fileName = s; }
  String InitialDir() const { return request_.initialDir; }
  void SetInitialDir(const String& s) { request_.initialDir = s; }
  String Filter() const { return request_.filter; }
  void SetFilter(const String& s) { request_.filter = s; }
  String DefaultExt() const { return request_.defaultExt; }
  void SetDefaultExt(const String& s) { request_.defaultExt = s; }
  String Title() const { return request_.title; }
  void SetTitle(const String& s) { request_.title = s; }
  TOpenOptions Options() const { return options_; }
  void SetOptions(TOpenOptions options) { options_ = options; }

 protected:
  FileDialogRequest request_;
  TOpenOptions options_ = ofHideReadOnly | ofEnableSizing;
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) { request_.save = true; }
};
