/*
 * Hand-written steps that let a peer window match the toolkit's. setUpWindow names the window and
 * sets its caption and font, describeWidgets walks controls for comparison, finishControls and
 * dockToBottom rework the made controls from their bench* dynamic properties, and WindowRules
 * filters the window's own events. It takes the platform frame off the stored size on the first
 * show, and on the first activation it focuses the first marked child and queues any widening.
 */
#include "Rules.h"

#include "benchmark/layout/Layout.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QFont>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace bench {

void setUpWindow(QWidget& window, const char* name, const char* caption, const char* fontName, int fontPixels)
{
    window.setObjectName(QLatin1String(name));
    window.setWindowTitle(QString::fromUtf8(caption));
    QFont font(QString::fromUtf8(fontName));
    font.setStyleStrategy(QFont::PreferMatch);
    font.setPixelSize(fontPixels);
    window.setFont(font);
}

namespace {

void describeInto(QWidget* parent, std::vector<Described>& out)
{
    for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (auto d = layout::describePeer(w)) {
            // Only group boxes are walked into, and each box is listed before the controls it
            // holds.
            const bool holds = d->kind == QLatin1String(layout::peer(layout::Kind::GroupBox).name);
            out.push_back(std::move(*d));
            if (holds)
                describeInto(w, out);
        }
}

}  // namespace

std::vector<Described> describeWidgets(QWidget* window)
{
    std::vector<Described> out;
    describeInto(window, out);
    return out;
}

void finishControls(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Children placed relative to the box are shifted by the top-left of its contents rect; a
        // second call would shift them again.
        if (w->property("benchClient").toInt()) {
            const QPoint client = w->contentsRect().topLeft();
            for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                c->move(c->pos() + client);
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->property("benchCancel").toInt()) {
            auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
            QObject::connect(esc, &QShortcut::activated, b, &QAbstractButton::click);
        }
    }
}

void dockToBottom(QWidget* window)
{
    std::vector<std::pair<int, QWidget*>> docked;
    for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int place = w->property("benchDock").toInt();
        if (place > 0)
            docked.emplace_back(place, w);
    }
    if (docked.empty())
        return;
    // Pairs sort by their place first, so a lower benchDock number is inserted earlier.
    std::sort(docked.begin(), docked.end());
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    for (auto& [place, w] : docked) {
        // The fixed height keeps the made height while the layout sets the width.
        w->setFixedHeight(w->height());
        // Index 1 is just below the stretch, so each later control goes above the earlier ones:
        // places 1 and 2 end as stretch, 2, 1, with 1 at the bottom.
        column->insertWidget(1, w);
    }
}

WindowRules::WindowRules(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->setBackgroundRole(QPalette::Button);
    window->setAutoFillBackground(true);
    window->installEventFilter(this);
}

bool WindowRules::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Show && !m_shown && m_window->windowHandle()) {
        // The stored size is the outer one; the platform's frame comes out of it, as the
        // programs keep theirs.
        m_shown = true;
        m_frame = m_window->windowHandle()->frameMargins();
        // A stored 400x300 with frame margins of 4, 24, 4 and 4 becomes 392x272, so the outer size
        // stays 400x300.
        m_window->resize(m_window->width() - m_frame.left() - m_frame.right(),
                         m_window->height() - m_frame.top() - m_frame.bottom());
    } else if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        for (QWidget* w : m_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->property("benchFirstFocus").toBool()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        // The property is an outer width, so the frame is taken off; the queued call runs from the
        // loop, after activation finishes.
        const int widen = m_window->property("benchWidenOnActivate").toInt();
        if (widen > 0)
            QMetaObject::invokeMethod(
                m_window, [this, widen] { m_window->resize(widen - m_frame.left() - m_frame.right(), m_window->height()); },
                Qt::QueuedConnection);
    }
    // Events are watched only, never consumed.
    return false;
}

}  // namespace bench
