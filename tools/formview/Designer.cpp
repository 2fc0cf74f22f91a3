#include "Designer.h"

#include "DesignOverlay.h"
#include "DesignPanel.h"
#include "Preview.h"

#include "description/Kinds.h"
#include "toolkit/form/Scaling.h"
#include "toolkit/form/TForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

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
    }
    return {};
}

}  // namespace

Designer::Designer(Preview& preview, std::size_t into)
    : m_preview(preview)
    , m_session(preview.files(), into, preview.texts(), *this)
    , m_commands(m_session, m_selection)
{
    connect(&m_preview, &Preview::readFromDisk, this, [this] { m_session.wereRead(m_preview.texts()); });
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
    // Beside the window rather than over it, the first time; over its edge rather than past the
    // screen's, where the panel would open with its fields out of sight.
    if (on && !m_panelPlaced && form()) {
        QPoint at = form()->frameGeometry().topRight() + QPoint(8, 0);
        if (const QScreen* screen = form()->screen()) {
            const QRect room = screen->availableGeometry();
            at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - m_panel->width())));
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
    followSelection(m_selection.selectParent(m_preview.window()));
}

void Designer::selectNext(Selection::Direction direction)
{
    followSelection(m_selection.selectNext(m_preview.window(), direction));
}

QString Designer::status() const
{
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
    const desc::KindRow* kind = desc::findKind(o->kind);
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
    for (const auto& [name, stated] : bounds)
        if (TControl* c = control(QString::fromStdString(name)))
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

}  // namespace formview
