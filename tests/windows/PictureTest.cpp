// An image draws the picture formc embedded in the program: at its own size, centred, stretched
// or fitted with its shape kept, over what lies under it or over its parent's colour; and the
// live preview builds again when a picture changes, and says where one does not read.

#include "WindowTest.h"

#include "TForm1.h"
#include "tools/formview/Preview.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace formview;

namespace {

constexpr int kPatienceMs = 10000;

// Where a picture of `own` size is drawn in an image of `bounds`, as a person reads the
// settings: a stretched picture fills the bounds, a proportional one keeps its shape, fitting
// inside them when it is stretched or too large.
struct Way {
    bool stretch = false;
    bool proportional = false;
    bool center = false;
};

QRectF placeOf(QSizeF own, QSizeF bounds, Way way)
{
    QSizeF drawn = own;
    const bool larger = own.width() > bounds.width() || own.height() > bounds.height();
    if (way.proportional && (way.stretch || larger)) {
        const double scale = std::min(bounds.width() / own.width(), bounds.height() / own.height());
        drawn = own * scale;
    } else if (way.stretch) {
        drawn = bounds;
    }
    const QPointF at = way.center ? QPointF((bounds.width() - drawn.width()) / 2, (bounds.height() - drawn.height()) / 2)
                                  : QPointF(0, 0);
    return {at, drawn};
}

TImage* image(TForm& form, const QString& name)
{
    return dynamic_cast<TImage*>(form.findComponent(name));
}

QByteArray windowNaming(const char* picture)
{
    return QByteArray("Form1: TForm1 {\n  Width = 300;\n  Height = 200;\n"
                      "  Image1: TImage { Left = 8; Top = 8; Width = 40; Height = 40; Picture = \"")
        + picture + "\"; }\n}\n";
}

bool write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QByteArray png(QSize size, QColor color)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return bytes;
}

}  // namespace

Q_DECLARE_METATYPE(Way)

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void drawsEachWayAtItsBounds_data();
    void drawsEachWayAtItsBounds();
    void showsWhatLiesUnderOnlyWhereTransparent();
    void previewBuildsAgainWhenAPictureChanges();
};

// The picture is red on its left half and blue on its right, its own size 8 by 4. At 120 dpi the
// bounds are scaled and the picture at its own size is not.
void PictureTest::drawsEachWayAtItsBounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Way>("way");
    QTest::newRow("at its own size") << "Plain" << Way{};
    QTest::newRow("centred") << "Centred" << Way{false, false, true};
    QTest::newRow("stretched") << "Stretched" << Way{true, false, false};
    QTest::newRow("fitted, its shape kept") << "Fitted" << Way{true, true, false};
    QTest::newRow("fitted and centred") << "FittedCentred" << Way{true, true, true};
    QTest::newRow("too large, shrunk to fit") << "Shrunk" << Way{false, true, false};
    QTest::newRow("an SVG drawing, stretched") << "Drawing" << Way{true, false, false};
}

void PictureTest::drawsEachWayAtItsBounds()
{
    QFETCH(QString, name);
    QFETCH(Way, way);
    const auto form = windowtest::showWindow(Form1);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    TImage* shown = image(*form, name);
    QVERIFY(shown);
    QCOMPARE(shown->pictureSize(), QSize(8, 4));
    const QRectF place = placeOf(QSizeF(8, 4), QSizeF(shown->size()), way);
    QCOMPARE(shown->pictureRect(), place);

    const QImage drawn = windowtest::grabClient(*form);
    const QColor background = drawn.pixelColor(form->clientWidget()->width() - 4, form->clientWidget()->height() - 4);
    const auto at = [&](QPointF p) { return drawn.pixelColor(shown->mapTo(form.get(), p.toPoint())); };
    const double y = place.center().y();
    QCOMPARE(at({place.left() + place.width() / 4, y}), QColor(Qt::red));
    QCOMPARE(at({place.left() + place.width() * 3 / 4, y}), QColor(Qt::blue));
    // Beside the picture the window shows, where the bounds leave room.
    if (place.right() + 2 < shown->width())
        QCOMPARE(at({shown->width() - 1.0, y}), background);
    if (place.bottom() + 2 < shown->height())
        QCOMPARE(at({place.center().x(), shown->height() - 1.0}), background);
}

// A clear picture over a green one: transparent, the green shows through; opaque, the parent's
// colour covers it. An image without a picture draws nothing at all.
void PictureTest::showsWhatLiesUnderOnlyWhereTransparent()
{
    const auto form = windowtest::showWindow(Form1);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QImage drawn = windowtest::grabClient(*form);
    const QColor background = drawn.pixelColor(form->clientWidget()->width() - 4, form->clientWidget()->height() - 4);
    QVERIFY(background != QColor(Qt::green));
    const auto middle = [&](const char* name) {
        TImage* shown = image(*form, QString::fromLatin1(name));
        return drawn.pixelColor(shown->mapTo(form.get(), shown->rect().center()));
    };
    QCOMPARE(middle("Through"), QColor(Qt::green));
    QCOMPARE(middle("Opaque"), background);
    QCOMPARE(middle("Empty"), background);
    QVERIFY(image(*form, QStringLiteral("Empty"))->pictureSize().isEmpty());
}

void PictureTest::previewBuildsAgainWhenAPictureChanges()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkdir(QStringLiteral("art")));
    const QString file = dir.filePath(QStringLiteral("w.window"));
    const QString picture = dir.filePath(QStringLiteral("art/p.png"));
    QVERIFY(write(picture, png(QSize(3, 2), Qt::red)));
    QVERIFY(write(file, windowNaming("art/p.png")));

    Preview preview({file.toStdString()}, ShowState::Normal);
    preview.start();
    const auto shownSize = [&] {
        TImage* shown = preview.form() ? image(*preview.form(), QStringLiteral("Image1")) : nullptr;
        return shown ? shown->pictureSize() : QSize();
    };
    QCOMPARE(shownSize(), QSize(3, 2));

    // Saved in place, and saved by renaming a new file over it, as editors do.
    QVERIFY(write(picture, png(QSize(5, 4), Qt::blue)));
    QTRY_COMPARE_WITH_TIMEOUT(shownSize(), QSize(5, 4), kPatienceMs);
    QVERIFY(write(picture + ".new", png(QSize(6, 1), Qt::blue)));
    QVERIFY(std::rename(QFile::encodeName(picture + ".new").constData(), QFile::encodeName(picture).constData()) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(shownSize(), QSize(6, 1), kPatienceMs);

    // Gone, then cut short, then not decoding: a fault at the Picture's value, the last window
    // kept; mended, built.
    const QString place = file + QStringLiteral(":4:74: error: 'Picture' of 'Image1': 'art/p.png'");
    QVERIFY(QFile::remove(picture));
    QTRY_VERIFY_WITH_TIMEOUT(!preview.faults().isEmpty(), kPatienceMs);
    QCOMPARE(preview.faults(), QStringList{place + QStringLiteral(": cannot read the file: No such file or directory")});
    QCOMPARE(shownSize(), QSize(6, 1));
    const QByteArray whole = png(QSize(7, 7), Qt::green);
    QVERIFY(write(picture, whole.left(whole.size() - 20)));
    QTRY_COMPARE_WITH_TIMEOUT(preview.faults(), QStringList{place + QStringLiteral(" is a PNG picture that ends before its last chunk")},
                              kPatienceMs);
    // Whole to its header, but what follows is no drawing: only decoding tells.
    QVERIFY(write(picture, "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4'"));
    QTRY_COMPARE_WITH_TIMEOUT(preview.faults(), QStringList{place + QStringLiteral(" does not decode as a picture")},
                              kPatienceMs);
    QCOMPARE(shownSize(), QSize(6, 1));
    QVERIFY(write(picture, whole));
    QTRY_COMPARE_WITH_TIMEOUT(shownSize(), QSize(7, 7), kPatienceMs);
    QVERIFY(preview.faults().isEmpty());
}

WINDOW_TEST_MAIN(PictureTest)
#include "PictureTest.moc"
