#pragma once

#include "toolkit/form/TForm.h"
#include "description/Ast.h"

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFileSystemWatcher;
class QPlainTextEdit;
class QWidget;

namespace formview {

// A window built from its description files at run time, as the programs build theirs, and
// built again whenever one of the files changes on disk. A reading that fails leaves the last
// window that built on screen and shows what failed on it; until one has built, a small window
// of its own shows the faults.
class Preview : public QObject {
    Q_OBJECT

public:
    // `files` is a window's description, then the layers applied to it in turn. `state` is
    // the state the first window is shown in; later ones keep their forerunner's.
    Preview(std::vector<std::string> files, ShowState state);
    ~Preview() override;

    // Until file `file` is there, it reads as `text`: a layer that an edit is to make.
    void standInFor(std::size_t file, std::string text);
    const std::vector<std::optional<std::string>>& standIns() const { return m_standIns; }

    // What a reading that finds something new shows: `shown` makes it of the texts read, as the
    // designer puts the edits it could not write back in. Until this is set, the texts themselves.
    void showReadingAs(std::function<std::vector<std::string>(std::vector<std::string> read)> shown);
    // Reads the files and shows what they make. Later readings follow changes by themselves.
    void start();
    // Reads the files now, rather than when the watch next hears of a change; builds again only
    // when they changed. Returns whether they had.
    bool readNow();
    // Takes `texts` as the files' contents, as the designer has just made them: built again when
    // `build`, or otherwise taken to be what the shown window already shows. `disk` is what the
    // files hold on disk, `texts` again unless a write failed: a later reading that finds them
    // so builds nothing.
    void adopt(std::vector<std::string> texts, bool build, std::vector<std::string> disk);

    const std::vector<std::string>& files() const { return m_files; }
    // The files' texts the shown window was made from, or the faults were found in.
    const std::vector<std::string>& texts() const { return m_texts; }
    // The window as the files merge to, when they did.
    const desc::Component* window() const { return m_window ? &*m_window : nullptr; }

    // The window the description last built, or none while it has never built.
    TForm* form() const { return m_form.get(); }
    // Faults of the last reading, as `file:line:column: error: message`; empty when it built.
    // Only the first of a great many are kept and shown.
    const QStringList& faults() const { return m_faults; }
    // How many more faults the last reading found than faults() holds.
    std::size_t faultsLeftOff() const { return m_faultsLeftOff; }
    // Where the faults are shown: on the window, or in a window of their own before one built.
    QWidget* faultView() const;

signals:
    void built();
    void faulted();
    // The files were read again and said what they said before.
    void unchanged();
    // The files were read from disk and said something else than before: whatever was made of
    // their old texts is gone.
    void readFromDisk();

private:
    void scheduleReading();
    void heard(const QString& path);
    void read();
    // What a path names, as the watch follows it: device and inode, links followed.
    using Identity = std::pair<unsigned long long, unsigned long long>;
    struct Wanted {
        Identity identity;
        // Watched only to hear its children come and go: what else happens there is no change.
        bool onlyForItsChildren = true;
    };
    // The paths to watch now, as they stand: each file, its folder, and the folders above it
    // that are there.
    std::map<QString, Wanted> wantedWatches() const;
    bool watchIsStale(const std::map<QString, Wanted>& wanted) const;
    void watch();
    std::optional<std::vector<std::string>> contents() const;
    // The bytes of each picture the last reading's window names, or none where one does not read.
    std::vector<std::optional<std::string>> picturesNow() const;
    void build();
    void show(std::unique_ptr<TForm> form);
    void showFaults(QStringList faults, std::size_t leftOff = 0);
    void placeBanner();
    bool eventFilter(QObject* watched, QEvent* e) override;

    std::vector<std::string> m_files;
    std::vector<std::optional<std::string>> m_standIns;
    std::function<std::vector<std::string>(std::vector<std::string>)> m_shownAs;
    ShowState m_firstState;
    QFileSystemWatcher* m_watcher;
    // What each watched path named when it was added: the watch follows that, not the path.
    std::map<QString, Identity> m_watched;
    QTimer m_settle;
    // The files' texts as last read, so that a save with nothing changed rebuilds nothing.
    std::optional<std::vector<std::string>> m_read;
    std::vector<std::string> m_texts;
    // The files the last reading's pictures name, and what they held then: a picture changed is
    // as much news as a description changed.
    std::vector<std::string> m_picturePaths;
    std::vector<std::optional<std::string>> m_pictures;
    std::optional<desc::Component> m_window;
    std::unique_ptr<TForm> m_form;
    // The window replaced, kept on screen until the new one is, so the place never goes blank.
    std::unique_ptr<TForm> m_retiring;
    QTimer m_retire;
    // The place the description stored when the shown window was built; only a change to it
    // moves the next window from where this one is now.
    QPoint m_storedPlace;
    QStringList m_faults;
    std::size_t m_faultsLeftOff = 0;
    QPlainTextEdit* m_banner = nullptr;
    std::unique_ptr<QWidget> m_faultWindow;
};

}  // namespace formview
