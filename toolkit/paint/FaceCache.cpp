#include "FaceCache.h"

#include <QPaintEngine>
#include <QPainter>

#include <cstring>

namespace {

// A face may blend a pixel or so past its rectangle; the copy takes that in too.
constexpr int kMargin = 1;
// Faces on backgrounds that never repeat (a face over a picture) would grow the cache without
// end; past this many it starts again.
constexpr std::size_t kMostFaces = 256;

bool sameBackground(const QImage& kept, const QImage& device, const QRect& at)
{
    const int bytes = at.width() * 4;
    for (int y = 0; y < at.height(); ++y)
        if (std::memcmp(kept.constScanLine(y), device.constScanLine(at.top() + y) + at.left() * 4, std::size_t(bytes)) != 0)
            return false;
    return true;
}

// The copy holds the background as well as the face: written as it is, not blended over the
// background once more, which a background that is not opaque would show.
void put(QPainter& painter, const QRect& rect, const QImage& drawn)
{
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(rect.topLeft() - QPoint(kMargin, kMargin), drawn);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace

void FaceCache::draw(QPainter& painter, const QRect& rect, const Face& face, const std::function<void(QPainter&)>& paint)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const QTransform& t = painter.deviceTransform();
    const bool cacheable = engine && engine->type() == QPaintEngine::Raster && device &&
                           device->devType() == QInternal::Image && t.type() <= QTransform::TxTranslate &&
                           t.dx() == int(t.dx()) && t.dy() == int(t.dy()) && painter.opacity() == 1.0 &&
                           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    auto* image = cacheable ? static_cast<QImage*>(device) : nullptr;
    if (!image || image->devicePixelRatio() != 1.0 || image->depth() != 32) {
        paint(painter);
        return;
    }
    const QPoint offset(int(t.dx()), int(t.dy()));
    const QRect at = rect.adjusted(-kMargin, -kMargin, kMargin, kMargin).translated(offset);
    if (!image->rect().contains(at)) {
        paint(painter);
        return;
    }

    std::size_t key = qHashMulti(0, face.element, face.state, face.palette, rect.width(), rect.height(), face.text);
    for (int y = 0; y < at.height(); ++y)
        key = qHashBits(image->constScanLine(at.top() + y) + at.left() * 4, std::size_t(at.width()) * 4, key);

    const int hints = int(painter.renderHints());
    const auto [first, last] = m_faces.equal_range(key);
    for (auto it = first; it != last; ++it) {
        const Entry& e = it->second;
        if (e.face == face && e.size == rect.size() && e.background.format() == image->format() &&
            e.hints == hints && e.pen == painter.pen() && e.brush == painter.brush() && e.font == painter.font() &&
            sameBackground(e.background, *image, at)) {
            put(painter, rect, e.drawn);
            return;
        }
    }

    if (m_faces.size() >= kMostFaces)
        m_faces.clear();
    Entry e{face, rect.size(), image->copy(at), {}, painter.pen(), painter.brush(), painter.font(), hints};
    e.drawn = e.background.copy();
    {
        QPainter p(&e.drawn);
        // The same whole-pixel offset the drawing had in place, so that it lands on the same
        // pixels of the copy.
        p.translate(QPoint(kMargin, kMargin) - rect.topLeft());
        p.setRenderHints(painter.renderHints());
        p.setPen(painter.pen());
        p.setBrush(painter.brush());
        p.setFont(painter.font());
        p.setBrushOrigin(painter.brushOrigin());
        p.setBackground(painter.background());
        p.setBackgroundMode(painter.backgroundMode());
        p.setLayoutDirection(painter.layoutDirection());
        paint(p);
    }
    put(painter, rect, e.drawn);
    m_faces.emplace(key, std::move(e));
}
