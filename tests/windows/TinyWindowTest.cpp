// Windows stored no larger than the frame the platform puts round them: each is shown all the
// same, with a client of at least a pixel each way, says so, and its designer's status line says
// so too. The sizes are measured against whatever frame the platform draws (2 each side
// offscreen, Qt's own decoration on Wayland), so the same cases hold on both.

#include "DesignerFixture.h"

#include "toolkit/form/ReadForm.h"
#include "tools/formview/DesignPanel.h"
#include "tools/formview/Designer.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>

using namespace designertest;

namespace {

QByteArray window(const QByteArray& settings)
{
    return "Form1: TForm1 {\n  " + settings + "\n}\n";
}

QByteArray sized(int w, int h)
{
    return "Caption = \"Tiny\"; Width = " + QByteArray::number(w) + "; Height = " + QByteArray::number(h) + ";";
}

// The window's settings, and the outer size they store: none stated is none.
void addSizes()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("nothing stated") << QByteArray() << QSize(0, 0);
    QTest::newRow("a caption, no size") << QByteArray("Caption = \"Tiny\";") << QSize(0, 0);
    for (const QSize size : {QSize(0, 0), QSize(1, 1), QSize(4, 4), QSize(200, 4), QSize(4, 200), QSize(200, 10),
                             QSize(200, 24), QSize(200, 30), QSize(200, 40)})
        QTest::addRow("%d x %d", size.width(), size.height()) << sized(size.width(), size.height()) << size;
}

// A window's stored outer size and the frame the platform put round it.
struct Fit {
    QSize stored;
    QMargins frame;
    bool smaller() const
    {
        return stored.width() <= frame.left() + frame.right() || stored.height() <= frame.top() + frame.bottom();
    }
};

}  // namespace

class TinyWindowTest : public QObject {
    Q_OBJECT

private slots:
    void shownWithAClientOfAtLeastAPixel_data() { addSizes(); }
    void shownWithAClientOfAtLeastAPixel()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QSize, stored);
        const std::unique_ptr<TForm> form = readForm(nullptr, window(settings).toStdString());
        bool frameKnown = false;
        form->whenFrameKnown([&] { frameKnown = true; });
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(form->windowHandle()->isVisible());
        // Where the frame is known only once the window is shown, the client is corrected then.
        QTRY_VERIFY(frameKnown);
        const Fit fit{stored, form->windowHandle()->frameMargins()};
        QVERIFY2(!fit.frame.isNull(), "no frame round the window: nothing here is smaller than it");
        // What room the frame leaves, and a pixel where it leaves none.
        const QSize client = fit.stored.shrunkBy(fit.frame).expandedTo(QSize(1, 1));
        QTRY_COMPARE(form->size(), client);
        QCOMPARE(form->Width(), client.width() + fit.frame.left() + fit.frame.right());
        QCOMPARE(form->Height(), client.height() + fit.frame.top() + fit.frame.bottom());

        const auto small = form->smallerThanFrame();
        QCOMPARE(small.has_value(), fit.smaller());
        if (small) {
            QCOMPARE(small->outer, fit.stored);
            QCOMPARE(small->frame, fit.frame);
            QCOMPARE(small->client, client);
        }
    }

    void whatWaitsForTheFrameRunsOnce()
    {
        const std::unique_ptr<TForm> form = readForm(nullptr, window(sized(1, 1)).toStdString());
        QStringList ran;
        form->whenFrameKnown([&] { ran << QStringLiteral("first"); });
        form->whenFrameKnown([&] { ran << QStringLiteral("second"); });
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_COMPARE(ran, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
        // Asked once the frame is known, it runs at once.
        form->whenFrameKnown([&] { ran << QStringLiteral("after"); });
        QCOMPARE(ran.size(), 3);
        // Nothing runs again when the window is moved and resized after.
        form->resize(300, 200);
        form->move(40, 40);
        QCoreApplication::processEvents();
        QCOMPARE(ran, QStringList({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("after")}));
    }

    void designersStatusSaysTheWindowIsSmallerThanItsFrame_data() { addSizes(); }
    void designersStatusSaysTheWindowIsSmallerThanItsFrame()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QSize, stored);
        QTemporaryDir dir;
        Session session(QStringList{written(dir, QStringLiteral("tiny.window"), window(settings))});
        TForm* form = session.preview->form();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // After the designer's own, which was asked for first.
        bool frameKnown = false;
        form->whenFrameKnown([&] { frameKnown = true; });
        QTRY_VERIFY(frameKnown);
        const Fit fit{stored, form->windowHandle()->frameMargins()};
        const QString note = QStringLiteral("The window (%1 × %2) is smaller than its frame (%3 × %4)")
                                 .arg(fit.stored.width())
                                 .arg(fit.stored.height())
                                 .arg(fit.frame.left() + fit.frame.right())
                                 .arg(fit.frame.top() + fit.frame.bottom());
        const QLabel* line = session.designer->panel()->statusLine();
        if (fit.smaller()) {
            QVERIFY2(line->text().contains(note), qPrintable(line->text()));
        } else {
            QVERIFY2(!line->text().contains(QStringLiteral("frame")), qPrintable(line->text()));
        }
        // The selection's line stays what it was, above the note.
        QVERIFY2(line->text().startsWith(QStringLiteral("Nothing selected.")), qPrintable(line->text()));
        QCOMPARE(line->text(), session.designer->status());

        // A window built anew from a size that fits has nothing to note.
        QVERIFY(save(session.files.front(), window(sized(200, 100))));
        QTRY_VERIFY(session.preview->form() != form);
        QVERIFY(QTest::qWaitForWindowExposed(session.preview->form()));
        frameKnown = false;
        session.preview->form()->whenFrameKnown([&] { frameKnown = true; });
        QTRY_VERIFY(frameKnown);
        QVERIFY2(!line->text().contains(QStringLiteral("frame")), qPrintable(line->text()));
        QVERIFY(session.designer->sizeNote().isEmpty());
    }
};

WINDOW_TEST_MAIN(TinyWindowTest)
#include "TinyWindowTest.moc"
