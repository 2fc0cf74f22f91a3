#include "Designer.h"

#include "DesignOverlay.h"
#include "DesignPanel.h"
#include "Preview.h"

#include "description/Error.h"
#include "description/Files.h"
#include "description/Kinds.h"
#include "toolkit/form/Scaling.h"
#include "toolkit/form/TForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <algorithm>

namespace {

int statedInteger(const desc::Object& o, std::string_view path, int fallback = 0)
{
    const desc::Setting* s = o.setting(path);
    return s && s->value.kind == desc::ValueKind::Integer ? int(s->value.integer) : fallback;
}

const desc::Object* find(const desc::Object& in, const std::string& name, const desc::Object** parent)
{
    for (const desc::Object& child : in.children) {
        if (child.name == name) {
            if (parent)
                *parent = &in;
            return &child;
        }
        if (const desc::Object* found = find(child, name, parent))
            return found;
    }
    return nullptr;
}

desc::Value integer(std::int64_t n)
{
    desc::Value v;
    v.kind = desc::ValueKind::Integer;
    v.integer = n;
    return v;
}

bool isBounds(const QString& path)
{
    return path == QLatin1String("Left") || path == QLatin1String("Top") || path == QLatin1String("Width")
           || path == QLatin1String("Height");
}

}  // namespace

Designer::Designer(Preview& preview, std::size_t into)
    : m_preview(preview)
    , m_into(into)
    , m_disk(preview.texts())
{
    connect(&m_preview, &Preview::readFromDisk, this, [this] { m_disk = m_preview.texts(); });
    connect(&m_preview, &Preview::built, this, &Designer::attach);
    qApp->installEventFilter(this);
    m_panel = new DesignPanel(*this);
}

Designer::~Designer()
{
    delete m_panel;
    delete m_overlay;
}

TForm* Designer::form() const
{
    return m_preview.form();
}

void Designer::setEditing(bool on)
{
    m_editing = on;
    attach();
    // Beside the window rather than over it, the first time.
    if (on && !m_panelPlaced && form()) {
        m_panel->move(form()->frameGeometry().topRight() + QPoint(8, 0));
        m_panelPlaced = true;
    }
    m_panel->setVisible(on);
}

void Designer::attach()
{
    // A window built anew has new controls: the selection goes by name, and what it no longer
    // has drops out.
    QStringList kept;
    for (const QString& name : std::as_const(m_selection))
        if (object(name) || (m_preview.window() && name == QString::fromStdString(m_preview.window()->name)))
            kept << name;
    const bool changed = kept != m_selection;
    m_selection = kept;

    TForm* f = form();
    if (m_overlay && (!m_editing || !f || m_overlay->form() != f)) {
        // Not at once: the edit that built the window anew may have come from the pane's own
        // key or click, which is still being handled.
        m_overlay->hide();
        m_overlay->deleteLater();
        m_overlay = nullptr;
    }
    if (m_editing && f && !m_overlay)
        m_overlay = new DesignOverlay(*this, *f);
    if (m_overlay)
        m_overlay->update();
    if (changed)
        emit selectionChanged();
    emit edited();
}

bool Designer::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !form())
        return QObject::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_F12 || key->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, e);
    // The key comes to the native window first, and then to the widget; tests send it to the
    // widget alone.
    const auto* widget = qobject_cast<QWidget*>(watched);
    const auto* window = qobject_cast<QWindow*>(watched);
    const bool ours = (widget && (widget->window() == form() || widget->window() == m_panel))
                      || (window && (window == form()->windowHandle() || window == m_panel->windowHandle()));
    if (!ours)
        return QObject::eventFilter(watched, e);
    setEditing(!m_editing);
    return true;
}

const desc::Object* Designer::window() const
{
    return m_preview.window();
}

const desc::Object* Designer::object(const QString& name, const desc::Object** parent) const
{
    const desc::Object* window = m_preview.window();
    if (!window)
        return nullptr;
    if (parent)
        *parent = nullptr;
    if (name == QString::fromStdString(window->name))
        return window;
    return find(*window, name.toStdString(), parent);
}

TControl* Designer::control(const QString& name) const
{
    return form() ? dynamic_cast<TControl*>(form()->findComponent(name)) : nullptr;
}

QRect Designer::statedBounds(const QString& name) const
{
    const desc::Object* o = object(name);
    if (!o)
        return {};
    return QRect(statedInteger(*o, "Left"), statedInteger(*o, "Top"), statedInteger(*o, "Width"), statedInteger(*o, "Height"));
}

namespace {

int statedTextHeight(const desc::Object* window)
{
    return window ? statedInteger(*window, "TextHeight", 12) : 12;
}

}  // namespace

QRect Designer::toScreen(const QRect& stated) const
{
    if (!form())
        return stated;
    return Scaling(statedTextHeight(m_preview.window()), form()->TextHeight())(stated);
}

QPoint Designer::toStated(QPoint screen) const
{
    if (!form())
        return screen;
    // As load-time scaling, which scales nothing for a stated height of 0 or less.
    const int stated = statedTextHeight(m_preview.window());
    if (stated <= 0)
        return screen;
    const Scaling back(form()->TextHeight(), stated);
    return {back(screen.x()), back(screen.y())};
}

void Designer::select(const QStringList& names)
{
    if (names == m_selection)
        return;
    m_selection = names;
    if (m_overlay)
        m_overlay->update();
    emit selectionChanged();
}

void Designer::toggle(const QString& name)
{
    QStringList names = m_selection;
    if (!names.removeOne(name))
        names << name;
    select(names);
}

void Designer::selectParent()
{
    const desc::Object* window = m_preview.window();
    if (!window || m_selection.isEmpty())
        return;
    const desc::Object* parent = nullptr;
    if (!object(m_selection.front(), &parent) || !parent)
        return;
    select({QString::fromStdString(parent->name)});
}

void Designer::selectNext(bool forward)
{
    // Every component in creation order, timers and menus too, which nothing else reaches.
    const desc::Object* window = m_preview.window();
    if (!window || window->children.empty())
        return;
    const auto& parts = window->children;
    const std::string current = m_selection.isEmpty() ? std::string() : m_selection.back().toStdString();
    auto at = std::find_if(parts.begin(), parts.end(), [&](const desc::Object& o) { return o.name == current; });
    std::ptrdiff_t i = at == parts.end() ? (forward ? -1 : 0) : at - parts.begin();
    const auto n = std::ptrdiff_t(parts.size());
    i = ((forward ? i + 1 : i - 1) % n + n) % n;
    select({QString::fromStdString(parts[std::size_t(i)].name)});
}

QString Designer::status() const
{
    if (m_selection.isEmpty())
        return tr("Nothing selected. Click a control, or drag a band around several.");
    if (m_selection.size() > 1)
        return tr("%1 controls selected").arg(m_selection.size());
    const desc::Object* o = object(m_selection.front());
    if (!o)
        return {};
    const QRect r = statedBounds(m_selection.front());
    QString line = QString::fromStdString(o->name) + QStringLiteral(": ") + QString::fromStdString(o->kind);
    if (desc::findKind(o->kind) && desc::findKind(o->kind)->property("Left"))
        line += tr("   at %1, %2   size %3 × %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    return line;
}

void Designer::say(const QString& message)
{
    m_message = message;
    emit messageChanged(message);
}

void Designer::armAdding(const QString& kind)
{
    m_adding = kind;
    emit addingChanged();
}

bool Designer::followDisk()
{
    bool changed = false;
    for (std::size_t i = 0; i < m_preview.files().size(); ++i) {
        const auto now = desc::readFile(m_preview.files()[i]);
        // Gone, or between an editor's unlink and its write: never made again from what was.
        if (!now) {
            say(tr("%1 cannot be read now; nothing was written.").arg(QString::fromStdString(m_preview.files()[i])));
            return false;
        }
        if (i >= m_disk.size() || *now != m_disk[i])
            changed = true;
    }
    // Someone else saved: the edit is made on what they saved, or refused if it no longer can be.
    if (changed)
        m_preview.readNow();
    if (!m_preview.window()) {
        say(tr("The files do not make a window now; mend what formview shows first."));
        return false;
    }
    return true;
}

bool Designer::edit(std::vector<Step> steps, Entry entry)
{
    say({});
    // A drag has moved the live control already: whatever refuses the edit puts it back.
    // A window built anew meanwhile shows what the files say already.
    struct Restore {
        Designer& designer;
        const Entry& entry;
        QPointer<TForm> form;
        bool done = false;
        ~Restore()
        {
            if (!done && entry.live && form && form == designer.form())
                designer.showBounds(entry.before);
        }
    } restore{*this, entry, form()};
    if (!followDisk())
        return false;
    const std::string& file = m_preview.files()[m_into];
    std::string text = m_preview.texts()[m_into];
    try {
        for (const Step& step : steps) {
            std::vector<desc::Splice> splices = step(text, file, *m_preview.window());
            if (splices.empty())
                continue;
            text = desc::apply(text, splices);
            entry.steps.push_back(std::move(splices));
        }
    } catch (const desc::EditRefused& e) {
        say(QString::fromUtf8(e.what()));
        return false;
    } catch (const desc::DescriptionError& e) {
        say(QString::fromStdString(e.diagnostic().toString()));
        return false;
    }
    if (entry.steps.empty())
        return true;
    entry.file = m_into;
    entry.textBefore = std::hash<std::string>{}(m_preview.texts()[m_into]);
    entry.textAfter = std::hash<std::string>{}(text);
    if (!commit(m_into, std::move(text), entry))
        return false;
    restore.done = true;
    m_undo.push_back(std::move(entry));
    m_redo.clear();
    return true;
}

bool Designer::commit(std::size_t file, std::string text, const Entry& entry)
{
    std::vector<std::string> texts = m_preview.texts();
    texts[file] = std::move(text);
    desc::Object merged;
    const auto faults = desc::checkWindowTexts(m_preview.files(), texts, nullptr, merged);
    if (!faults.empty()) {
        say(tr("Not done, since the window would then be at fault: %1").arg(QString::fromStdString(faults.front().toString())));
        return false;
    }
    // Once more right before the write: a save in between is never written over.
    if (const auto now = desc::readFile(m_preview.files()[file]); now && file < m_disk.size() && *now != m_disk[file]) {
        say(tr("%1 was saved by someone else just now; nothing was written. Make the edit again.")
                .arg(QString::fromStdString(m_preview.files()[file])));
        m_preview.readNow();
        return false;
    }
    const std::string failed = desc::replaceAtomically(m_preview.files()[file], texts[file]);
    if (failed.empty())
        m_disk[file] = texts[file];
    else
        say(tr("%1. The edit is kept here, and can be undone.").arg(QString::fromStdString(failed)));
    m_preview.adopt(texts, !entry.live, m_disk);
    if (entry.live)
        showBounds(entry.after);
    emit edited();
    return true;
}

bool Designer::replay(Entry& entry, bool backwards)
{
    say({});
    if (!followDisk())
        return false;
    std::string text = m_preview.texts()[entry.file];
    // An insertion fits any place of a text, so the offsets alone would not notice another
    // save: the edit goes back or forth only on the very text it left or found.
    if (std::hash<std::string>{}(text) != (backwards ? entry.textAfter : entry.textBefore)) {
        say(tr("%1 was changed since this edit, so it cannot be %2.")
                .arg(QString::fromStdString(m_preview.files()[entry.file]), backwards ? tr("undone") : tr("redone")));
        return false;
    }
    try {
        if (backwards) {
            for (auto it = entry.steps.rbegin(); it != entry.steps.rend(); ++it)
                text = desc::apply(text, desc::inverse(*it));
        } else {
            for (const auto& step : entry.steps)
                text = desc::apply(text, step);
        }
    } catch (const desc::EditRefused&) {
        say(tr("%1 was changed where this edit was made, so it cannot be %2.")
                .arg(QString::fromStdString(m_preview.files()[entry.file]), backwards ? tr("undone") : tr("redone")));
        return false;
    }
    Entry shown = entry;
    if (backwards)
        std::swap(shown.before, shown.after);
    return commit(entry.file, std::move(text), shown);
}

bool Designer::undo()
{
    if (m_undo.empty() || !replay(m_undo.back(), true))
        return false;
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    return true;
}

bool Designer::redo()
{
    if (m_redo.empty() || !replay(m_redo.back(), false))
        return false;
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    return true;
}

void Designer::showBounds(const std::vector<std::pair<QString, QRect>>& bounds)
{
    if (!form())
        return;
    for (const auto& [name, stated] : bounds) {
        TControl* c = control(name);
        if (!c)
            continue;
        // As load-time scaling left it: an edit's height follows its font whatever is stated.
        const QRect shown = toScreen(stated);
        c->setBounds(shown);
        if (const int h = c->heightForTextHeight(form()->TextHeight()); h != shown.height())
            c->setBounds(QRect(shown.topLeft(), QSize(shown.width(), h)));
    }
    form()->layOutClient();
    if (m_overlay)
        m_overlay->update();
}

void Designer::setBounds(const std::vector<std::pair<QString, QRect>>& bounds)
{
    Entry entry;
    entry.live = true;
    std::vector<Step> steps;
    for (const auto& [name, to] : bounds) {
        const QRect from = statedBounds(name);
        entry.before.emplace_back(name, from);
        entry.after.emplace_back(name, to);
        const std::pair<const char*, std::pair<int, int>> edges[] = {
            {"Left", {from.left(), to.left()}},
            {"Top", {from.top(), to.top()}},
            {"Width", {from.width(), to.width()}},
            {"Height", {from.height(), to.height()}},
        };
        for (const auto& [path, values] : edges) {
            if (values.first == values.second)
                continue;
            steps.push_back([name = name.toStdString(), path = path, value = values.second](
                                const std::string& text, const std::string& file, const desc::Object& window) {
                return desc::setSetting(text, file, window, name, path, desc::spelled(integer(value)));
            });
        }
    }
    edit(std::move(steps), std::move(entry));
}

void Designer::moveSelection(int dx, int dy)
{
    // From what the files say now, which another save may have changed.
    if (!followDisk())
        return;
    std::vector<std::pair<QString, QRect>> bounds;
    for (const QString& name : std::as_const(m_selection))
        if (control(name))
            bounds.emplace_back(name, statedBounds(name).translated(dx, dy));
    if (!bounds.empty())
        setBounds(bounds);
}

void Designer::resizeSelection(int dw, int dh)
{
    if (!followDisk())
        return;
    std::vector<std::pair<QString, QRect>> bounds;
    for (const QString& name : std::as_const(m_selection)) {
        if (!control(name))
            continue;
        QRect r = statedBounds(name);
        r.setWidth(std::max(0, r.width() + dw));
        r.setHeight(std::max(0, r.height() + dh));
        bounds.emplace_back(name, r);
    }
    if (!bounds.empty())
        setBounds(bounds);
}

void Designer::setSetting(const QString& name, const QString& path, const desc::Value& value)
{
    if (isBounds(path) && control(name) && value.kind == desc::ValueKind::Integer) {
        QRect r = statedBounds(name);
        const int n = int(value.integer);
        if (path == QLatin1String("Left"))
            r.moveLeft(n);
        else if (path == QLatin1String("Top"))
            r.moveTop(n);
        else if (path == QLatin1String("Width"))
            r.setWidth(n);
        else
            r.setHeight(n);
        setBounds({{name, r}});
        return;
    }
    // Spelled within the edit, which says why a value that has no spelling is refused.
    edit({[name = name.toStdString(), path = path.toStdString(), value](const std::string& text, const std::string& file,
                                                                         const desc::Object& window) {
             return desc::setSetting(text, file, window, name, path, desc::spelled(value));
         }},
         {});
}

void Designer::removeSetting(const QString& name, const QString& path)
{
    edit({[name = name.toStdString(), path = path.toStdString()](const std::string& text, const std::string& file,
                                                                  const desc::Object& window) {
             return desc::removeSetting(text, file, window, name, path);
         }},
         {});
}

void Designer::removeSelection()
{
    std::vector<Step> steps;
    const desc::Object* window = m_preview.window();
    for (const QString& name : std::as_const(m_selection)) {
        if (window && name == QString::fromStdString(window->name)) {
            say(tr("The window itself cannot be removed."));
            return;
        }
        steps.push_back([name = name.toStdString()](const std::string& text, const std::string& file,
                                                    const desc::Object& w) { return desc::removeObject(text, file, w, name); });
    }
    if (!steps.empty() && edit(std::move(steps), {}))
        select({});
}

QSize Designer::defaultSize(std::string_view kind)
{
    // What a control of each kind is when it is first put down: big enough to see and to grab.
    struct Size {
        std::string_view kind;
        QSize size;
    };
    static constexpr Size sizes[] = {
        {"TImage", {105, 105}}, {"TBevel", {50, 50}},    {"TButton", {75, 25}},       {"TRadioButton", {113, 17}},
        {"TEdit", {121, 21}},   {"TPanel", {185, 41}},   {"TChart", {400, 250}},      {"TSpeedButton", {23, 22}},
        {"TMemo", {185, 89}},
    };
    for (const Size& s : sizes)
        if (s.kind == kind)
            return s.size;
    return {};
}

QString Designer::addControl(const QString& kind, const QString& parent, QPoint at)
{
    const desc::KindSpec* kindRow = desc::findKind(kind.toStdString());
    if (!kindRow || kindRow->isForm() || !m_preview.window()) {
        say(tr("There is no kind %1 to add.").arg(kind));
        return {};
    }
    // The next free name, as a person numbers a kind's controls: Edit37 after Edit36.
    const QString stem = kind.startsWith(QLatin1Char('T')) ? kind.mid(1) : kind;
    QString name;
    for (int n = 1;; ++n) {
        name = stem + QString::number(n);
        if (!object(name))
            break;
    }
    desc::Object added;
    added.name = name.toStdString();
    added.kind = kind.toStdString();
    if (kindRow->property("Left")) {
        const QSize size = defaultSize(kindRow->name);
        const std::pair<const char*, int> bounds[] = {
            {"Left", at.x()}, {"Top", at.y()}, {"Width", size.width()}, {"Height", size.height()}};
        for (const auto& [path, value] : bounds) {
            desc::Setting s;
            s.path = path;
            s.value = integer(value);
            added.settings.push_back(std::move(s));
        }
    }
    const std::string into = parent.toStdString();
    if (!edit({[into, added](const std::string& text, const std::string& file, const desc::Object& window) {
                  return desc::addObject(text, file, window, into, added);
              }},
              {}))
        return {};
    select({name});
    return name;
}
