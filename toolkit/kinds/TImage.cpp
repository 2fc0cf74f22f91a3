#include "TImage.h"
#include "Accessibility.h"

TImage::TImage(QWidget* parent)
    : QWidget(parent)
    , TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

QAccessibleInterface* TImage::accessibleInterface()
{
    return new accessibility::NamedInterface(this, QAccessible::Graphic, QString());
}
