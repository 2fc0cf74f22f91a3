#include "TSpeedButton.h"
#include "Accessibility.h"
#include "Values.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

TSpeedButton::TSpeedButton(QWidget* parent)
    : QWidget(parent)
    , TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
}

bool TSpeedButton::apply(const desc::Step& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Caption:
        m_caption = values::toString(s);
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
        m_tracking = m_over = false;
        update();
    }
    QWidget::changeEvent(e);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const bool down = isDown();
    qDrawWinButton(&p, rect(), pal, down, &pal.brush(QPalette::Button));
    if (m_caption.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // Whole pixels: the etched caption is two exact passes, which smoothing would blur together.
    QFont crisp = font();
    crisp.setStyleStrategy(QFont::NoAntialias);
    p.setFont(crisp);
    const QRect text = rect().translated(down ? 1 : 0, down ? 1 : 0);
    if (isEnabled()) {
        p.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
        p.drawText(text, flags, m_caption);
        return;
    }
    // The system's highlight and shadow, whatever state the button's own palette group is in.
    p.setPen(pal.color(QPalette::Active, QPalette::Light));
    p.drawText(text.translated(1, 1), flags, m_caption);
    p.setPen(pal.color(QPalette::Active, QPalette::Dark));
    p.drawText(text, flags, m_caption);
}

void TSpeedButton::mousePressEvent(QMouseEvent* e)
{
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
    const bool clicked = rect().contains(e->position().toPoint());
    m_tracking = m_over = false;
    update();
    if (clicked && OnClick)
        OnClick(this);
}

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
