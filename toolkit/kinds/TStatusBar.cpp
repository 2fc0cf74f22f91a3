/*
 * Paints a status bar as one simple text or as a row of adopted TStatusPanel children, with a Qt
 * size grip in its bottom-right corner. Panels join through adopt and leave through forget. On
 * each paint panelRect places them from their stated widths, scaled by the form's current text
 * height against the height recorded at construction. The accessible interface reports the simple
 * text as the bar's name, or the panels as its children.
 */
#include "TStatusBar.h"
#include "Accessibility.h"
#include "TStatusPanel.h"
#include "Values.h"

#include "toolkit/form/Scaling.h"
#include "toolkit/form/TForm.h"
#include "toolkit/paint/Painting.h"

#include <QPainter>
#include <QSizeGrip>
#include <QStyle>

#include <algorithm>

namespace {

bool barDefault(desc::SettingId setting)
{
    // A setting's default counts as on when its number is nonzero.
    return desc::resolvedDefault(desc::KindId::TStatusBar, setting).number() != 0;
}

Qt::Alignment alignmentOf(desc::TextAlignment a)
{
    switch (a) {
    case desc::TextAlignment::taLeftJustify: return Qt::AlignLeft;
    case desc::TextAlignment::taRightJustify: return Qt::AlignRight;
    case desc::TextAlignment::taCenter: return Qt::AlignHCenter;
    }
    // Fallback for a value outside the three alignments.
    return Qt::AlignLeft;
}

// Panels stand apart by this much, and their bevels below the bar's top edge.
constexpr int kGap = 2;
// A panel's text inside its bevel.
constexpr int kTextMargin = 2;

class BarInterface : public accessibility::ControlInterface {
public:
    explicit BarInterface(TStatusBar* bar)
        : ControlInterface(bar, QAccessible::StatusBar)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return bar()->SimplePanel() ? bar()->SimpleText() : bar()->objectName();
        return QAccessibleWidget::text(t);
    }
    // The panels are what is read out; the grip is none of the person's business.
    int childCount() const override { return bar()->SimplePanel() ? 0 : bar()->panelCount(); }
    QAccessibleInterface* child(int index) const override
    {
        // Out of range gives no child; so does any index in simple mode, where childCount is 0.
        if (index < 0 || index >= childCount())
            return nullptr;
        return QAccessible::queryAccessibleInterface(bar()->Panels(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A null child matches nothing and gives -1.
        for (int i = 0; child && i < childCount(); ++i)
            if (bar()->Panels(i) == child->object())
                return i;
        return -1;
    }

private:
    TStatusBar* bar() const { return static_cast<TStatusBar*>(widget()); }
};

}  // namespace

TStatusBar::TStatusBar(QWidget* parent)
    : QWidget(parent)
    , TControl(this, desc::KindId::TStatusBar)
    , m_grip(new QSizeGrip(this))
    , m_simplePanel(barDefault(desc::SettingId::SimplePanel))
    , m_sizeGrip(barDefault(desc::SettingId::SizeGrip))
{
    // The form's text height when the bar is made is the reference for scaling panel widths.
    // Without a TForm window it is 0.
    const auto* form = dynamic_cast<const TForm*>(window());
    m_statedTextHeight = form ? form->TextHeight() : 0;
    m_grip->setVisible(m_sizeGrip);
    placeGrip();
}

bool TStatusBar::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    using enum desc::SettingId;
    switch (s.setting) {
    case SimplePanel: setSimplePanel(values::toBool(s)); return true;
    case SimpleText: setSimpleText(values::toString(s)); return true;
    case SizeGrip: setSizeGrip(values::toBool(s)); return true;
    default: return TControl::apply(s, context);
    }
}

bool TStatusBar::adopt(TComponent& child)
{
    // Only status panels are adopted; any other child is refused with false.
    auto* panel = dynamic_cast<TStatusPanel*>(&child);
    if (!panel)
        return false;
    m_panels.push_back(panel);
    panel->setBar(this);
    update();
    return true;
}

TStatusPanel* TStatusBar::Panels(int index) const
{
    // An index out of range gives null.
    return index >= 0 && index < panelCount() ? m_panels[std::size_t(index)] : nullptr;
}

void TStatusBar::forget(const TStatusPanel* panel)
{
    // Removes every entry that is this panel; a panel not held leaves the list as it is.
    std::erase(m_panels, panel);
    update();
}

int TStatusBar::scaledWidth(int width) const
{
    const auto* form = dynamic_cast<const TForm*>(window());
    // A bar not on a TForm uses widths as stated.
    return form ? form::Scaling(m_statedTextHeight, form->TextHeight())(width) : width;
}

QRect TStatusBar::panelRect(const TStatusPanel* panel) const
{
    // In simple mode no panel has a place: the rect is empty.
    if (m_simplePanel)
        return {};
    int left = 0;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        const bool last = i + 1 == m_panels.size();
        // The last panel takes all the remaining width, whatever its own Width. Two panels on a
        // bar 300 wide, the first 100 wide: the first spans x 0..97, and the last spans 100..299.
        const int right = last ? width() : left + scaledWidth(m_panels[i]->Width());
        if (m_panels[i] == panel)
            return QRect(QPoint(left, kGap), QPoint(std::max(left, right - 1 - (last ? 0 : kGap)), height() - 1));
        left = right;
    }
    // A panel that is not in the list gets an empty rect.
    return {};
}

void TStatusBar::setSimplePanel(bool on)
{
    m_simplePanel = on;
    update();
}

void TStatusBar::setSimpleText(const QString& text)
{
    // Unchanged text returns early, with no repaint and no NameChanged event.
    if (text == m_simpleText)
        return;
    m_simpleText = text;
    update();
    // The text is the accessible name only in simple mode, so only then is its change announced.
    if (m_simplePanel) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TStatusBar::setSizeGrip(bool on)
{
    m_sizeGrip = on;
    const Qt::WindowStates full = Qt::WindowMaximized | Qt::WindowFullScreen;
    // The grip is hidden while the window is maximized or full screen at the time this is set.
    m_grip->setVisible(on && !(window()->windowState() & full));
}

void TStatusBar::placeGrip()
{
    const QSize size = m_grip->sizeHint();
    // Placed in the bottom-right corner at its preferred size; resizeEvent places it again.
    m_grip->setGeometry(QRect(QPoint(width() - size.width(), height() - size.height()), size));
}

void TStatusBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placeGrip();
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& palette = this->palette();
    // The whole bar is filled with the button colour first, under the bevels and texts.
    p.fillRect(rect(), palette.brush(QPalette::Button));
    // Texts as the style draws a caption: etched where the bar is turned off.
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    const auto drawText = [&](const QRect& r, Qt::Alignment alignment, const QString& text) {
        // Save and restore keep each text's clip from reaching the next one.
        p.save();
        p.setClipRect(r);
        // visualAlignment swaps left and right for a right-to-left layout.
        style()->drawItemText(&p, r, flags | int(QStyle::visualAlignment(layoutDirection(), alignment)), palette,
                              isEnabled(), text, QPalette::WindowText);
        p.restore();
    };
    if (m_simplePanel) {
        // Simple text sits below the top gap, with margins at both sides; no panels or bevels are
        // drawn.
        drawText(rect().adjusted(kTextMargin, kGap, -kTextMargin, 0), Qt::AlignLeft, m_simpleText);
        return;
    }
    for (const TStatusPanel* panel : m_panels) {
        const QRect r = panelRect(panel);
        switch (panel->Bevel()) {
        case desc::StatusPanelBevel::pbLowered:
            painting::frame3D(p, r, palette.color(QPalette::Dark), palette.color(QPalette::Light));
            break;
        case desc::StatusPanelBevel::pbRaised:
            // Raised passes the same two colours as lowered, in the other order.
            painting::frame3D(p, r, palette.color(QPalette::Light), palette.color(QPalette::Dark));
            break;
        case desc::StatusPanelBevel::pbNone:
            break;
        }
        // The text sits 2 pixels in from each side and 1 from the top and bottom of the panel.
        QRect text = r.adjusted(kTextMargin, 1, -kTextMargin, -1);
        // The grip lies over the last panel's end, and its text ends short of it.
        if (m_grip->isVisibleTo(this) && text.intersects(m_grip->geometry()))
            text.setRight(m_grip->x() - 1);
        drawText(text, alignmentOf(panel->Alignment()), panel->Text());
    }
}

QAccessibleInterface* TStatusBar::accessibleInterface()
{
    return new BarInterface(this);
}
