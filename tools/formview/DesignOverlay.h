#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QWidget>

#include "toolkit/form/TForm.h"

#include <vector>

class QPainter;

namespace formview {

class Designer;

// A clear pane over the window's client area in design mode: it takes the mouse and the keys
// from the controls under it and draws the selection, its handles and the rubber band. The
// window under it is the builder's, untouched.
class DesignOverlay : public QWidget {
public:
    DesignOverlay(Designer& designer, TForm& form);

    TForm* form() const { return m_form; }

    // The eight handles of a control, by edge: bit 1 left, 2 right, 4 top, 8 bottom.
    static constexpr int kHandleSize = 5;
    struct Handle {
        QRect rect;
        int edges;
    };
    std::vector<Handle> handles(const QRect& around) const;
    // Where a control is drawn, in the pane's coordinates; empty when it is not shown.
    QRect shownRect(const QString& name) const;
    TControl* control(const QString& name) const;
    // The name of the innermost control under a point; empty over the bare window.
    QString controlAt(QPoint at) const;
    // The controls under a point, from the window's own down to the innermost, each inside the
    // one before; those of `passedOver` and what they hold are looked through.
    std::vector<TControl*> controlsAt(QPoint at, const QSet<const TControl*>& passedOver = {}) const;
    // Where a control that holds others has them, in the pane's coordinates: inside a group box's
    // frame and below its caption, a page's area; the whole pane for the window (null).
    QRect areaOf(const TControl* holder) const;
    // What holds a control, and what a control (or the window, null) holds, in creation order:
    // a page control's pages too.
    TControl* holderOf(const TControl* c) const;
    std::vector<TControl*> childrenOf(const TControl* holder) const;
    // A page control showed another page: what is drawn as hidden changes with it.
    void pagesChanged();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class Gesture { None, Pressed, Moving, Resizing, Band };
    // The part of the pane that shows a change to these controls' frames.
    QRegion framesOf(const QStringList& names) const;
    // Whether the window does not show the control, yet would were it visible itself: it is
    // drawn as an outline. A control on a page not shown is not.
    bool outlined(const TControl* c) const;
    // Whether `at` lies on the bare area of a control that holds others, off its frame and caption.
    bool onBareArea(const TControl* c, QPoint at) const;
    // A press on a tab of a page control shows its page; returns whether there was one.
    bool pressTab(const TControl& pages, QPoint at);
    void pressToAdd(QPoint at, bool free);
    void dragTo(QPoint at, bool free);
    void finishDrag(QPoint at, bool free);
    // The controls the drag moved back where they were.
    void putBack();
    void paintTabOrder(QPainter& p) const;
    void repaintSelection(const QRegion& before);

    Designer& m_designer;
    QPointer<TForm> m_form;
    QHash<QString, TControl*> m_controls;
    // The controls the window does not show, drawn here as outlines to be found and grabbed.
    std::vector<TControl*> m_hidden;
    Gesture m_gesture = Gesture::None;
    QPoint m_pressedAt;
    QString m_grabbed;
    int m_edges = 0;
    // The selection's stated bounds as the drag began, and where it has them now.
    std::vector<std::pair<QString, QRect>> m_from;
    std::vector<std::pair<QString, QRect>> m_to;
    QRect m_band;
    bool m_bandAdds = false;
    // The control whose children the band takes; null for the window.
    TControl* m_bandIn = nullptr;
};

}  // namespace formview
