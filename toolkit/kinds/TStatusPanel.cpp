/*
 * Holds one status panel's text, width, alignment and bevel, starting from the description's
 * defaults and then taking its settings, and asks the bar that adopted it to draw again after each
 * change. The link to the bar is set by setBar and held by a guarded pointer, so it goes null if
 * the bar is destroyed. The destructor tells a living bar to forget the panel, so it is no longer
 * drawn. A text change also tells screen readers the name changed; they read the panel through an
 * interface that asks the bar where the panel is drawn and whether it is shown.
 */
#include "TStatusPanel.h"
#include "TStatusBar.h"
#include "Values.h"

#include <QAccessible>
#include <QWidget>
#include <QWindow>

namespace {

template <class T>
T panelDefault(desc::SettingId setting)
{
    // The default is stored as a number and cast to T, which serves the int width and the enums
    // alike.
    return T(desc::resolvedDefault(desc::KindId::TStatusPanel, setting).number());
}

// A panel is read as the text it shows, where the bar shows it.
class PanelInterface : public QAccessibleInterface {
public:
    explicit PanelInterface(TStatusPanel* panel)
        : m_panel(panel)
    {
    }
    // The panel is held by a guarded pointer, so the interface turns invalid both when the panel
    // is destroyed and while no bar has adopted it; each answer about place or window checks this
    // first.
    bool isValid() const override { return m_panel && m_panel->bar(); }
    QObject* object() const override { return m_panel; }
    QWindow* window() const override
    {
        return isValid() ? m_panel->bar()->window()->windowHandle() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return isValid() ? QAccessible::queryAccessibleInterface(m_panel->bar()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        // The name is given even without a bar, as long as the panel itself still exists.
        return t == QAccessible::Name && m_panel ? m_panel->Text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        TStatusBar* bar = m_panel->bar();
        // panelRect is in the bar's coordinates and empty while the bar shows its simple text or
        // does not hold the panel; only a valid one is moved to screen coordinates.
        const QRect r = bar->panelRect(m_panel);
        return r.isValid() ? QRect(bar->mapToGlobal(r.topLeft()), r.size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // isValid is checked first, so bar() is never called on a missing panel; the panel counts
        // as hidden while the bar is hidden or shows its simple text, since then it is not drawn.
        if (!isValid() || !bar()->isVisible() || bar()->SimplePanel())
            s.invisible = true;
        if (isValid() && !bar()->isEnabled())
            s.disabled = true;
        return s;
    }

private:
    TStatusBar* bar() const { return m_panel->bar(); }

    QPointer<TStatusPanel> m_panel;
};

}  // namespace

TStatusPanel::TStatusPanel(QObject* parent)
    : QObject(parent)
    , TComponent(desc::KindId::TStatusPanel)
    , m_width(panelDefault<int>(desc::SettingId::StatusPanelWidth))
    , m_alignment(panelDefault<desc::TextAlignment>(desc::SettingId::Alignment))
    , m_bevel(panelDefault<desc::StatusPanelBevel>(desc::SettingId::Bevel))
{
}

TStatusPanel::~TStatusPanel()
{
    // The guarded pointer is null if the bar went first, so only a living bar is told.
    if (m_bar)
        m_bar->forget(this);
}

bool TStatusPanel::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    using enum desc::SettingId;
    switch (s.setting) {
    case Text: setText(values::toString(s)); return true;
    case StatusPanelWidth: setWidth(values::toInt(s)); return true;
    case Alignment: setAlignment(values::toEnum<desc::TextAlignment>(s)); return true;
    case Bevel: setBevel(values::toEnum<desc::StatusPanelBevel>(s)); return true;
    default: return TComponent::apply(s, context);
    }
}

TStatusBar* TStatusPanel::bar() const
{
    return m_bar;
}

void TStatusPanel::setBar(TStatusBar* bar)
{
    m_bar = bar;
}

void TStatusPanel::setText(const QString& text)
{
    // Setting the same text again returns here, with no repaint and no accessibility event.
    if (text == m_text)
        return;
    m_text = text;
    changed();
    // Screen readers are told the name changed, which PanelInterface::text then reports as the new
    // text.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TStatusPanel::setWidth(int width)
{
    m_width = width;
    changed();
}

void TStatusPanel::setAlignment(desc::TextAlignment alignment)
{
    m_alignment = alignment;
    changed();
}

void TStatusPanel::setBevel(desc::StatusPanelBevel bevel)
{
    m_bevel = bevel;
    changed();
}

void TStatusPanel::changed()
{
    // Until a bar holds the panel, a change is only stored and nothing is drawn again.
    if (m_bar)
        m_bar->update();
}

QAccessibleInterface* TStatusPanel::accessibleInterface()
{
    // Each call makes a new interface for the panel.
    return new PanelInterface(this);
}
