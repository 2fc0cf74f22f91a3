#pragma once

#include <QAbstractSlider>
#include <QKeyEvent>

#include <optional>

namespace bars {

// What a key does to a bar the keyboard moves, a scroll bar or a track bar, whichever way it
// lies: Left and Up towards its least value by a small step, Right and Down towards its most,
// PgUp and PgDn by a large step, Home and End to either end. Qt's own bars take Left and Right
// the other way round on a horizontal scroll bar, and Up and PgUp towards the most on a slider;
// with a modifier held the key is none of these.
inline std::optional<QAbstractSlider::SliderAction> actionOfKey(const QKeyEvent& key)
{
    if (key.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Right:
    case Qt::Key_Down: return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
    default: return std::nullopt;
    }
}

}  // namespace bars
