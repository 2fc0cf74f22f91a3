#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <functional>
#include <unordered_map>

class QPainter;

// Faces that repeat (a window of 648 radio buttons has a handful) drawn once and then copied.
// A face drawn with antialiasing blends into what lies under it, and a face kept with an alpha
// channel and blended again rounds differently from one drawn in place: so a face is kept for
// each background it was drawn on, as the opaque pixels it made there. Drawing it anew on a
// copy of the same background makes the same pixels as drawing it in place, each pixel's result
// depending on that pixel alone; a copy is taken only when the background and everything the
// drawing depends on are those it was made with, so the pixels are exactly those drawn without
// the cache, overlapping faces included.
class FaceCache {
public:
    // What the drawing depends on besides the painter: the face's kind, state and what else its
    // style option says, its palette, style and size. Two faces with equal keys must draw alike
    // on equal backgrounds.
    struct Face {
        int element = 0;
        unsigned state = 0;
        int features = 0;  // a frame's or a button's
        int lineWidth = 0;  // a frame's
        int midLineWidth = 0;
        int flags = 0;  // a caption's alignment and text flags
        int role = 0;  // a caption's colour role
        qint64 palette = 0;
        int colorGroup = 0;
        const void* style = nullptr;
        int direction = 0;
        QString text;  // for a face that shows text, as much of it as can reach its rectangle
        // The rectangle the drawing was asked for, where it is not the one drawn into: a
        // caption's may be empty or turned inside out, and is clipped to as Qt normalises it.
        QSize asked;
        bool operator==(const Face&) const = default;
    };

    // Draws `paint` into `rect` of the painter's coordinates, through the cache where the
    // painter paints on an image at whole pixels, in place elsewhere.
    void draw(QPainter& painter, const QRect& rect, const Face& face, const std::function<void(QPainter&)>& paint);

    void clear() { m_faces.clear(); }

private:
    struct Entry {
        Face face;
        QSize size;
        QImage background;
        QImage drawn;
        QPen pen;
        QBrush brush;
        QFont font;
        int hints = 0;
    };

    std::unordered_multimap<std::size_t, Entry> m_faces;
};
