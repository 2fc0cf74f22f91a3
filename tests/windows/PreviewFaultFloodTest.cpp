// A reading that finds a great many faults: formview shows the first of them in a view of a
// bounded size that scrolls, says how many more there were, and its windows stay on the screen
// whatever the number.

#include "WindowTest.h"

#include "tools/formview/Preview.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace formview;

namespace {

// Generous: the window follows a save well within a second, but this machine builds besides.
constexpr int kPatienceMs = 10000;
// What formview shows of a reading's faults at most.
constexpr int kMostShown = 100;

// A window that sets its Left `settings` times over: each setting after the first is a fault.
QByteArray settingLeft(int settings)
{
    QByteArray text = "Form1: TForm1 {\n  Width = 800;\n  Height = 300;\n";
    for (int i = 0; i < settings; ++i)
        text += "  Left = " + QByteArray::number(i) + ";\n";
    return text + "}\n";
}

bool write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QString lastLine(const QPlainTextEdit& view)
{
    return view.toPlainText().split(QLatin1Char('\n')).last();
}

}  // namespace

class PreviewFaultFloodTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void fewShownOfMany_data();
    void beforeAnyWindow_data() { fewShownOfMany_data(); }
    void beforeAnyWindow();
    void overTheWindow_data() { fewShownOfMany_data(); }
    void overTheWindow();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

void PreviewFaultFloodTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("w.window"));
    TApplication::instance()->setFocusedForm(nullptr);
}

void PreviewFaultFloodTest::fewShownOfMany_data()
{
    QTest::addColumn<int>("faults");
    QTest::newRow("one") << 1;
    QTest::newRow("as many as are shown") << kMostShown;
    QTest::newRow("one more than are shown") << kMostShown + 1;
    QTest::newRow("a thousand") << 1000;
    QTest::newRow("thirty thousand") << 30000;
}

void PreviewFaultFloodTest::beforeAnyWindow()
{
    QFETCH(int, faults);
    QVERIFY(write(m_file, settingLeft(faults + 1)));
    Preview preview({m_file.toStdString()}, ShowState::Normal);
    preview.start();
    QVERIFY(!preview.form());

    const int shown = std::min(faults, kMostShown);
    QCOMPARE(preview.faults().size(), shown);
    QCOMPARE(preview.faultsLeftOff(), std::size_t(faults - shown));
    QCOMPARE(preview.faults().front(), m_file + QStringLiteral(":5:3: error: 'Left' of 'Form1' is already set at ") + m_file + QStringLiteral(":4:3"));
    QVERIFY(preview.faults().back().startsWith(m_file + QStringLiteral(":%1:3: ").arg(4 + shown)));

    QWidget* window = preview.faultView();
    QVERIFY(window && window->isWindow() && window->isVisible());
    auto* view = window->findChild<QPlainTextEdit*>();
    QVERIFY(view);
    QCOMPARE(lastLine(*view), faults > shown ? QStringLiteral("... and %1 more faults").arg(faults - shown) : preview.faults().back());
    // The same size whatever it shows, and on the screen, title bar and all.
    QCOMPARE(window->size(), QSize(640, 160));
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    // One fault shows whole; what does not fit, scrolls.
    QCOMPARE(view->verticalScrollBar()->maximum() > 0, faults > 1);
}

void PreviewFaultFloodTest::overTheWindow()
{
    QFETCH(int, faults);
    QVERIFY(write(m_file, settingLeft(1)));
    Preview preview({m_file.toStdString()}, ShowState::Normal);
    preview.start();
    TForm* form = preview.form();
    QVERIFY(form);
    QSignalSpy faulted(&preview, &Preview::faulted);

    QVERIFY(write(m_file, settingLeft(faults + 1)));
    QTRY_COMPARE_WITH_TIMEOUT(faulted.count(), 1, kPatienceMs);
    QCOMPARE(preview.form(), form);
    const int shown = std::min(faults, kMostShown);
    QCOMPARE(preview.faults().size(), shown);
    QCOMPARE(preview.faultsLeftOff(), std::size_t(faults - shown));

    auto* banner = qobject_cast<QPlainTextEdit*>(preview.faultView());
    QVERIFY(banner && banner->isVisible());
    QCOMPARE(banner->window(), form);
    QCOMPARE(lastLine(*banner), faults > shown ? QStringLiteral("... and %1 more faults").arg(faults - shown) : preview.faults().back());
    // Across the bottom of the window, never over more than a third of it; one fault shows
    // whole, many scroll.
    QCOMPARE(banner->width(), form->width());
    QCOMPARE(banner->geometry().bottom(), form->height() - 1);
    QVERIFY2(banner->height() <= form->height() / 3, qPrintable(QString::number(banner->height())));
    QCOMPARE(banner->verticalScrollBar()->maximum() > 0, faults > 1);
    // The window's controls keep the keyboard.
    QCOMPARE(banner->focusPolicy(), Qt::NoFocus);
}

WINDOW_TEST_MAIN(PreviewFaultFloodTest)

#include "PreviewFaultFloodTest.moc"
