#include "TTabSheet.h"
#include "TPageControl.h"
#include "Values.h"

#include <QResizeEvent>

TTabSheet::TTabSheet(QWidget* parent)
    : QWidget(parent)
    , TControl(this, desc::KindId::TTabSheet)
{
    setFocusPolicy(Qt::NoFocus);
}

bool TTabSheet::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Caption: m_caption = values::toString(s); break;
    case desc::SettingId::TabVisible: m_tabVisible = values::toBool(s); break;
    default: return TControl::apply(s, context);
    }
    if (m_pageControl)
        m_pageControl->pageChanged(*this);
    return true;
}

bool TTabSheet::adopt(TComponent& child)
{
    return adoptControl(child, *this);
}

void TTabSheet::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layOutChildren();
}

void TTabSheet::layOutChildren()
{
    // A page not yet shown keeps the size it was made with until the page control gives it
    // the page area, which it does only while it is shown itself; the page area follows the
    // page control by its tabs and frame, which stay as they are.
    if (!m_pageControl || !m_pageControl->isVisible() || size().isEmpty() || !parentWidget() || parentWidget()->size() != size())
        return;
    m_docking.layOut(size(), m_pageControl->size());
}
