#pragma once

// Turns resolved description values into what Qt takes. The form compiler, or the run-time
// read, has already checked and resolved each value, so these convert and do not judge.

#include "description/Blueprint.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace values {

inline int toInt(const desc::ResolvedSetting& s)
{
    return static_cast<int>(s.number());
}
inline bool toBool(const desc::ResolvedSetting& s)
{
    return s.number() != 0;
}
template <class Enum>
Enum toEnum(const desc::ResolvedSetting& s)
{
    return static_cast<Enum>(s.number());
}
QString toString(const desc::ResolvedSetting& s);
QStringList toStringList(const desc::ResolvedSetting& s);
// A colour value 0x00BBGGRR, or a named colour; the system's colours come from the palette.
QColor toColor(const desc::ResolvedSetting& s);

}  // namespace values
