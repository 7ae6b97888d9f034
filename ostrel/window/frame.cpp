// The window's frame: the form itself, its header band, the channel strip and
// the page control with its pages, which the other parts fill. It sets the
// window's look at construction and opens the pages at the end of the load.
#include <string>

#include "ostrel/main_window.h"
#include "ostrel/window/window_part.h"
#include "ostrel/window/window_style.h"

namespace {

std::string Layout() {
  // The nesting is the tree the form is built from: HeaderPanel covers rows 0 to 33 and
  // ChannelStrip rows 34 to 87, so the page control starts below both at 90. The braced names are
  // placeholders this text leaves unresolved. The Notification and Debug sheets are built, but
  // their tabs are hidden, and Outputs opens first. OnCreate and the other event entries name
  // TForm1 handlers.
  return R"(object Form1: TForm1
  Left = 60
  Top = 40
  Width = {LoadWidth}
  Height = {LoadHeight}
  Caption = '{WindowCaption}'
  Color = {WindowColor}
  Font.Name = 'DejaVu Sans'
  Font.Size = 8
  OnCreate = FormCreate
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnClose = FormClose
  object HeaderPanel: TPanel
    Left = 0
    Top = 0
    Width = {LoadWidth}
    Height = 34
    BevelOuter = bvNone
    Color = {HeaderColor}
    object LogoRing: TShape
      Left = 14
      Top = 3
      Width = 28
      Height = 28
      Shape = stCircle
      Pen.Color = $0037C8F5
      Pen.Width = 3
      Brush.Style = bsClear
    end
    object LogoDot: TShape
      Left = 23
      Top = 12
      Width = 10
      Height = 10
      Shape = stCircle
      Pen.Color = $0037C8F5
      Brush.Color = $0037C8F5
    end
    object TitleLabel: TLabel
      Left = 52
      Top = 3
      Caption = '{WindowCaption}'
      Font.Color = clWhite
      Font.Size = 15
      Font.Style = [fsBold]
      Transparent = True
    end
    object SubtitleLabel: TLabel
      Left = 230
      Top = 12
      Caption = 'Input/output module configuration'
      Font.Color = $00E6D2BE
      Font.Size = 9
      Transparent = True
    end
  end
  object ChannelStrip: TPanel
    Left = 0
    Top = 34
    Width = {LoadWidth}
    Height = 54
    BevelOuter = bvNone
    Color = {WindowColor}
  end
  object PageControl: TPageControl
    Left = 8
    Top = 90
    Width = 1200
    Height = 565
    ActivePage = Outputs
    TabHeight = {TabHeight}
    TabWidth = {TabWidth}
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
    end
    object Notification: TTabSheet
      Caption = 'Notification'
      TabVisible = False
    end
    object TabTemplates: TTabSheet
      Caption = 'Templates'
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
    end
  end
end
)";
}

void Bind(TForm1& form) {
  // Each name must match an object in Layout's text. The sheet captioned 'Logic', for example, is
  // found as "UAL", and every sheet is required, including the two with hidden tabs.
  form.PageControl = form.RequireComponent<TPageControl>("PageControl");
  form.Outputs = form.RequireComponent<TTabSheet>("Outputs");
  form.Parameters = form.RequireComponent<TTabSheet>("Parameters");
  form.GeneralParameters = form.RequireComponent<TTabSheet>("GeneralParameters");
  form.UAL = form.RequireComponent<TTabSheet>("UAL");
  form.Notification = form.RequireComponent<TTabSheet>("Notification");
  form.TabTemplates = form.RequireComponent<TTabSheet>("TabTemplates");
  form.TabAdvancedMode = form.RequireComponent<TTabSheet>("TabAdvancedMode");
  form.Scripts = form.RequireComponent<TTabSheet>("Scripts");
  form.Debug = form.RequireComponent<TTabSheet>("Debug");

  // Colours and width are set after binding, so they replace what the layout text gave. The width
  // takes the place of the {LoadWidth} the form was loaded with.
  form.PageControl->SetColor(kWindowColor);
  form.SetColor(kWindowColor);
  form.SetWidth(kStartWidth);
  // In dwMode the window stays out of sight: it is hidden and shrunk to one pixel square at its
  // loaded position.
  if (form.Data().dwMode) {
    form.SetVisible(false);
    form.SetBounds(form.Left(), form.Top(), 1, 1);
  }
}

}  // namespace

// No parent is given, unlike parts placed on a page, such as the exchange log on Debug.
const WindowPart TForm1::kFrame{.layout = &Layout, .bind = &Bind};

// Makes the window editable again: hints shown, form and page control enabled, and the progress
// bar hidden.
void TForm1::ShowEditable() {
  SetShowHint(true);
  SetEnabled(true);
  progressDisplay.ProgressBar1->SetVisible(false);
  PageControl->SetEnabled(true);
}
