// The scene editor on the General Parameters page: its controls and the scenes
// it shows, edited four at a time through the selector and written as the scene
// script of output 1's Byte-script object.
#pragma once

#include "ostrel/project/channel_parameters.h"
#include "ostrel/project/scene_matrix.h"
#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct SceneEditor {
  explicit SceneEditor(TForm1& form) : form_(form) {}
  static const WindowPart kPart;

  TLabel* Label23 = nullptr;
  TCheckBox* CheckScenesEnable = nullptr;
  TGroupBox* GroupBoxScenes = nullptr;
  TComboBox* ComboBox7 = nullptr;
  project::SceneMatrix Scenes{};
  int ShownScene = 0;  // the scene the controls show

  void LayoutScenes();
  void StoreScene(int scene);
  void LoadScene();
  // While scenes are on: the shown scene into the matrix, and the matrix as
  // the scene script into output 1's Byte-script memo.
  void UpdateSceneScript();
  void ComboBox7Change();
  void CheckScenesEnableClick();

 private:
  TForm1& form_;
};
