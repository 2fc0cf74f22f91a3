/*
 * Hands Qt the accessible interface that a Part or a TControl builds for itself, through a factory
 * that install registers. ControlInterface reports the holding control as parent, NamedInterface
 * supplies a fixed name, and ContainerInterface lists the container's held controls as children.
 * spoken strips access-key marks from captions.
 */
#include "Accessibility.h"

#include "TControl.h"

#include <QWidget>

#include <functional>

namespace accessibility {

namespace {

QAccessibleInterface* factory(const QString&, QObject* object)
{
    // A Part is tried before the widget test, since a Part need not be a widget. Any other object
    // gets nullptr, which leaves it to Qt's own interfaces.
    if (auto* part = dynamic_cast<Part*>(object))
        return part->accessibleInterface();
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto* control = dynamic_cast<TControl*>(object))
        return control->accessibleInterface();
    return nullptr;
}

}  // namespace

ControlInterface::ControlInterface(QWidget* w, QAccessible::Role role)
    : QAccessibleWidget(w, role)
{
}

QAccessibleInterface* ControlInterface::parent() const
{
    // Falls back to Qt's parent when the widget is no TControl or no control holds it.
    if (auto* control = dynamic_cast<TControl*>(widget())) {
        if (TControl* holder = control->parentControl())
            return QAccessible::queryAccessibleInterface(holder->widget());
    }
    return QAccessibleWidget::parent();
}

NamedInterface::NamedInterface(QWidget* w, QAccessible::Role role, QString name)
    : ControlInterface(w, role)
    , m_name(std::move(name))
{
}

QString NamedInterface::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return m_name.isEmpty() ? widget()->objectName() : m_name;
    return QAccessibleWidget::text(t);
}

ContainerInterface::ContainerInterface(QWidget* w, QAccessible::Role role, std::function<QString()> name)
    : ControlInterface(w, role)
    , m_name(std::move(name))
{
}

QString ContainerInterface::text(QAccessible::Text t) const
{
    // An empty function leaves the name to Qt's default text.
    if (t == QAccessible::Name && m_name)
        return m_name();
    return QAccessibleWidget::text(t);
}

std::vector<TControl*> ContainerInterface::held() const
{
    auto* control = dynamic_cast<TControl*>(widget());
    return control ? control->childControls() : std::vector<TControl*>{};
}

int ContainerInterface::childCount() const
{
    return int(held().size());
}

QAccessibleInterface* ContainerInterface::child(int index) const
{
    // held() is asked again on each call, so controls added or removed later are counted.
    const std::vector<TControl*> controls = held();
    if (index < 0 || index >= int(controls.size()))
        return nullptr;
    return QAccessible::queryAccessibleInterface(controls[std::size_t(index)]->widget());
}

int ContainerInterface::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    const std::vector<TControl*> controls = held();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Matching is by widget, so an interface of anything other than a held control's widget
        // gives -1.
        if (controls[i]->widget() == child->object())
            return int(i);
    }
    return -1;
}

QString spoken(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&x" reads as "x", "&&" as "&"; a lone '&' at the end reads as nothing.
        if (caption[i] == u'&' && ++i >= caption.size())
            break;
        out += caption[i];
    }
    return out;
}

void install()
{
    QAccessible::installFactory(factory);
}

}  // namespace accessibility
