// An edit the designer could not write is never lost without the person's word: a close asks what
// is to become of it, a signal or the session manager's save keeps it in a recovery file, and
// the next design session of the file offers it back. On copies of the field-grid window's
// description, made read-only as a person would lock them.

#include "DesignerFixture.h"
#include "WindowTest.h"

#include "tools/formview/DesignPanel.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Preview.h"
#include "tools/formview/Recovery.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace formview;

namespace {

const QString kWindow = QStringLiteral("fieldgrid.window");

using designertest::contentOf;
using designertest::save;

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray original()
{
    return contentOf(QStringLiteral(SOURCE_ROOT "/gridwindow/fieldgrid.window"));
}

// The description with Edit1 a pixel to the right: what the session's one edit makes of it.
QByteArray edited()
{
    QByteArray text = original();
    const QByteArray from = "Edit1: TEdit { Left = 56;";
    Q_ASSERT(text.count(from) == 1);
    return text.replace(from, "Edit1: TEdit { Left = 57;");
}

// What a function prints on standard error.
QByteArray standardErrorOf(const std::function<void()>& run)
{
    QTemporaryFile out;
    if (!out.open())
        return {};
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(out.handle(), 2);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    out.seek(0);
    return out.readAll();
}

// The window's description copied into `folder`, shown in design mode, with its recovery.
class Session {
public:
    explicit Session(const QString& folder)
        : file(QDir(folder).filePath(kWindow))
    {
        if (!QFile::exists(file)) {
            QFile::copy(QStringLiteral(SOURCE_ROOT "/gridwindow/fieldgrid.window"), file);
            setMode(file, 0640);
        }
        preview = std::make_unique<Preview>(std::vector<std::string>{file.toStdString()}, ShowState::Normal);
        preview->start();
        designer = std::make_unique<Designer>(*preview, 0);
        recovery = std::make_unique<Recovery>(*designer);
        designer->setEditing(true);
        if (!QTest::qWaitForWindowExposed(preview->form()))
            qWarning("the window was not exposed");
    }
    ~Session()
    {
        recovery.reset();
        designer.reset();
        preview.reset();
    }

    // Edit1 a pixel to the right, on a file locked against writing: the edit stays here alone.
    bool editLocked() const
    {
        if (!setMode(file, 0440))
            return false;
        designer->select({QStringLiteral("Edit1")});
        designer->moveSelection(1, 0);
        return designer->unwritten() && contentOf(file) == original();
    }

    QString file;
    std::unique_ptr<Preview> preview;
    std::unique_ptr<Designer> designer;
    std::unique_ptr<Recovery> recovery;
};

// Answers, in turn, the questions and file dialogs that open while the test waits on one: with
// the text of a button to press, or, for a file dialog, the file to name. `before` runs ahead
// of each answer, given its number.
class Answers : public QObject {
public:
    explicit Answers(QStringList answers, std::function<void(int)> before = {})
        : m_answers(std::move(answers))
        , m_before(std::move(before))
    {
        connect(&m_look, &QTimer::timeout, this, &Answers::look);
        m_look.start(10);
    }

    // Each question's text and its more detailed text, as asked.
    QStringList asked;
    // Whatever opened that was not foreseen, or had no such button.
    QStringList unforeseen;

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last)
            return;
        m_last = modal;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box)
            asked << box->text() + QLatin1Char('\n') + box->informativeText();
        if (m_next == m_answers.size()) {
            unforeseen << modal->windowTitle();
            // Not left open, or the test would wait for ever.
            if (box && box->escapeButton())
                box->escapeButton()->click();
            else if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        if (m_before)
            m_before(int(m_next));
        const QString answer = m_answers[m_next++];
        if (box) {
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == answer) {
                    button->click();
                    return;
                }
            }
            unforeseen << QStringLiteral("no button ") + answer;
            box->escapeButton()->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // No file named: the dialog cancelled.
            if (answer.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(answer);
            // As its Save button does, the name checked as the dialog checks it.
            static_cast<QDialog*>(dialog)->accept();
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            unforeseen << other->windowTitle();
            other->reject();
        }
    }

    QStringList m_answers;
    std::function<void(int)> m_before;
    qsizetype m_next = 0;
    QPointer<QWidget> m_last;
    QTimer m_look;
};

enum class Closing { Window, Panel };
enum class FileAfter { AsOnDisk, Edited };

}  // namespace

Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(FileAfter)

class DesignerRecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aCloseAsksWhatBecomesOfTheEdits_data();
    void aCloseAsksWhatBecomesOfTheEdits();
    void tryingAgainNeverWritesOverAnotherSave();
    void aSignalKeepsTheEditsInARecoveryFile_data();
    void aSignalKeepsTheEditsInARecoveryFile();
    void filesOfOneNameKeepTheirOwnRecoveries();
    void theNextSessionOffersTheKeptEdits_data();
    void theNextSessionOffersTheKeptEdits();
    void editsKeptForLaterAreNeverWrittenOver();
    void anotherSaveTakesTheEditsNotWritten_data();
    void anotherSaveTakesTheEditsNotWritten();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_home;
    QByteArray m_state;
};

void DesignerRecoveryTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    TApplication::instance()->setFocusedForm(nullptr);
    m_home = qgetenv("HOME");
    m_state = qgetenv("XDG_STATE_HOME");
    // Never the machine's own state folder.
    qputenv("HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("home"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("state"))));
}

void DesignerRecoveryTest::cleanup()
{
    // Folders locked by a test open again, so that the temporary folder can go.
    QDirIterator it(m_dir->path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    setMode(m_dir->path(), 0700);
    while (it.hasNext())
        setMode(it.next(), 0700);
    m_dir.reset();
    qputenv("HOME", m_home);
    if (m_state.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", m_state);
}

void DesignerRecoveryTest::aCloseAsksWhatBecomesOfTheEdits_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("answers");
    // The answer before which the person makes the file writable again, or -1.
    QTest::addColumn<int>("unlockedAt");
    QTest::addColumn<FileAfter>("fileAfter");
    QTest::addColumn<bool>("savedElsewhere");
    QTest::addColumn<bool>("windowOpen");
    QTest::addColumn<bool>("panelOpen");

    const QString again = QStringLiteral("Try again");
    const QString elsewhere = QStringLiteral("Save elsewhere…");
    const QString discard = QStringLiteral("Discard the edits");
    const QString back = QStringLiteral("Go back");
    const QString other = QStringLiteral("@other");
    using C = Closing;
    using F = FileAfter;
    QTest::newRow("an edit written closes at once") << C::Window << false << QStringList{} << -1 << F::Edited << false << false << true;
    QTest::newRow("go back") << C::Window << true << QStringList{back} << -1 << F::AsOnDisk << false << true << true;
    QTest::newRow("try again, asked again until it writes") << C::Window << true << QStringList{again, again} << 1
                                                            << F::Edited << false << false << true;
    QTest::newRow("save elsewhere") << C::Window << true << QStringList{elsewhere, other} << -1 << F::AsOnDisk << true
                                    << false << true;
    QTest::newRow("save elsewhere, no file named, asked again")
        << C::Window << true << QStringList{elsewhere, QString(), back} << -1 << F::AsOnDisk << false << true << true;
    QTest::newRow("discard") << C::Window << true << QStringList{discard} << -1 << F::AsOnDisk << false << false << true;
    QTest::newRow("the panel: go back") << C::Panel << true << QStringList{back} << -1 << F::AsOnDisk << false << true << true;
    // The edit written, only design mode ends.
    QTest::newRow("the panel: try again") << C::Panel << true << QStringList{again} << 0 << F::Edited << false << true << false;
    // The edit let go, the window would show what is no longer anywhere: formview ends.
    QTest::newRow("the panel: discard") << C::Panel << true << QStringList{discard} << -1 << F::AsOnDisk << false << false
                                        << false;
}

void DesignerRecoveryTest::aCloseAsksWhatBecomesOfTheEdits()
{
    QFETCH(Closing, closing);
    QFETCH(bool, locked);
    QFETCH(QStringList, answers);
    QFETCH(int, unlockedAt);
    QFETCH(FileAfter, fileAfter);
    QFETCH(bool, savedElsewhere);
    QFETCH(bool, windowOpen);
    QFETCH(bool, panelOpen);

    Session s(m_dir->path());
    if (locked) {
        QVERIFY(s.editLocked());
    } else {
        s.designer->select({QStringLiteral("Edit1")});
        s.designer->moveSelection(1, 0);
    }
    const QString other = m_dir->filePath(QStringLiteral("other.window"));
    answers.replaceInStrings(QStringLiteral("@other"), other);
    QPointer<TForm> form = s.preview->form();
    QPointer<DesignPanel> panel = s.designer->panel();

    Answers person(answers, [&](int answer) {
        if (answer == unlockedAt)
            setMode(s.file, 0640);
    });
    if (closing == Closing::Window)
        form->close();
    else
        panel->close();
    QTest::qWait(50);

    QCOMPARE(person.unforeseen, QStringList{});
    const qsizetype questions = answers.size() - answers.count(other) - answers.count(QString());
    QCOMPARE(person.asked.size(), questions);
    for (const QString& question : std::as_const(person.asked))
        QVERIFY2(question.startsWith(QStringLiteral("The edits of fieldgrid.window are not written.\n")), qPrintable(question));
    if (locked) {
        QVERIFY2(person.asked.front().contains(QStringLiteral("cannot write")), qPrintable(person.asked.front()));
        // A second try that failed says so.
        if (questions > 1 && answers.front() == QStringLiteral("Try again"))
            QVERIFY2(person.asked[1].contains(QStringLiteral("cannot write")), qPrintable(person.asked[1]));
    }
    QCOMPARE(contentOf(s.file), fileAfter == FileAfter::Edited ? edited() : original());
    QCOMPARE(contentOf(other), savedElsewhere ? edited() : QByteArray());
    QTRY_COMPARE(form && form->isVisible(), windowOpen);
    QCOMPARE(panel && panel->isVisible(), panelOpen);
    // Where formview goes on, the edits are still here to write or to undo unless they were written.
    if (windowOpen)
        QCOMPARE(s.designer->unwritten(), fileAfter == FileAfter::AsOnDisk);
}

void DesignerRecoveryTest::tryingAgainNeverWritesOverAnotherSave()
{
    Session s(m_dir->path());
    QVERIFY(s.editLocked());
    // While the question is open, the person unlocks the file and saves it from an editor.
    QByteArray theirs = original();
    theirs.replace("Caption = \"Panel1\";", "Caption = \"Status\";");
    QVERIFY(theirs != original());
    Answers person({QStringLiteral("Try again"), QStringLiteral("Go back")}, [&](int answer) {
        if (answer == 0)
            QVERIFY(setMode(s.file, 0640) && save(s.file, theirs));
    });
    QVERIFY(!s.preview->form()->close());
    QCOMPARE(person.unforeseen, QStringList{});
    QCOMPARE(person.asked.size(), 2);
    QVERIFY2(person.asked[1].contains(QStringLiteral("saved by someone else")), qPrintable(person.asked[1]));
    QCOMPARE(contentOf(s.file), theirs);
}

void DesignerRecoveryTest::aSignalKeepsTheEditsInARecoveryFile_data()
{
    QTest::addColumn<bool>("folderLocked");
    QTest::addColumn<bool>("stateHomeSet");
    // Where the recovery goes, under the test's folder: a name with slashes in it is the
    // original's whole path, escaped.
    QTest::addColumn<QString>("place");

    QTest::newRow("beside the file") << false << true << QStringLiteral("work/fieldgrid.window.recovered");
    QTest::newRow("in XDG_STATE_HOME when the folder is locked")
        << true << true << QStringLiteral("state/formview/@escaped.recovered");
    QTest::newRow("in ~/.local/state without XDG_STATE_HOME")
        << true << false << QStringLiteral("home/.local/state/formview/@escaped.recovered");
}

void DesignerRecoveryTest::aSignalKeepsTheEditsInARecoveryFile()
{
    // Root writes into a folder whatever its bits say, as the suite runs on the build machines:
    // formview reads a locked folder's bits as the person's word, which holds for root as well.
    QFETCH(bool, folderLocked);
    QFETCH(bool, stateHomeSet);
    QFETCH(QString, place);
    if (!stateHomeSet)
        qunsetenv("XDG_STATE_HOME");
    const QString work = m_dir->filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work));
    Session s(work);

    // Nothing unwritten: nothing kept, and formview simply ends.
    QVERIFY(!s.recovery->keep());

    QVERIFY(s.editLocked());
    if (folderLocked)
        QVERIFY(setMode(work, 0555));
    bool kept = false;
    const QByteArray said = standardErrorOf([&] { kept = s.recovery->keep(); });
    QVERIFY(kept);

    const QString whole = QFileInfo(s.file).canonicalFilePath();
    QString escaped = whole;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%25")).replace(QLatin1Char('/'), QStringLiteral("%2F"));
    const QString recovery = m_dir->filePath(place.replace(QStringLiteral("@escaped"), escaped));
    QCOMPARE(contentOf(recovery), edited());
    QCOMPARE(QString::fromLocal8Bit(said),
             s.file + QStringLiteral(": the edits that could not be written are kept in ") + recovery + QLatin1Char('\n'));
    // No more open than the original: not for others to read, and written whole.
    QCOMPARE(modeOf(recovery), mode_t(0440));
    QStringList beside = QDir(work).entryList(QDir::Files | QDir::Hidden);
    beside.sort();
    const QStringList expectedBeside =
        folderLocked ? QStringList{kWindow} : QStringList{kWindow, kWindow + QStringLiteral(".recovered")};
    QCOMPARE(beside, expectedBeside);
    if (folderLocked)
        QCOMPARE(QDir(QFileInfo(recovery).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(recovery).fileName()});
    QCOMPARE(contentOf(s.file), original());

    // A second signal, after another edit, replaces it with the text as it is then.
    s.designer->moveSelection(0, 1);
    standardErrorOf([&] { QVERIFY(s.recovery->keep()); });
    QByteArray later = edited();
    later.replace("Edit1: TEdit { Left = 57; Top = 8;", "Edit1: TEdit { Left = 57; Top = 9;");
    QCOMPARE(contentOf(recovery), later);
}

void DesignerRecoveryTest::filesOfOneNameKeepTheirOwnRecoveries()
{
    // Two locked folders, each with its fieldgrid.window, edited apart: both recoveries go to
    // the state folder, and neither takes the other's place.
    const QByteArray lower = QByteArray(edited()).replace("Edit1: TEdit { Left = 57; Top = 8;", "Edit1: TEdit { Left = 57; Top = 9;");
    const QList<QByteArray> texts{edited(), lower};
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")}) {
        const QString folder = m_dir->filePath(name);
        QVERIFY(QDir().mkpath(folder));
        Session s(folder);
        QVERIFY(s.editLocked());
        if (name == QStringLiteral("b"))
            s.designer->moveSelection(0, 1);
        QVERIFY(setMode(folder, 0555));
        standardErrorOf([&] { QVERIFY(s.recovery->keep()); });
    }
    // By their escaped paths, a's before b's.
    QStringList recoveries = QDir(m_dir->filePath(QStringLiteral("state/formview"))).entryList(QDir::Files);
    QCOMPARE(recoveries.size(), 2);
    recoveries.sort();
    for (qsizetype i = 0; i < 2; ++i) {
        QVERIFY2(recoveries[i].endsWith(QStringLiteral(".recovered")), qPrintable(recoveries[i]));
        QCOMPARE(contentOf(m_dir->filePath(QStringLiteral("state/formview/") + recoveries[i])), texts[i]);
    }
}

void DesignerRecoveryTest::theNextSessionOffersTheKeptEdits_data()
{
    QTest::addColumn<QString>("answer");

    QTest::newRow("take them up") << QStringLiteral("Take them up");
    QTest::newRow("discard them") << QStringLiteral("Discard them");
    QTest::newRow("keep them for later") << QStringLiteral("Keep them for later");
    // The file was written meanwhile with the same text: nothing to ask.
    QTest::newRow("the file holds them now") << QString();
}

void DesignerRecoveryTest::theNextSessionOffersTheKeptEdits()
{
    QFETCH(QString, answer);
    const QString recovery = m_dir->filePath(kWindow + QStringLiteral(".recovered"));
    {
        Session ended(m_dir->path());
        QVERIFY(ended.editLocked());
        standardErrorOf([&] { QVERIFY(ended.recovery->keep()); });
    }
    QCOMPARE(contentOf(recovery), edited());
    const QString file = m_dir->filePath(kWindow);
    QVERIFY(setMode(file, 0640));
    if (answer.isEmpty())
        QVERIFY(save(file, edited()));
    const QByteArray disk = contentOf(file);

    Session s(m_dir->path());
    Answers person(answer.isEmpty() ? QStringList{} : QStringList{answer});
    s.recovery->offer(s.preview->form());
    QCOMPARE(person.unforeseen, QStringList{});
    QCOMPARE(person.asked.size(), answer.isEmpty() ? 0 : 1);
    if (!answer.isEmpty()) {
        QVERIFY2(person.asked.front().startsWith(QStringLiteral("Edits of fieldgrid.window were kept")), qPrintable(person.asked.front()));
        QVERIFY2(person.asked.front().contains(recovery), qPrintable(person.asked.front()));
    }
    // Whatever the answer, the file on disk is as it was.
    QCOMPARE(contentOf(file), disk);
    // Taken up, the recovery file stays until the edits are written or undone: nothing else
    // holds them should formview be killed.
    QCOMPARE(QFile::exists(recovery), answer == QStringLiteral("Keep them for later") || answer == QStringLiteral("Take them up"));
    if (QFile::exists(recovery))
        QCOMPARE(contentOf(recovery), edited());

    if (answer != QStringLiteral("Take them up")) {
        QVERIFY(!s.designer->unwritten());
        QCOMPARE(QByteArray::fromStdString(s.designer->editedText()), disk);
        QVERIFY(!s.designer->canUndo());
        return;
    }
    // Taken up: shown and kept as an edit not yet written, over the disk's text.
    QVERIFY(s.designer->unwritten());
    QCOMPARE(QByteArray::fromStdString(s.designer->editedText()), edited());
    QCOMPARE(s.designer->control(QStringLiteral("Edit1"))->widget()->x(), 57);
    // Undo gives the disk's text back, and redo writes the edits.
    QVERIFY(s.designer->undo());
    QCOMPARE(contentOf(file), original());
    QVERIFY(!s.designer->unwritten());
    QVERIFY(!QFile::exists(recovery));
    QCOMPARE(s.designer->control(QStringLiteral("Edit1"))->widget()->x(), 56);
    QVERIFY(s.designer->redo());
    QCOMPARE(contentOf(file), edited());
    QVERIFY(!s.designer->unwritten());
}

void DesignerRecoveryTest::editsKeptForLaterAreNeverWrittenOver()
{
    // A session ends with its edits kept; the next keeps them for later and makes edits of its
    // own on the still locked file, then ends by a signal too: the first session's text stays
    // where it was, and the second's goes to the state folder.
    const QString recovery = m_dir->filePath(kWindow + QStringLiteral(".recovered"));
    {
        Session first(m_dir->path());
        QVERIFY(first.editLocked());
        standardErrorOf([&] { QVERIFY(first.recovery->keep()); });
    }
    QCOMPARE(contentOf(recovery), edited());
    // Saved since, by someone who could: the offer says what taking them up would undo.
    const QString file = m_dir->filePath(kWindow);
    QVERIFY(setMode(file, 0640));
    {
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadWrite));
        QVERIFY(saved.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }

    Session second(m_dir->path());
    Answers person({QStringLiteral("Keep them for later")});
    second.recovery->offer(second.preview->form());
    QCOMPARE(person.asked.size(), 1);
    QVERIFY2(person.asked.front().contains(QStringLiteral("fieldgrid.window was saved after they were kept")),
             qPrintable(person.asked.front()));
    QVERIFY(setMode(file, 0440));
    second.designer->select({QStringLiteral("Edit2")});
    second.designer->moveSelection(0, 1);
    QVERIFY(second.designer->unwritten());
    const QByteArray said = standardErrorOf([&] { QVERIFY(second.recovery->keep()); });

    QCOMPARE(contentOf(recovery), edited());
    const QStringList inState = QDir(m_dir->filePath(QStringLiteral("state/formview"))).entryList(QDir::Files);
    QCOMPARE(inState.size(), 1);
    const QString kept = m_dir->filePath(QStringLiteral("state/formview/") + inState.front());
    QCOMPARE(contentOf(kept), QByteArray::fromStdString(second.designer->editedText()));
    QVERIFY2(said.contains(kept.toUtf8()), said.constData());
}

void DesignerRecoveryTest::anotherSaveTakesTheEditsNotWritten_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<bool>("carried");
    QTest::addColumn<bool>("folderLocked");
    // Where the edit's text is kept when it is not carried, under the test's folder.
    QTest::addColumn<QString>("place");

    QTest::newRow("another line: carried") << QByteArray("Caption = \"Panel1\";") << QByteArray("Caption = \"Status\";")
                                           << true << false << QString();
    QTest::newRow("the same characters: kept beside the file")
        << QByteArray("Edit1: TEdit { Left = 56;") << QByteArray("Edit1: TEdit { Left = 60;") << false << false
        << QStringLiteral("work/fieldgrid.window.recovered");
    QTest::newRow("the same characters, the folder locked: kept in the state folder")
        << QByteArray("Edit1: TEdit { Left = 56;") << QByteArray("Edit1: TEdit { Left = 60;") << false << true
        << QStringLiteral("state/formview/@escaped.recovered");
}

void DesignerRecoveryTest::anotherSaveTakesTheEditsNotWritten()
{
    // Edit1 moved on a locked file, and then the file saved from an editor, which the preview
    // reads as it reads every save.
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(bool, carried);
    QFETCH(bool, folderLocked);
    QFETCH(QString, place);
    const QString work = m_dir->filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work));
    Session s(work);
    QVERIFY(s.editLocked());
    if (folderLocked)
        QVERIFY(setMode(work, 0555));
    const QByteArray theirs = QByteArray(original()).replace(from, to);
    QVERIFY(theirs != original());
    QVERIFY(setMode(s.file, 0640) && save(s.file, theirs) && setMode(s.file, 0440));
    QTRY_VERIFY(!s.designer->message().isEmpty() && !s.designer->message().contains(QStringLiteral("cannot write")));
    const QString said = s.designer->message();
    QCOMPARE(contentOf(s.file), theirs);
    const QString beside = s.file + QStringLiteral(".recovered");

    if (carried) {
        const QByteArray both = QByteArray(edited()).replace(from, to);
        QCOMPARE(QByteArray::fromStdString(s.designer->editedText()), both);
        QVERIFY(s.designer->unwritten());
        QVERIFY2(said.contains(QStringLiteral("carried into it. They are still not written.")), qPrintable(said));
        QCOMPARE(s.designer->control(QStringLiteral("Edit1"))->widget()->x(), 57);
        QVERIFY(!QFile::exists(beside));
        // Undone and redone through both, the file still locked.
        QVERIFY(s.designer->undo());
        QCOMPARE(QByteArray::fromStdString(s.designer->editedText()), theirs);
        QCOMPARE(s.designer->control(QStringLiteral("Edit1"))->widget()->x(), 56);
        QVERIFY(s.designer->redo());
        QCOMPARE(QByteArray::fromStdString(s.designer->editedText()), both);
        // A signal keeps them as they are now.
        standardErrorOf([&] { QVERIFY(s.recovery->keep()); });
        QCOMPARE(contentOf(beside), both);
        // And the close's "Try again", once the file is unlocked, writes them over the save.
        Answers person({QStringLiteral("Try again")}, [&](int) { setMode(s.file, 0640); });
        QPointer<TForm> form = s.preview->form();
        form->close();
        QCOMPARE(person.unforeseen, QStringList{});
        QCOMPARE(person.asked.size(), 1);
        QCOMPARE(contentOf(s.file), both);
        QVERIFY(!QFile::exists(beside));
        QTRY_VERIFY(!form || !form->isVisible());
        return;
    }

    const QString whole = QFileInfo(s.file).canonicalFilePath();
    QString escaped = whole;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%25")).replace(QLatin1Char('/'), QStringLiteral("%2F"));
    const QString recovery = m_dir->filePath(place.replace(QStringLiteral("@escaped"), escaped));
    QCOMPARE(contentOf(recovery), edited());
    QVERIFY2(said.contains(QStringLiteral("those edits are kept in ") + recovery + QStringLiteral(", and what it holds now is shown.")),
             qPrintable(said));
    QCOMPARE(QByteArray::fromStdString(s.designer->editedText()), theirs);
    QVERIFY(!s.designer->unwritten());
    QCOMPARE(s.designer->control(QStringLiteral("Edit1"))->widget()->x(), 60);

    // A later edit not written, kept by a signal, goes elsewhere than the edits kept aside.
    s.designer->select({QStringLiteral("Edit1")});
    s.designer->moveSelection(0, 1);
    QVERIFY(s.designer->unwritten());
    const QByteArray said2 = standardErrorOf([&] { QVERIFY(s.recovery->keep()); });
    QCOMPARE(contentOf(recovery), edited());
    const QByteArray later = QByteArray(theirs).replace("Edit1: TEdit { Left = 60; Top = 8;", "Edit1: TEdit { Left = 60; Top = 9;");
    if (!folderLocked) {
        const QString inState = m_dir->filePath(QStringLiteral("state/formview/") + escaped + QStringLiteral(".recovered"));
        QCOMPARE(contentOf(inState), later);
        // Written at the close's "Try again": only what this session kept for it goes.
        Answers person({QStringLiteral("Try again")}, [&](int) { setMode(s.file, 0640); });
        s.preview->form()->close();
        QCOMPARE(person.unforeseen, QStringList{});
        QCOMPARE(contentOf(s.file), later);
        QVERIFY(!QFile::exists(inState));
    } else {
        // Nowhere left that holds no edits of the person's: said, and nothing written over.
        QVERIFY2(said2.contains("holds other edits of it already"), said2.constData());
    }
    QCOMPARE(contentOf(recovery), edited());
}

WINDOW_TEST_MAIN(DesignerRecoveryTest)

#include "DesignerRecoveryTest.moc"
