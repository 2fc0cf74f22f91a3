// A picture measured from its header, as the description library does before anything decodes
// it, against what Qt's own readers make of the same bytes; the faults of a picture that cannot
// be shown; and a Picture read relative to the file that names it.

#include "description/Blueprint.h"
#include "description/Picture.h"
#include "description/Reader.h"
#include "description/Validate.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Encodes the image into memory through QImageWriter in the given Qt format. It returns an empty
// string if the write fails, and that is what a caller's !bytes.empty() check catches. The
// progressive flag matters only for writers that support progressive scans, such as JPEG.
std::string encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        return {};
    return bytes.toStdString();
}

// A solid colour with partial alpha, so a PNG carries an alpha channel. Only the width and height
// matter to the tests.
QImage sample(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(20, 140, 60, 200));
    return image;
}

desc::Value namedIn(const std::string& file, const std::string& picture)
{
    desc::Value v;
    v.kind = desc::ValueKind::String;
    v.text = picture;
    v.pos.file = std::make_shared<const std::string>(file);
    v.pos.line = 1;
    v.pos.column = 1;
    return v;
}

// Succeeds only if the file opens and every byte is written; a short write counts as failure.
bool write(const QString& path, const std::string& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

}  // namespace

class PictureReadingTest : public QObject {
    Q_OBJECT

private slots:
    void measuresRasterPicturesAsQtDecodesThem_data();
    void measuresRasterPicturesAsQtDecodesThem();
    void measuresSvgPicturesAsQtRendersThem_data();
    void measuresSvgPicturesAsQtRendersThem();
    void refusesBytesThatDoNotMakeAPicture_data();
    void refusesBytesThatDoNotMakeAPicture();
    void holdsAPictureToTheWindowsLimits_data();
    void holdsAPictureToTheWindowsLimits();
    void readsOnlyAPictureFileOfBoundedSize();
    void readsThePictureBesideTheFileThatNamesIt();
    void resolvesAPictureToItsBytesAndItsFaultToItsPlace();
};

// The progressive JPEG row checks that the size is found in a progressive frame header as well as
// a baseline one.
void PictureReadingTest::measuresRasterPicturesAsQtDecodesThem_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("progressive");
    QTest::newRow("png, one pixel") << QByteArray("png") << 1 << 1 << false;
    QTest::newRow("png, wide") << QByteArray("png") << 300 << 7 << false;
    QTest::newRow("jpeg") << QByteArray("jpeg") << 17 << 33 << false;
    QTest::newRow("jpeg, progressive") << QByteArray("jpeg") << 64 << 5 << true;
}

// The header measurement must agree both with QImageReader::size on the same bytes and with the
// size that was encoded. Agreeing with only one of them would not prove the measure right.
void PictureReadingTest::measuresRasterPicturesAsQtDecodesThem()
{
    QFETCH(QByteArray, format);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, progressive);
    const std::string bytes = encoded(sample(width, height), format.constData(), progressive);
    QVERIFY(!bytes.empty());

    const desc::PictureMeasure m = desc::measurePicture(bytes);
    // On success the fault is an empty string, and the format is set.
    QCOMPARE(QString::fromStdString(m.fault), QString());
    QVERIFY(m.format);
    QCOMPARE(*m.format, format == "png" ? desc::PictureFormat::Png : desc::PictureFormat::Jpeg);
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    QCOMPARE(QSize(int(m.size.width), int(m.size.height)), reader.size());
    QCOMPARE(QSize(int(m.size.width), int(m.size.height)), QSize(width, height));
}

// Each expected size is the default size QSvgRenderer gives for the same text, so measurePicture
// must reproduce Qt's unit handling. In the percent row, the width and height fall back to the
// viewBox's 50 by 20.
void PictureReadingTest::measuresSvgPicturesAsQtRendersThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    const QString ns = "xmlns=\"http://www.w3.org/2000/svg\"";
    QTest::newRow("pixels") << "<svg " + ns + " width=\"40\" height=\"30\"/>" << QSize(40, 30);
    QTest::newRow("px, single quotes") << "<svg " + ns + " width='40px' height='12px'></svg>" << QSize(40, 12);
    QTest::newRow("millimetres") << "<svg " + ns + " width=\"10mm\" height=\"5mm\"/>" << QSize(35, 17);
    QTest::newRow("points") << "<svg " + ns + " width=\"12pt\" height=\"8pt\"/>" << QSize(12, 8);
    QTest::newRow("view box only") << "<svg " + ns + " viewBox=\"0 0 24 16\"/>" << QSize(24, 16);
    QTest::newRow("percent, with a view box")
        << "<svg " + ns + " width=\"100%\" height=\"100%\" viewBox=\"0,0,50,20\"/>" << QSize(50, 20);
    // The <svg> tag here sits behind bytes before the declaration, a comment, a document type and
    // newlines between attributes, and the measure must skip all of them.
    QTest::newRow("after a declaration, a comment and a document type")
        << "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<!DOCTYPE svg>\n<svg\n  " + ns
               + "\n  width=\"9\"\n  height=\"7\">\n<rect width=\"9\" height=\"7\"/></svg>"
        << QSize(9, 7);
}

// The renderer's defaultSize is compared as well, so a row whose text Qt itself sizes differently
// fails here rather than passing on a wrong expectation.
void PictureReadingTest::measuresSvgPicturesAsQtRendersThem()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    const std::string bytes = text.toStdString();
    const desc::PictureMeasure m = desc::measurePicture(bytes);
    QCOMPARE(QString::fromStdString(m.fault), QString());
    QVERIFY(m.format == desc::PictureFormat::Svg);
    const QSvgRenderer renderer(QByteArray::fromStdString(bytes));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
    QCOMPARE(QSize(int(m.size.width), int(m.size.height)), size);
}

// The damaged row flips one bit 20 bytes from the end. Its expected fault names a CRC mismatch, so
// the measure checks the chunk's CRC and not just its structure. An <svg> nested inside other
// markup is not taken as SVG.
void PictureReadingTest::refusesBytesThatDoNotMakeAPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");
    const QByteArray png = QByteArray::fromStdString(encoded(sample(20, 10), "png"));
    const QByteArray jpeg = QByteArray::fromStdString(encoded(sample(20, 10), "jpeg"));
    QByteArray damaged = png;
    damaged[damaged.size() - 20] = char(damaged[damaged.size() - 20] ^ 0x40);  // inside the image data

    QTest::newRow("nothing") << QByteArray() << "is not a PNG, JPEG or SVG picture";
    QTest::newRow("text") << QByteArray("a picture of a cat\n") << "is not a PNG, JPEG or SVG picture";
    QTest::newRow("another markup") << QByteArray("<html><svg width='4' height='4'/></html>")
                                    << "is not a PNG, JPEG or SVG picture";
    // Cutting 30 bytes from the end leaves a PNG without its final chunk.
    QTest::newRow("png cut short") << png.left(png.size() - 30) << "is a PNG picture that ends before its last chunk";
    QTest::newRow("png signature alone") << png.left(8) << "is a PNG picture that ends before its last chunk";
    QTest::newRow("png damaged") << damaged << "is a damaged PNG picture: its IDAT chunk does not match its CRC";
    QTest::newRow("jpeg cut short") << jpeg.left(jpeg.size() / 2) << "is a JPEG picture that ends before its end marker";
    QTest::newRow("jpeg start alone") << jpeg.left(4) << "is a JPEG picture that ends before its frame header";
    QTest::newRow("svg without a size") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>")
                                        << "is an SVG picture without a size: its <svg> tag gives neither a width and a "
                                           "height in pixels nor a viewBox";
    QTest::newRow("svg cut in its tag") << QByteArray("<svg width='10' height='1") << "is an SVG picture that ends inside its <svg> tag";
    QTest::newRow("svg of no size") << QByteArray("<svg width='0' height='10'/>") << "is an SVG picture of no size";
}

// These faults carry no file name; readPicture puts the quoted name in front, as 'p.svg' in the
// limit tests.
void PictureReadingTest::refusesBytesThatDoNotMakeAPicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    const desc::PictureMeasure m = desc::measurePicture(bytes.toStdString());
    QVERIFY(!m.format);
    QCOMPARE(QString::fromStdString(m.fault), fault);
}

// The limits are 32767 pixels a side and 8192 × 8192 = 67,108,864 pixels in all. 32767 by 2048 is
// 67,106,816, just under the total. 8192 by 8193 is one row over it. For 1e300 the message shows
// each side as 1000000000000.
void PictureReadingTest::holdsAPictureToTheWindowsLimits_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("fault");
    const QString over = " pixels, but a picture has at most 32767 pixels a side and as many pixels as 8192 by 8192, "
                         "as it takes four bytes a pixel once decoded";
    QTest::newRow("as many pixels as the window may have") << "8192" << "8192" << QString();
    QTest::newRow("a side as long as the window's") << "32767" << "2048" << QString();
    QTest::newRow("one row too many") << "8192" << "8193" << "'p.svg' is 8192 by 8193" + over;
    QTest::newRow("a side too long") << "32768" << "1" << "'p.svg' is 32768 by 1" + over;
    QTest::newRow("absurd") << "1e300" << "1e300" << "'p.svg' is 1000000000000 by 1000000000000" + over;
}

// Only p.svg is written; w.window merely names the directory. Bytes are present exactly when the
// fault is empty.
void PictureReadingTest::holdsAPictureToTheWindowsLimits()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + width.toStdString() + "' height='"
        + height.toStdString() + "'/>";
    QVERIFY(write(dir.filePath("p.svg"), svg));
    const desc::PictureRead read = desc::readPicture(namedIn(dir.filePath("w.window").toStdString(), "p.svg"));
    QCOMPARE(QString::fromStdString(read.fault), fault);
    QCOMPARE(read.bytes.has_value(), fault.isEmpty());
}

// A pipe or a file of gigabytes in the picture's place would keep formc waiting or take its
// memory: neither is read.
void PictureReadingTest::readsOnlyAPictureFileOfBoundedSize()
{
    // Four files that must not be read: one missing, a named pipe, a directory and a 3 GiB file.
    // Opening the FIFO for reading with no writer would block, so reaching the pipe case without
    // hanging is part of the test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string window = dir.filePath("w.window").toStdString();
    // QFile::encodeName gives the path in the local 8-bit encoding that mkfifo takes.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe.png")).constData(), 0600) == 0);
    QVERIFY(QDir(dir.path()).mkdir("folder.png"));
    {
        QFile sparse(dir.filePath("sparse.png"));
        // resize sets the length to 3 << 30 = 3,221,225,472 bytes without writing them, which is
        // the figure the fault reports.
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(3) << 30));
    }
    const struct {
        const char* picture;
        QString fault;
    } cases[] = {
        {"gone.png", "'gone.png': cannot read the file: No such file or directory"},
        {"pipe.png", "'pipe.png': cannot read the file: Is a named pipe, not a regular file"},
        {"folder.png", "'folder.png': cannot read the file: Is a directory"},
        {"sparse.png", "'sparse.png': the file is 3,221,225,472 bytes, over the limit of 8 MiB"},
    };
    // Each case must give no bytes and the exact fault text.
    for (const auto& c : cases) {
        const desc::PictureRead read = desc::readPicture(namedIn(window, c.picture));
        QVERIFY2(!read.bytes, c.picture);
        QCOMPARE(QString::fromStdString(read.fault), c.fault);
    }
}

// Two different p.png files lie at pictures/p.png, one relative to the layer file's directory (3
// by 2) and one relative to the temporary root (5 by 5). Comparing the bytes shows which one was
// read.
void PictureReadingTest::readsThePictureBesideTheFileThatNamesIt()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("layers/pictures"));
    const std::string here = encoded(sample(3, 2), "png");
    const std::string elsewhere = encoded(sample(5, 5), "png");
    QVERIFY(write(dir.filePath("layers/pictures/p.png"), here));
    QVERIFY(QDir(dir.path()).mkdir("pictures"));
    QVERIFY(write(dir.filePath("pictures/p.png"), elsewhere));

    const std::string layer = dir.filePath("layers/dialog.layer").toStdString();
    QCOMPARE(QString::fromStdString(desc::picturePath(namedIn(layer, "pictures/p.png"))),
             dir.filePath("layers/pictures/p.png"));
    const desc::PictureRead read = desc::readPicture(namedIn(layer, "pictures/p.png"));
    QVERIFY(read.bytes);
    QVERIFY(*read.bytes == here);
    // An absolute path is the file's own, wherever the naming file is.
    const std::string absolute = dir.filePath("pictures/p.png").toStdString();
    // An absolute name is returned unchanged by picturePath.
    QCOMPARE(QString::fromStdString(desc::picturePath(namedIn(layer, absolute))), QString::fromStdString(absolute));
}

// The value's place is where both formc and formview report a picture that does not read; a
// picture that reads is the bytes the program is built with.
void PictureReadingTest::resolvesAPictureToItsBytesAndItsFaultToItsPlace()
{
    // Image2 names a missing q.png, so validate gives exactly one fault. It is placed at 4:15, the
    // column of the value's opening quote after four spaces and "Picture = ".
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string bytes = encoded(sample(4, 4), "png");
    QVERIFY(write(dir.filePath("p.png"), bytes));
    const std::string file = dir.filePath("w.window").toStdString();
    const std::string text = "Form1: TForm1 {\n"
                             "  Image1: TImage { Picture = \"p.png\"; Stretch = true; }\n"
                             "  Image2: TImage {\n"
                             "    Picture = \"q.png\";\n"
                             "  }\n"
                             "}\n";
    desc::Component window = desc::readWindowComponent(text, file);
    const std::vector<desc::Diagnostic> faults = desc::validate(window, {});
    QCOMPARE(faults.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(faults[0].toString()),
             QString::fromStdString(file + ":4:15: error: 'Picture' of 'Image2': 'q.png': cannot read the file: No "
                                           "such file or directory"));

    // Dropping Image2 leaves only a readable picture, so resolve succeeds. The test expects Image1
    // as the blueprint's first component and its Picture as the first setting, the order it is
    // written. The setting's text is the file's bytes.
    window.children.pop_back();
    const desc::Resolved resolved = desc::resolve(window);
    const desc::ResolvedComponent& image = resolved.blueprint().components[0];
    QCOMPARE(image.settings[0].setting, desc::SettingId::Picture);
    QVERIFY(image.settings[0].text() == bytes);

    // Gone between the check and the build, as an editor's save can leave it: a fault at its
    // place rather than a window built without it.
    QVERIFY(QFile::remove(dir.filePath("p.png")));
    // Once p.png is removed, resolve must throw a DescriptionError. Returning normally fails the
    // test. The throw is placed at 2:30, the column of Image1's quoted value.
    try {
        (void)desc::resolve(window);
        QFAIL("resolved a picture that is not there");
    } catch (const desc::DescriptionError& e) {
        QCOMPARE(QString::fromStdString(e.diagnostic().toString()),
                 QString::fromStdString(file + ":2:30: error: 'Picture' of 'Image1': 'p.png': cannot read the file: "
                                               "No such file or directory"));
    }
}

QTEST_MAIN(PictureReadingTest)
#include "PictureReadingTest.moc"
