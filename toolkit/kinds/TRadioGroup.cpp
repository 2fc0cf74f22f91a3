#include "TRadioGroup.h"

#include <QVariant>
#include <QWidget>

namespace {

// Kept on the parent as a dynamic property: finding it costs the same whatever the number of
// children, where a search of the parent's children would make building a group quadratic.
constexpr char kGroupProperty[] = "tRadioGroup";

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent)
    : QObject(parent)
{
}

TRadioGroup* TRadioGroup::of(QWidget* parent)
{
    if (!parent)
        return nullptr;
    // Only this class sets the property, and always to a group.
    if (QObject* group = qvariant_cast<QObject*>(parent->property(kGroupProperty)))
        return static_cast<TRadioGroup*>(group);
    auto* group = new TRadioGroup(parent);
    parent->setProperty(kGroupProperty, QVariant::fromValue<QObject*>(group));
    return group;
}

void TRadioGroup::forget(const TRadioButton* button)
{
    if (m_checked == button)
        m_checked = nullptr;
}
