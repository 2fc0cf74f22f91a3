#pragma once

#include "description/Ast.h"

#include "DesignOverlay.h"
#include "tools/formview/editing/Commands.h"
#include "tools/formview/editing/EditSession.h"
#include "tools/formview/editing/Selection.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <string>
#include <string_view>
#include <vector>

namespace form {
class Scaling;
}
class TControl;
class TForm;

namespace formview {

class DesignPanel;
class Preview;

// Design mode over a preview: the person selects, moves, resizes, adds and removes controls and
// edits their settings, and each edit goes into one file's text as a person would type it, is
// written at once, and can be undone exactly. The window stays what the builder made of the
// files; a move or a resize moves the live control rather than building it all again.
//
// This is the Qt side: the mode, the pane and the panel, the live window. The edit session, the
// selection and the commands are in editing/, which knows nothing of Qt.
class Designer : public QObject, private EditSession::Shown {
    Q_OBJECT

public:
    // Edits go into the file `into` of the preview's files.
    Designer(Preview& preview, std::size_t into);
    ~Designer() override;

    // The grid a drag snaps to, in the description's pixels.
    static constexpr int kGrid = 8;

    void setEditing(bool on);
    bool editing() const { return m_editing; }
    DesignPanel* panel() const { return m_panel; }
    DesignOverlay* overlay() const { return m_overlay; }
    TForm* form() const;

    // The selection, by name; the window's own name when the window is selected.
    const QStringList& selection() const { return m_selected; }
    void select(const QStringList& names);
    void toggle(const QString& name);
    void selectParent();
    void selectNext(Selection::Direction direction);
    // What the status line says of the selection: name, kind, place and size; and below, that
    // the window is smaller than its frame, where it is.
    QString status() const;
    // What the last edit said, when it was refused or could not be written; empty otherwise.
    const QString& message() const { return m_message; }
    // That the window shown is smaller than its frame, once its frame is known; empty otherwise.
    const QString& sizeNote() const { return m_sizeNote; }

    // The window as the files merge to, or null while they do not.
    const desc::Component* window() const override;
    // The merged window's object of this name, and its parent (null for the window).
    const desc::Component* object(const QString& name, const desc::Component** parent = nullptr) const;
    // A control's bounds as its description states them, in its parent's coordinates.
    QRect statedBounds(const QString& name) const;
    // Those of each of `names` that is a control of the window shown, in their order.
    std::vector<std::pair<QString, QRect>> statedBounds(const QStringList& names) const;
    // Where a docked control is drawn, in the description's pixels: docking, not its Left, Top
    // and Width, places it. A null rectangle for a control that is not docked.
    QRect dockedBounds(const QString& name) const;
    // Lengths between the description's pixels and the screen's, as load-time scaling maps them.
    QRect toScreen(const QRect& stated) const;
    QPoint toStated(QPoint screen) const;
    TControl* control(const QString& name) const;

    // The edits. Each writes its file, or says in message() why it did not.
    void moveSelection(int dx, int dy);
    void resizeSelection(int dw, int dh);
    // The given controls at the given stated bounds, as one edit: a drag's end.
    void setBounds(const std::vector<std::pair<QString, QRect>>& bounds);
    EditSession::Outcome setSetting(const QString& object, const QString& path, const desc::Value& value);
    EditSession::Outcome removeSetting(const QString& object, const QString& path);
    void removeSelection();
    // A control of `kind` at its default size, with the next free name, at `at` in the parent's
    // stated coordinates; returns its name, or an empty string.
    QString addControl(const QString& kind, const QString& parent, QPoint at);
    // The controls named, into `parent` at the stated bounds given, in its coordinates, as one
    // edit: each one's text goes into the parent's, and those already there only move.
    EditSession::Outcome moveInto(const QString& parent, const std::vector<std::pair<QString, QRect>>& bounds);
    // A control of `kind` put down from the keyboard: at the first free place on the grid to the
    // right of the selection, or below it, in the selection's parent; from the window's top-left
    // corner when the window or nothing is selected. Selected once added; returns its name, or an
    // empty string with a message where there is no room.
    QString placeControl(const QString& kind);
    // The selection on the clipboard as the description's text; a cut takes it out of the
    // files too, as one edit, and leaves the clipboard as it was where that is refused.
    void copySelection();
    void cutSelection();
    // The clipboard's components into the selection's parent, with the next free names, as one
    // edit, and selected; returns their names.
    QStringList paste();
    // The component one place later (Forward) or earlier among its parent's children, as one
    // edit: a menu's items are in that order.
    void moveAmongSiblings(const QString& name, Selection::Direction direction);
    // Says `message` where a refused edit's reason shows, and makes nothing.
    void refuse(const QString& message);
    // The kind the next click on the window adds, chosen in the palette; empty for none.
    void armAdding(const QString& kind);
    const QString& adding() const { return m_adding; }
    // Shows the page named on its page control, as a click on its tab does; the description
    // stays as it is. The designer keeps the page shown while the window is built anew.
    void showPage(const QString& page);

    // Tab-order mode: the person clicks the controls of one parent in the order Tab is to take
    // them; their TabOrders are written as one edit once every one of them is clicked, or when
    // the mode is left (Esc), those not clicked then following in the order they had.
    void beginTabOrder();
    void endTabOrder();
    bool orderingTabs() const { return m_orderingTabs; }
    // The parent whose controls are being ordered, chosen by the first click; empty before it.
    const QString& tabOrderParent() const { return m_tabParent; }
    const QStringList& tabOrderClicked() const { return m_tabClicked; }
    // The controls of `parent` that have a place in its tab order, in the order they have now.
    QStringList tabOrderOf(const QString& parent) const;
    // A click in the mode on the controls named, innermost first: the one that is a control of
    // the parent being ordered comes next (the first click's innermost chooses the parent).
    // Returns whether one was taken.
    bool orderTab(const QStringList& underPointer);

    // Whether a drag or a click that adds lands on the grid. Alt held inverts it for that drag,
    // where the window manager lets Alt through: many take Alt with a drag to move the window.
    bool snapsToGrid() const { return m_snapsToGrid; }
    void setSnapToGrid(bool on);

    // The edits that are not written yet, as a write that failed leaves them: whether there are,
    // the file they go into, and its text with them.
    bool unwritten() const { return m_session.unwritten(); }
    const std::string& editedFile() const { return m_session.file(); }
    const std::string& editedText() const { return m_session.text(); }
    // Writes them once more; what failed, or an empty string.
    std::string writeAgain() { return m_session.writeAgain(); }
    // The recovery files edits not written went to when another save could not take them.
    const std::vector<std::string>& keptAside() const { return m_session.keptAside(); }
    // Takes `text` as the edited file's text, one edit over what the file holds on disk, shown
    // and kept but not written, so that undo gives the disk's text back. False, with a message,
    // where the files would then not make a window.
    bool takeUnwritten(const std::string& text);

    bool canUndo() const { return m_session.canUndo(); }
    bool canRedo() const { return m_session.canRedo(); }
    bool undo() { return m_session.undo(); }
    bool redo() { return m_session.redo(); }

signals:
    void selectionChanged();
    void addingChanged();
    void snappingChanged(bool on);
    void edited();
    void messageChanged(const QString& message);
    // What status() says changed of itself, not by an edit or the selection.
    void statusChanged();

private:
    // EditSession::Shown
    const std::vector<std::string>& texts() const override;
    bool readAgain() override;
    void take(const std::vector<std::string>& texts, const std::vector<std::string>& disk,
              const BoundsByName* live) override;
    void said(const std::string& message) override;
    void putBack(const BoundsByName& before) override;

    // Load-time scaling as the shown window had it: from the description's text height to its own.
    form::Scaling scaling() const;
    void showBounds(const BoundsByName& bounds);
    // After a change of the selection, when `changed`: its names as Qt holds them, and what
    // shows it.
    void followSelection(bool changed);
    // The selection's text for the clipboard, or empty with a message saying why there is none.
    std::string selectionText();
    void attach();
    // Notes, once the frame of the window shown is known, whether it is smaller than its frame.
    void followSize();
    void noteSize();
    // The window's outer size, once a resize of the person's has settled, as its Width and Height.
    void writeWindowSize();
    // Each page control shows the page the designer last showed on it, and each selected
    // control's page is shown.
    void showPages();
    QString selectionStatus() const;
    bool eventFilter(QObject* watched, QEvent* e) override;

    Preview& m_preview;
    EditSession m_session;
    Selection m_selection;
    Commands m_commands;
    bool m_editing = false;
    QStringList m_selected;
    QString m_message;
    QString m_sizeNote;
    QPointer<TForm> m_sized;  // the window whose size is noted, or to be once its frame is known
    QString m_adding;
    bool m_snapsToGrid = true;
    QPointer<DesignOverlay> m_overlay;
    DesignPanel* m_panel = nullptr;
    bool m_panelPlaced = false;
    QTimer m_resized;
    // The page shown on each page control, by name, as the person chose it.
    QHash<QString, QString> m_shownPages;
    bool m_orderingTabs = false;
    QString m_tabParent;
    QStringList m_tabClicked;
};

}  // namespace formview
