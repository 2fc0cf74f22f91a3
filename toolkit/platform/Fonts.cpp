/*
 * Turns a description's font height into a Qt pixel size by measuring text height from the font's
 * own head and hhea tables, and falls back to Qt's metrics when those tables are missing or
 * unusable. fromHeight depends on textHeight for its cell-height correction.
 */
#include "Fonts.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QtEndian>

#include <cmath>

namespace fonts {

namespace {

struct LineMetrics {
    double ascent = 0;  // in em units
    double descent = 0;
};

// Reads the big-endian fields unitsPerEm (head, byte 18), ascender and descender (hhea, bytes 4
// and 6), negating the descender because it is stored below the baseline. Returns false on short
// tables or non-positive values, so the caller uses Qt's metrics instead.
bool readLineMetrics(const QRawFont& raw, LineMetrics& out)
{
    const QByteArray head = raw.fontTable("head");
    const QByteArray hhea = raw.fontTable("hhea");
    if (head.size() < 20 || hhea.size() < 8)
        return false;
    const auto* h = reinterpret_cast<const uchar*>(head.constData());
    const auto* hh = reinterpret_cast<const uchar*>(hhea.constData());
    const int unitsPerEm = qFromBigEndian<quint16>(h + 18);
    const int ascender = qFromBigEndian<qint16>(hh + 4);
    const int descender = qFromBigEndian<qint16>(hh + 6);
    if (unitsPerEm <= 0 || ascender <= 0)
        return false;
    out.ascent = double(ascender) / unitsPerEm;
    out.descent = double(-descender) / unitsPerEm;
    return true;
}

}  // namespace

void installSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳ Ｐゴシック"), {"IPAPGothic", "IPAGothic", "DejaVu Sans", "sans-serif"});
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳ ゴシック"), {"IPAGothic", "DejaVu Sans Mono", "monospace"});
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳ Ｐ明朝"), {"IPAPMincho", "IPAMincho", "DejaVu Serif", "serif"});
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳ 明朝"), {"IPAMincho", "DejaVu Serif", "serif"});
}

QFont fromHeight(const QString& family, int height)
{
    QFont f(family);
    f.setStyleStrategy(QFont::PreferMatch);
    if (height < 0) {
        f.setPixelSize(-height);
        return f;
    }
    // Zero keeps Qt's default size for the family.
    if (height == 0)
        return f;
    // A cell height: find the em size whose lines are that high.
    f.setPixelSize(height);
    const int measured = textHeight(f);
    if (measured > 0 && measured != height)
        f.setPixelSize(std::max(1, int(std::lround(double(height) * height / measured))));
    return f;
}

int textHeight(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    LineMetrics m;
    if (raw.isValid() && readLineMetrics(raw, m)) {
        const double px = raw.pixelSize();
        return int(std::lround(m.ascent * px) + std::lround(m.descent * px));
    }
    const QFontMetricsF fm(font);
    return int(std::lround(fm.ascent()) + std::lround(fm.descent()));
}

}  // namespace fonts
