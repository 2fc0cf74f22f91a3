#include "TLabel.h"
#include "Accessibility.h"
#include "Values.h"

#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
    , TControl(this, desc::KindId::TLabel)
{
    setTextFormat(Qt::PlainText);
    // Unless Transparent, the label fills its bounds with its colour, the face it stands on.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool TLabel::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    using enum desc::SettingId;
    switch (s.setting) {
    case Caption: setCaption(values::toString(s)); return true;
    case FocusControl: setFocusControl(dynamic_cast<TControl*>(context.component(s.number()))); return true;
    case AutoSize: setAutoSize(values::toBool(s)); return true;
    case Alignment: setAlignment(values::toEnum<desc::TextAlignment>(s)); return true;
    case Layout: setLayout(values::toEnum<desc::TextLayout>(s)); return true;
    case WordWrap: setWordWrap(values::toBool(s)); return true;
    case Transparent: setTransparent(values::toBool(s)); return true;
    case ShowAccelChar: setShowAccelChar(values::toBool(s)); return true;
    default: return TControl::apply(s, context);
    }
}

void TLabel::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    updateQtLabel();
    fitCaption();
    update();
}

TControl* TLabel::FocusControl() const
{
    return dynamic_cast<TControl*>(m_focusControl.data());
}

void TLabel::setFocusControl(TControl* control)
{
    m_focusControl = control ? control->widget() : nullptr;
    // Qt's buddy is what its accessibility names the labelled control by; its own shortcut for
    // the mnemonic is never made, as the text Qt holds has none (the form's rules take Alt).
    setBuddy(m_focusControl);
}

void TLabel::setAutoSize(bool on)
{
    if (on == m_autoSize)
        return;
    m_autoSize = on;
    fitCaption();
}

void TLabel::setAlignment(desc::TextAlignment alignment)
{
    m_alignment = alignment;
    QLabel::setAlignment(Qt::Alignment(textFlags() & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
}

void TLabel::setLayout(desc::TextLayout layout)
{
    m_layout = layout;
    QLabel::setAlignment(Qt::Alignment(textFlags() & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
}

void TLabel::setWordWrap(bool on)
{
    if (on == wordWrap())
        return;
    QLabel::setWordWrap(on);
    fitCaption();
    update();
}

void TLabel::setTransparent(bool on)
{
    setAutoFillBackground(!on);
    update();
}

void TLabel::setShowAccelChar(bool on)
{
    if (on == m_showAccelChar)
        return;
    m_showAccelChar = on;
    updateQtLabel();
    fitCaption();
    update();
}

int TLabel::mnemonicKey() const
{
    if (!m_showAccelChar || !m_caption.contains(u'&'))
        return 0;
    const QKeySequence alt = QKeySequence::mnemonic(m_caption);
    return alt.isEmpty() ? 0 : alt[0].key();
}

QString TLabel::spokenCaption() const
{
    return m_showAccelChar ? accessibility::spoken(m_caption) : m_caption;
}

void TLabel::updateQtLabel()
{
    // What Qt's label holds is read out for the buddy: the caption as spoken, its '&' doubled
    // so that Qt finds no mnemonic in it.
    QString text = spokenCaption();
    text.replace(u'&', QStringLiteral("&&"));
    setText(text);
}

int TLabel::textFlags() const
{
    int flags = 0;
    switch (m_alignment) {
    case desc::TextAlignment::taLeftJustify: flags |= Qt::AlignLeft; break;
    case desc::TextAlignment::taRightJustify: flags |= Qt::AlignRight; break;
    case desc::TextAlignment::taCenter: flags |= Qt::AlignHCenter; break;
    }
    switch (m_layout) {
    case desc::TextLayout::tlTop: flags |= Qt::AlignTop; break;
    case desc::TextLayout::tlCenter: flags |= Qt::AlignVCenter; break;
    case desc::TextLayout::tlBottom: flags |= Qt::AlignBottom; break;
    }
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    if (m_showAccelChar)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

void TLabel::adjustBounds()
{
    m_placed = true;
    fitCaption();
}

void TLabel::fitCaption()
{
    if (!m_autoSize || !m_placed)
        return;
    const QRect r = bounds();
    // An empty caption keeps the height of one line, as the caption typed next will need.
    const QString measured = spokenCaption().isEmpty() ? QStringLiteral(" ") : m_caption;
    const int wrapWidth = wordWrap() ? std::max(r.width(), 1) : 0;
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, wrapWidth, 0), textFlags() & ~Qt::AlignVertical_Mask, measured);
    const int width = wordWrap() ? r.width() : text.width();
    QRect sized(r.topLeft(), QSize(width, text.height()));
    if (m_alignment == desc::TextAlignment::taRightJustify)
        sized.moveRight(r.right());
    if (sized != r)
        setBounds(sized);
}

void TLabel::paintEvent(QPaintEvent*)
{
    // As Qt's label draws plain text, and the mnemonic where the caption has one.
    QPainter painter(this);
    drawFrame(&painter);
    const int align = QStyle::visualAlignment(layoutDirection(), Qt::Alignment(textFlags() & Qt::AlignHorizontal_Mask));
    int flags = (textFlags() & ~Qt::AlignHorizontal_Mask) | align;
    flags |= m_caption.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    if (m_showAccelChar) {
        QStyleOption option;
        option.initFrom(this);
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
            flags |= Qt::TextHideMnemonic;
    }
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), m_caption, foregroundRole());
}

void TLabel::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    // A font of its own, or the parent's changed, gives the caption another size.
    if (e->type() == QEvent::FontChange)
        fitCaption();
}

namespace {

// Static text, named by its caption as read out, that says which control it labels.
class LabelInterface : public accessibility::ControlInterface {
public:
    explicit LabelInterface(TLabel* label)
        : ControlInterface(label, QAccessible::StaticText)
    {
    }
    TLabel* label() const { return static_cast<TLabel*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return label()->spokenCaption();
        return QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = ControlInterface::relations(match);
        if (match & QAccessible::Labelled)
            if (TControl* control = label()->FocusControl())
                if (QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(control->widget()))
                    found.append({labelled, QAccessible::Labelled});
        return found;
    }
};

}  // namespace

QAccessibleInterface* TLabel::accessibleInterface()
{
    return new LabelInterface(this);
}
