#pragma once

#include "FaceCache.h"

#include <QProxyStyle>

// The application's style with the faces that repeat across a window drawn through a cache,
// pixel for pixel as the style draws them: the radio button's mark. Everything else is the
// style's own.
class CachingStyle : public QProxyStyle {
public:
    explicit CachingStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    void polish(QPalette& palette) override;
    void polish(QApplication* app) override;
    void unpolish(QApplication* app) override;

    std::size_t cachedFaces() const { return m_faces.size(); }

private:
    mutable FaceCache m_faces;
};
