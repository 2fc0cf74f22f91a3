/*
 * Supplies Qt's accessibility framework with interfaces for the toolkit's own controls. Once
 * install registers the factory, Qt asks it about each object. The factory matches the object
 * against the known classes by dynamic_cast and wraps it in an interface that fixes its role and
 * name, or returns nullptr so Qt uses another interface. Speed buttons report their caption and
 * pressed state, and radio buttons their checked state and a press action. Charts, panels, bevels
 * and images report a fixed role with a name.
 */
#include "Accessibility.h"

#include "TBevel.h"
#include "TChart.h"
#include "TImage.h"
#include "TPanel.h"
#include "TRadioButton.h"
#include "TSpeedButton.h"

#include <QAccessibleWidget>

namespace accessibility {

namespace {

class SpeedButtonInterface : public QAccessibleWidget {
public:
    explicit SpeedButtonInterface(TSpeedButton* b)
        : QAccessibleWidget(b, QAccessible::Button)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<TSpeedButton*>(widget())->Caption();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // A speed button is never reported as focusable, and its pressed flag follows isDown.
        s.focusable = false;
        s.pressed = static_cast<TSpeedButton*>(widget())->isDown();
        return s;
    }
};

// Qt reports a radio button outside an exclusive group as a check box; ours are one group by
// their parent, so say what they are.
class RadioInterface : public QAccessibleWidget {
public:
    explicit RadioInterface(TRadioButton* r)
        : QAccessibleWidget(r, QAccessible::RadioButton)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString caption = static_cast<TRadioButton*>(widget())->text();
            // A radio button with no caption is named by its object name instead.
            return caption.isEmpty() ? widget()->objectName() : caption;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<TRadioButton*>(widget())->isChecked();
        return s;
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString& action) override
    {
        // The press action goes through check, so an accessibility client checks the button by the
        // same rule as a click, which unchecks the other buttons of its group.
        if (action == pressAction())
            static_cast<TRadioButton*>(widget())->check();
        else
            QAccessibleWidget::doAction(action);
    }
};

class NamedInterface : public QAccessibleWidget {
public:
    NamedInterface(QWidget* w, QAccessible::Role role, QString name)
        : QAccessibleWidget(w, role)
        , m_name(std::move(name))
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return m_name.isEmpty() ? widget()->objectName() : m_name;
        return QAccessibleWidget::text(t);
    }

private:
    QString m_name;
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    // Returning nullptr leaves the object to Qt's other interfaces.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto* b = dynamic_cast<TSpeedButton*>(object))
        return new SpeedButtonInterface(b);
    if (auto* r = dynamic_cast<TRadioButton*>(object))
        return new RadioInterface(r);
    if (auto* c = dynamic_cast<TChart*>(object))
        return new NamedInterface(c, QAccessible::Chart, c->titleText().join(QLatin1Char(' ')));
    if (auto* p = dynamic_cast<TPanel*>(object))
        return new NamedInterface(p, QAccessible::Pane, p->Caption());
    if (auto* b = dynamic_cast<TBevel*>(object))
        return new NamedInterface(b, QAccessible::Separator, QString());
    if (auto* i = dynamic_cast<TImage*>(object))
        return new NamedInterface(i, QAccessible::Graphic, QString());
    return nullptr;
}

}  // namespace

void install()
{
    QAccessible::installFactory(factory);
}

}  // namespace accessibility
