#include "Scaling.h"

#include "toolkit/kinds/TControl.h"

#include <algorithm>
#include <cmath>

int Scaling::operator()(int length) const
{
    const double exact = double(length) * m_to / m_from;
    return int(std::lround(std::clamp(exact, -32768.0, 32767.0)));
}

QRect Scaling::operator()(const QRect& r) const
{
    const int left = (*this)(r.left());
    const int top = (*this)(r.top());
    const int right = (*this)(r.left() + r.width());
    const int bottom = (*this)(r.top() + r.height());
    return QRect(left, top, right - left, bottom - top);
}

void Scaling::place(TControl& control, const QRect& stated, int textHeight) const
{
    const QRect r = changesAnything() ? (*this)(stated) : stated;
    control.setBounds(r);
    if (const int h = control.heightForTextHeight(textHeight); h != r.height())
        control.setBounds(QRect(r.topLeft(), QSize(r.width(), h)));
}
