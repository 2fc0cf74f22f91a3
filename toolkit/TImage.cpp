/*
 * An image control that takes no focus and paints no background of its own.
 */
#include "TImage.h"

TImage::TImage(QWidget* parent)
    : QWidget(parent)
    , TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}
