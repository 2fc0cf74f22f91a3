#include "WindowIcon.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace windowicon {

namespace {

// The images the build rendered from the icon's drawing, one per size the icon theme holds,
// each read only when a pixmap of about its size is asked for: a theme that has the icon, or a
// platform that shows no window icons, never needs one, and reading all of them costs as much
// as building a grid window.
class BuiltInIconEngine : public QIconEngine {
public:
    BuiltInIconEngine()
    {
        // Named, not searched for: a search of the resources with a file pattern would bring up
        // the regular expression engine, and its compiler's memory, for eight file names.
        for (const int size : {WINDOWS_ICON_SIZES})
            m_paths.insert(size, QStringLiteral(":/icons/hicolor/%1x%1/apps/" WINDOWS_ICON_NAME ".png").arg(size));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (m_paths.isEmpty() || size.isEmpty())
            return {};
        // The smallest image at least as large as asked for, or else the largest.
        const int wanted = std::max(size.width(), size.height());
        auto it = m_paths.lowerBound(wanted);
        if (it == m_paths.end())
            --it;
        QPixmap& image = m_read[it.key()];
        if (image.isNull())
            image.load(it.value());
        QPixmap out = image.size() == size ? image : image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && QApplication::style()) {
            QStyleOption option;
            option.palette = QApplication::palette();
            out = QApplication::style()->generatedIconPixmap(mode, out, &option);
        }
        return out;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return size.boundedTo(QSize(maximum(), maximum()));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int n : m_paths.keys())
            sizes << QSize(n, n);
        return sizes;
    }

    QString key() const override { return QStringLiteral("builtin"); }
    QIconEngine* clone() const override { return new BuiltInIconEngine(*this); }
    bool isNull() override { return m_paths.isEmpty(); }

private:
    int maximum() const { return m_paths.isEmpty() ? 0 : m_paths.lastKey(); }

    QMap<int, QString> m_paths;
    QMap<int, QPixmap> m_read;
};

}  // namespace

void install()
{
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(WINDOWS_ICON_NAME), QIcon(new BuiltInIconEngine)));
}

}  // namespace windowicon
