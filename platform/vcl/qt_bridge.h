// Conversions between the library's values and Qt's; used inside the library and by
// the test helpers, never by product code.
#pragma once

#include <QColor>
#include <QFile>
#include <QFont>
#include <QRect>
#include <QString>

#include "platform/vcl/types.h"
#include "platform/win32/text_encoding.h"

class QComboBox;
class QStyleOptionComboBox;

// The library's text is Windows-1252, as on the original platform; a character
// the code page lacks comes back as '?'.
inline QString ToQString(const String& s) {
  return QString::fromStdU16String(Utf16FromWindows1252(s));
}
inline String FromQString(const QString& s) {
  return Windows1252FromUtf16(
      {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())});
}

// Whether `shown` reads as `text` (FromQString(shown) == text), without converting
// either: a control's text is compared far more often than it changes.
inline bool ShowsText(const QString& shown, std::string_view text) {
  const char16_t* units = reinterpret_cast<const char16_t*>(shown.utf16());
  if (static_cast<std::size_t>(shown.size()) == text.size()) {
    std::size_t i = 0;
    while (i < text.size() && units[i] == Utf16FromWindows1252(text[i])) ++i;
    if (i == text.size()) return true;
  }
  // Only characters outside the code page, read as '?', make different texts read the same.
  return FromQString(shown) == text;
}

// File names are the file system's bytes, not text of the code page.
inline QString PathToQString(const String& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}
inline String PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

QColor ToQColor(TColor color);

// The font to draw `text` in within `width` pixels: `font` itself where the text fits,
// else `font` drawn narrower, down to 60 % of its width.
QFont FittingFont(const QFont& font, const QString& text, int width);
// Where a drop-down list draws its name: the edit field widened to the frame and the arrow.
QRect NameRoom(const QComboBox& box, const QStyleOptionComboBox& option);
