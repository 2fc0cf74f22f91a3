#pragma once

#include "TControl.h"

#include <QByteArrayView>
#include <QImage>
#include <QWidget>

#include <memory>

// An image area: the picture its description embeds, drawn at its own size or fitted to the
// bounds. Without a picture it paints nothing and the form shows through.
class TImage : public QWidget, public TControl {
public:
    explicit TImage(QWidget* parent);
    ~TImage() override;
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool undecoded(desc::SettingId setting) const override;
    QAccessibleInterface* accessibleInterface() override;

    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    bool Proportional() const { return m_proportional; }
    void setProportional(bool proportional);
    bool Center() const { return m_center; }
    void setCenter(bool center);
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    // Takes a picture's bytes (PNG, JPEG or SVG), as the description embeds them; bytes that do
    // not decode leave no picture. Empty bytes take the picture away.
    void setPictureBytes(QByteArrayView bytes);
    // The picture's own size; empty without one.
    QSize pictureSize() const;
    // Where the picture is drawn, in the image's coordinates.
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // Its renderer's class stays out of the header, which every window's code includes.
    struct Drawing;
    QImage m_raster;
    std::unique_ptr<Drawing> m_svg;
    bool m_stretch = false;
    bool m_proportional = false;
    bool m_center = false;
    bool m_transparent = false;
};
