#include "Preview.h"

#include "tools/formview/editing/EditSession.h"

#include "toolkit/form/TApplication.h"
#include "description/Error.h"
#include "description/Files.h"
#include "description/Kinds.h"
#include "description/Picture.h"
#include "description/ReadBlueprint.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace formview {

namespace {

// Long enough for an editor's save to finish (a truncation and a write, or a write to another
// name and a rename), short enough that the window follows within a second.
constexpr int kSettleMs = 150;
// A window shown minimised is never exposed; the one it replaces goes after this at the latest.
constexpr int kRetireMs = 1000;

// A banner over the window never hides more than this part of it: the rest scrolls.
constexpr int kBannerShareOfHeight = 3;
constexpr QSize kFaultWindowSize(640, 160);

struct FirstFaults {
    QStringList lines;
    std::size_t leftOff = 0;
};

// However many faults a reading finds, the first of them are what a person reads and mends
// first; the rest would only cost the time and memory of showing them. The cut is formc's.
FirstFaults shownFaults(std::vector<desc::Diagnostic> all)
{
    desc::ShownFaults cut = desc::firstFaults(std::move(all));
    FirstFaults first;
    for (const desc::Diagnostic& d : cut.shown)
        first.lines << QString::fromStdString(d.toString());
    first.leftOff = cut.leftOff;
    return first;
}

void styleAsFault(QPlainTextEdit& view)
{
    view.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view.setReadOnly(true);
    view.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lines wrap at the view's width, anywhere if they must: there is nothing to scroll across.
    view.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.document()->setDocumentMargin(6);
    view.setAutoFillBackground(true);
    // On a form, a view would take the window's roles, button face and button text.
    QPalette p = view.palette();
    for (const QPalette::ColorRole back : {QPalette::Window, QPalette::Base})
        p.setColor(back, QColor(0xFF, 0xF0, 0xF0));
    for (const QPalette::ColorRole fore : {QPalette::WindowText, QPalette::Text})
        p.setColor(fore, QColor(0x90, 0x00, 0x00));
    view.setPalette(p);
    view.setFrameStyle(QFrame::Box | QFrame::Plain);
}

// The height that shows all of `view`'s text at `width`, frame included. The view counts its
// last line as shown only with a pixel to spare below the margin.
int wholeHeight(const QPlainTextEdit& view, int width)
{
    QTextDocument measure;
    measure.setDefaultFont(view.font());
    measure.setDocumentMargin(view.document()->documentMargin());
    measure.setPlainText(view.toPlainText());
    measure.setTextWidth(width - 2 * view.frameWidth());
    return int(std::ceil(measure.size().height())) + 1 + 2 * view.frameWidth();
}

void setStored(desc::Component& window, desc::SettingId id, int value)
{
    const std::string_view path = desc::settingPath(id);
    desc::Setting s;
    s.path = std::string(path);
    s.value.kind = desc::ValueKind::Integer;
    s.value.integer = value;
    if (const desc::Setting* old = window.setting(path))
        s.pos = old->pos;
    window.set(std::move(s));
}

// What `path` names now, links followed as the watch follows them; nothing when it is not there.
std::optional<std::pair<unsigned long long, unsigned long long>> identityOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return std::pair<unsigned long long, unsigned long long>(st.st_dev, st.st_ino);
}

// Measured from its header, a picture may still not decode: an SVG that is not well formed past
// its <svg> tag, image data that does not inflate. Only the toolkit's decoders can tell, so the
// preview asks each image it built.
QStringList undecodedPictures(const desc::Component& o, const TForm& form)
{
    QStringList faults;
    for (const auto& child : o.children) {
        const desc::Setting* s = child.setting(desc::settingPath(desc::SettingId::Picture));
        const TComponent* image = s && s->value.kind == desc::ValueKind::String && !s->value.text.empty()
            ? form.findComponent(QString::fromStdString(child.name))
            : nullptr;
        if (image && image->undecoded(desc::SettingId::Picture))
            faults << QString::fromStdString(
                desc::Diagnostic{s->value.pos, desc::quoted(s->path) + " of " + desc::quoted(child.name) + ": "
                                                   + desc::quoted(s->value.text) + " does not decode as a picture"}
                    .toString());
        faults << undecodedPictures(child, form);
    }
    return faults;
}

int stored(const desc::Component& window, desc::SettingId id)
{
    const desc::Setting* s = window.setting(desc::settingPath(id));
    return s && s->value.kind == desc::ValueKind::Integer ? int(s->value.integer) : 0;
}

}  // namespace

Preview::Preview(std::vector<std::string> files, ShowState state)
    : m_files(std::move(files))
    , m_standIns(m_files.size())
    , m_firstState(state)
    , m_watcher(new QFileSystemWatcher(this))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &Preview::read);
    m_retire.setSingleShot(true);
    m_retire.setInterval(kRetireMs);
    connect(&m_retire, &QTimer::timeout, this, [this] { m_retiring.reset(); });
    // An editor that saves by writing another file and renaming it over this one leaves the
    // watch on a file that is gone; the folder hears of the new one.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &Preview::heard);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &Preview::heard);
}

Preview::~Preview()
{
    m_retiring.reset();
    m_form.reset();
}

void Preview::standInFor(std::size_t file, std::string text)
{
    m_standIns.at(file) = std::move(text);
}

void Preview::showReadingAs(std::function<std::vector<std::string>(std::vector<std::string> read)> shown)
{
    m_shownAs = std::move(shown);
}

void Preview::start()
{
    read();
}

QWidget* Preview::faultView() const
{
    if (m_form)
        return m_banner;
    return m_faultWindow.get();
}

void Preview::scheduleReading()
{
    m_settle.start();
}

void Preview::heard(const QString& path)
{
    // The folder above hears of everything beside the files' folder too: only a change to what
    // the watched paths name is news.
    const auto wanted = wantedWatches();
    const auto w = wanted.find(path);
    if ((w != wanted.end() && !w->second.onlyForItsChildren) || watchIsStale(wanted))
        scheduleReading();
}

std::map<QString, Preview::Wanted> Preview::wantedWatches() const
{
    std::map<QString, Wanted> wanted;
    const auto want = [&](const QString& path, bool onlyForItsChildren) {
        const auto identity = identityOf(path);
        if (!identity)
            return;
        Wanted& w = wanted[path];
        w.identity = *identity;
        w.onlyForItsChildren = w.onlyForItsChildren && onlyForItsChildren;
    };
    for (const auto& f : m_files) {
        const QFileInfo file(QString::fromStdString(f));
        want(file.absoluteFilePath(), false);
        want(file.absolutePath(), false);
        // A folder removed, renamed away or made anew is heard only in the one that holds it,
        // and inotify follows a renamed folder rather than its name: so every folder above,
        // whichever of them goes or comes back.
        for (QString above = file.absolutePath(); above != QLatin1String("/");) {
            above = QFileInfo(above).absolutePath();
            want(above, true);
        }
    }
    // A picture's folder hears of an editor's save by rename, as a description's does.
    for (const auto& p : m_picturePaths) {
        const QFileInfo file(QString::fromStdString(p));
        want(file.absoluteFilePath(), false);
        want(file.absolutePath(), false);
    }
    return wanted;
}

bool Preview::watchIsStale(const std::map<QString, Wanted>& wanted) const
{
    const QStringList listed = m_watcher->files() + m_watcher->directories();
    if (std::size_t(listed.size()) != m_watched.size())
        return true;
    for (const auto& [path, w] : wanted) {
        const auto watched = m_watched.find(path);
        if (watched == m_watched.end() || watched->second != w.identity)
            return true;
    }
    for (const auto& [path, identity] : m_watched)
        if (!wanted.count(path) || !listed.contains(path))
            return true;
    return false;
}

void Preview::watch()
{
    // By path, whatever happens to what a path names: a watch on what is no longer there (a
    // file or folder removed, replaced or renamed away, a link led elsewhere) is taken off and
    // put on what the path names now.
    const auto wanted = wantedWatches();
    const QStringList listed = m_watcher->files() + m_watcher->directories();
    for (auto it = m_watched.begin(); it != m_watched.end();) {
        const auto w = wanted.find(it->first);
        if (w != wanted.end() && w->second.identity == it->second && listed.contains(it->first)) {
            ++it;
            continue;
        }
        if (listed.contains(it->first))
            m_watcher->removePath(it->first);
        it = m_watched.erase(it);
    }
    for (const auto& [path, w] : wanted)
        if (!m_watched.count(path) && m_watcher->addPath(path))
            m_watched.emplace(path, w.identity);
}

std::optional<std::vector<std::string>> Preview::contents() const
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        auto text = readOrStandIn(m_files[i], m_standIns[i]);
        if (!text)
            return std::nullopt;
        texts.push_back(std::move(*text));
    }
    return texts;
}

std::vector<std::optional<std::string>> Preview::picturesNow() const
{
    std::vector<std::optional<std::string>> pictures;
    for (const auto& path : m_picturePaths)
        pictures.push_back(desc::readFile(path).text);
    return pictures;
}

void Preview::read()
{
    readNow();
}

bool Preview::readNow()
{
    watch();
    auto texts = contents();
    const bool first = !m_form && !m_faultWindow;
    // Between an editor's rename and the new file, or a file gone for good: the checker names
    // it, and the watch brings the next reading.
    const auto unreadable = [this] {
        desc::Component window;
        auto [lines, leftOff] = shownFaults(desc::checkWindow(m_files, nullptr, window));
        // The checker read them all a moment later; why one did not read, if it still does not.
        for (std::size_t i = 0; lines.isEmpty() && i < m_files.size(); ++i)
            if (const desc::FileRead r = desc::readFile(m_files[i]); !r.text)
                lines << QString::fromStdString(m_files[i] + ": error: " + r.fault);
        if (lines.isEmpty())
            lines << QString::fromStdString(m_files.front()) + QStringLiteral(": error: cannot read the file");
        return FirstFaults{lines, leftOff};
    };
    if (!first && texts == m_read && picturesNow() == m_pictures) {
        // Still unread, but maybe for another reason: a pipe where there was a folder, a file
        // now over the size limit.
        if (m_read) {
            emit unchanged();
            return false;
        }
        auto [lines, leftOff] = unreadable();
        if (lines == m_faults && leftOff == m_faultsLeftOff) {
            emit unchanged();
            return false;
        }
        showFaults(lines, leftOff);
        return true;
    }
    m_read = std::move(texts);
    if (!m_read) {
        auto [lines, leftOff] = unreadable();
        showFaults(lines, leftOff);
        return true;
    }
    m_texts = m_shownAs ? m_shownAs(*m_read) : *m_read;
    build();
    emit readFromDisk();
    return true;
}

void Preview::adopt(std::vector<std::string> texts, bool rebuild, std::vector<std::string> disk)
{
    m_read = std::move(disk);
    m_texts = std::move(texts);
    if (rebuild) {
        build();
    } else {
        desc::Component window;
        if (desc::checkWindowTexts(m_files, m_texts, nullptr, window).empty())
            m_window = std::move(window);
    }
}

void Preview::build()
{
    try {
        // Every fault at once, as the checker finds them: one save may well mend them all.
        desc::Component window;
        const std::vector<desc::Diagnostic> faults = desc::checkWindowTexts(m_files, m_texts, nullptr, window);
        // Whether or not they read, so that a picture mended or made builds again.
        m_picturePaths = desc::picturePaths(window);
        m_pictures = picturesNow();
        watch();
        if (!faults.empty()) {
            m_window.reset();
            auto [lines, leftOff] = shownFaults(faults);
            showFaults(lines, leftOff);
            return;
        }
        m_window = window;
        using desc::SettingId;
        const QPoint place(stored(window, SettingId::Left), stored(window, SettingId::Top));
        if (m_form && place == m_storedPlace && !m_form->isMinimized() && !m_form->isMaximized()) {
            setStored(window, SettingId::Left, m_form->Left());
            setStored(window, SettingId::Top, m_form->Top());
        }
        desc::Resolved resolved = desc::resolve(std::move(window));
        auto form = std::make_unique<TForm>(TApplication::instance(), resolved.blueprint());
        form->build();
        if (const QStringList undecoded = undecodedPictures(*m_window, *form); !undecoded.isEmpty()) {
            m_window.reset();
            showFaults(undecoded);
            return;
        }
        m_storedPlace = place;
        show(std::move(form));
    } catch (const desc::DescriptionError& e) {
        m_window.reset();
        showFaults({QString::fromStdString(e.diagnostic().toString())});
    } catch (const std::exception& e) {
        m_window.reset();
        showFaults({QString::fromStdString(m_files.front()) + QStringLiteral(": error: ") + QString::fromUtf8(e.what())});
    }
}

void Preview::show(std::unique_ptr<TForm> form)
{
    ShowState state = m_firstState;
    bool active = true;
    if (m_form) {
        state = m_form->isMinimized()   ? ShowState::Minimized
                : m_form->isMaximized() ? ShowState::Maximized
                                        : ShowState::Normal;
        active = m_form->isActiveWindow();
    } else if (m_faultWindow) {
        active = m_faultWindow->isActiveWindow();
    }
    // Whoever is typing in the editor keeps the keyboard; a window that had it passes it on.
    form->setAttribute(Qt::WA_ShowWithoutActivating, !active);

    m_faults.clear();
    m_faultsLeftOff = 0;
    m_banner = nullptr;
    // A window already retiring may hold the designer's pane whose key or click is being
    // handled now: it goes from the loop.
    if (m_retiring)
        m_retiring.release()->deleteLater();
    m_retiring = std::move(m_form);
    m_form = std::move(form);
    TApplication::instance()->showForm(*m_form, state);
    if (m_form->windowHandle())
        m_form->windowHandle()->installEventFilter(this);
    if (m_retiring)
        m_retire.start();
    m_faultWindow.reset();
    emit built();
}

void Preview::showFaults(QStringList faults, std::size_t leftOff)
{
    m_faults = std::move(faults);
    m_faultsLeftOff = leftOff;
    QString text = m_faults.join(QLatin1Char('\n'));
    if (leftOff)
        text += QStringLiteral("\n... and %1 more faults").arg(leftOff);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);

    if (m_form) {
        if (!m_banner) {
            m_banner = new QPlainTextEdit(m_form.get());
            styleAsFault(*m_banner);
            // Out of the window's own keyboard order: its controls keep the focus they have.
            m_banner->setFocusPolicy(Qt::NoFocus);
            m_form->installEventFilter(this);
        }
        m_banner->setPlainText(text);
        placeBanner();
        m_banner->show();
        m_banner->raise();
    } else {
        if (!m_faultWindow) {
            m_faultWindow = std::make_unique<QWidget>();
            m_faultWindow->setWindowTitle(QStringLiteral("formview: ") + QString::fromStdString(m_files.front()));
            auto* layout = new QVBoxLayout(m_faultWindow.get());
            auto* view = new QPlainTextEdit(m_faultWindow.get());
            styleAsFault(*view);
            layout->addWidget(view);
            // Its size is its own, not the text's: however many faults, the title bar stays
            // on the screen and the text scrolls.
            QSize size = kFaultWindowSize;
            if (const QScreen* screen = m_faultWindow->screen())
                size = size.boundedTo(screen->availableGeometry().size());
            m_faultWindow->resize(size);
            m_faultWindow->show();
        }
        m_faultWindow->findChild<QPlainTextEdit*>()->setPlainText(text);
    }
    emit faulted();
}

void Preview::placeBanner()
{
    if (!m_banner || !m_form)
        return;
    const int width = m_form->width();
    const int height = std::min(wholeHeight(*m_banner, width), std::max(1, m_form->height() / kBannerShareOfHeight));
    m_banner->setGeometry(0, m_form->height() - height, width, height);
}

bool Preview::eventFilter(QObject* watched, QEvent* e)
{
    if (m_form && watched == m_form.get() && e->type() == QEvent::Resize)
        placeBanner();
    if (m_retiring && m_form && watched == m_form->windowHandle() && e->type() == QEvent::Expose
        && m_form->windowHandle()->isExposed()) {
        // Not from within the new window's own event: the old one goes from the loop.
        QTimer::singleShot(0, this, [this] { m_retiring.reset(); });
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace formview
