#pragma once

#include <QAccessibleWidget>

#include <functional>
#include <vector>

class TControl;

namespace accessibility {

// Asks each of the toolkit's controls for its accessible interface, so that screen readers see
// the custom-drawn kinds (chart, panel, bevel, image, speed button) and the radio buttons as
// what they are; each kind keeps its own, so a window links only those of the kinds it has.
void install();

// A control's interface whose parent is the control holding it, not the widget it lies on: a
// group box's controls lie on an inner area and a page control's pages on Qt's page stack,
// neither of which the person knows of.
class ControlInterface : public QAccessibleWidget {
public:
    ControlInterface(QWidget* w, QAccessible::Role role);
    QAccessibleInterface* parent() const override;
};

// A custom-drawn control's interface: a role, and a name of its own or else its object name.
class NamedInterface : public ControlInterface {
public:
    NamedInterface(QWidget* w, QAccessible::Role role, QString name);
    QString text(QAccessible::Text t) const override;

private:
    QString m_name;
};

// A container's interface whose children are the controls it holds, in creation order, with
// whatever lies between them and it left out. The name comes from `name` each time it is asked,
// so that a caption changed later is read out.
class ContainerInterface : public ControlInterface {
public:
    ContainerInterface(QWidget* w, QAccessible::Role role, std::function<QString()> name = {});
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

protected:
    // The controls read out as children; the container's own by default.
    virtual std::vector<TControl*> held() const;

private:
    std::function<QString()> m_name;
};

// A part of a control that is no widget of its own (a status bar's panel) and is read out as
// one: the factory asks it for its interface as it asks a control.
class Part {
public:
    virtual ~Part() = default;
    // Each call makes a new interface, which Qt then owns and keeps for the object.
    virtual QAccessibleInterface* accessibleInterface() = 0;
};

// A caption as read out: without the '&' that marks its access key, "&&" read as one '&'.
QString spoken(const QString& caption);

}  // namespace accessibility
