// The designer with many controls selected, as a band over the whole board selects them: a move,
// a resize or a removal of them all is one edit, written once and undone in one step, with the
// text each control's own edit would have made, and a move leaves the window as it was built.

#include "DesignerFixture.h"

#include "description/Reader.h"
#include "tools/formview/DesignOverlay.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Preview.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <unistd.h>

using namespace designertest;
using namespace formview;

namespace {

// How many times a file was written whole, as the designer writes: another file renamed over it.
class Writes {
public:
    explicit Writes(const QString& path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_name(QFileInfo(path).fileName().toLocal8Bit())
    {
        if (m_fd < 0 || inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(), IN_MOVED_TO) < 0)
            qFatal("cannot watch the folder of %s", qPrintable(path));
    }
    ~Writes() { ::close(m_fd); }
    Writes(const Writes&) = delete;
    Writes& operator=(const Writes&) = delete;

    // Those since the last time asked.
    int count()
    {
        int n = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                if (e->len > 0 && QByteArray(e->name) == m_name)
                    ++n;
                at += sizeof(inotify_event) + e->len;
            }
        }
        return n;
    }

private:
    int m_fd;
    QByteArray m_name;
};

// The board's controls' names, in the order of its text.
QStringList controlsOf(const QByteArray& text)
{
    QStringList names;
    for (const desc::Component& o : desc::readWindowComponent(text.toStdString(), "board.window").children)
        names << QString::fromStdString(o.name);
    return names;
}

// The text with the number of each named control's first `setting` changed by `by`: what an
// edit of that setting alone makes of the control's own block.
QByteArray changedBy(QByteArray text, const QStringList& names, const QByteArray& setting, int by)
{
    for (const QString& name : names) {
        const qsizetype header = text.indexOf("  " + name.toUtf8() + ": T");
        const qsizetype at = text.indexOf(setting + " = ", header);
        if (header < 0 || at < 0)
            qFatal("%s has no %s", qPrintable(name), setting.constData());
        const qsizetype from = at + setting.size() + 3;
        const qsizetype to = text.indexOf(';', from);
        text.replace(from, to - from, QByteArray::number(text.mid(from, to - from).toInt() + by));
    }
    return text;
}

}  // namespace

class DesignerSpeedTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void theWholeBoardMovesAndResizesAsOneEdit_data();
    void theWholeBoardMovesAndResizesAsOneEdit();
    void removingManyIsOneEdit();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void DesignerSpeedTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    TApplication::instance()->setFocusedForm(nullptr);
}

void DesignerSpeedTest::theWholeBoardMovesAndResizesAsOneEdit_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<int>("by");

    QTest::newRow("a move by a pixel") << int(Qt::Key_Right) << Qt::KeyboardModifiers() << QByteArray("Left") << 1;
    QTest::newRow("a move by the grid") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ControlModifier) << QByteArray("Top") << 8;
    QTest::newRow("a resize") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QByteArray("Width") << 1;
}

void DesignerSpeedTest::theWholeBoardMovesAndResizesAsOneEdit()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(QByteArray, setting);
    QFETCH(int, by);

    Session s(*m_dir, {QStringLiteral("boardwindow/board.window")});
    const QPointer<TForm> form = s.preview->form();
    QSignalSpy built(s.preview.get(), &Preview::built);
    const QStringList all = controlsOf(s.original[0]);
    QCOMPARE(all.size(), 653);
    s.selectAll();
    QCOMPARE(s.designer->selection().size(), all.size());

    Writes writes(s.files[0]);
    s.key(key, mods);
    QCOMPARE(s.designer->message(), QString());
    QCOMPARE(writes.count(), 1);
    QCOMPARE(s.text(), changedBy(s.original[0], all, setting, by));

    // The window shown is the one built at the start, each control where the text now puts it;
    // the docked bevel stays docked whatever its stated place.
    QCOMPARE(s.preview->form(), form.data());
    QCOMPARE(built.count(), 0);
    const desc::Component written = desc::readWindowComponent(s.text().toStdString(), "board.window");
    for (const desc::Component& o : written.children) {
        if (o.setting("Align"))
            continue;
        const auto stated = [&](const char* path) { return int(o.setting(path)->value.integer); };
        const QRect r(stated("Left"), stated("Top"), stated("Width"), stated("Height"));
        TControl* c = s.designer->control(QString::fromStdString(o.name));
        QVERIFY2(c, o.name.c_str());
        if (c->widget()->geometry() != s.designer->toScreen(r))
            QFAIL(qPrintable(QStringLiteral("%1 is at %2,%3 %4×%5")
                                 .arg(QString::fromStdString(o.name))
                                 .arg(c->widget()->x())
                                 .arg(c->widget()->y())
                                 .arg(c->widget()->width())
                                 .arg(c->widget()->height())));
    }

    // One step back gives the bytes back, and there is no other.
    QVERIFY(s.designer->undo());
    QCOMPARE(s.text(), s.original[0]);
    QCOMPARE(writes.count(), 1);
    QVERIFY(!s.designer->canUndo());
}

void DesignerSpeedTest::removingManyIsOneEdit()
{
    // The grid's push buttons, between two blank lines: they go with one of them.
    {
        Session s(*m_dir, {QStringLiteral("gridwindow/fieldgrid.window")});
        s.designer->select({QStringLiteral("Button3"), QStringLiteral("Button1"), QStringLiteral("Button5"),
                            QStringLiteral("Button2"), QStringLiteral("Button4")});
        Writes writes(s.files[0]);
        s.key(Qt::Key_Delete);
        QCOMPARE(s.designer->message(), QString());
        QCOMPARE(writes.count(), 1);
        const qsizetype from = s.original[0].indexOf("\n  Button1:") + 1;
        const qsizetype to = s.original[0].indexOf("  Panel1:");
        QCOMPARE(s.text(), s.original[0].left(from) + s.original[0].mid(to));
        QVERIFY(s.designer->selection().isEmpty());
        QVERIFY(s.designer->undo());
        QCOMPARE(s.text(), s.original[0]);
        QVERIFY(!s.designer->canUndo());
    }
    // The whole board, selected by a band.
    Session s(*m_dir, {QStringLiteral("boardwindow/board.window")});
    s.selectAll();
    QCOMPARE(s.designer->selection().size(), controlsOf(s.original[0]).size());
    Writes writes(s.files[0]);
    s.key(Qt::Key_Delete);
    QCOMPARE(s.designer->message(), QString());
    QCOMPARE(writes.count(), 1);
    QVERIFY(controlsOf(s.text()).isEmpty());
    QVERIFY(s.preview->form()->controls().empty());
    QVERIFY(s.designer->undo());
    QCOMPARE(s.text(), s.original[0]);
    QCOMPARE(writes.count(), 1);
    QVERIFY(!s.designer->canUndo());
    QCOMPARE(s.preview->form()->controls().size(), std::size_t(653));
}

WINDOW_TEST_MAIN(DesignerSpeedTest)

#include "DesignerSpeedTest.moc"
