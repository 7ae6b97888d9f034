// Forms built from stored layouts, and layouts that must fail at start.
#include <QImage>
#include <array>

#include "tests/vcl/example_fixture.h"
#include "tests/vcl/test_jpeg.h"

namespace {

// The fixture's form comes from its stored layout. Each check covers one component kind or value
// form, including parents, pages, lists, fonts and an embedded picture.
TEST_F(ExampleFormTest, LayoutBuildsTheComponentsWithTheirProperties) {
  EXPECT_EQ(form->Name(), "ExampleForm");
  EXPECT_EQ(form->Caption(), "Example");
  EXPECT_EQ(form->Color(), 0xF5F0E6u);
  EXPECT_EQ(form->Edit1->Parent(), form->SheetMain);
  EXPECT_EQ((std::array{form->Edit1->Left(), form->Edit1->Top(), form->Edit1->Width()}),
            (std::array{8, 8, 120}));
  EXPECT_EQ(form->Edit1->Text(), "start");
  EXPECT_EQ(form->Memo1->Text(), "first\r\nsecond");
  EXPECT_EQ(form->Combo1->Items().ToVector(), (std::vector<String>{"None", "Binary", "Blinds"}));
  EXPECT_EQ(form->Combo1->ItemIndex(), 0);
  EXPECT_EQ(form->Combo1->Style(), TComboBoxStyle::csDropDownList);
  EXPECT_TRUE(form->Radio1->Checked());
  EXPECT_EQ(form->Radio2->Tag(), 2);
  auto* label = form->RequireComponent<TLabel>("Label1");
  EXPECT_EQ(label->Caption(), "It's a label\ron two lines");
  EXPECT_TRUE(label->Font().HasStyle(TFontStyle::fsBold));
  EXPECT_EQ(form->Pages->ActivePage(), form->SheetMain);
  EXPECT_EQ(form->SheetList->PageIndex(), 1);
  EXPECT_EQ(form->ButtonOk->ModalResult(), mrOk);
  EXPECT_FALSE(form->Timer1->Enabled());
  // JPEG is lossy, so the pixel at (8, 4) is checked against thresholds for a strong red rather
  // than exact values.
  ASSERT_FALSE(form->Picture1->Picture().Empty());
  EXPECT_EQ(form->Picture1->Picture().Width(), 16);
  QColor pixel = form->Picture1->Picture().Image().pixelColor(8, 4);
  EXPECT_GT(pixel.red(), 240);
  EXPECT_LT(pixel.green(), 20);
  EXPECT_TRUE(form->events.empty()) << "loading fires no handler";
}

// CreateForm sets made to the new form, which Application owns. OnCreate, logged as FormCreate,
// fires exactly once after the layout is loaded. The test deletes the form itself.
TEST_F(ExampleFormTest, CreateFormFiresOnCreateOnceTheFormIsBuilt) {
  TExampleForm* made = nullptr;
  Application->CreateForm(made);
  EXPECT_EQ(made->events, std::vector<String>{"FormCreate"});
  EXPECT_EQ(made->Owner(), Application);
  delete made;
}

// The picture folder given does not exist, so "embedded_blue.jpg" must come from the pictures
// built into the program. It is 12 pixels wide and strongly blue.
TEST_F(GuiTest, PicturesBuiltIntoTheProgramNeedNoFolder) {
  TForm form(nullptr);
  LoadLayout(form,
             "object F: TForm\n object Logo: TImage\n Picture = 'embedded_blue.jpg'\n end\nend",
             BoundHandlers{}, LayoutOptions{"/nonexistent"});
  TPicture& picture = form.RequireComponent<TImage>("Logo")->Picture();
  ASSERT_EQ(picture.Width(), 12);
  EXPECT_GT(picture.Image().pixelColor(6, 3).blue(), 240);
}

// ItemIndex comes before Items.Strings in both objects. Loading must still apply it once the items
// exist, so index 1 selects "b".
TEST_F(GuiTest, ItemIndexWrittenBeforeTheItemsStillSelects) {
  TForm form(nullptr);
  LoadLayout(form,
             "object F: TForm\n"
             " object Combo1: TComboBox\n ItemIndex = 1\n Style = csDropDownList\n Items.Strings = "
             "('a' 'b')\n end\n"
             " object List1: TListBox\n ItemIndex = 1\n Items.Strings = ('a' 'b')\n end\n"
             "end",
             BoundHandlers{});
  EXPECT_EQ(form.RequireComponent<TComboBox>("Combo1")->Text(), "b");
  EXPECT_EQ(form.RequireComponent<TListBox>("List1")->ItemIndex(), 1);
}

// One broken layout: what it tests, its text, and a part of the error it must raise.
struct BrokenLayout {
  const char* what;
  const char* text;
  const char* message;  // part of the error
};

// Each message names the component in parentheses, and some also name the line. EDIT1 clashes with
// Edit1, so names are compared regardless of case.
const BrokenLayout kBroken[] = {
    {"unknown class", "object F: TForm\n object Thing1: TThing\n end\nend",
     "(Thing1): unknown class TThing"},
    {"duplicate name",
     "object F: TForm\n object Edit1: TEdit\n end\n object EDIT1: TEdit\n end\nend",
     "(EDIT1): duplicate name"},
    {"missing handler",
     "object F: TForm\n object Button1: TButton\n OnClick = Button1Click\n end\nend",
     "line 3 (Button1): unknown handler Button1Click"},
    {"unknown property", "object F: TForm\n object Edit1: TEdit\n Colour = clRed\n end\nend",
     "(Edit1): unknown property Colour"},
    {"control inside a label",
     "object F: TForm\n object Label1: TLabel\n object Edit1: TEdit\n end\n end\nend",
     "(Edit1): Label1 cannot hold other components"},
    {"missing picture",
     "object F: TForm\n object Image1: TImage\n Picture = 'absent.jpg'\n end\nend",
     "(Image1): picture absent.jpg"},
    {"corrupt picture",
     "object F: TForm\n object Image1: TImage\n Picture = 'corrupt.jpg'\n end\nend",
     "(Image1): picture corrupt.jpg"},
    {"picture whose header claims a huge size",
     "object F: TForm\n object Image1: TImage\n Picture = 'huge.jpg'\n end\nend",
     "(Image1): picture huge.jpg: Bad JPEG data: the picture is too large (60000x60000)"},
    {"wrong value type", "object F: TForm\n object Check1: TCheckBox\n Checked = 'yes'\n end\nend",
     "(Check1): expected True or False"},
    {"active page of another control",
     "object F: TForm\n object P1: TPageControl\n ActivePage = Nope\n end\nend",
     "(P1): no page Nope"},
    {"missing end", "object F: TForm\n object Edit1: TEdit\n", "missing 'end' of Edit1"},
    {"unterminated string", "object F: TForm\n Caption = 'open\nend",
     "line 2: unterminated string"},
};

// A small picture whose frame header claims width x height.
std::vector<std::uint8_t> JpegClaimingSize(int width, int height) {
  // Starts from a valid 8 x 8 red JPEG and rewrites only the size fields of its frame header.
  std::vector<std::uint8_t> bytes = MakeTestJpeg(8, 8, clRed);
  // The bound i + 8 < size keeps bytes[i + 8] in range. Only the first 0xFF 0xC0 marker is
  // rewritten.
  for (size_t i = 0; i + 8 < bytes.size(); ++i)
    if (bytes[i] == 0xFF &&
        bytes[i + 1] == 0xC0) {  // start of frame: length, precision, height, width
      // Sizes are written big-endian, so 60000 (0xEA60) becomes 0xEA then 0x60. The comma joins
      // two assignments, and both run.
      bytes[i + 5] = static_cast<std::uint8_t>(height >> 8),
                bytes[i + 6] = static_cast<std::uint8_t>(height);
      bytes[i + 7] = static_cast<std::uint8_t>(width >> 8),
                bytes[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  return bytes;
}

TEST_F(GuiTest, BrokenLayoutsFailLoudlyWithTheComponentsName) {
  // Both pictures are registered before the loop so the picture entries in kBroken find them by
  // name.
  RegisterLayoutPicture("corrupt.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'});
  RegisterLayoutPicture("huge.jpg", JpegClaimingSize(60000, 60000));
  for (const BrokenLayout& c : kBroken) {
    SCOPED_TRACE(c.what);
    // A fresh form for each case, so components from one layout never clash with those of the
    // next.
    TForm form(nullptr);
    try {
      LoadLayout(form, c.text, BoundHandlers{});
      ADD_FAILURE() << "no error";
    } catch (const LayoutError& e) {
      EXPECT_NE(String(e.what()).find(c.message), String::npos) << e.what();
    }
  }
}

// The layout error raised in the constructor propagates out. E and e clash as duplicate names, so
// BadForm(nullptr) throws LayoutError and no form is built.
TEST_F(GuiTest, FormWithABrokenLayoutCannotBeConstructed) {
  struct BadForm : TForm {
    explicit BadForm(TComponent* owner) : TForm(owner) {
      LoadLayout(*this, "object F: TForm\n object E: TEdit\n end\n object e: TEdit\n end\nend",
                 BoundHandlers{});
    }
  };
  EXPECT_THROW(BadForm(nullptr), LayoutError);
}

}  // namespace
