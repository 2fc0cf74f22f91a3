#include "TImage.h"
#include "Accessibility.h"

TImage::TImage(QWidget* parent)
    : QWidget(parent)
    , TControl(this, desc::KindId::TImage)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

QAccessibleInterface* TImage::accessibleInterface()
{
    return new accessibility::NamedInterface(this, QAccessible::Graphic, QString());
}
