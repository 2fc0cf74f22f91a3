#include "DesignOverlay.h"

#include "Designer.h"

#include "description/Ast.h"
#include "toolkit/form/TForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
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

}  // namespace

DesignOverlay::DesignOverlay(Designer& designer, TForm& form)
    : QWidget(form.clientWidget())
    , m_designer(designer)
    , m_form(&form)
{
    setObjectName(QStringLiteral("formview design overlay"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    for (TControl* c : form.controls()) {
        m_controls.insert(c->name(), c);
        if (!c->widget()->isVisibleTo(&form))
            m_hidden.push_back(c);
    }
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
    // By the stacking order, topmost first, rather than by where Qt sends the mouse: a disabled
    // speed button lets the mouse through to what lies under it, but is there to be picked.
    const QObjectList& stack = parentWidget()->children();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || w == this || !w->isVisible())
            continue;
        if (TControl* c = control(w->objectName()); c && c->widget() == w && shownRect(c->name()).contains(at))
            return w->objectName();
    }
    // Under what the window shows, its hidden controls, which only their outlines show.
    for (auto it = m_hidden.rbegin(); it != m_hidden.rend(); ++it)
        if (shownRect((*it)->name()).contains(at))
            return (*it)->name();
    return {};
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
        for (const Handle& h : handles(r))
            p.drawRect(h.rect.adjusted(0, 0, -1, -1));
    }
    if (m_gesture == Gesture::Band && !m_band.isNull()) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(QColor(0, 0, 160, 24));
        p.drawRect(m_band.adjusted(0, 0, -1, -1));
    }
}

void DesignOverlay::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint at = e->position().toPoint();
    m_pressedAt = at;
    m_gesture = Gesture::None;
    const bool free = freeOfGrid(m_designer, e->modifiers());

    if (!m_designer.adding().isEmpty()) {
        // Only the window holds controls.
        const QString parent = m_form ? m_form->objectName() : QString();
        const QPoint inParent = at;
        QPoint stated = m_designer.toStated(inParent);
        if (!free)
            stated = QPoint(snapped(stated.x()), snapped(stated.y()));
        const QString kind = m_designer.adding();
        m_designer.armAdding({});
        m_designer.addControl(kind, parent, stated);
        return;
    }

    const QStringList& selection = m_designer.selection();
    if (selection.size() == 1 && m_designer.control(selection.front())) {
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

    const QString name = controlAt(at);
    if (name.isEmpty()) {
        m_gesture = Gesture::Band;
        m_bandAdds = e->modifiers() & Qt::ShiftModifier;
        m_band = QRect(at, QSize(0, 0));
        return;
    }
    if (e->modifiers() & Qt::ShiftModifier) {
        const QRegion before = framesOf(selection);
        m_designer.toggle(name);
        repaintSelection(before);
        return;
    }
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
        m_band = QRect(m_pressedAt, at).normalized();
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

void DesignOverlay::finishDrag()
{
    const QRegion before = framesOf(m_designer.selection());
    if (m_to != m_from)
        m_designer.setBounds(m_to);
    repaintSelection(before);
}

void DesignOverlay::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const Gesture gesture = std::exchange(m_gesture, Gesture::None);
    if (gesture == Gesture::Moving || gesture == Gesture::Resizing) {
        finishDrag();
    } else if (gesture == Gesture::Band && !m_bandAdds
               && (e->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance()) {
        // A click on the bare window picks the window.
        const QRegion before = framesOf(m_designer.selection()) + m_band.adjusted(-1, -1, 1, 1);
        m_band = {};
        if (const desc::Component* window = m_designer.window())
            m_designer.select({QString::fromStdString(window->name)});
        repaintSelection(before);
    } else if (gesture == Gesture::Band) {
        QStringList names = m_bandAdds ? m_designer.selection() : QStringList();
        if (m_form)
            for (TControl* c : m_form->controls())
                if (!names.contains(c->name()) && shownRect(c->name()).intersects(m_band))
                    names << c->name();
        const QRegion before = framesOf(m_designer.selection()) + m_band.adjusted(-1, -1, 1, 1);
        m_band = {};
        m_designer.select(names);
        repaintSelection(before);
    }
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
