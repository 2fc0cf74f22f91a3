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
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <optional>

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

// The page control that `page` is a page of, as the widget that shows one page at a time; null
// for what is no page. A page lies on the page control's stack of pages.
QTabWidget* tabsOf(const TControl& page)
{
    QWidget* stack = page.widget()->parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page.widget()) >= 0 ? tabs : nullptr;
}

// Shows `page` on `tabs`; returns whether it was not shown before. The page control raises its
// change only for the person's own switches in the window the program shows; here the person is
// designing it.
bool shownOn(QTabWidget& tabs, const TControl& page)
{
    if (tabs.currentWidget() == page.widget())
        return false;
    const QSignalBlocker quiet(&tabs);
    tabs.setCurrentWidget(page.widget());
    return true;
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

// What holds the components of a kind that goes into one kind of holder alone, other than
// whatever holds controls, or the window.
std::optional<desc::Holds> holderOf(desc::Belongs belongs)
{
    switch (belongs) {
    case desc::Belongs::Pages: return desc::Holds::Pages;
    case desc::Belongs::MenuItems: return desc::Holds::MenuItems;
    case desc::Belongs::StatusPanels: return desc::Holds::StatusPanels;
    case desc::Belongs::Controls:
    case desc::Belongs::Window: break;
    }
    return std::nullopt;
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
    // A resize by the frame comes as many, one a step of the hand: one edit once it rests.
    m_resized.setSingleShot(true);
    m_resized.setInterval(250);
    connect(&m_resized, &QTimer::timeout, this, &Designer::writeWindowSize);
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
    if (f)
        showPages();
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
    if (e->type() == QEvent::Resize && m_editing && form() && watched == form())
        m_resized.start();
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
    // A page has no bounds of its own to move: its page control gives them.
    for (const QString& name : names)
        if (const TControl* c = controls.value(name); c && c->hasBounds())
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
    showPages();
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
    if (m_orderingTabs && m_tabParent.isEmpty())
        return tr("Tab order: click the controls of one parent in the order Tab is to take them. "
                  "Esc leaves this mode.");
    if (m_orderingTabs)
        return tr("Tab order of %1: %2 of %3 clicked; click the others in the order Tab is to take them. "
                  "Esc leaves this mode, those not clicked following in their order.")
            .arg(m_tabParent)
            .arg(m_tabClicked.size())
            .arg(tabOrderOf(m_tabParent).size());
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

void Designer::showPage(const QString& page)
{
    TControl* p = control(page);
    QTabWidget* tabs = p ? tabsOf(*p) : nullptr;
    if (!tabs)
        return;
    m_shownPages.insert(tabs->objectName(), page);
    if (shownOn(*tabs, *p) && m_overlay)
        m_overlay->pagesChanged();
}

void Designer::showPages()
{
    TForm* f = form();
    if (!f)
        return;
    bool changed = false;
    const auto show = [&](const TControl& page) {
        if (QTabWidget* tabs = tabsOf(page)) {
            m_shownPages.insert(tabs->objectName(), page.name());
            changed = shownOn(*tabs, page) || changed;
        }
    };
    // A window built anew shows the pages the person chose on the one before, not those its
    // description names.
    for (auto it = m_shownPages.cbegin(); it != m_shownPages.cend(); ++it)
        if (TControl* page = control(it.value()))
            show(*page);
    // What is selected is in sight: its page, and the page its page control is on.
    for (const QString& name : std::as_const(m_selected)) {
        const desc::Component* parent = nullptr;
        for (const desc::Component* o = object(name, &parent); o && parent; o = object(QString::fromStdString(parent->name), &parent))
            if (TControl* c = control(QString::fromStdString(o->name)))
                show(*c);
    }
    if (changed && m_overlay)
        m_overlay->pagesChanged();
}

QStringList Designer::tabOrderOf(const QString& parent) const
{
    QStringList out;
    for (const std::string& name : m_commands.tabOrderOf(nameOf(parent)))
        out << QString::fromStdString(name);
    return out;
}

void Designer::beginTabOrder()
{
    if (m_orderingTabs)
        return;
    armAdding({});
    m_orderingTabs = true;
    m_tabParent.clear();
    m_tabClicked.clear();
    if (m_overlay)
        m_overlay->update();
    emit statusChanged();
}

bool Designer::orderTab(const QStringList& underPointer)
{
    if (!m_orderingTabs)
        return false;
    for (const QString& name : underPointer) {
        const desc::Component* parent = nullptr;
        const desc::Component* o = object(name, &parent);
        const desc::KindRow* row = o && parent ? desc::findKind(o->kind) : nullptr;
        if (!row || !row->setting(desc::SettingId::TabOrder))
            continue;
        const QString of = QString::fromStdString(parent->name);
        if (m_tabParent.isEmpty())
            m_tabParent = of;
        if (of != m_tabParent)
            continue;
        if (m_tabClicked.contains(name))
            return false;
        m_tabClicked << name;
        if (m_tabClicked.size() >= tabOrderOf(m_tabParent).size())
            endTabOrder();
        if (m_overlay)
            m_overlay->update();
        emit statusChanged();
        return true;
    }
    return false;
}

void Designer::endTabOrder()
{
    if (!m_orderingTabs)
        return;
    m_orderingTabs = false;
    const QString parent = std::exchange(m_tabParent, {});
    std::vector<std::string> first;
    for (const QString& name : std::exchange(m_tabClicked, {}))
        first.push_back(nameOf(name));
    if (!first.empty())
        m_commands.setTabOrder(nameOf(parent), first);
    if (m_overlay)
        m_overlay->update();
    emit statusChanged();
}

void Designer::writeWindowSize()
{
    TForm* f = form();
    const desc::Component* w = window();
    // A maximised or minimised window's size is the desktop's, not the window's own.
    if (!m_editing || !f || !w || (f->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    const QSize outer = f->outerSize();
    const StatedBounds stated = formview::statedBounds(*w);
    if (outer.width() == stated.width && outer.height() == stated.height)
        return;
    // The window's own bounds only: its children keep the places the description gives them,
    // wherever their anchors have moved them on screen.
    m_commands.setBounds({{w->name, {stated.left, stated.top, outer.width(), outer.height()}}});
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
    const desc::Component* w = window();
    for (const auto& [name, stated] : bounds) {
        if (TControl* c = controls.value(QString::fromStdString(name)))
            toScreen.place(*c, rectOf(stated), form()->TextHeight());
        // The window's size, as an undo of its resize gives it back; its outer size is stated
        // as it is, unscaled.
        if (w && name == w->name && !(form()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
            const QSize wanted(stated.width, stated.height);
            if (wanted != form()->outerSize())
                form()->resize(form()->size() + (wanted - form()->outerSize()));
        }
    }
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

EditSession::Outcome Designer::moveInto(const QString& parent, const std::vector<std::pair<QString, QRect>>& bounds)
{
    BoundsByName stated;
    for (const auto& [name, r] : bounds)
        stated.emplace_back(nameOf(name), boundsOf(r));
    return m_commands.moveInto(nameOf(parent), stated);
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
    if (const std::optional<desc::Holds> holder = row ? holderOf(row->belongs) : std::nullopt; window && holder) {
        // A page, a menu item or a status panel goes into the selected component that holds its
        // kind, or beside the selected one, into their parent, after the last there.
        for (const std::string& name : m_selection.names()) {
            const desc::Component* parent = nullptr;
            const desc::Component* o = findObject(*window, name, &parent);
            for (const desc::Component* c : {o, parent}) {
                const desc::KindRow* of = !c ? nullptr : c == window ? &desc::formKind() : desc::findKind(c->kind);
                if (of && of->holds == *holder)
                    return addControl(kind, QString::fromStdString(c->name), {});
            }
        }
        m_session.refuse("Select what a " + kind.toStdString() + " goes into, or one beside it.");
        return {};
    }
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
