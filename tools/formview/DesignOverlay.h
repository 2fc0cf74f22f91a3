#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "toolkit/form/TForm.h"

#include <vector>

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
    // The name of the control under a point, innermost first; empty over the bare window.
    QString controlAt(QPoint at) const;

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
    void dragTo(QPoint at, bool free);
    void finishDrag();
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
};

}  // namespace formview
