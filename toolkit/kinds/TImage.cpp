#include "TImage.h"
#include "Accessibility.h"
#include "Values.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

struct TImage::Drawing {
    explicit Drawing(const QByteArray& bytes)
        : renderer(bytes)
    {
    }
    QSvgRenderer renderer;
};

TImage::TImage(QWidget* parent)
    : QWidget(parent)
    , TControl(this, desc::KindId::TImage)
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_stretch = values::toBool(desc::resolvedDefault(desc::KindId::TImage, desc::SettingId::Stretch));
    m_proportional = values::toBool(desc::resolvedDefault(desc::KindId::TImage, desc::SettingId::Proportional));
    m_center = values::toBool(desc::resolvedDefault(desc::KindId::TImage, desc::SettingId::Center));
    m_transparent = values::toBool(desc::resolvedDefault(desc::KindId::TImage, desc::SettingId::Transparent));
}

TImage::~TImage() = default;

bool TImage::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Picture: {
        const std::string_view bytes = s.text();
        setPictureBytes(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        return true;
    }
    case desc::SettingId::Stretch: setStretch(values::toBool(s)); return true;
    case desc::SettingId::Proportional: setProportional(values::toBool(s)); return true;
    case desc::SettingId::Center: setCenter(values::toBool(s)); return true;
    case desc::SettingId::Transparent: setTransparent(values::toBool(s)); return true;
    default: return TControl::apply(s, context);
    }
}

void TImage::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void TImage::setProportional(bool proportional)
{
    m_proportional = proportional;
    update();
}

void TImage::setCenter(bool center)
{
    m_center = center;
    update();
}

void TImage::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void TImage::setPictureBytes(QByteArrayView bytes)
{
    m_raster = QImage();
    m_svg.reset();
    if (!bytes.isEmpty()) {
        // The description library has measured the picture and held it to the window's limits
        // before it was embedded; the reader's own allocation limit stands behind that.
        QByteArray data = bytes.toByteArray();
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (reader.format() == "svg" || reader.format() == "svgz" || !reader.canRead()) {
            auto svg = std::make_unique<Drawing>(data);
            if (svg->renderer.isValid() && !svg->renderer.defaultSize().isEmpty())
                m_svg = std::move(svg);
        } else {
            m_raster = reader.read();
        }
    }
    update();
}

QSize TImage::pictureSize() const
{
    if (m_svg)
        return m_svg->renderer.defaultSize();
    return m_raster.size();
}

QRectF TImage::pictureRect() const
{
    const QSizeF own = pictureSize();
    if (own.isEmpty())
        return {};
    const QSizeF bounds = size();
    QSizeF drawn = own;
    // Stretch fills the bounds; Proportional keeps the picture's shape, fitting a picture larger
    // than the bounds, or any picture where Stretch asks it to fill them.
    if (m_proportional && (m_stretch || own.width() > bounds.width() || own.height() > bounds.height()))
        drawn = own.scaled(bounds, Qt::KeepAspectRatio);
    else if (m_stretch)
        drawn = bounds;
    QPointF at(0, 0);
    if (m_center)
        at = QPointF((bounds.width() - drawn.width()) / 2, (bounds.height() - drawn.height()) / 2);
    return {at, drawn};
}

void TImage::paintEvent(QPaintEvent*)
{
    const QRectF target = pictureRect();
    if (target.isEmpty())
        return;
    QPainter p(this);
    p.setClipRect(rect());
    // Opaque, the picture's own transparent pixels show the parent's colour, not what else lies
    // under the image; transparent, they show whatever does.
    if (!m_transparent)
        p.fillRect(target, palette().color(backgroundRole()));
    if (m_svg) {
        m_svg->renderer.render(&p, target);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_raster);
}

QAccessibleInterface* TImage::accessibleInterface()
{
    return new accessibility::NamedInterface(this, QAccessible::Graphic, QString());
}

bool TImage::undecoded(desc::SettingId setting) const
{
    // Asked only where the description names a picture, whose bytes then gave no size.
    return setting == desc::SettingId::Picture && pictureSize().isEmpty();
}
