#pragma once

#include <QAccessibleWidget>

namespace accessibility {

// Asks each of the toolkit's controls for its accessible interface, so that screen readers see
// the custom-drawn kinds (chart, panel, bevel, image, speed button) and the radio buttons as
// what they are; each kind keeps its own, so a window links only those of the kinds it has.
void install();

// A custom-drawn control's interface: a role, and a name of its own or else its object name.
class NamedInterface : public QAccessibleWidget {
public:
    NamedInterface(QWidget* w, QAccessible::Role role, QString name);
    QString text(QAccessible::Text t) const override;

private:
    QString m_name;
};

}  // namespace accessibility
