// TVEdicion, the script editor window: made once at start and shown modally for
// one script memo at a time. Its Tag tells the opener how it closed: 1 saved,
// 0 discarded.
#pragma once

#include <string>
#include <vector>

#include "platform/vcl/vcl.h"

struct ScriptWizard;

class TVEdicion : public TForm {
 public:
  explicit TVEdicion(TComponent* AOwner);
  ~TVEdicion() override;

  TPanel* Panel1;
  TImage* Image1;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TSpeedButton* SpeedButton3;
  TSpeedButton* SpeedButton28;
  TMemo* MemoEdicion;
  TPanel* Panel2;
  TImage* Image2;

  void SpeedButton1Click(TObject* Sender);   // Save
  void SpeedButton2Click(TObject* Sender);   // Discard
  void SpeedButton3Click(TObject* Sender);   // Spell Check
  void SpeedButton28Click(TObject* Sender);  // the wizard panel
  void SpeedButton4Click(TObject* Sender);
  void SpeedButton5Click(TObject* Sender);
  void SpeedButton6Click(TObject* Sender);
  void SpeedButton7Click(TObject* Sender);
  void SpeedButton8Click(TObject* Sender);
  void SpeedButton9Click(TObject* Sender);
  void SpeedButton10Click(TObject* Sender);
  void SpeedButton11Click(TObject* Sender);
  void SpeedButton12Click(TObject* Sender);  // the custom scene
  void SpeedButton13Click(TObject* Sender);

 private:
  // Puts the editor's text into the compiler's memo and, unless it is empty,
  // checks it; true when the check found no fault.
  bool CheckText();
  void AppendTemplate(const ScriptWizard& wizard);
  void AppendLines(const std::vector<std::string>& lines);
};

extern TVEdicion* VEdicion;
