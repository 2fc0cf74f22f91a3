#include "DesignOverlay.h"

#include "Designer.h"

#include "description/Ast.h"
#include "description/Kinds.h"
#include "toolkit/form/TForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

namespace formview {

namespace {

int snapped(int v)
{
    return int(std::lround(v / double(Designer::kGrid))) * Designer::kGrid;
}

// Whether a drag, or a click that adds, goes free of the grid: the switch, inverted while Alt is
// held where the window manager lets it through.
bool freeOfGrid(const Designer& designer, Qt::KeyboardModifiers mods)
{
    return designer.snapsToGrid() == bool(mods & Qt::AltModifier);
}

const desc::KindRow* rowOf(const TControl* c)
{
    return c && c->kind() ? &desc::kindRow(*c->kind()) : nullptr;
}

bool holds(const TControl* c, desc::Holds what)
{
    const desc::KindRow* row = rowOf(c);
    return row && row->holds == what;
}

bool isPage(const TControl* c)
{
    const desc::KindRow* row = rowOf(c);
    return row && row->belongs == desc::Belongs::Pages;
}

// How far in from a container's edge a press takes its frame, to move it, rather than its bare
// area, where a drag draws a band: a panel's bevel alone is too thin to grab.
constexpr int kFrameReach = 3;

}  // namespace

DesignOverlay::DesignOverlay(Designer& designer, TForm& form)
    : QWidget(form.clientWidget())
    , m_designer(designer)
    , m_form(&form)
{
    setObjectName(QStringLiteral("formview design overlay"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    for (TControl* c : form.controls())
        m_controls.insert(c->name(), c);
    // Once every control is known by name: a page's is how it finds its page control.
    for (TControl* c : form.controls())
        if (outlined(c))
            m_hidden.push_back(c);
    setGeometry(parentWidget()->rect());
    parentWidget()->installEventFilter(this);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    // The window gives the focus to its first control when it is first activated, and a click
    // on the window's own parts would move it too: in design mode the keys are the pane's.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != this && m_form && m_form->isAncestorOf(now))
            QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    });
}

bool DesignOverlay::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, e);
}

std::vector<DesignOverlay::Handle> DesignOverlay::handles(const QRect& r) const
{
    std::vector<Handle> out;
    const int xs[] = {r.left(), r.left() + r.width() / 2, r.left() + r.width()};
    const int ys[] = {r.top(), r.top() + r.height() / 2, r.top() + r.height()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1)
                continue;
            const int edges = (column == 0 ? 1 : column == 2 ? 2 : 0) | (row == 0 ? 4 : row == 2 ? 8 : 0);
            const QPoint centre(xs[column], ys[row]);
            out.push_back({QRect(centre - QPoint(kHandleSize / 2, kHandleSize / 2), QSize(kHandleSize, kHandleSize)), edges});
        }
    }
    return out;
}

TControl* DesignOverlay::control(const QString& name) const
{
    // This pane's window's, which may be one the designer has just replaced. A drag asks for its
    // controls a few times a move, and the form finds a name by walking all of them.
    return m_form ? m_controls.value(name) : nullptr;
}

QRect DesignOverlay::shownRect(const QString& name) const
{
    TControl* c = control(name);
    if (!c || !parentWidget() || !parentWidget()->isAncestorOf(c->widget()))
        return {};
    // A control stated as 0 by 0 still stands somewhere, and must stay to be seen and grabbed.
    QWidget* w = c->widget();
    return QRect(w->mapTo(parentWidget(), QPoint(0, 0)), w->size().expandedTo(QSize(1, 1)));
}

QString DesignOverlay::controlAt(QPoint at) const
{
    const std::vector<TControl*> under = controlsAt(at);
    return under.empty() ? QString() : under.back()->name();
}

std::vector<TControl*> DesignOverlay::controlsAt(QPoint at, const QSet<const TControl*>& passedOver) const
{
    std::vector<TControl*> chain;
    if (!m_form)
        return chain;
    // By the stacking order, topmost first, rather than by where Qt sends the mouse: a disabled
    // speed button lets the mouse through to what lies under it, but is there to be picked.
    // Under what the window shows, its hidden controls, which only their outlines show.
    for (std::vector<TControl*> level = childrenOf(nullptr); !level.empty();) {
        TControl* hit = nullptr;
        for (const bool shown : {true, false}) {
            for (auto it = level.rbegin(); it != level.rend() && !hit; ++it) {
                TControl* c = *it;
                if (passedOver.contains(c) || (shown ? !c->widget()->isVisible() : !outlined(c)))
                    continue;
                if (shownRect(c->name()).contains(at))
                    hit = c;
            }
            if (hit)
                break;
        }
        if (!hit)
            break;
        chain.push_back(hit);
        // A group box's caption and frame hide nothing of what it holds.
        if (holds(hit, desc::Holds::Controls) && !areaOf(hit).contains(at))
            break;
        level = childrenOf(hit);
    }
    return chain;
}

TControl* DesignOverlay::holderOf(const TControl* c) const
{
    if (!isPage(c))
        return c->parentControl();
    // A page lies on the page control's stack of pages.
    for (const QWidget* w = c->widget()->parentWidget(); w && w != m_form; w = w->parentWidget())
        if (qobject_cast<const QTabWidget*>(w))
            return control(w->objectName());
    return nullptr;
}

std::vector<TControl*> DesignOverlay::childrenOf(const TControl* holder) const
{
    std::vector<TControl*> out;
    if (!m_form)
        return out;
    if (const auto* tabs = holder ? qobject_cast<const QTabWidget*>(holder->widget()) : nullptr) {
        for (int i = 0; i < tabs->count(); ++i)
            if (TControl* page = control(tabs->widget(i)->objectName()))
                out.push_back(page);
        return out;
    }
    // The window's own are those of no other control; pages are their page control's.
    for (TControl* c : holder ? holder->childControls() : m_form->ownControls())
        if (holder || !isPage(c))
            out.push_back(c);
    return out;
}

QRect DesignOverlay::areaOf(const TControl* holder) const
{
    if (!holder)
        return rect();
    // Each kind that holds controls puts them at its contents' corner.
    QWidget* w = holder->widget();
    const QRect inner = w->contentsRect();
    return QRect(w->mapTo(parentWidget(), inner.topLeft()), inner.size());
}

bool DesignOverlay::outlined(const TControl* c) const
{
    if (!m_form || isPage(c) || c->widget()->isVisibleTo(m_form))
        return false;
    for (const TControl* up = c; up; up = holderOf(up)) {
        const TControl* holder = holderOf(up);
        const auto* tabs = isPage(up) && holder ? qobject_cast<const QTabWidget*>(holder->widget()) : nullptr;
        if (tabs && tabs->currentWidget() != up->widget())
            return false;
    }
    return true;
}

void DesignOverlay::pagesChanged()
{
    m_hidden.clear();
    if (m_form)
        for (TControl* c : m_form->controls())
            if (outlined(c))
                m_hidden.push_back(c);
    update();
}

bool DesignOverlay::onBareArea(const TControl* c, QPoint at) const
{
    return holds(c, desc::Holds::Controls) && areaOf(c).adjusted(kFrameReach, kFrameReach, -kFrameReach, -kFrameReach).contains(at);
}

bool DesignOverlay::pressTab(const TControl& pages, QPoint at)
{
    auto* tabs = qobject_cast<QTabWidget*>(pages.widget());
    if (!tabs)
        return false;
    const QTabBar* bar = tabs->tabBar();
    const int index = bar->tabAt(bar->mapFrom(parentWidget(), at));
    if (index < 0)
        return false;
    for (const TControl* page : childrenOf(&pages)) {
        if (page->widget() == tabs->widget(index)) {
            m_designer.showPage(page->name());
            return true;
        }
    }
    return false;
}

QRegion DesignOverlay::framesOf(const QStringList& names) const
{
    QRegion region;
    const int reach = kHandleSize;
    for (const QString& name : names)
        if (const QRect r = shownRect(name); !r.isNull())
            region += r.adjusted(-reach, -reach, reach + 1, reach + 1);
    return region;
}

void DesignOverlay::repaintSelection(const QRegion& before)
{
    update(before + framesOf(m_designer.selection()));
}

void DesignOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    for (TControl* c : m_hidden)
        if (const QRect r = shownRect(c->name()); !r.isNull())
            p.drawRect(r.adjusted(0, 0, -1, -1));
    if (m_designer.orderingTabs()) {
        paintTabOrder(p);
        return;
    }
    const QStringList& selection = m_designer.selection();
    const QColor mark(0, 0, 160);
    for (const QString& name : selection) {
        const QRect r = shownRect(name);
        if (r.isNull())
            continue;
        p.setPen(QPen(mark, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(-1, -1, 0, 0));
        // One control shows the handles that resize it; several show only where they are.
        p.setPen(QPen(mark, 1));
        p.setBrush(selection.size() == 1 ? QBrush(mark) : QBrush(Qt::white));
        // A page has no handles: its page control gives its bounds.
        if (const TControl* c = control(name); c && !c->hasBounds())
            continue;
        for (const Handle& h : handles(r))
            p.drawRect(h.rect.adjusted(0, 0, -1, -1));
    }
    if (m_gesture == Gesture::Band && !m_band.isNull()) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(QColor(0, 0, 160, 24));
        p.drawRect(m_band.adjusted(0, 0, -1, -1));
    }
}

void DesignOverlay::paintTabOrder(QPainter& p) const
{
    const desc::Component* window = m_designer.window();
    if (!m_form || !window)
        return;
    // Before the first click, the order of every parent as it is; then the clicked controls of
    // the one parent, by the TabOrder each is to have, and the others blank.
    const QString chosen = m_designer.tabOrderParent();
    QStringList parents{chosen};
    if (chosen.isEmpty()) {
        parents = QStringList{QString::fromStdString(window->name)};
        for (TControl* c : m_form->controls())
            if (holds(c, desc::Holds::Controls) && c->widget()->isVisible())
                parents << c->name();
    }
    const QStringList& clicked = m_designer.tabOrderClicked();
    QFont small = font();
    small.setPixelSize(10);
    p.setFont(small);
    const QColor mark(0, 0, 160);
    for (const QString& parent : std::as_const(parents)) {
        const QStringList order = m_designer.tabOrderOf(parent);
        for (qsizetype i = 0; i < order.size(); ++i) {
            const TControl* c = control(order[i]);
            if (!c || !c->widget()->isVisible())
                continue;
            const qsizetype number = chosen.isEmpty() ? i : clicked.indexOf(order[i]);
            const QRect box(shownRect(order[i]).topLeft(), QSize(18, 13));
            p.setPen(QPen(mark, 1));
            p.setBrush(number < 0 ? QBrush(Qt::white) : QBrush(mark));
            p.drawRect(box.adjusted(0, 0, -1, -1));
            if (number < 0)
                continue;
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignCenter, QString::number(number));
        }
    }
}

void DesignOverlay::pressToAdd(QPoint at, bool free)
{
    // Into the innermost control under the click that holds the kind: a page's area takes a
    // control, a page control's tabs do not; a status bar takes a panel.
    const QString kind = m_designer.adding();
    const desc::KindRow* row = desc::findKind(kind.toStdString());
    TControl* into = nullptr;
    if (row) {
        for (TControl* c : controlsAt(at)) {
            if (row->belongs == desc::Belongs::Controls && holds(c, desc::Holds::Controls) && areaOf(c).contains(at))
                into = c;
            else if (row->belongs == desc::Belongs::Pages && holds(c, desc::Holds::Pages))
                into = c;
            else if (row->belongs == desc::Belongs::StatusPanels && holds(c, desc::Holds::StatusPanels))
                into = c;
        }
    }
    QPoint stated = m_designer.toStated(at - areaOf(into).topLeft());
    if (!free)
        stated = QPoint(snapped(stated.x()), snapped(stated.y()));
    const QString parent = into ? into->name() : m_form ? m_form->objectName() : QString();
    m_designer.armAdding({});
    m_designer.addControl(kind, parent, stated);
}

void DesignOverlay::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint at = e->position().toPoint();
    m_pressedAt = at;
    m_gesture = Gesture::None;
    const bool free = freeOfGrid(m_designer, e->modifiers());
    const bool shift = e->modifiers() & Qt::ShiftModifier;

    if (!m_designer.adding().isEmpty()) {
        pressToAdd(at, free);
        return;
    }
    if (m_designer.orderingTabs()) {
        QStringList under;
        const std::vector<TControl*> chain = controlsAt(at);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            under << (*it)->name();
        m_designer.orderTab(under);
        update();
        return;
    }

    const QStringList& selection = m_designer.selection();
    if (selection.size() == 1 && m_designer.control(selection.front()) && m_designer.control(selection.front())->hasBounds()) {
        for (const Handle& h : handles(shownRect(selection.front()))) {
            if (h.rect.adjusted(-1, -1, 1, 1).contains(at)) {
                m_gesture = Gesture::Resizing;
                m_edges = h.edges;
                m_grabbed = selection.front();
                m_from = {{m_grabbed, m_designer.statedBounds(m_grabbed)}};
                m_to = m_from;
                return;
            }
        }
    }

    const std::vector<TControl*> under = controlsAt(at);
    TControl* grabbed = under.empty() ? nullptr : under.back();
    if (!grabbed || onBareArea(grabbed, at)) {
        // The bare area of the window or of a container draws a band inside it; a container
        // once selected moves from anywhere on it, as a page control does from its page.
        TControl* selected = nullptr;
        if (grabbed && selection.contains(grabbed->name()))
            selected = grabbed;
        else if (grabbed && isPage(grabbed) && holderOf(grabbed) && selection.contains(holderOf(grabbed)->name()))
            selected = holderOf(grabbed);
        if (!selected || shift) {
            m_gesture = Gesture::Band;
            m_bandAdds = shift;
            m_bandIn = grabbed;
            m_band = QRect(at, QSize(0, 0));
            return;
        }
        grabbed = selected;
    } else {
        // A page's edge is its page control's frame; a page control's tabs show their pages.
        if (!grabbed->hasBounds() && holderOf(grabbed))
            grabbed = holderOf(grabbed);
        if (holds(grabbed, desc::Holds::Pages))
            pressTab(*grabbed, at);
        if (shift) {
            const QRegion before = framesOf(selection);
            m_designer.toggle(grabbed->name());
            repaintSelection(before);
            return;
        }
    }
    const QString name = grabbed->name();
    if (!selection.contains(name)) {
        const QRegion before = framesOf(selection);
        m_designer.select({name});
        repaintSelection(before);
    }
    m_gesture = Gesture::Pressed;
    m_grabbed = name;
    m_from = m_designer.statedBounds(m_designer.selection());
    m_to = m_from;
}

void DesignOverlay::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (m_gesture == Gesture::Pressed && (at - m_pressedAt).manhattanLength() >= QApplication::startDragDistance())
        m_gesture = Gesture::Moving;
    if (m_gesture == Gesture::Moving || m_gesture == Gesture::Resizing) {
        dragTo(at, freeOfGrid(m_designer, e->modifiers()));
    } else if (m_gesture == Gesture::Band) {
        const QRect before = m_band;
        m_band = QRect(m_pressedAt, at).normalized() & areaOf(m_bandIn);
        update(QRegion(before.adjusted(-1, -1, 1, 1)) + m_band.adjusted(-1, -1, 1, 1));
    }
}

void DesignOverlay::dragTo(QPoint at, bool free)
{
    const QPoint d = m_designer.toStated(at) - m_designer.toStated(m_pressedAt);
    const QRegion before = framesOf(m_designer.selection());
    const auto last = std::exchange(m_to, m_from);
    if (m_gesture == Gesture::Moving) {
        QRect grabbed;
        for (const auto& [name, r] : m_from)
            if (name == m_grabbed)
                grabbed = r;
        // The control under the mouse lands on the grid; the rest keep their distance from it.
        QPoint to = grabbed.topLeft() + d;
        if (!free)
            to = QPoint(snapped(to.x()), snapped(to.y()));
        const QPoint by = to - grabbed.topLeft();
        for (auto& [name, r] : m_to)
            r.translate(by);
    } else {
        QRect& r = m_to.front().second;
        const auto edge = [&](int from, int by) { return free ? from + by : snapped(from + by); };
        // From `low` to `high`, the one edge or the other dragged by `by`. Past the edge that
        // stays, the control turns over there, and is never less than a pixel across.
        const auto span = [&](int low, int high, int moving, int by) -> std::pair<int, int> {
            if (moving < 0) {
                const int to = edge(low, by);
                return to < high ? std::pair(to, high) : to == high ? std::pair(high - 1, high) : std::pair(high, to);
            }
            if (moving > 0) {
                const int to = edge(high, by);
                return to > low ? std::pair(low, to) : to == low ? std::pair(low, low + 1) : std::pair(to, low);
            }
            return {low, high};
        };
        const auto [left, right] = span(r.left(), r.right() + 1, m_edges & 1 ? -1 : m_edges & 2 ? 1 : 0, d.x());
        const auto [top, bottom] = span(r.top(), r.bottom() + 1, m_edges & 4 ? -1 : m_edges & 8 ? 1 : 0, d.y());
        r = QRect(left, top, right - left, bottom - top);
    }
    // A move within a cell of the grid changes nothing to repaint.
    if (m_to == last)
        return;
    // The live control moves; the files wait for the drop.
    for (const auto& [name, r] : m_to)
        if (TControl* c = control(name))
            c->widget()->setGeometry(m_designer.toScreen(r));
    repaintSelection(before);
}

void DesignOverlay::finishDrag(QPoint at, bool free)
{
    const QRegion before = framesOf(m_designer.selection());
    const desc::Component* window = m_designer.window();
    if (m_gesture == Gesture::Moving && window && m_form) {
        // Dropped over another container, the controls go into it: the innermost under the
        // pointer, looking through what is being moved.
        QSet<const TControl*> moving;
        for (const auto& [name, r] : m_to)
            if (const TControl* c = control(name))
                moving.insert(c);
        TControl* into = nullptr;
        for (TControl* c : controlsAt(at, moving))
            if (holds(c, desc::Holds::Controls) && areaOf(c).contains(at))
                into = c;
        const QString intoName = into ? into->name() : QString::fromStdString(window->name);
        bool elsewhere = false;
        for (const auto& [name, r] : m_to) {
            const desc::Component* parent = nullptr;
            if (m_designer.object(name, &parent) && parent && QString::fromStdString(parent->name) != intoName)
                elsewhere = true;
        }
        if (elsewhere) {
            // Where each is shown now, counted from the new parent's corner; the grabbed one on
            // the grid there, and the others as far from it as they are.
            const QRect area = areaOf(into);
            const auto placed = [&](const QString& name, const QRect& stated) {
                return QRect(m_designer.toStated(shownRect(name).topLeft() - area.topLeft()), stated.size());
            };
            QPoint onGrid;
            for (const auto& [name, r] : m_to) {
                if (name != m_grabbed || free)
                    continue;
                const QPoint corner = placed(name, r).topLeft();
                onGrid = QPoint(snapped(corner.x()), snapped(corner.y())) - corner;
            }
            std::vector<std::pair<QString, QRect>> bounds;
            for (const auto& [name, r] : m_to)
                bounds.emplace_back(name, placed(name, r).translated(onGrid));
            if (m_designer.moveInto(intoName, bounds) != EditSession::Outcome::Committed)
                putBack();
            repaintSelection(before);
            return;
        }
    }
    if (m_to != m_from)
        m_designer.setBounds(m_to);
    repaintSelection(before);
}

void DesignOverlay::putBack()
{
    for (const auto& [name, r] : m_from)
        if (TControl* c = control(name))
            c->widget()->setGeometry(m_designer.toScreen(r));
    m_to = m_from;
}

void DesignOverlay::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint at = e->position().toPoint();
    const bool click = (at - m_pressedAt).manhattanLength() < QApplication::startDragDistance();
    if (m_gesture == Gesture::Moving || m_gesture == Gesture::Resizing) {
        finishDrag(at, freeOfGrid(m_designer, e->modifiers()));
    } else if (m_gesture == Gesture::Band && click) {
        // A click on the bare window picks the window, on a container's bare area the container;
        // with Shift, the container goes in or out of the selection.
        const QRegion before = framesOf(m_designer.selection()) + m_band.adjusted(-1, -1, 1, 1);
        m_band = {};
        if (m_bandIn && m_bandAdds)
            m_designer.toggle(m_bandIn->name());
        else if (m_bandIn)
            m_designer.select({m_bandIn->name()});
        else if (const desc::Component* window = m_designer.window(); window && !m_bandAdds)
            m_designer.select({QString::fromStdString(window->name)});
        repaintSelection(before);
    } else if (m_gesture == Gesture::Band) {
        // The band takes what it touches among the children of what it is drawn in.
        QStringList names = m_bandAdds ? m_designer.selection() : QStringList();
        if (m_form)
            for (TControl* c : childrenOf(m_bandIn))
                if (!names.contains(c->name()) && (c->widget()->isVisible() || outlined(c))
                    && shownRect(c->name()).intersects(m_band))
                    names << c->name();
        const QRegion before = framesOf(m_designer.selection()) + m_band.adjusted(-1, -1, 1, 1);
        m_band = {};
        m_designer.select(names);
        repaintSelection(before);
    }
    m_gesture = Gesture::None;
    m_bandIn = nullptr;
}

bool DesignOverlay::event(QEvent* e)
{
    // Tab walks the controls here, before the form's own focus rules see it.
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QRegion before = framesOf(m_designer.selection());
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            m_designer.selectNext(forward ? Selection::Direction::Forward : Selection::Direction::Backward);
            repaintSelection(before);
            return true;
        }
    }
    return QWidget::event(e);
}

void DesignOverlay::keyPressEvent(QKeyEvent* e)
{
    const QRegion before = framesOf(m_designer.selection());
    const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (m_designer.orderingTabs()) {
        // The mode takes the clicks; Esc, or T again, leaves it.
        if ((e->key() == Qt::Key_Escape || e->key() == Qt::Key_T) && mods == Qt::NoModifier)
            m_designer.endTabOrder();
        update();
        return;
    }
    QPoint arrow;
    switch (e->key()) {
    case Qt::Key_Left: arrow = {-1, 0}; break;
    case Qt::Key_Right: arrow = {1, 0}; break;
    case Qt::Key_Up: arrow = {0, -1}; break;
    case Qt::Key_Down: arrow = {0, 1}; break;
    default: break;
    }
    if (!arrow.isNull()) {
        if (mods == Qt::ShiftModifier)
            m_designer.resizeSelection(arrow.x(), arrow.y());
        else if (mods == Qt::ControlModifier)
            m_designer.moveSelection(arrow.x() * Designer::kGrid, arrow.y() * Designer::kGrid);
        else if (mods == Qt::NoModifier)
            m_designer.moveSelection(arrow.x(), arrow.y());
    } else if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (m_gesture == Gesture::Moving || m_gesture == Gesture::Resizing) {
            // The drag is called off: the controls go back, and nothing is written.
            for (const auto& [name, r] : m_from)
                if (TControl* c = control(name))
                    c->widget()->setGeometry(m_designer.toScreen(r));
            m_gesture = Gesture::None;
            m_to = m_from;
        } else if (!m_designer.adding().isEmpty())
            m_designer.armAdding({});
        else
            m_designer.selectParent();
    } else if (e->key() == Qt::Key_T && mods == Qt::NoModifier) {
        m_designer.beginTabOrder();
        update();
    } else if (e->key() == Qt::Key_G && mods == Qt::NoModifier) {
        m_designer.setSnapToGrid(!m_designer.snapsToGrid());
    } else if (e->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
        m_designer.removeSelection();
    } else if (e->key() == Qt::Key_Z && mods == Qt::ControlModifier) {
        m_designer.undo();
    } else if ((e->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier))
               || (e->key() == Qt::Key_Y && mods == Qt::ControlModifier)) {
        m_designer.redo();
    } else if (e->matches(QKeySequence::Copy)) {
        m_designer.copySelection();
    } else if (e->matches(QKeySequence::Cut)) {
        m_designer.cutSelection();
    } else if (e->matches(QKeySequence::Paste)) {
        m_designer.paste();
    } else {
        QWidget::keyPressEvent(e);
        return;
    }
    if (m_form)
        repaintSelection(before);
}

}  // namespace formview
