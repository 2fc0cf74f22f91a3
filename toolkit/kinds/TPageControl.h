#pragma once

#include "TControl.h"

#include <QTabWidget>

#include <functional>

class TTabSheet;

// A row of tabs along the top edge over one page shown at a time; it holds only its pages.
// ActivePage is the page shown, the first where the description names none; OnChange is raised
// after the person switches pages, never for a switch the window's own code makes. The keys
// that switch pages are the form's, as every other key rule is: Qt's own (Ctrl+Tab,
// Ctrl+Page Up, the arrows on the tabs) are off.
class TPageControl : public QTabWidget, public TControl {
public:
    explicit TPageControl(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool adopt(TComponent& child) override;
    ArrowKeys arrowKeys() const override { return ArrowKeys::Pages; }
    QAccessibleInterface* accessibleInterface() override;

    const std::vector<TTabSheet*>& pages() const { return m_pages; }
    TTabSheet* ActivePage() const;
    // The window's own switch, which raises no OnChange. A focus on the page it hides goes to
    // the page control.
    void setActivePage(TTabSheet* page);
    TNotifyEvent OnChange;

    // A page's caption or tab was changed after it was added.
    void pageChanged(TTabSheet& page);

    enum class Step { Next, Previous };
    enum class AtEnd { Wrap, Stop };
    // The nearest page on that side of the one shown whose tab is visible; nullptr where there
    // is none, or only the page shown.
    TTabSheet* pageBeside(Step step, AtEnd atEnd) const;
    // Shows the page as the person's choice: once it is shown `shown` runs (to place the focus),
    // then OnChange is raised. False, and nothing done, where the page is shown already or
    // is not one of this control's.
    bool choosePage(TTabSheet& page, const std::function<void()>& shown = {});

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::vector<TTabSheet*> m_pages;
    // Set while the window's own code switches pages, which raises no OnChange.
    bool m_switching = false;
};
