// The Debug page's service tools and the hidden download button: the device
// memory image, its page-by-page dump, and the controls the image build reads.
#pragma once

#include <memory>

#include "ostrel/project/download_image.h"
#include "ostrel/project/image_builder.h"
#include "ostrel/window/window_controls.h"
#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct DebugPage {
  explicit DebugPage(TForm1& form) : ImageSourceControls(form), form_(form) {}
  static const WindowPart kPart;
  static const WindowPart kDownloadButtonPart;

  TMemo* Memo_Volcado = nullptr;
  TLabel* DispSelec = nullptr;
  TButton* Button_GeneraDisp = nullptr;
  TButton* Anterior = nullptr;
  TButton* Siguiente = nullptr;
  TButton* EnviaProg = nullptr;
  TButton* ListaVisibilidad = nullptr;
  TButton* ButtonListarAsoc = nullptr;
  TButton* LimpiaMemo = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button3 = nullptr;
  TButton* Button5 = nullptr;
  TButton* Downloadbutton = nullptr;
  int DumpPageIndex = 0;
  std::unique_ptr<project::DownloadImage> Image = std::make_unique<project::DownloadImage>();
  WindowParameterControls ImageSourceControls;

  project::ImageBuildResult BuildImage();
  int PagesInUse();
  void DumpImagePage(int page);
  // Builds and shows the image when the visible scripts compiled.
  void Button_GeneraDispClick(bool scriptsCompiled);
  void AnteriorClick();
  void SiguienteClick();
  // The image into the device; false when no download may start.
  bool EnviaProgClick();
  void ListaVisibilidadClick();
  void ButtonListarAsocClick();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button5Click();

 private:
  TForm1& form_;
};
