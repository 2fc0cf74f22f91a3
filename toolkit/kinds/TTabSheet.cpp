#include "TTabSheet.h"
#include "TPageControl.h"
#include "Values.h"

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
