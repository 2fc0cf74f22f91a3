#include "Accessibility.h"

#include "TControl.h"

#include <QWidget>

namespace accessibility {

namespace {

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto* control = dynamic_cast<TControl*>(object))
        return control->accessibleInterface();
    return nullptr;
}

}  // namespace

NamedInterface::NamedInterface(QWidget* w, QAccessible::Role role, QString name)
    : QAccessibleWidget(w, role)
    , m_name(std::move(name))
{
}

QString NamedInterface::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return m_name.isEmpty() ? widget()->objectName() : m_name;
    return QAccessibleWidget::text(t);
}

void install()
{
    QAccessible::installFactory(factory);
}

}  // namespace accessibility
