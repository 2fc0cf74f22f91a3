#pragma once

#include "TControl.h"

#include <QWidget>

#include <vector>

class QSizeGrip;
class TStatusPanel;

// A bar along the bottom of the window of panels of text, with a grip that resizes the window.
// It is drawn, never focused: no key, Tab or arrow, reaches it.
class TStatusBar : public QWidget, public TControl {
public:
    explicit TStatusBar(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool adopt(TComponent& child) override;
    QAccessibleInterface* accessibleInterface() override;

    int panelCount() const { return int(m_panels.size()); }
    // The panel at `index` from the left; nullptr past the end.
    TStatusPanel* Panels(int index) const;
    // Where the panel is drawn in the bar: its width from the left, the last one's to the bar's
    // end; empty while the bar shows its simple text, or for a panel the bar does not hold.
    QRect panelRect(const TStatusPanel* panel) const;

    bool SimplePanel() const { return m_simplePanel; }
    void setSimplePanel(bool on);
    QString SimpleText() const { return m_simpleText; }
    void setSimpleText(const QString& text);
    bool SizeGrip() const { return m_sizeGrip; }
    void setSizeGrip(bool on);
    // The grip that resizes the window from the bar's end; shown while SizeGrip is on and the
    // window is neither maximised nor full screen.
    QSizeGrip* grip() const { return m_grip; }

    // A panel going away is no longer drawn.
    void forget(const TStatusPanel* panel);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void placeGrip();
    // A panel's stated width at the window's load-time scaling.
    int scaledWidth(int width) const;

    std::vector<TStatusPanel*> m_panels;
    QSizeGrip* m_grip;
    QString m_simpleText;
    bool m_simplePanel;
    bool m_sizeGrip;
    // The text height the window's lengths are stated for, taken before load-time scaling
    // changes the window's to the display's.
    int m_statedTextHeight;
};
