// The script editor's layout: a borderless, translucent window over a panel with
// the four command buttons and the memo, and the wizard panel whose tiles (three
// rows of four) carry each wizard's button, parameter edits and white captions.
#include "ostrel/window/script_editor_layout.h"

#include <algorithm>
#include <string_view>

#include "ostrel/window/script_wizards.h"
#include "ostrel/window/window_style.h"

namespace {

// Each wizard tile is a square of this side. The four lefts step by about 125 and the three tops
// by 125, which leaves a few pixels between tiles. The last column ends at 378 + 118 = 496, inside
// the panel's 500.
constexpr int kTileSize = 118;
// WizardPanel places wizard i at column i % 4 and row i / 4, so the ten wizards fill two rows of
// four and the first two places of the third row.
constexpr int kTileLefts[] = {2, 127, 252, 378};
constexpr int kTileTops[] = {2, 127, 252};
// Each caption line after the first moves that parameter's edit down by this much, so the edit
// sits beside the caption's last line.
constexpr int kLineHeight = 11;
// An edit starts 74 in from the tile's left and is 40 wide, so it ends at 114, inside the 118-wide
// tile.
constexpr int kEditLeft = 74;
constexpr int kEditWidth = 40;
constexpr int kEditHeight = 18;

// A layout string: quotes doubled, line breaks as character codes.
std::string Quoted(std::string_view text) {
  // A '\r' or '\n' closes the quote, writes the character code outside it, and opens a new quote.
  // So "a'b\r\nc" becomes 'a''b'#13''#10'c', with an empty quoted piece between the two codes.
  std::string out = "'";
  for (char c : text) {
    if (c == '\r') {
      out += "'#13'";
    } else if (c == '\n') {
      out += "'#10'";
    } else {
      // A quote inside the text is written twice so it does not end the string.
      if (c == '\'') out += '\'';
      out += c;
    }
  }
  return out + "'";
}

// These are four property lines at the indent of an object nested one level inside its parent.
std::string Bounds(int left, int top, int width, int height) {
  return "    Left = " + std::to_string(left) + "\n    Top = " + std::to_string(top) +
         "\n    Width = " + std::to_string(width) + "\n    Height = " + std::to_string(height) +
         "\n";
}

// Transparent labels let the panel's colour and picture show behind the white text. Each label is
// an object of its own, closed by its own "end".
std::string WhiteLabel(const std::string& name, int left, int top, std::string_view caption) {
  return "  object " + name + ": TLabel\n" + "    Left = " + std::to_string(left) +
         "\n    Top = " + std::to_string(top) + "\n    Caption = " + Quoted(caption) +
         "\n    Font.Color = clWhite\n    Font.Size = 7\n    Transparent = True\n  end\n";
}

int LineCount(std::string_view caption) {
  // Only '\n' is counted, so "Destination\r\nGroup Address\r\nShort Push" counts as 3 lines.
  return 1 + static_cast<int>(std::count(caption.begin(), caption.end(), '\n'));
}

// The button first: labels and edits drawn after it lie on top of it.
std::string Tile(const ScriptWizard& wizard, int left, int top) {
  // The OnClick name is the button's name plus "Click", which must match an entry of the editor's
  // handler table.
  std::string text = "  object " + std::string(wizard.button) + ": TSpeedButton\n" +
                     Bounds(left, top, kTileSize, kTileSize) + "    Flat = True\n" +
                     "    Hint = " + Quoted(wizard.hint) +
                     "\n    OnClick = " + std::string(wizard.button) + "Click\n  end\n";
  // This takes the text after "SpeedButton", so "SpeedButton12" gives "12" and the label is named
  // "LabelWizard12". It relies on every wizard's button name starting with "SpeedButton".
  const std::string base = std::string(wizard.button).substr(std::string("SpeedButton").size());
  // Without pictures on the buttons the tile names its wizard.
  text += WhiteLabel("LabelWizard" + base, left + 4, top + 4,
                     wizard.title.empty() ? wizard.hint : wizard.title);
  // The first parameter row starts 20 below the tile's top, under the title label placed at top +
  // 4.
  int y = top + 20;
  for (const WizardParameter& p : wizard.parameters) {
    const int lines = LineCount(p.caption);
    text += WhiteLabel("Label" + std::string(p.edit), left + 4, y, p.caption);
    // A caption of two lines at y puts its edit at y + 11. For example, the fan coil's "Switch
    // Time:\r\n(x50mS)" at y = 210 puts the edit at 221.
    const int editTop = y + (lines - 1) * kLineHeight;
    text += "  object " + std::string(p.edit) + ": TEdit\n" +
            Bounds(left + kEditLeft, editTop, kEditWidth, kEditHeight) +
            "    Text = " + Quoted(p.startText) + "\n  end\n";
    // The next parameter starts 3 below this edit. On the fan coil tile at top 127, the rows run
    // 147, 168, 189 and 210, and the last edit lands at 221.
    y = editTop + kEditHeight + 3;
  }
  return text;
}

std::string WizardPanel() {
  std::string tiles;
  // Tiles are emitted in table order, and each tile's position comes from its index.
  const auto wizards = ScriptWizards();
  for (std::size_t i = 0; i < wizards.size(); ++i)
    tiles += Tile(wizards[i], kTileLefts[i % 4], kTileTops[i / 4]);
  // Panel2 starts hidden and is shown by the editor's wizard button. Its Image2 is stretched over
  // the whole panel, and the tiles follow Image2 so they lie above it.
  return R"(object Panel2: TPanel
  Left = 181
  Top = 54
  Width = 500
  Height = 415
  BevelOuter = bvNone
  Color = $00603010
  Visible = False
  object Image2: TImage
    Left = 0
    Top = 0
    Width = 500
    Height = 415
    Stretch = True
  end
)" + tiles +
         "end\n";
}

}  // namespace

// The command buttons carry a word in place of a picture.
std::string ScriptEditorLayout() {
  // WizardPanel is spliced in before Panel1's closing "end", so Panel2 is a child of Panel1.
  // Because it comes after MemoEdicion, it covers the memo when shown.
  return StyledLayout(R"(object VEdicion: TVEdicion
  BorderStyle = bsNone
  BorderIcons = []
  FormStyle = fsStayOnTop
  AlphaBlend = True
  AlphaBlendValue = 240
  Position = poScreenCenter
  ClientWidth = 862
  ClientHeight = 473
  Caption = 'Script Editor'
  Font.Name = 'DejaVu Sans'
  Font.Size = 8
  ShowHint = True
  Visible = False
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 862
    Height = 473
    BevelOuter = bvNone
    Color = {HeaderColor}
    object Image1: TImage
      Left = 0
      Top = 0
      Width = 862
      Height = 473
      Stretch = True
    end
    object SpeedButton1: TSpeedButton
      Left = 2
      Top = 2
      Width = 48
      Height = 48
      Flat = True
      Hint = 'Save Script'
      Caption = 'Save'
      Font.Color = clWhite
      OnClick = SpeedButton1Click
    end
    object SpeedButton2: TSpeedButton
      Left = 52
      Top = 2
      Width = 48
      Height = 48
      Flat = True
      Hint = 'Discard Script'
      Caption = 'Discard'
      Font.Color = clWhite
      OnClick = SpeedButton2Click
    end
    object SpeedButton3: TSpeedButton
      Left = 126
      Top = 2
      Width = 48
      Height = 48
      Flat = True
      Hint = 'Spell Check'
      Caption = 'Check'
      Font.Color = clWhite
      OnClick = SpeedButton3Click
    end
    object SpeedButton28: TSpeedButton
      Left = 176
      Top = 2
      Width = 48
      Height = 48
      Flat = True
      Hint = 'Wizard and Samples'
      Caption = 'Wizards'
      Font.Color = clWhite
      OnClick = SpeedButton28Click
    end
    object MemoEdicion: TMemo
      Left = 2
      Top = 52
      Width = 858
      Height = 421
      BorderStyle = bsNone
      Color = $00C0DCC0
      Font.Name = 'DejaVu Sans Mono'
      Font.Height = -16
      ScrollBars = ssBoth
      WantTabs = True
      WordWrap = False
    end
)" + WizardPanel() + "  end\nend\n");
}
