#include "Designer.h"

#include "DesignOverlay.h"
#include "DesignPanel.h"
#include "Preview.h"

#include "tools/formview/editing/Placement.h"

#include "description/Kinds.h"
#include "description/TextDiff.h"
#include "tools/formview/editing/Clipboard.h"
#include "toolkit/form/Scaling.h"
#include "toolkit/form/TForm.h"
#include "toolkit/kinds/TControl.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace formview {

namespace {

std::string nameOf(const QString& name)
{
    return name.toStdString();
}

QRect rectOf(const StatedBounds& b)
{
    return QRect(b.left, b.top, b.width, b.height);
}

StatedBounds boundsOf(const QRect& r)
{
    return {r.left(), r.top(), r.width(), r.height()};
}

QString dockedTo(TAlign align)
{
    switch (align) {
    case TAlign::None: break;
    case TAlign::Bottom: return Designer::tr("docked to the bottom");
    case TAlign::Top: return Designer::tr("docked to the top");
    case TAlign::Left: return Designer::tr("docked to the left");
    case TAlign::Right: return Designer::tr("docked to the right");
    case TAlign::Client: return Designer::tr("filling the client area");
    }
    return {};
}

}  // namespace

Designer::Designer(Preview& preview, std::size_t into)
    : m_preview(preview)
    , m_session(preview.files(), into, preview.texts(), *this, preview.standIns())
    , m_commands(m_session, m_selection)
{
    m_preview.showReadingAs([this](std::vector<std::string> read) { return m_session.wereRead(std::move(read)); });
    connect(&m_preview, &Preview::built, this, &Designer::attach);
    qApp->installEventFilter(this);
    m_panel = new DesignPanel(*this);
    // The first window may have been built before the designer was made.
    followSize();
}

Designer::~Designer()
{
    m_preview.showReadingAs({});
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
    // Beside the window rather than over it, the first time: to its right, or to its left where
    // only that side has room; over its edge rather than past the screen's, where the panel would
    // open with its fields out of sight.
    if (on && !m_panelPlaced && form()) {
        const QRect window = form()->frameGeometry();
        QPoint at = window.topRight() + QPoint(8, 0);
        if (const QScreen* screen = form()->screen()) {
            const QRect room = screen->availableGeometry();
            const int width = m_panel->frameGeometry().width();
            const int left = window.left() - 8 - width;
            if (at.x() + width > room.right() + 1 && left >= room.left())
                at.setX(left);
            at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - width)));
        }
        m_panel->move(at);
        m_panelPlaced = true;
    }
    m_panel->setVisible(on);
}

void Designer::attach()
{
    // A window built anew has new controls: the selection goes by name, and what it no longer
    // has drops out.
    const bool changed = m_selection.keepWhatRemains(m_preview.window());
    if (changed)
        followSelection(false);

    TForm* f = form();
    followSize();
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

void Designer::followSize()
{
    if (form() == m_sized)
        return;
    m_sized = form();
    m_sizeNote.clear();
    if (!m_sized)
        return;
    // The window may outlive the designer, as formview ends, and a window replaced may be
    // framed after the one that replaced it.
    m_sized->whenFrameKnown([designer = QPointer<Designer>(this), framed = m_sized.data()] {
        if (designer && designer->m_sized == framed)
            designer->noteSize();
    });
}

void Designer::noteSize()
{
    const auto small = m_sized->smallerThanFrame();
    if (!small)
        return;
    // Not a fault: the frame is the desktop's, and another desktop may frame it in less.
    m_sizeNote = tr("the window (%1 × %2) is smaller than its frame (%3 × %4); it is shown all the same, asking for a client of %5 × %6")
                     .arg(small->outer.width())
                     .arg(small->outer.height())
                     .arg(small->frame.left() + small->frame.right())
                     .arg(small->frame.top() + small->frame.bottom())
                     .arg(small->client.width())
                     .arg(small->client.height());
    std::fprintf(stderr, "%s: note: %s\n", m_preview.files().front().c_str(), m_sizeNote.toLocal8Bit().constData());
    std::fflush(stderr);
    emit statusChanged();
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

const desc::Component* Designer::window() const
{
    return m_preview.window();
}

const desc::Component* Designer::object(const QString& name, const desc::Component** parent) const
{
    const desc::Component* window = m_preview.window();
    return window ? findObject(*window, nameOf(name), parent) : nullptr;
}

TControl* Designer::control(const QString& name) const
{
    return form() ? dynamic_cast<TControl*>(form()->findComponent(name)) : nullptr;
}

QRect Designer::statedBounds(const QString& name) const
{
    return rectOf(m_commands.boundsOf(nameOf(name)));
}

std::vector<std::pair<QString, QRect>> Designer::statedBounds(const QStringList& names) const
{
    // Looked up at once, for a drag of a selection that may be the whole window.
    QHash<QString, TControl*> controls;
    if (form())
        for (TControl* c : form()->controls())
            controls.insert(c->name(), c);
    std::vector<std::string> shown;
    for (const QString& name : names)
        if (controls.contains(name))
            shown.push_back(nameOf(name));
    std::vector<std::pair<QString, QRect>> out;
    for (const auto& [name, b] : m_commands.boundsOf(shown))
        out.emplace_back(QString::fromStdString(name), rectOf(b));
    return out;
}

QRect Designer::dockedBounds(const QString& name) const
{
    const TControl* c = control(name);
    if (!c || c->Align() == TAlign::None)
        return {};
    const QRect drawn = c->bounds();
    const QPoint size = toStated(QPoint(drawn.width(), drawn.height()));
    return QRect(toStated(drawn.topLeft()), QSize(size.x(), size.y()));
}

form::Scaling Designer::scaling() const
{
    const desc::Component* window = m_preview.window();
    const int stated = window ? statedInteger(*window, desc::SettingId::TextHeight)
                              : int(desc::settingRow(desc::SettingId::TextHeight).fallback.number);
    return form::Scaling(stated, form()->TextHeight());
}

QRect Designer::toScreen(const QRect& stated) const
{
    if (!form())
        return stated;
    return scaling()(stated);
}

QPoint Designer::toStated(QPoint screen) const
{
    if (!form())
        return screen;
    const form::Scaling back = scaling().inverse();
    return {back(screen.x()), back(screen.y())};
}

void Designer::followSelection(bool update)
{
    m_selected.clear();
    for (const std::string& name : m_selection.names())
        m_selected << QString::fromStdString(name);
    if (!update)
        return;
    if (m_overlay)
        m_overlay->update();
    emit selectionChanged();
}

void Designer::select(const QStringList& names)
{
    std::vector<std::string> chosen;
    for (const QString& name : names)
        chosen.push_back(nameOf(name));
    followSelection(m_selection.select(std::move(chosen)));
}

void Designer::toggle(const QString& name)
{
    followSelection(m_selection.toggle(nameOf(name)));
}

void Designer::selectParent()
{
    // Up from nothing is the window, whose settings are then at hand.
    const desc::Component* window = m_preview.window();
    if (m_selection.empty() && window)
        followSelection(m_selection.select({window->name}));
    else
        followSelection(m_selection.selectParent(window));
}

void Designer::selectNext(Selection::Direction direction)
{
    followSelection(m_selection.selectNext(m_preview.window(), direction));
}

QString Designer::status() const
{
    const QString line = selectionStatus();
    if (m_sizeNote.isEmpty())
        return line;
    const QString note = m_sizeNote.left(1).toUpper() + m_sizeNote.mid(1) + QLatin1Char('.');
    return line.isEmpty() ? note : line + QLatin1Char('\n') + note;
}

QString Designer::selectionStatus() const
{
    if (!m_adding.isEmpty())
        return tr("Click in the window where the %1 goes, or press Esc.").arg(m_adding);
    if (m_selected.isEmpty())
        return tr("Nothing selected. Click a control, or drag a band around several.");
    if (m_selected.size() > 1)
        return tr("%1 controls selected").arg(m_selected.size());
    const desc::Component* o = object(m_selected.front());
    if (!o)
        return {};
    const QRect docked = dockedBounds(m_selected.front());
    const QRect r = docked.isNull() ? statedBounds(m_selected.front()) : docked;
    QString line = QString::fromStdString(o->name) + QStringLiteral(": ") + QString::fromStdString(o->kind);
    // The window's kind is its own class, which derives from the form.
    const desc::KindRow* kind = o == window() ? &desc::formKind() : desc::findKind(o->kind);
    if (!docked.isNull())
        line += QStringLiteral("   ") + dockedTo(control(m_selected.front())->Align());
    if (kind && kind->setting(desc::settingPath(desc::SettingId::Left)))
        line += tr("   at %1, %2   size %3 × %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    return line;
}

void Designer::armAdding(const QString& kind)
{
    m_adding = kind;
    emit addingChanged();
}

void Designer::setSnapToGrid(bool on)
{
    if (on == m_snapsToGrid)
        return;
    m_snapsToGrid = on;
    emit snappingChanged(on);
}

const std::vector<std::string>& Designer::texts() const
{
    return m_preview.texts();
}

bool Designer::readAgain()
{
    const QPointer<TForm> shown = form();
    m_preview.readNow();
    return form() != shown;
}

void Designer::take(const std::vector<std::string>& texts, const std::vector<std::string>& disk, const BoundsByName* live)
{
    m_preview.adopt(texts, !live, disk);
    if (live)
        showBounds(*live);
    emit edited();
}

void Designer::said(const std::string& message)
{
    m_message = QString::fromStdString(message);
    emit messageChanged(m_message);
}

void Designer::putBack(const BoundsByName& before)
{
    showBounds(before);
}

void Designer::showBounds(const BoundsByName& bounds)
{
    if (!form())
        return;
    const form::Scaling toScreen = scaling();
    // By name at once rather than by a walk of the window for each: the bounds may be all of it.
    QHash<QString, TControl*> controls;
    controls.reserve(qsizetype(form()->controls().size()));
    for (TControl* c : form()->controls())
        controls.insert(c->name(), c);
    for (const auto& [name, stated] : bounds)
        if (TControl* c = controls.value(QString::fromStdString(name)))
            toScreen.place(*c, rectOf(stated), form()->TextHeight());
    form()->layOutClient();
    if (m_overlay)
        m_overlay->update();
}

void Designer::setBounds(const std::vector<std::pair<QString, QRect>>& bounds)
{
    BoundsByName stated;
    for (const auto& [name, r] : bounds)
        stated.emplace_back(nameOf(name), boundsOf(r));
    m_commands.setBounds(stated);
}

void Designer::moveSelection(int dx, int dy)
{
    m_commands.moveSelection(dx, dy);
}

void Designer::resizeSelection(int dw, int dh)
{
    m_commands.resizeSelection(dw, dh);
}

EditSession::Outcome Designer::setSetting(const QString& object, const QString& path, const desc::Value& value)
{
    return m_commands.setSetting(nameOf(object), path.toStdString(), value);
}

EditSession::Outcome Designer::removeSetting(const QString& object, const QString& path)
{
    return m_commands.removeSetting(nameOf(object), path.toStdString());
}

void Designer::removeSelection()
{
    if (m_commands.removeSelection() != EditSession::Outcome::Refused)
        select({});
}

bool Designer::takeUnwritten(const std::string& text)
{
    EditSession::Edit edit;
    edit.writing = EditSession::Writing::Kept;
    edit.steps.push_back([text](const std::string& now, const std::string&, const desc::Component&) {
        return desc::difference(now, text);
    });
    return m_session.make(std::move(edit)) != EditSession::Outcome::Refused;
}

QString Designer::addControl(const QString& kind, const QString& parent, QPoint at)
{
    // What a control of the kind is when it is first put down, from its row: big enough to see
    // and to grab.
    const desc::KindRow* row = desc::findKind(kind.toStdString());
    const desc::Extent size = row ? row->defaultSize : desc::Extent{0, 0};
    const QRect bounds(at, QSize(size.width, size.height));
    const std::string name = m_commands.addControl(kind.toStdString(), nameOf(parent), boundsOf(bounds));
    if (name.empty())
        return {};
    select({QString::fromStdString(name)});
    return QString::fromStdString(name);
}

QString Designer::placeControl(const QString& kind)
{
    const desc::Component* window = m_preview.window();
    const desc::KindRow* row = desc::findKind(kind.toStdString());
    if (!window || !row || !row->setting(desc::SettingId::Left) || !form())
        return addControl(kind, window ? QString::fromStdString(window->name) : QString(), {});

    // Beside the selected controls that share the first one's parent; a component with nothing to
    // show has no place to be beside.
    const desc::Component* parent = window;
    std::optional<StatedBounds> beside;
    for (const std::string& name : m_selection.names()) {
        const desc::Component* of = nullptr;
        if (!m_commands.isControl(name) || !findObject(*window, name, &of) || (beside && of != parent))
            continue;
        parent = of;
        const StatedBounds b = m_commands.boundsOf(name);
        if (!beside) {
            beside = b;
            continue;
        }
        const int right = std::max(beside->left + beside->width, b.left + b.width);
        const int bottom = std::max(beside->top + beside->height, b.top + b.height);
        beside->left = std::min(beside->left, b.left);
        beside->top = std::min(beside->top, b.top);
        beside->width = right - beside->left;
        beside->height = bottom - beside->top;
    }

    // Where the parent's controls are drawn: a docked one's stated bounds are not where it shows.
    std::vector<StatedBounds> taken;
    for (const desc::Component& sibling : parent->children) {
        if (!m_commands.isControl(sibling.name))
            continue;
        if (const QRect docked = dockedBounds(QString::fromStdString(sibling.name)); !docked.isNull())
            taken.push_back(boundsOf(docked));
        else
            taken.push_back(m_commands.boundsOf(sibling.name));
    }
    desc::Extent room{0, 0};
    if (parent == window) {
        const QPoint area = toStated(QPoint(form()->clientWidget()->width(), form()->clientWidget()->height()));
        room = {area.x(), area.y()};
    } else {
        const StatedBounds b = formview::statedBounds(*parent);
        room = {b.width, b.height};
    }

    const std::optional<StatedBounds> place = freePlace(taken, room, row->defaultSize, beside, kGrid);
    if (!place) {
        m_session.refuse("There is no free place for a " + kind.toStdString() + " in " + parent->name
                         + ": click where it goes, or make room.");
        return {};
    }
    return addControl(kind, QString::fromStdString(parent->name), QPoint(place->left, place->top));
}

std::string Designer::selectionText()
{
    const desc::Component* w = window();
    const std::string text = w ? clipboardText(m_preview.files(), m_preview.texts(), *w, m_selection.names()) : std::string();
    if (text.empty())
        m_session.refuse("Select the controls to copy: the window itself is not copied.");
    return text;
}

void Designer::copySelection()
{
    const std::string text = selectionText();
    if (text.empty())
        return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    said({});
}

void Designer::cutSelection()
{
    const std::string text = selectionText();
    if (text.empty() || m_commands.removeSelection() == EditSession::Outcome::Refused)
        return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    select({});
}

QStringList Designer::paste()
{
    QStringList names;
    for (const std::string& name : m_commands.paste(QGuiApplication::clipboard()->text().toStdString(), kGrid))
        names << QString::fromStdString(name);
    if (!names.isEmpty())
        select(names);
    return names;
}

void Designer::moveAmongSiblings(const QString& name, Selection::Direction direction)
{
    m_commands.moveAmongSiblings(nameOf(name), direction);
}

void Designer::refuse(const QString& message)
{
    m_session.refuse(message.toStdString());
}

}  // namespace formview
