#include "TPageControl.h"
#include "TTabSheet.h"

#include <QTabBar>

TPageControl::TPageControl(QWidget* parent)
    : QTabWidget(parent)
    , TControl(this, desc::KindId::TPageControl)
{
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!m_switching && OnChange)
            OnChange(this);
    });
}

bool TPageControl::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::ActivePage:
        setActivePage(dynamic_cast<TTabSheet*>(context.component(s.number())));
        return true;
    case desc::SettingId::OnChange:
        OnChange = context.handler(s.number());
        return true;
    default:
        return TControl::apply(s, context);
    }
}

bool TPageControl::adopt(TComponent& child)
{
    // Its child as any container's, so that the page's parent is the page control and not the
    // window; then onto the stack of pages.
    auto* page = dynamic_cast<TTabSheet*>(&child);
    if (!page || !adoptControl(child, *this))
        return false;
    m_switching = true;
    addTab(page, page->Caption());
    m_switching = false;
    page->m_pageControl = this;
    m_pages.push_back(page);
    return true;
}

TTabSheet* TPageControl::ActivePage() const
{
    return dynamic_cast<TTabSheet*>(currentWidget());
}

void TPageControl::setActivePage(TTabSheet* page)
{
    m_switching = true;
    setCurrentWidget(page);
    m_switching = false;
}

void TPageControl::pageChanged(TTabSheet& page)
{
    const int index = indexOf(&page);
    if (index < 0)
        return;
    setTabText(index, page.Caption());
    m_switching = true;
    setTabVisible(index, page.TabVisible());
    m_switching = false;
}
