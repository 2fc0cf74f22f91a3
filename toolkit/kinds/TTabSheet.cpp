#include "TTabSheet.h"
#include "Accessibility.h"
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

namespace {

// A page is read out as its tab: named by its caption, selected while it is the page shown,
// invisible while its tab is hidden; pressing it shows it as the person's choice would.
class PageInterface : public accessibility::ContainerInterface {
public:
    explicit PageInterface(TTabSheet* page)
        : ContainerInterface(page, QAccessible::PageTab, [page] { return accessibility::spoken(page->Caption()); })
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const auto* page = static_cast<TTabSheet*>(widget());
        const TPageControl* pages = page->pageControl();
        s.selectable = true;
        s.selected = pages && pages->ActivePage() == page;
        // The page stack hides every page but the one shown; the tab of another is on screen.
        s.invisible = !page->TabVisible() || (pages && !pages->isVisible());
        return s;
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString& action) override
    {
        auto* page = static_cast<TTabSheet*>(widget());
        if (action == pressAction() && page->pageControl())
            page->pageControl()->choosePage(*page);
        else
            QAccessibleWidget::doAction(action);
    }
};

}  // namespace

QAccessibleInterface* TTabSheet::accessibleInterface()
{
    return new PageInterface(this);
}
