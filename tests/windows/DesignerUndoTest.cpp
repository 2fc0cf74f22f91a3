// Undo in the designer when another editor saves the same file meanwhile, and a layer that the
// edits make: driven with the keys on copies of the field-grid window's description, checking the
// bytes on disk after each step.

#include "DesignerFixture.h"

#include "tools/formview/DesignOverlay.h"
#include "tools/formview/DesignPanel.h"
#include "tools/formview/Designer.h"
#include "tools/formview/Preview.h"

#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

using namespace designertest;
using namespace formview;

namespace {

// The text with Panel1's block, and the blank line after it, taken to the end of the window.
QByteArray panelMovedToTheEnd(QByteArray text)
{
    const qsizetype start = text.indexOf("  Panel1: TPanel {\n");
    const qsizetype end = text.indexOf("  }\n", start) + 4;
    const QByteArray block = text.mid(start, end - start);
    text.remove(start, end - start + 1);
    return replaced(text, "  PopupMenu1: TPopupMenu {}\n", "  PopupMenu1: TPopupMenu {}\n\n" + block);
}

QStringList gridWithLayer(const QTemporaryDir& dir, const QString& layer)
{
    QStringList files{copyOf(dir, QStringLiteral("gridwindow/fieldgrid.window"))};
    if (!layer.isEmpty())
        files << dir.filePath(layer);
    return files;
}

// formview --edit over a copy of the field-grid window, with edits into `layer` when one is named:
// a layer that is not there yet, as --into names it.
class GridSession : public Session {
public:
    explicit GridSession(const QTemporaryDir& dir, const QString& layer = {})
        : Session(gridWithLayer(dir, layer), -1, "change Form1 {\n}\n")
    {
    }

    // The window's own text, whichever file takes the edits.
    QByteArray text() const { return Session::text(0); }
    int shownLeft(const QString& name) const { return designer->control(name)->widget()->x(); }
    QString said() const { return designer->panel()->messageLine()->text(); }
};

}  // namespace

class DesignerUndoTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void anUndoGoesOnAfterAnotherSaveOfAnotherLine();
    void anUndoWhoseCharactersWereChangedIsSetAside();
    void anUndoInABlockMovedIsSetAside();
    void aLayerNotThereIsMadeByTheFirstEditAndGoesWithTheLast();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void DesignerUndoTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    TApplication::instance()->setFocusedForm(nullptr);
}

void DesignerUndoTest::anUndoGoesOnAfterAnotherSaveOfAnotherLine()
{
    GridSession s(*m_dir);
    s.designer->select({QStringLiteral("Button2")});
    s.key(Qt::Key_Right);
    QCOMPARE(s.text(), replaced(s.original[0], "Button2: TButton { Left = 248;", "Button2: TButton { Left = 249;"));

    const QByteArray theirs = replaced(s.text(), "Caption = \"Panel1\"", "Caption = \"Status\"");
    QVERIFY(saveAsAnEditorDoes(s.files[0], theirs));
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.said(), QString());
    QCOMPARE(s.text(), replaced(s.original[0], "Caption = \"Panel1\"", "Caption = \"Status\""));
    QCOMPARE(s.shownLeft(QStringLiteral("Button2")), 248);
    const desc::Setting* caption = s.designer->object(QStringLiteral("Panel1"))->setting("Caption");
    QVERIFY(caption);
    QCOMPARE(caption->value.text, std::string("Status"));

    // And redone on the same text.
    s.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(s.text(), theirs);
    QCOMPARE(s.shownLeft(QStringLiteral("Button2")), 249);
}

void DesignerUndoTest::anUndoWhoseCharactersWereChangedIsSetAside()
{
    GridSession s(*m_dir);
    s.designer->select({QStringLiteral("Button2")});
    s.key(Qt::Key_Right);
    s.designer->select({QStringLiteral("Edit1")});
    s.key(Qt::Key_Right);
    // Another editor writes over what the last move wrote.
    const QByteArray theirs = replaced(s.text(), "Edit1: TEdit { Left = 57;", "Edit1: TEdit { Left = 60;");
    QVERIFY(saveAsAnEditorDoes(s.files[0], theirs));

    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.text(), theirs);
    QVERIFY2(s.said().contains(QStringLiteral("was changed by another save where this edit was made, so it cannot be undone")),
             qPrintable(s.said()));
    QVERIFY2(s.said().contains(QStringLiteral("the next undo goes to the edit before it")), qPrintable(s.said()));
    QCOMPARE(s.shownLeft(QStringLiteral("Edit1")), 60);

    // The older one is not stuck behind it.
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.said(), QString());
    QCOMPARE(s.text(), replaced(s.original[0], "Edit1: TEdit { Left = 56;", "Edit1: TEdit { Left = 60;"));
    QCOMPARE(s.shownLeft(QStringLiteral("Button2")), 248);
    QVERIFY(!s.designer->canUndo());
}

void DesignerUndoTest::anUndoInABlockMovedIsSetAside()
{
    GridSession s(*m_dir);
    s.designer->select({QStringLiteral("Button5")});
    s.key(Qt::Key_Right);
    desc::Value ready;
    ready.kind = desc::ValueKind::String;
    ready.text = "Ready";
    s.designer->setSetting(QStringLiteral("Panel1"), QStringLiteral("Caption"), ready);
    const QByteArray captioned = replaced(s.original[0], "Caption = \"Panel1\";", "Caption = \"Ready\";");
    QCOMPARE(s.text(), replaced(captioned, "Button5: TButton { Left = 624;", "Button5: TButton { Left = 625;"));

    // Another editor moves the panel's block, caption and all, past the timers and menus.
    const QByteArray theirs = panelMovedToTheEnd(s.text());
    QVERIFY(saveAsAnEditorDoes(s.files[0], theirs));
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.text(), theirs);
    QVERIFY2(s.said().startsWith(QStringLiteral("Another save moved the lines of ")), qPrintable(s.said()));
    QVERIFY2(s.said().contains(QStringLiteral("so it cannot be undone")), qPrintable(s.said()));

    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.said(), QString());
    QCOMPARE(s.text(), panelMovedToTheEnd(captioned));
    QCOMPARE(s.shownLeft(QStringLiteral("Button5")), 624);
}

void DesignerUndoTest::aLayerNotThereIsMadeByTheFirstEditAndGoesWithTheLast()
{
    const QString layer = m_dir->filePath(QStringLiteral("new.layer"));
    GridSession s(*m_dir, QStringLiteral("new.layer"));
    QVERIFY(s.preview->faults().isEmpty());
    QVERIFY(s.preview->form());
    // Shown and ready to edit, and nothing written yet.
    QCoreApplication::processEvents();
    QVERIFY(!QFileInfo::exists(layer));

    s.designer->select({QStringLiteral("Edit1")});
    s.key(Qt::Key_Right);
    QCOMPARE(contentOf(layer), QByteArray("change Form1 {\n  change Edit1 { Left = 57; }\n}\n"));
    QCOMPARE(s.text(), s.original[0]);
    QCOMPARE(s.shownLeft(QStringLiteral("Edit1")), 57);

    s.key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!QFileInfo::exists(layer));
    QCOMPARE(s.said(), QString());
    QCOMPARE(s.shownLeft(QStringLiteral("Edit1")), 56);
    // Read again, as the watch will when it hears of the file going, it is what is shown.
    QVERIFY(!s.preview->readNow());
    QVERIFY(s.preview->faults().isEmpty());
    QCOMPARE(s.shownLeft(QStringLiteral("Edit1")), 56);

    s.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(contentOf(layer), QByteArray("change Form1 {\n  change Edit1 { Left = 57; }\n}\n"));
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!QFileInfo::exists(layer));
    QCOMPARE(s.text(), s.original[0]);
}

WINDOW_TEST_MAIN(DesignerUndoTest)

#include "DesignerUndoTest.moc"
