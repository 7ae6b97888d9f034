// The stored layout of the example form.
#include "tests/vcl/example_form.h"

// Object nesting gives each control its parent, and the On... values name entries in kHandlers.
// The tests rely on these starting values: Edit1 'start', Memo1's two lines, Check1 off, Radio1
// on, Combo1 at item 0 of three, and List1 with three rows on the second sheet. Tags 1 and 2 are
// what RadioClick records. Radio1 and Radio2 share SheetMain, so checking one clears the other.
// ButtonOk's ModalResult of mrOk gives the form that result when the button is clicked. Picture1
// names the picture the fixture registers, and Timer1 starts disabled.
extern const char kExampleFormLayout[] = R"(
object ExampleForm: TExampleForm
  Caption = 'Example'
  Width = 400
  Height = 300
  Color = $00F5F0E6
  OnCreate = FormCreate
  OnClose = FormClose
  object Pages: TPageControl
    Left = 8
    Top = 8
    Width = 380
    Height = 220
    OnChange = PagesChange
    ActivePage = SheetMain
    object SheetMain: TTabSheet
      Caption = 'Main'
      object Edit1: TEdit
        Left = 8
        Top = 8
        Width = 120
        Height = 21
        Text = 'start'
        OnChange = EditChange
      end
      object Memo1: TMemo
        Left = 8
        Top = 40
        Width = 120
        Height = 80
        Lines.Strings = ('first' 'second')
        OnChange = MemoChange
      end
      object Check1: TCheckBox
        Left = 150
        Top = 8
        Width = 100
        Height = 17
        Caption = 'Check'
        OnClick = CheckClick
      end
      object Radio1: TRadioButton
        Tag = 1
        Left = 150
        Top = 32
        Width = 100
        Height = 17
        Caption = 'One'
        Checked = True
        OnClick = RadioClick
      end
      object Radio2: TRadioButton
        Tag = 2
        Left = 150
        Top = 56
        Width = 100
        Height = 17
        Caption = 'Two'
        OnClick = RadioClick
      end
      object Combo1: TComboBox
        Left = 150
        Top = 80
        Width = 120
        Height = 21
        Style = csDropDownList
        Items.Strings = ('None' 'Binary' 'Blinds')
        ItemIndex = 0
        OnChange = ComboChange
      end
      object Label1: TLabel
        Left = 8
        Top = 130
        Caption = 'It''s a label'#13'on two lines'
        Font.Style = [fsBold]
      end
    end
    object SheetList: TTabSheet
      Caption = 'List'
      object List1: TListBox
        Left = 8
        Top = 8
        Width = 120
        Height = 100
        Items.Strings = ('a' 'b' 'c')
        OnClick = ListClick
      end
      object Picture1: TImage
        Left = 150
        Top = 8
        Width = 64
        Height = 32
        Picture = 'example.jpg'
        Stretch = True
      end
    end
  end
  object ButtonOk: TButton
    Left = 300
    Top = 236
    Width = 75
    Height = 25
    Caption = 'OK'
    ModalResult = mrOk
    OnClick = ButtonOkClick
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 0
    OnTimer = Timer1Timer
  end
end
)";
