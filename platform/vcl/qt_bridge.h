// Conversions between the library's values and Qt's; used inside the library and by
// the test helpers, never by product code.
#pragma once

#include <QColor>
#include <QString>

#include "platform/vcl/types.h"

inline QString ToQString(const String& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
inline String FromQString(const QString& s) {
  QByteArray bytes = s.toLatin1();
  return String(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QColor ToQColor(TColor color);
