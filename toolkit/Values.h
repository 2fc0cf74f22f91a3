#pragma once

// Turns description values into what Qt takes. The reader and the compiler have already checked
// each value's kind against the registry, so these convert and do not judge.

#include "toolkit/description/Ast.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace values {

int toInt(const desc::Value& v);
bool toBool(const desc::Value& v);
QString toString(const desc::Value& v);
QStringList toStringList(const desc::Value& v);
// A colour value 0x00BBGGRR, or a named colour; the system's colours come from the palette.
QColor toColour(const desc::Value& v);
bool hasMember(const desc::Value& set, std::string_view member);

}  // namespace values
