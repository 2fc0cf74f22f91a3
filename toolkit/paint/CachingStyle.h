#pragma once

#include "FaceCache.h"

#include <QFontMetrics>
#include <QProxyStyle>

#include <optional>
#include <unordered_map>

// The application's style with the faces that repeat across a window drawn through a cache,
// pixel for pixel as the style draws them: the radio button's mark, the edit box's and the
// button's panels, and a caption left in a strip narrower than itself (a radio button no wider
// than its mark shows a pixel or two of its caption, the same few pixels whatever follows).
// Everything else is the style's own.
class CachingStyle : public QProxyStyle {
public:
    // The widget property an edit box names its own mask character by, as a code of 16 bits;
    // the style's own bullet where it has none.
    static constexpr const char* kPasswordCharacter = "passwordCharacter";

    explicit CachingStyle(QStyle* base);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

    void polish(QPalette& palette) override;
    void polish(QApplication* app) override;
    void unpolish(QApplication* app) override;

private:
    // The advances of the characters captions are made of, in the font last asked for: a
    // window's captions share their font and a few dozen characters.
    class Advances {
    public:
        void use(const QFont& font);
        int of(QChar c);
        int em() const { return m_em; }

    private:
        QFont m_font;
        std::optional<QFontMetrics> m_metrics;
        std::unordered_map<char16_t, int> m_of;
        int m_em = 0;
    };

    QString reachingPart(const QRect& rect, int flags, const QString& text, const QPainter& painter) const;

    mutable FaceCache m_faces;
    mutable Advances m_advances;
    mutable bool m_drawingFace = false;
};
