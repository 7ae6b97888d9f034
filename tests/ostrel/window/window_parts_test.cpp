// Joining the window's parts: each layout piece lands at the end of its parent's
// object, and the window's look is put in by name.
#include <gtest/gtest.h>

#include "ostrel/window/window_part.h"
#include "ostrel/window/window_style.h"

namespace {

std::string Frame() {
  return "object Form1: TForm1\n"
         "  object Pages: TPageControl\n"
         "    object First: TTabSheet\n"
         "    end\n"
         "  end\n"
         "end\n";
}
std::string Label() { return "object Label1: TLabel\nend\n"; }
std::string Button() { return "object Button1: TButton\n  Caption = 'end'\nend\n"; }

TEST(WindowParts, EachPieceGoesAtTheEndOfItsParent) {
  const WindowPart frame{.layout = &Frame};
  const WindowPart onPage{.parent = "First", .layout = &Label};
  const WindowPart onForm{.parent = "Form1", .layout = &Button};
  const WindowPart noLayout{.parent = "Nowhere"};
  const WindowPart* const parts[] = {&frame, &onPage, &onForm, &noLayout};
  EXPECT_EQ(JoinLayout(parts),
            "object Form1: TForm1\n"
            "  object Pages: TPageControl\n"
            "    object First: TTabSheet\n"
            "      object Label1: TLabel\n"
            "      end\n"
            "    end\n"
            "  end\n"
            "  object Button1: TButton\n"
            "    Caption = 'end'\n"
            "  end\n"
            "end\n");
}

TEST(WindowParts, AParentIsFoundByItsWholeName) {
  const WindowPart frame{.layout = &Frame};
  const WindowPart missing{.parent = "Fir", .layout = &Label};
  const WindowPart later{.parent = "Label1", .layout = &Button};  // its parent joins after it
  const WindowPart label{.parent = "First", .layout = &Label};
  const WindowPart* const misspelt[] = {&frame, &missing};
  EXPECT_THROW(JoinLayout(misspelt), LayoutError);
  const WindowPart* const outOfOrder[] = {&frame, &later, &label};
  EXPECT_THROW(JoinLayout(outOfOrder), LayoutError);
}

TEST(WindowStyle, NamedValuesArePutInAndOtherBracesLeftAlone) {
  EXPECT_EQ(StyledLayout("Color = {WindowColor}\nWidth = {ChannelComboWidth}\n"
                         "Max = {FullProgress}\nCaption = '{x}'\n"),
            "Color = $00F5F0E6\nWidth = 73\nMax = 100\nCaption = '{x}'\n");
}

}  // namespace
