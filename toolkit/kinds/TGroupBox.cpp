/*
 * A group box whose child controls sit on an inner client widget kept over the area inside its
 * frame and caption. A caption change, a resize, or a font or style change puts that client back
 * there and runs the docking layout again at its new size.
 */
#include "TGroupBox.h"
#include "Accessibility.h"
#include "Values.h"

#include <QEvent>

TGroupBox::TGroupBox(QWidget* parent)
    : QGroupBox(parent)
    , TControl(this, desc::KindId::TGroupBox)
    , m_client(new QWidget(this))
{
    m_client->setObjectName(QStringLiteral("client"));
    setFocusPolicy(Qt::NoFocus);
    placeClient();
}

bool TGroupBox::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    if (s.setting != desc::SettingId::Caption)
        return TControl::apply(s, context);
    setTitle(values::toString(s));
    // A new caption can change the top margin the style leaves for it.
    placeClient();
    return true;
}

bool TGroupBox::adopt(TComponent& child)
{
    // Children's bounds are then relative to the area inside the frame and caption.
    return adoptControl(child, *m_client);
}

void TGroupBox::placeClient()
{
    // The style sets the contents margins from the frame and the caption's font.
    m_client->setGeometry(contentsRect());
    m_docking.layOut(m_client->size(), size());
}

void TGroupBox::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    placeClient();
}

bool TGroupBox::event(QEvent* e)
{
    const bool done = QGroupBox::event(e);
    // Placed after the base class has handled the event, so that contentsRect() already holds the
    // new margins.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        placeClient();
    return done;
}

QAccessibleInterface* TGroupBox::accessibleInterface()
{
    return new accessibility::ContainerInterface(this, QAccessible::Grouping, [this] { return accessibility::spoken(Caption()); });
}
