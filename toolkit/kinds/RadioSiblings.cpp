#include "RadioSiblings.h"

#include <QVariant>
#include <QWidget>

namespace {

// Kept on the parent as a dynamic property: finding it costs the same whatever the number of
// children, where a search of the parent's children would make building a group quadratic.
constexpr char kGroupProperty[] = "radioSiblings";

}  // namespace

RadioSiblings::RadioSiblings(QWidget* parent)
    : QObject(parent)
{
}

RadioSiblings* RadioSiblings::of(QWidget* parent)
{
    if (!parent)
        return nullptr;
    // Only this class sets the property, and always to a group.
    if (QObject* group = qvariant_cast<QObject*>(parent->property(kGroupProperty)))
        return static_cast<RadioSiblings*>(group);
    auto* group = new RadioSiblings(parent);
    parent->setProperty(kGroupProperty, QVariant::fromValue<QObject*>(group));
    return group;
}

void RadioSiblings::forget(const TRadioButton* button)
{
    if (m_checked == button)
        m_checked = nullptr;
}
