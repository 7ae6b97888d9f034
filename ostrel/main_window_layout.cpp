// The stored layout of the main window: the frame that the load and the Save
// drive. The pages' own controls join it as their parts are built.
#include <string>

#include "ostrel/main_window.h"
#include "ostrel/session/model_table.h"

namespace {

// The channel-type combos Combo1..Combo32 (Tag: the channel 0..31), outputs in
// the strip's first row and inputs in its second, one 72-pixel column each. The
// types a combo offers depend on its place: blinds take a pair, a fan coil
// outputs 1-8 or 9-16, a dimmer or blinds on inputs a pair. Only the fan-coil
// places write "Binary " with a trailing blank.
constexpr int kColumnStep = 72;
// The two rows sit inside ChannelStrip, which is 62 pixels high: a 22-pixel combo at Top 6 ends at
// 28, and one at Top 34 ends at 56.
constexpr int kOutputRowTop = 6;
constexpr int kInputRowTop = 34;

// `n` is the combo number 1..32, not the channel. For inputs, n=17 gives (0)%2==0 and so the list
// with Blinds, while n=18 gives Binary and Dimmer only. For outputs, n=1 and n=9 get the fan-coil
// list. Any other even n, such as 4, gets no Blinds; any other odd n, such as 3, does. Every list
// starts with '<NA>', which the session's reset relies on as item 0.
const char* ChannelComboItems(int n) {
  if (n > 16)
    return (n - 17) % 2 == 0 ? "'<NA>' 'Binary' 'Blinds' 'Dimmer'" : "'<NA>' 'Binary' 'Dimmer'";
  if (n == 1 || n == 9) return "'<NA>' 'Binary ' 'Blinds' 'Fancoil' 'Therm. Valve'";
  return n % 2 == 0 ? "'<NA>' 'Binary' 'Therm. Valve'" : "'<NA>' 'Binary' 'Blinds' 'Therm. Valve'";
}

// ModelCombo's items, one per device model in the table's order.
std::string ModelItems() {
  // The six-space indent and the missing "end" are deliberate: this text is spliced into
  // ModelCombo, which kFormHead leaves open. kStripHead then closes it.
  std::string text = "      Items.Strings = (";
  for (const DeviceModel& model : ModelTable())
    text += "\n        '" + std::string(model.itemText) + "'";
  return text + ")\n";
}

// Combos 1..16 fill the output row and 17..32 the input row.
std::string ChannelCombos() {
  std::string text;
  for (int n = 1; n <= kChannelComboCount; ++n) {
    // Dividing by the modulus makes combo 17 share column 0 with combo 1. For n=16 the column is
    // 15, so Left = 8 + 72*15 = 1088, and its 73-pixel width ends at 1161, inside the 1224-wide
    // strip.
    const int column = (n - 1) % 16;
    text += "    object Combo" + std::to_string(n) + ": TComboBox\n" +
            "      Tag = " + std::to_string(n - 1) + "\n" +
            "      Left = " + std::to_string(8 + kColumnStep * column) + "\n" +
            "      Top = " + std::to_string(n <= 16 ? kOutputRowTop : kInputRowTop) + "\n" +
            "      Width = 73\n      Height = 22\n      Style = csDropDownList\n      Visible = "
            "False\n" +
            "      Items.Strings = (" + ChannelComboItems(n) + ")\n    end\n";
  }
  // Each combo block is indented to sit inside ChannelStrip. kFormTail opens with the "end" that
  // closes the strip.
  return text;
}

// The text ends inside the ModelCombo object with no "end", so ModelItems must follow it directly.
const char kFormHead[] = R"(
object Form1: TForm1
  Left = 60
  Top = 40
  Width = 1224
  Height = 702
  Caption = 'KNX VESPRA'
  Color = $00F5F0E6
  Font.Name = 'DejaVu Sans'
  Font.Size = 8
  OnCreate = FormCreate
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnClose = FormClose
  object HeaderPanel: TPanel
    Left = 0
    Top = 0
    Width = 1224
    Height = 46
    BevelOuter = bvNone
    Color = $00593A1F
    object LogoRing: TShape
      Left = 14
      Top = 9
      Width = 28
      Height = 28
      Shape = stCircle
      Pen.Color = $0037C8F5
      Pen.Width = 3
      Brush.Style = bsClear
    end
    object LogoDot: TShape
      Left = 23
      Top = 18
      Width = 10
      Height = 10
      Shape = stCircle
      Pen.Color = $0037C8F5
      Brush.Color = $0037C8F5
    end
    object TitleLabel: TLabel
      Left = 52
      Top = 8
      Caption = 'KNX VESPRA'
      Font.Color = clWhite
      Font.Size = 15
      Font.Style = [fsBold]
      Transparent = True
    end
    object SubtitleLabel: TLabel
      Left = 230
      Top = 17
      Caption = 'Input/output module configuration'
      Font.Color = $00E6D2BE
      Font.Size = 9
      Transparent = True
    end
    object Label48: TLabel
      Left = 780
      Top = 16
      Caption = 'Model selection'
      Font.Color = clWhite
      Visible = False
      Transparent = True
    end
    object ModelCombo: TComboBox
      Left = 890
      Top = 12
      Width = 230
      Height = 22
      Style = csDropDownList
      Visible = False
)";

// The first two "end" lines close ModelCombo and then HeaderPanel. ChannelStrip starts at Top 46,
// directly below the 46-pixel header.
const char kStripHead[] = R"(    end
  end
  object ChannelStrip: TPanel
    Left = 0
    Top = 46
    Width = 1224
    Height = 62
    BevelOuter = bvNone
    Color = $00F5F0E6
)";

// The Debug page declares the memos and Button4 that the compiler members use, and the Apply and
// Cancel positions match the session's right-edge offsets: 1224 - 192 = 1032 and 1224 - 101 =
// 1123.
const char kFormTail[] = R"(  end
  object PageControl: TPageControl
    Left = 8
    Top = 112
    Width = 1200
    Height = 506
    ActivePage = Outputs
    TabHeight = 25
    TabWidth = 90
    object Outputs: TTabSheet
      Caption = 'Outputs'
    end
    object Parameters: TTabSheet
      Caption = 'Parameters'
    end
    object GeneralParameters: TTabSheet
      Caption = 'General'
    end
    object UAL: TTabSheet
      Caption = 'Logic'
      object AluPageControl: TPageControl
        Left = 8
        Top = 8
        Width = 1176
        Height = 456
        ActivePage = AluGroup1
        object AluGroup1: TTabSheet
          Caption = 'FUNCTION GROUP 1 '
          object Group_FBG1: TGroupBox
            Left = 8
            Top = 8
            Width = 1152
            Height = 404
          end
        end
        object AluGroup2: TTabSheet
          Caption = 'FUNCTION GROUP 2'
          object Group_FBG2: TGroupBox
            Left = 8
            Top = 8
            Width = 1152
            Height = 404
          end
        end
        object AluGroup3: TTabSheet
          Caption = 'FUNCTION GROUP 3'
          object Group_FBG3: TGroupBox
            Left = 8
            Top = 8
            Width = 1152
            Height = 404
          end
        end
      end
    end
    object Notification: TTabSheet
      Caption = 'Notification'
      TabVisible = False
    end
    object TabTemplates: TTabSheet
      Caption = 'Templates'
      object BaggageFolderMissing: TLabel
        Left = 16
        Top = 16
        Caption = ''
        Font.Color = $000000C0
        Visible = False
      end
    end
    object TabAdvancedMode: TTabSheet
      Caption = 'Advanced'
    end
    object Scripts: TTabSheet
      Caption = 'Scripts'
    end
    object Debug: TTabSheet
      Caption = 'Debug'
      TabVisible = False
      object LabelLog: TLabel
        Left = 8
        Top = 6
        Caption = 'Exchange log'
      end
      object Memo1: TMemo
        Left = 8
        Top = 22
        Width = 372
        Height = 440
        ReadOnly = True
        ScrollBars = ssVertical
        Color = clWhite
      end
      object LabelScriptTemp: TLabel
        Left = 392
        Top = 6
        Caption = 'Script'
      end
      object MemoScriptTemp: TMemo
        Left = 392
        Top = 22
        Width = 280
        Height = 200
        ScrollBars = ssBoth
        Color = clWhite
        Font.Name = 'DejaVu Sans Mono'
      end
      object Button4: TButton
        Left = 684
        Top = 106
        Width = 90
        Height = 28
        Caption = 'Convert>>'
        OnClick = Button4Click
      end
      object LabelInterpretado: TLabel
        Left = 786
        Top = 6
        Caption = 'Compiler log'
      end
      object MemoInterpretado: TMemo
        Left = 786
        Top = 22
        Width = 396
        Height = 200
        ReadOnly = True
        ScrollBars = ssBoth
        Color = clWhite
        Font.Name = 'DejaVu Sans Mono'
      end
      object LabelErrorList: TLabel
        Left = 392
        Top = 232
        Caption = 'Errors'
      end
      object MemoErrorList: TMemo
        Left = 392
        Top = 248
        Width = 790
        Height = 214
        ReadOnly = True
        ScrollBars = ssVertical
        Color = clWhite
      end
    end
  end
  object ProgressBar1: TProgressBar
    Left = 8
    Top = 634
    Width = 420
    Height = 18
    Min = 0
    Max = 100
    Visible = False
  end
  object Apply: TButton
    Left = 1032
    Top = 628
    Width = 85
    Height = 28
    Caption = 'Save'
    OnClick = ApplyClick
  end
  object Cancel: TButton
    Left = 1123
    Top = 628
    Width = 85
    Height = 28
    Caption = 'Cancel'
    OnClick = CancelClick
  end
  object Timer2: TTimer
    Interval = 500
    OnTimer = Timer2Timer
  end
  object Timer3: TTimer
    Enabled = True
    Interval = 0
    OnTimer = Timer3Timer
  end
end
)";

}  // namespace

// The five pieces must be joined in this order, because each one closes objects the previous one
// opened.
const std::string& MainWindowLayout() {
  // As a function-local static, the text is built once, on the first call, from ModelTable() at
  // that moment. Every later call returns the same string.
  static const std::string layout =
      kFormHead + ModelItems() + kStripHead + ChannelCombos() + kFormTail;
  return layout;
}
