// TForm2, the custom scene window: made once at start and shown modally from the
// script editor's scene wizard. Eight scenes give each output On, Off or No
// change; they live in CustomSceneMatrix for the rest of the run only.
#pragma once

#include <array>
#include <cstdint>

#include "ostrel/project/scene_matrix.h"
#include "platform/vcl/vcl.h"

inline constexpr int kCustomSceneRows = 16;
inline constexpr int kCustomScenes = 8;  // the scenes the list offers

class TForm2 : public TForm {
 public:
  explicit TForm2(TComponent* AOwner);
  ~TForm2() override;

  // [scene][output - 1]: SceneEntry values; rows past the listed scenes stay no change.
  std::array<std::array<std::int32_t, kCustomSceneRows>, kCustomSceneRows> CustomSceneMatrix{};
  // The scene whose values the radio buttons show.
  int ShownCustomScene = 0;

  TListBox* ListBox1;
  TButton* Button1;

  void FormActivate(TObject* Sender);
  void ListBox1Click(TObject* Sender);
  void Button1Click(TObject* Sender);

  void StoreCustomScene(int scene);
  void LoadCustomScene();
  // The listed scenes, as a scene script reads them.
  project::SceneMatrix SceneRows() const;

 private:
  TRadioButton& Radio(int row, int choice) const;
  TLabel& RowLabel(int row) const;
  // The list's selection when it names a scene, else -1.
  int SelectedScene() const;
};

extern TForm2* Form2;
