// The library's text is Windows-1252: what the user types reaches the program as
// the code page's bytes, and the program's bytes show as their characters. File
// names are the file system's UTF-8.
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>

#include "platform/vcl/qt_bridge.h"
#include "platform/vcl/testing/gui_test.h"

namespace {

// A character as typed (UTF-8) and the byte the program holds for it.
struct CodePageRow {
  const char* typed;
  const char* stored;
};
constexpr CodePageRow kTypedCharacters[] = {
    {"Salida 1", "Salida 1"},
    {"\xC3\xA9", "\xE9"},      // é
    {"\xE2\x82\xAC", "\x80"},  // €
    {"\xE2\x80\x9E", "\x84"},  // „
    {"\xE2\x80\x9C", "\x93"},  // “
    {"\xE2\x80\x9D", "\x94"},  // ”
    {"\xE2\x80\x98", "\x91"},  // ‘
    {"\xE2\x80\x99", "\x92"},  // ’
    {"\xE2\x80\x93", "\x96"},  // –
    {"\xE2\x80\x94", "\x97"},  // —
    {"\xE2\x80\xA6", "\x85"},  // …
    {"\xC5\xA0", "\x8A"},      // Š
    {"\xC5\x92", "\x8C"},      // Œ
    {"\xC5\xBD", "\x8E"},      // Ž
    {"\xC5\xA1", "\x9A"},      // š
    {"\xC5\x93", "\x9C"},      // œ
    {"\xC5\xBE", "\x9E"},      // ž
    {"\xC5\xB8", "\x9F"},      // Ÿ
    {"\xE2\x84\xA2", "\x99"},  // ™
    {"\xE2\x80\xA2", "\x95"},  // •
    {"\xE2\x80\xB0", "\x89"},  // ‰
    {"\xCE\xA9", "?"},         // Ω, outside the code page
    {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80"},
};

class CodePageTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, 200, 24);
    memo = new TMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(0, 40, 200, 100);
    form->Show();
  }
  void TearDown() override {
    form.reset();
    GuiTest::TearDown();
  }

  QString Shown(TEdit& e) const { return static_cast<QLineEdit*>(e.Widget())->text(); }
  QString Shown(TMemo& m) const { return static_cast<QPlainTextEdit*>(m.Widget())->toPlainText(); }

  std::unique_ptr<TForm> form;
  TEdit* edit = nullptr;
  TMemo* memo = nullptr;
};

TEST_F(CodePageTest, TypedCharactersBecomeTheirBytesAndShowAgain) {
  for (const CodePageRow& row : kTypedCharacters) {
    SCOPED_TRACE(row.typed);
    user::TypeUnicode(*edit, row.typed);
    EXPECT_EQ(edit->Text(), row.stored);
    user::TypeUnicode(*memo, row.typed);
    EXPECT_EQ(memo->Text(), row.stored);

    edit->SetText("");
    memo->SetText("");
    edit->SetText(row.stored);
    memo->SetText(row.stored);
    const QString shown = String(row.stored) == "?" ? QString("?") : QString::fromUtf8(row.typed);
    EXPECT_EQ(Shown(*edit), shown);
    EXPECT_EQ(Shown(*memo), shown);
  }
}

// A control compares its text as the code page reads it: a character outside
// the code page is the '?' the program gets for it, so setting that changes nothing.
TEST_F(CodePageTest, TextComparesAsTheProgramReadsIt) {
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  for (const CodePageRow& row : kTypedCharacters) {
    SCOPED_TRACE(row.typed);
    user::TypeUnicode(*edit, row.typed);
    changes = 0;
    EXPECT_TRUE(edit->TextIs(row.stored));
    EXPECT_FALSE(edit->TextIs(String(row.stored) + "?"));
    EXPECT_FALSE(edit->TextIs(String(row.stored).substr(1)));
    edit->SetText(row.stored);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Shown(*edit), QString::fromUtf8(row.typed));
  }
}

// Every printable byte comes back; 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which have no
// character in the code page, show as the control of the same number.
TEST_F(CodePageTest, EveryByteComesBackFromTheWidgets) {
  String all;
  for (int byte = ' '; byte < 256; ++byte) all += static_cast<char>(byte);
  memo->SetText(all);
  EXPECT_EQ(memo->Text(), all);
  const String undefined = "\x81\x8D\x8F\x90\x9D";
  edit->SetText(undefined);
  EXPECT_EQ(edit->Text(), undefined);
  EXPECT_EQ(Shown(*edit), QString::fromUtf8("\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"));
}

TEST_F(CodePageTest, FileListKeepsTheFileSystemsNames) {
  QTemporaryDir dir;
  const QString name = QString::fromUtf8("B\xC3\xBCro \xE2\x82\xAC.Tavrintmplt");
  QFile file(dir.path() + "/" + name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  auto* files = new TFileListBox(form.get());
  files->SetParent(form.get());
  files->SetMask("*.Tavrintmplt");
  files->SetDirectory(PathFromQString(dir.path()));
  ASSERT_EQ(files->Count(), 1);
  EXPECT_EQ(files->Items().Get(0), "B\xFCro \x80.Tavrintmplt");
  files->SetItemIndex(0);
  EXPECT_EQ(files->FileName(), PathFromQString(dir.path() + "/" + name));
}

}  // namespace
