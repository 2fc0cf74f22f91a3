/*
 * Draws a button and runs it by hand, with no focus. A left press starts tracking, a move records
 * whether the pointer is still over the button, and a release inside the button raises OnClick.
 * isDown combines both flags; paintEvent draws it and the accessible state reports it. A change of
 * enabled state clears the tracking and switches mouse transparency.
 */
#include "TSpeedButton.h"
#include "Accessibility.h"
#include "Values.h"
#include "toolkit/paint/SpeedButtonFace.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

TSpeedButton::TSpeedButton(QWidget* parent)
    : QWidget(parent)
    , TControl(this, desc::KindId::TSpeedButton)
{
}

bool TSpeedButton::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Caption:
        m_caption = values::toString(s);
        // The caption is also the accessible name.
        setAccessibleName(m_caption);
        update();
        return true;
    case desc::SettingId::OnClick:
        OnClick = context.handler(s.number());
        return true;
    default:
        return TControl::apply(s, context);
    }
}

void TSpeedButton::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) {
        // A disabled button lets every mouse event fall through to the form.
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
        // A press held while the button is disabled is dropped, so a later release cannot click
        // and the face is not left drawn down.
        m_tracking = m_over = false;
        update();
    }
    QWidget::changeEvent(e);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    painting::paintSpeedButton(p, rect(), palette(), font(), isEnabled(), isDown(), m_caption);
}

void TSpeedButton::mousePressEvent(QMouseEvent* e)
{
    // Other mouse buttons neither press nor click.
    if (e->button() != Qt::LeftButton)
        return;
    m_tracking = true;
    m_over = true;
    update();
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_tracking)
        return;
    // Tracking goes on outside the button; only the pressed look follows the pointer out and back
    // in.
    const bool over = rect().contains(e->position().toPoint());
    if (over != m_over) {
        m_over = over;
        update();
    }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_tracking)
        return;
    // A release outside the button cancels the click.
    const bool clicked = rect().contains(e->position().toPoint());
    m_tracking = m_over = false;
    update();
    // The state is reset and the repaint requested before the handler runs, so the handler sees
    // the button up.
    if (clicked && OnClick)
        OnClick(this);
}

namespace {

class SpeedButtonInterface : public accessibility::ControlInterface {
public:
    explicit SpeedButtonInterface(TSpeedButton* b)
        : ControlInterface(b, QAccessible::Button)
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
        // Reported as not focusable, like the widget, which never takes the focus.
        s.focusable = false;
        s.pressed = static_cast<TSpeedButton*>(widget())->isDown();
        return s;
    }
};

}  // namespace

QAccessibleInterface* TSpeedButton::accessibleInterface()
{
    return new SpeedButtonInterface(this);
}
