#include "CachingStyle.h"

#include <QPainter>
#include <QStyleOption>

CachingStyle::CachingStyle(QStyle* base)
    : QProxyStyle(base)
{
}

void CachingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element != PE_IndicatorRadioButton || !option || !painter) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const FaceCache::Face face{int(element), unsigned(option->state), option->palette.cacheKey(),
                               int(option->palette.currentColorGroup()), baseStyle(), int(option->direction)};
    m_faces.draw(*painter, option->rect, face, [&](QPainter& p) {
        QProxyStyle::drawPrimitive(element, option, &p, widget);
    });
}

// A face kept for a palette or a style no longer in use would never be asked for again.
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
