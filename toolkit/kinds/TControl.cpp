#include "TControl.h"
#include "TPopupMenu.h"
#include "Values.h"

#include "toolkit/form/Scaling.h"
#include "toolkit/platform/Fonts.h"

#include <QApplication>
#include <QWidget>

namespace {

TAlign alignOf(desc::Align a)
{
    switch (a) {
    case desc::Align::alNone: return TAlign::None;
    case desc::Align::alBottom: return TAlign::Bottom;
    case desc::Align::alTop: return TAlign::Top;
    case desc::Align::alLeft: return TAlign::Left;
    case desc::Align::alRight: return TAlign::Right;
    case desc::Align::alClient: return TAlign::Client;
    }
    return TAlign::None;
}

constexpr TFontStyles styleBit(desc::FontStyle member)
{
    return TFontStyles(1) << int(member);
}

void setStyle(QFont& f, TFontStyles style)
{
    f.setBold(style & styleBit(desc::FontStyle::fsBold));
    f.setItalic(style & styleBit(desc::FontStyle::fsItalic));
    f.setUnderline(style & styleBit(desc::FontStyle::fsUnderline));
    f.setStrikeOut(style & styleBit(desc::FontStyle::fsStrikeOut));
}

bool rowDefault(desc::KindId kind, desc::SettingId setting, bool otherwise)
{
    const desc::SettingRow* row = desc::kindRow(kind).setting(setting);
    return row ? row->fallback.number != 0 : otherwise;
}

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

}  // namespace

TControl::TControl(QWidget* self, desc::KindId kind)
    : TComponent(kind)
    , m_widget(self)
    , m_windowed(desc::kindRow(kind).windowed())
    , m_ordered(desc::kindRow(kind).ordered())
    , m_hasBounds(desc::kindRow(kind).setting(desc::SettingId::Width) != nullptr)
{
    const desc::SettingRow* tabStop = desc::kindRow(kind).setting(desc::SettingId::TabStop);
    m_tabStop = tabStop && tabStop->fallback.number != 0;
    // Images, bevels and pages list neither: they always show what they stand on.
    m_parentColor = rowDefault(kind, desc::SettingId::ParentColor, true);
    m_parentFont = rowDefault(kind, desc::SettingId::ParentFont, true);
    // A kind may dock where its description does not say (a status bar to the bottom).
    if (const desc::SettingRow* align = desc::kindRow(kind).setting(desc::SettingId::Align))
        m_align = alignOf(desc::Align(align->fallback.number));
    // Tab and the arrow keys are the form's; the mouse still focuses a windowed control.
    m_widget->setFocusPolicy(m_windowed ? Qt::ClickFocus : Qt::NoFocus);
    // At the bounds the table gives a control whose description gives none, not Qt's own size.
    if (m_hasBounds)
        m_widget->setGeometry(m_bounds);
}

QObject* TControl::qobject()
{
    return m_widget;
}

QRect TControl::bounds() const
{
    return m_hasBounds ? m_bounds : m_widget->geometry();
}

bool TControl::adoptControl(TComponent& child, QWidget& area)
{
    auto* control = dynamic_cast<TControl*>(&child);
    if (!control)
        return false;
    // Made on the window's client area, and moved before it is shown or given any setting.
    control->m_widget->setParent(&area);
    if (control->m_hasBounds)
        control->m_widget->setGeometry(control->m_bounds);
    keepChild(*control);
    return true;
}

void TControl::keepChild(TControl& child)
{
    child.m_parent = this;
    m_children.push_back(&child);
}

void TControl::setBounds(const QRect& r)
{
    m_bounds = r;
    m_widget->setGeometry(r);
}

int TControl::heightForTextHeight(int) const
{
    return m_bounds.height();
}

QFont TControl::Font() const
{
    return m_widget->font();
}

QFont TControl::ownFont() const
{
    // Parts left unset in the font a widget is given are its parent's, and follow them.
    if (m_parentFont)
        return QFont();
    QFont f = m_font;
    if (m_fontHeight && *m_fontHeight != 0) {
        // A cell height depends on the face, which may be the parent's.
        const QWidget* parent = m_widget->parentWidget();
        const QString face = (parent ? f.resolve(parent->font()) : f).family();
        f.setPixelSize(fonts::fromHeight(face, *m_fontHeight).pixelSize());
    }
    return f;
}

void TControl::updateFont()
{
    m_widget->setFont(ownFont());
    notifyFontChanged();
}

void TControl::notifyFontChanged()
{
    // Qt hands a font on to the children that have none of their own; what depends on it
    // there is laid out again too.
    fontChanged();
    for (TControl* child : m_children)
        child->notifyFontChanged();
}

void TControl::fontChanged()
{
    if (!m_hasBounds)
        return;
    if (const int h = heightForTextHeight(fonts::textHeight(m_widget->font())); h != m_bounds.height())
        setBounds(QRect(m_bounds.topLeft(), QSize(m_bounds.width(), h)));
}

void TControl::setParentFont(bool on)
{
    m_parentFont = on;
    if (on) {
        m_font = QFont();
        m_fontHeight.reset();
        m_fontColor = QColor();
        refreshPalettes();
    }
    updateFont();
}

void TControl::setFontName(const QString& name)
{
    m_font.setFamily(name);
    m_parentFont = false;
    updateFont();
}

int TControl::FontHeight() const
{
    return m_fontHeight && !m_parentFont ? *m_fontHeight : -Font().pixelSize();
}

void TControl::setFontHeight(int height)
{
    m_fontHeight = height;
    m_parentFont = false;
    updateFont();
}

TFontStyles TControl::FontStyle() const
{
    const QFont f = Font();
    TFontStyles style = 0;
    if (f.bold())
        style |= styleBit(desc::FontStyle::fsBold);
    if (f.italic())
        style |= styleBit(desc::FontStyle::fsItalic);
    if (f.underline())
        style |= styleBit(desc::FontStyle::fsUnderline);
    if (f.strikeOut())
        style |= styleBit(desc::FontStyle::fsStrikeOut);
    return style;
}

void TControl::setFontStyle(TFontStyles style)
{
    setStyle(m_font, style);
    m_parentFont = false;
    updateFont();
}

void TControl::setFontColor(const QColor& color)
{
    m_fontColor = color;
    m_parentFont = false;
    refreshPalettes();
}

bool TControl::textKind() const
{
    // The edit, memo, combo and list boxes: their colour is their text area's.
    const desc::SettingRow* color = desc::kindRow(*kind()).setting(desc::SettingId::Color);
    return color && color->fallback.number == desc::namedColor(desc::NamedColor::clWindow);
}

QColor TControl::Color() const
{
    if (m_color.isValid())
        return m_color;
    const desc::SettingRow* color = desc::kindRow(*kind()).setting(desc::SettingId::Color);
    const desc::NamedColor face = textKind() ? desc::NamedColor::clWindow : desc::NamedColor::clBtnFace;
    const std::int64_t fallback = color ? color->fallback.number : desc::namedColor(face);
    return values::toColor(desc::ResolvedSetting(desc::SettingId::Color, fallback));
}

void TControl::setColor(const QColor& color)
{
    m_color = color;
    m_parentColor = false;
    refreshPalettes();
}

void TControl::setParentColor(bool on)
{
    m_parentColor = on;
    refreshPalettes();
}

bool TControl::standsOnColour() const
{
    const QWidget* parent = m_widget->parentWidget();
    const auto faceOf = [](const QPalette& p) { return p.brush(QPalette::Active, QPalette::Button); };
    return parent && faceOf(parent->palette()) != faceOf(QApplication::palette());
}

bool TControl::needsPalette() const
{
    // A control that gives itself no colour and stands on the system's face looks as it is.
    if (m_fontColor.isValid())
        return true;
    if (!m_parentColor)
        return m_color.isValid() || standsOnColour();
    // A text area that takes its parent's colour shows what it stands on, the system's face too.
    return textKind();
}

void TControl::updatePalette()
{
    const QPalette system = QApplication::palette();
    QPalette p;  // what it is not given, it takes from its parent
    if (m_fontColor.isValid())
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            for (const auto group : {QPalette::Active, QPalette::Inactive})
                p.setColor(group, role, m_fontColor);
    bool fills = false;
    if (m_parentColor) {
        // A text area shows what it stands on.
        if (textKind())
            if (const QWidget* parent = m_widget->parentWidget())
                for (const auto group : {QPalette::Active, QPalette::Inactive})
                    p.setBrush(group, QPalette::Base, parent->palette().brush(group, QPalette::Button));
    } else if (textKind()) {
        // Its frame and scroll bars keep the system's face; the colour is its text area's.
        for (const auto group : kGroups)
            p.setBrush(group, QPalette::Button, system.brush(group, QPalette::Button));
        if (m_color.isValid())
            for (const auto group : {QPalette::Active, QPalette::Inactive})
                p.setColor(group, QPalette::Base, m_color);
    } else {
        const QColor own = Color();
        const bool systemFace = own == system.color(QPalette::Active, QPalette::Button);
        for (const auto group : kGroups)
            p.setBrush(group, QPalette::Button, systemFace ? system.brush(group, QPalette::Button) : QBrush(own));
        // A kind drawn on its parent shows its colour only by filling its ground with it.
        fills = rowDefault(*kind(), desc::SettingId::ParentColor, true);
        if (fills)
            for (const auto group : kGroups)
                p.setBrush(group, QPalette::Window, p.brush(group, QPalette::Button));
    }
    m_widget->setPalette(p);
    if (fills != m_fills) {
        m_widget->setAutoFillBackground(fills);
        m_fills = fills;
    }
}

void TControl::refreshPalettes()
{
    updatePalette();
    // Children shown on this one's colour take it anew; where it is the system's again, they
    // give up what they kept against it.
    for (TControl* child : m_children)
        child->refreshPalettes();
}

void TControl::takeFace(const form::Scaling& fontToDisplay)
{
    if (m_fontHeight)
        m_fontHeight = fontToDisplay(*m_fontHeight);
    // Parents come before their children, who take their face over the parent's.
    if (!m_parentFont && (m_font.resolveMask() != 0 || m_fontHeight))
        m_widget->setFont(ownFont());
    if (needsPalette())
        updatePalette();
}

void TControl::updateHint(Hints form)
{
    const bool shows = m_parentShowHint ? form == Hints::Shown : m_showHint;
    m_widget->setToolTip(shows ? m_hint : QString());
}

bool TControl::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    using enum desc::SettingId;
    QRect r = m_bounds;
    switch (s.setting) {
    case Left: r.moveLeft(values::toInt(s)); break;
    case Top: r.moveTop(values::toInt(s)); break;
    case Width: r.setWidth(values::toInt(s)); break;
    case Height: r.setHeight(values::toInt(s)); break;
    case Align: m_align = alignOf(values::toEnum<desc::Align>(s)); return true;
    case Anchors:
        // The set's bit of each member is TAnchor's of the same edge.
        m_anchors = values::toInt(s);
        return true;
    case PopupMenu:
        m_popupMenu = dynamic_cast<TPopupMenu*>(context.component(s.number()));
        return true;
    case Visible: m_widget->setVisible(values::toBool(s)); return true;
    case Enabled: m_widget->setEnabled(values::toBool(s)); return true;
    case Hint: m_hint = values::toString(s); return true;
    case ShowHint: m_showHint = values::toBool(s); return true;
    case ParentShowHint: m_parentShowHint = values::toBool(s); return true;
    // The face is collected here and shown by takeFace(), once the window knows its scaling.
    case FontCharset: /* Qt picks faces by script */ m_parentFont = false; return true;
    case FontColor: m_fontColor = values::toColor(s); m_parentFont = false; return true;
    case FontHeight: m_fontHeight = values::toInt(s); m_parentFont = false; return true;
    case FontName:
        if (const QString name = values::toString(s); !name.isEmpty())
            m_font.setFamily(name);
        m_parentFont = false;
        return true;
    case FontStyle: setStyle(m_font, TFontStyles(s.number())); m_parentFont = false; return true;
    case ParentFont:
        m_parentFont = values::toBool(s);
        if (m_parentFont) {
            m_font = QFont();
            m_fontHeight.reset();
            m_fontColor = QColor();
        }
        return true;
    case Color: m_color = values::toColor(s); m_parentColor = false; return true;
    case ParentColor: m_parentColor = values::toBool(s); return true;
    case TabOrder:
        if (!ordered())
            return false;
        m_tabOrder = values::toInt(s);
        return true;
    case TabStop:
        if (!windowed())
            return false;
        m_tabStop = values::toBool(s);
        return true;
    default:
        return TComponent::apply(s, context);
    }
    setBounds(r);
    return true;
}
