#pragma once

#include "Accessibility.h"
#include "TComponent.h"

#include <QObject>
#include <QPointer>

class TStatusBar;

// One panel of a status bar: a text in a part of the bar's width, set in or out of it. The bar
// that adopts it draws it; a change of it draws the bar again.
class TStatusPanel : public QObject, public TComponent, public accessibility::Part {
public:
    explicit TStatusPanel(QObject* parent);
    ~TStatusPanel() override;
    QObject* qobject() override { return this; }
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    QAccessibleInterface* accessibleInterface() override;

    QString Text() const { return m_text; }
    void setText(const QString& text);
    // In the description's pixels, as its Width is stated; the bar scales it as the window is.
    int Width() const { return m_width; }
    void setWidth(int width);
    desc::TextAlignment Alignment() const { return m_alignment; }
    void setAlignment(desc::TextAlignment alignment);
    desc::StatusPanelBevel Bevel() const { return m_bevel; }
    void setBevel(desc::StatusPanelBevel bevel);

    // The bar that holds it; nullptr until one adopts it.
    TStatusBar* bar() const;
    void setBar(TStatusBar* bar);

private:
    void changed();

    QString m_text;
    int m_width;
    desc::TextAlignment m_alignment;
    desc::StatusPanelBevel m_bevel;
    QPointer<TStatusBar> m_bar;
};
