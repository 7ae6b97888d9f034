// Joining the window's parts: each layout piece lands at the end of its parent's
// object, and the window's look is put in by name.
#include <gtest/gtest.h>

#include <vector>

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

// Reordering the layout must not reorder the steps, so the steps follow their
// own list; a part that has steps but is missing there would silently lose them.
TEST(WindowParts, TheStepOrderHoldsEachPartWithStepsOnce) {
  const auto fill = [](TForm1&) {};
  const WindowPart frame{.layout = &Frame};
  const WindowPart filling{.fillPages = fill};
  const WindowPart storing{.storeControls = [](TForm1&) { return true; }};
  const WindowPart* const parts[] = {&frame, &filling, &storing};
  struct Case {
    std::vector<const WindowPart*> stepOrder;
    bool accepted;
  };
  const Case cases[] = {
      {{&storing, &filling}, true},             // its own order, not the layout's
      {{&filling}, false},                      // a part with steps left out
      {{&filling, &storing, &filling}, false},  // one part twice
      {{&frame, &filling, &storing}, false},    // a part without steps
  };
  for (const Case& c : cases) {
    if (c.accepted)
      EXPECT_NO_THROW(CheckStepOrder(parts, c.stepOrder));
    else
      EXPECT_THROW(CheckStepOrder(parts, c.stepOrder), LayoutError);
  }
  const WindowPart outside{.fillPages = fill};
  const WindowPart* const withOutside[] = {&filling, &storing, &outside};
  EXPECT_THROW(CheckStepOrder(parts, withOutside), LayoutError);
}

TEST(WindowStyle, NamedValuesArePutInAndOtherBracesLeftAlone) {
  EXPECT_EQ(StyledLayout("Color = {WindowColor}\nWidth = {ChannelComboWidth}\n"
                         "Max = {FullProgress}\nCaption = '{x}'\n"
                         "Caption = '{WindowCaption}'\nColor = {HeaderColor}\n"),
            "Color = $00F5F0E6\nWidth = 73\nMax = 100\nCaption = '{x}'\n"
            "Caption = 'KNX VESPRA'\nColor = $00593A1F\n");
}

}  // namespace
