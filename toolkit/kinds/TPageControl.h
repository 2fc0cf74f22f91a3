#pragma once

#include "TControl.h"

#include <QTabWidget>

class TTabSheet;

// A row of tabs along the top edge over one page shown at a time; it holds only its pages.
// ActivePage is the page shown, the first where the description names none; OnChange is raised
// after the person switches pages, never for a switch the window's own code makes.
class TPageControl : public QTabWidget, public TControl {
public:
    explicit TPageControl(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool adopt(TComponent& child) override;

    const std::vector<TTabSheet*>& pages() const { return m_pages; }
    TTabSheet* ActivePage() const;
    void setActivePage(TTabSheet* page);
    TNotifyEvent OnChange;

    // A page's caption or tab was changed after it was added.
    void pageChanged(TTabSheet& page);

private:
    std::vector<TTabSheet*> m_pages;
    // Set while the window's own code switches pages, which raises no OnChange.
    bool m_switching = false;
};
