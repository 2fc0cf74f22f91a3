#include "Scaling.h"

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
