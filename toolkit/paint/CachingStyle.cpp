#include "CachingStyle.h"

#include <QWidget>

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace {

constexpr int kItemText = -1;  // a face that is no primitive element of the style

}  // namespace

void CachingStyle::Advances::use(const QFont& font)
{
    if (m_metrics && font == m_font)
        return;
    m_font = font;
    m_metrics.emplace(font);
    m_of.clear();
    m_em = std::max(m_metrics->height(), font.pixelSize());
}

int CachingStyle::Advances::of(QChar c)
{
    const auto [it, added] = m_of.try_emplace(c.unicode(), 0);
    if (added)
        it->second = m_metrics->horizontalAdvance(c);
    return it->second;
}

// As much of a caption drawn from the left edge of `rect` and clipped to it as can leave ink
// in it: the characters up to three ems past its right edge, no glyph reaching further back
// than that, and two more for the shaping of the last of them. Empty where a caption is laid
// out in any other way (wrapped, centred, right to left, with tabs or mnemonics), which is then
// drawn in place.
QString CachingStyle::reachingPart(const QRect& rect, int flags, const QString& text, const QPainter& painter) const
{
    constexpr int kLaidOutOtherwise = Qt::TextDontClip | Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextExpandTabs |
                                      Qt::TextJustificationForced | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces;
    const int horizontal = flags & int(Qt::AlignHorizontal_Mask);
    const bool left = horizontal == int(Qt::AlignLeft | Qt::AlignAbsolute) ||
                      (painter.layoutDirection() == Qt::LeftToRight &&
                       (horizontal == int(Qt::AlignLeft) || horizontal == int(Qt::AlignLeading)));
    if ((flags & kLaidOutOtherwise) || !left || text.isEmpty())
        return {};
    // Characters that join with their neighbours, run right to left or mark a mnemonic.
    const auto laidOutAlone = [](QChar c) { return !c.isSurrogate() && !c.isMark() && c.direction() == QChar::DirL && c != u'&'; };
    m_advances.use(painter.font());
    const int reach = rect.normalized().width() + 3 * m_advances.em();
    qsizetype end = 0;
    for (int width = 0; end < text.size() && width <= reach; ++end)
        width += m_advances.of(text.at(end));
    end = std::min(text.size(), end + 2);
    if (!std::all_of(text.cbegin(), text.cbegin() + end, laidOutAlone) || (end < text.size() && !laidOutAlone(text.at(end))))
        return {};
    return text.left(end);
}

CachingStyle::CachingStyle(QStyle* base)
    : QProxyStyle(base)
{
}

void CachingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // A face drawn for the cache draws the faces it is made of in place.
    const bool repeats = element == PE_IndicatorRadioButton || element == PE_PanelLineEdit || element == PE_PanelButtonCommand;
    if (!repeats || !option || !painter || m_drawingFace) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    FaceCache::Face face;
    face.element = int(element);
    face.state = unsigned(option->state);
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
        face.features = int(frame->features);
        face.lineWidth = frame->lineWidth;
        face.midLineWidth = frame->midLineWidth;
    }
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
        face.features = int(button->features);
    face.palette = option->palette.cacheKey();
    face.colorGroup = int(option->palette.currentColorGroup());
    face.style = baseStyle();
    face.direction = int(option->direction);
    m_faces.draw(*painter, option->rect, face, [&](QPainter& p) {
        m_drawingFace = true;
        QProxyStyle::drawPrimitive(element, option, &p, widget);
        m_drawingFace = false;
    });
}

void CachingStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                                const QString& text, QPalette::ColorRole textRole) const
{
    const QString reaching = painter && !m_drawingFace ? reachingPart(rect, flags, text, *painter) : QString();
    if (reaching.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    FaceCache::Face face;
    face.element = kItemText;
    face.state = enabled ? unsigned(State_Enabled) : 0u;
    face.flags = flags;
    face.role = int(textRole);
    face.palette = palette.cacheKey();
    face.colorGroup = int(palette.currentColorGroup());
    face.style = baseStyle();
    face.text = reaching;
    face.asked = rect.size();
    // The caption is clipped to its rectangle: nothing outside it changes.
    m_faces.draw(*painter, rect.normalized(), face, [&](QPainter& p) {
        m_drawingFace = true;
        QProxyStyle::drawItemText(&p, rect, flags, palette, enabled, text, textRole);
        m_drawingFace = false;
    });
}

// A face kept for a palette or a style no longer in use would never be asked for again.
int CachingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    // Through the style rather than a style sheet, which would stand in front of this style for
    // the edit and take the place of any other sheet it has.
    if (hint == SH_LineEdit_PasswordCharacter && widget)
        if (const int mask = widget->property(kPasswordCharacter).toInt(); mask > 0)
            return mask;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void CachingStyle::polish(QPalette& palette)
{
    m_faces.clear();
    QProxyStyle::polish(palette);
}

void CachingStyle::polish(QApplication* app)
{
    m_faces.clear();
    QProxyStyle::polish(app);
}

void CachingStyle::unpolish(QApplication* app)
{
    m_faces.clear();
    QProxyStyle::unpolish(app);
}
