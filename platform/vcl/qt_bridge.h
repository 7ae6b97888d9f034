// Conversions between the library's values and Qt's; used inside the library and by
// the test helpers, never by product code.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "platform/vcl/types.h"

class QComboBox;
class QStyleOptionComboBox;

inline QString ToQString(const String& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
inline String FromQString(const QString& s) {
  QByteArray bytes = s.toLatin1();
  return String(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QColor ToQColor(TColor color);

// The font to draw `text` in within `width` pixels: `font` itself where the text fits,
// else `font` drawn narrower, down to 60 % of its width.
QFont FittingFont(const QFont& font, const QString& text, int width);
// Where a drop-down list draws its name: the edit field widened to the frame and the arrow.
QRect NameRoom(const QComboBox& box, const QStyleOptionComboBox& option);
