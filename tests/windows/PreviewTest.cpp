// The live preview on copies of the project's own descriptions: the window follows the files as
// an editor saves them, a faulty save keeps the last window and shows where the fault is, and
// the window keeps its place.

#include "WindowTest.h"

#include "tools/formview/Preview.h"

#include "toolkit/kinds/TEdit.h"
#include "toolkit/kinds/TSpeedButton.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace formview;

namespace {

// Generous: the window follows a save well within a second, but this machine builds besides.
constexpr int kPatienceMs = 10000;

QString sourceFile(const QString& name)
{
    return QStringLiteral(SOURCE_ROOT "/gridwindow/") + name;
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// How editors save: in place (truncate and write) or by writing a new file and renaming it
// over the old one.
enum class Save { InPlace, ByRename };

bool save(const QString& path, const QByteArray& content, Save how)
{
    const QString target = how == Save::InPlace ? path : path + QStringLiteral(".new");
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        return false;
    f.close();
    return how == Save::InPlace || ::rename(target.toLocal8Bit().constData(), path.toLocal8Bit().constData()) == 0;
}

QByteArray replaced(QByteArray text, const char* from, const char* to)
{
    return text.replace(from, to);
}

}  // namespace

Q_DECLARE_METATYPE(Save)

class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void followsEverySave_data();
    void followsEverySave();
    void faultKeepsTheWindowAndShowsThePlace_data();
    void faultKeepsTheWindowAndShowsThePlace();
    void faultBeforeAnyWindow();
    void layersAreWatchedToo();
    void keepsItsPlaceUnlessTheDescriptionMovesIt();
    void aSaveThatChangesNothingRebuildsNothing();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_window;
    QString m_layer;
};

void PreviewTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = m_dir->filePath(QStringLiteral("fieldgrid.window"));
    m_layer = m_dir->filePath(QStringLiteral("toolcolumn.layer"));
    QVERIFY(QFile::copy(sourceFile("fieldgrid.window"), m_window));
    QVERIFY(QFile::copy(sourceFile("toolcolumn.layer"), m_layer));
    TApplication::instance()->setFocusedForm(nullptr);
}

void PreviewTest::followsEverySave_data()
{
    QTest::addColumn<Save>("how");
    QTest::newRow("in place") << Save::InPlace;
    QTest::newRow("by rename") << Save::ByRename;
}

void PreviewTest::followsEverySave()
{
    QFETCH(Save, how);
    Preview preview({m_window.toStdString()}, ShowState::Normal);
    preview.start();
    QPointer<TForm> first = preview.form();
    QVERIFY(first);
    QCOMPARE(first->Caption(), QStringLiteral("Form_40"));
    QVERIFY(first->isVisible());
    QCOMPARE(first->controls().size(), std::size_t(42));

    // Twice, so that a watch lost to the first rename would show.
    for (const char* caption : {"Form_41", "Form_42"}) {
        QByteArray text = contentOf(m_window);
        text.replace(QByteArray("Caption = \"") + (caption[6] == '1' ? "Form_40" : "Form_41"),
                     QByteArray("Caption = \"") + caption);
        QVERIFY(save(m_window, text, how));
        QTRY_COMPARE_WITH_TIMEOUT(preview.form()->Caption(), QString::fromLatin1(caption), kPatienceMs);
        QVERIFY(preview.form()->isVisible());
        QVERIFY(preview.faults().isEmpty());
    }
    // A new window each time, built as the programs build theirs, and the old one gone.
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), kPatienceMs);
    auto* edit1 = dynamic_cast<TEdit*>(preview.form()->findComponent(QStringLiteral("Edit1")));
    QVERIFY(edit1);
    QCOMPARE(edit1->text(), QStringLiteral("Edit1"));
}

void PreviewTest::faultKeepsTheWindowAndShowsThePlace_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("fault");

    QTest::newRow("syntax") << QByteArray("Left = 56; Top = 88;") << QByteArray("Left = 56 Top = 88;")
                            << "fieldgrid.window:22:28: error: expected ';' after the value of 'Left', found 'Top'";
    QTest::newRow("unknown setting") << QByteArray("Caption = \"Button1\";") << QByteArray("Text = \"Button1\";")
                                     << "fieldgrid.window:57:69: error: TButton has no setting 'Text'";
    QTest::newRow("file emptied") << contentOf(sourceFile("fieldgrid.window")) << QByteArray()
                                  << "fieldgrid.window:1:1: error: expected an object name, found the end of the file";
}

void PreviewTest::faultKeepsTheWindowAndShowsThePlace()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, fault);
    // Faults name the file as it was given, so give it as a person in its folder would.
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    auto restore = qScopeGuard([&] { QDir::setCurrent(oldDir); });

    Preview preview({"fieldgrid.window"}, ShowState::Normal);
    preview.start();
    QPointer<TForm> good = preview.form();
    QVERIFY(good);
    QSignalSpy faulted(&preview, &Preview::faulted);

    const QByteArray original = contentOf(m_window);
    QVERIFY(original.contains(from));
    QVERIFY(save(m_window, replaced(original, from, to), Save::InPlace));
    QTRY_COMPARE_WITH_TIMEOUT(faulted.count(), 1, kPatienceMs);
    QCOMPARE(preview.faults(), QStringList{fault});
    QCOMPARE(preview.form(), good.data());
    QVERIFY(good->isVisible());
    auto* banner = qobject_cast<QPlainTextEdit*>(preview.faultView());
    QVERIFY(banner);
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->window(), good.data());
    QCOMPARE(banner->toPlainText(), fault);
    // On the window, across it at the bottom.
    QCOMPARE(banner->width(), good->width());
    QCOMPARE(banner->geometry().bottom(), good->height() - 1);

    // Fixed, with a change, so that the window seen is the new one.
    QVERIFY(save(m_window, replaced(original, "Form_40", "Form_43"), Save::ByRename));
    QTRY_COMPARE_WITH_TIMEOUT(preview.form()->Caption(), QStringLiteral("Form_43"), kPatienceMs);
    QVERIFY(preview.faults().isEmpty());
    QVERIFY(!preview.faultView());
    QVERIFY(preview.form()->findChildren<QPlainTextEdit*>().isEmpty() || !preview.form()->findChild<QPlainTextEdit*>()->isVisible());
}

void PreviewTest::faultBeforeAnyWindow()
{
    const QByteArray original = contentOf(m_window);
    QVERIFY(save(m_window, replaced(original, "Edit1\"; TabOrder = 0; }", "Edit1\"; TabOrder = 0;"), Save::InPlace));
    Preview preview({m_window.toStdString()}, ShowState::Normal);
    preview.start();
    QVERIFY(!preview.form());
    // Edit1's '}' gone, the window's own closes Edit1, and the window is the one left open.
    QCOMPARE(preview.faults(), QStringList{m_window + QStringLiteral(":5:1: error: object 'Form1' is not closed with '}'")});
    QWidget* faultWindow = preview.faultView();
    QVERIFY(faultWindow);
    QVERIFY(faultWindow->isWindow());
    QVERIFY(faultWindow->isVisible());
    QCOMPARE(faultWindow->findChild<QPlainTextEdit*>()->toPlainText(), preview.faults().front());

    QPointer<QWidget> gone = faultWindow;
    QVERIFY(save(m_window, original, Save::InPlace));
    QTRY_VERIFY_WITH_TIMEOUT(preview.form(), kPatienceMs);
    QCOMPARE(preview.form()->Caption(), QStringLiteral("Form_40"));
    QVERIFY(preview.form()->isVisible());
    QVERIFY(gone.isNull());
}

void PreviewTest::layersAreWatchedToo()
{
    Preview preview({m_window.toStdString(), m_layer.toStdString()}, ShowState::Normal);
    preview.start();
    QVERIFY(preview.form());
    QCOMPARE(preview.form()->Caption(), QStringLiteral("Form_80"));
    // The layer's handler has no code here, and builds all the same.
    QVERIFY(preview.form()->OnActivate);
    QVERIFY(preview.form()->findComponent(QStringLiteral("SpeedButton10")));

    const QByteArray layer = contentOf(m_layer);
    QVERIFY(save(m_layer, replaced(layer, "insert before Edit1", "insert before Edit99"), Save::ByRename));
    QSignalSpy faulted(&preview, &Preview::faulted);
    QTRY_COMPARE_WITH_TIMEOUT(faulted.count(), 1, kPatienceMs);
    QCOMPARE(preview.faults().size(), 1);
    QVERIFY2(preview.faults().front().startsWith(m_layer + QStringLiteral(":15:3: error: ")), qPrintable(preview.faults().front()));

    QVERIFY(save(m_layer, replaced(layer, "Caption = \"tt.\"", "Caption = \"t2.\""), Save::InPlace));
    QTRY_VERIFY_WITH_TIMEOUT(preview.faults().isEmpty(), kPatienceMs);
    auto* eight = dynamic_cast<TSpeedButton*>(preview.form()->findComponent(QStringLiteral("SpeedButton8")));
    QVERIFY(eight);
    QCOMPARE(eight->Caption(), QStringLiteral("t2."));
}

void PreviewTest::keepsItsPlaceUnlessTheDescriptionMovesIt()
{
    Preview preview({m_window.toStdString()}, ShowState::Normal);
    preview.start();
    QVERIFY(preview.form());
    QCOMPARE(QPoint(preview.form()->Left(), preview.form()->Top()), QPoint(200, 107));
    // Moved by its user, as a window manager would.
    preview.form()->move(300, 150);
    QTRY_COMPARE(QPoint(preview.form()->Left(), preview.form()->Top()), QPoint(300, 150));

    const QByteArray original = contentOf(m_window);
    QVERIFY(save(m_window, replaced(original, "Width = 763;", "Width = 700;"), Save::InPlace));
    QTRY_COMPARE_WITH_TIMEOUT(preview.form()->Width(), 700, kPatienceMs);
    QCOMPARE(QPoint(preview.form()->Left(), preview.form()->Top()), QPoint(300, 150));

    // A place the description changes is where the next window goes.
    QVERIFY(save(m_window, replaced(original, "Top = 107;", "Top = 60;"), Save::InPlace));
    QTRY_COMPARE_WITH_TIMEOUT(preview.form()->Top(), 60, kPatienceMs);
    QCOMPARE(preview.form()->Left(), 200);
    QCOMPARE(preview.form()->Width(), 763);
}

void PreviewTest::aSaveThatChangesNothingRebuildsNothing()
{
    Preview preview({m_window.toStdString()}, ShowState::Normal);
    preview.start();
    QPointer<TForm> form = preview.form();
    QSignalSpy built(&preview, &Preview::built);
    QSignalSpy faulted(&preview, &Preview::faulted);
    QSignalSpy unchanged(&preview, &Preview::unchanged);
    QVERIFY(save(m_window, contentOf(m_window), Save::ByRename));
    QTRY_VERIFY_WITH_TIMEOUT(unchanged.count() > 0, kPatienceMs);
    QCOMPARE(built.count(), 0);
    QCOMPARE(faulted.count(), 0);
    QCOMPARE(preview.form(), form.data());
}

WINDOW_TEST_MAIN(PreviewTest)

#include "PreviewTest.moc"
