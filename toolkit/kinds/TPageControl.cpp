#include "TPageControl.h"
#include "TTabSheet.h"
#include "Accessibility.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

TPageControl::TPageControl(QWidget* parent)
    : QTabWidget(parent)
    , TControl(this, desc::KindId::TPageControl)
{
    // The tabs are what holds the focus for the page control. A click on one takes it there
    // before the page changes, so that Qt does not hand on a focus that the old page hides.
    tabBar()->setFocusPolicy(Qt::ClickFocus);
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
    // A stack that hides the focus with its page passes it along Qt's focus chain, which knows
    // nothing of the tab order, and may leave it on the page itself: the page control holds it
    // while the pages change.
    if (QWidget* focus = QApplication::focusWidget(); focus && page != currentWidget() && currentWidget()
        && currentWidget()->isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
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

TTabSheet* TPageControl::pageBeside(Step step, AtEnd atEnd) const
{
    const int n = int(m_pages.size());
    const int shown = indexOf(currentWidget());
    if (shown < 0)
        return nullptr;
    const int direction = step == Step::Next ? 1 : -1;
    for (int k = 1; k < n; ++k) {
        int i = shown + direction * k;
        if (atEnd == AtEnd::Wrap)
            i = (i % n + n) % n;
        else if (i < 0 || i >= n)
            return nullptr;
        if (auto* page = dynamic_cast<TTabSheet*>(QTabWidget::widget(i)); page && page->TabVisible())
            return page;
    }
    return nullptr;
}

bool TPageControl::choosePage(TTabSheet& page, const std::function<void()>& shown)
{
    if (indexOf(&page) < 0 || currentWidget() == &page)
        return false;
    setActivePage(&page);
    if (shown)
        shown();
    if (OnChange)
        OnChange(this);
    return true;
}

void TPageControl::keyPressEvent(QKeyEvent* e)
{
    // Past Qt's tab widget, which switches pages on Ctrl+Tab and Ctrl+Page Up itself.
    QWidget::keyPressEvent(e);
}

namespace {

// Read out as its tabs alone, each holding its page's controls: Qt's tab bar and page stack,
// which lie between, are left out.
class PagesInterface : public accessibility::ContainerInterface {
public:
    explicit PagesInterface(TPageControl* pages)
        : ContainerInterface(pages, QAccessible::PageTabList)
    {
    }

protected:
    std::vector<TControl*> held() const override
    {
        const auto& pages = static_cast<TPageControl*>(widget())->pages();
        return {pages.begin(), pages.end()};
    }
};

}  // namespace

QAccessibleInterface* TPageControl::accessibleInterface()
{
    return new PagesInterface(this);
}
