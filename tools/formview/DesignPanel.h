#pragma once

#include "description/Ast.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QScrollArea;

namespace desc {
struct SettingRow;
}

namespace formview {

class Designer;

// formview's own window beside the one it shows in design mode: a palette of every kind, an
// inspector of the selected control's settings, and a status line. Nothing of it goes inside
// the window being designed.
class DesignPanel : public QWidget {
public:
    explicit DesignPanel(Designer& designer);

    QListWidget* palette() const { return m_palette; }
    QCheckBox* snapToGrid() const { return m_snap; }
    QLabel* statusLine() const { return m_status; }
    QLabel* messageLine() const { return m_message; }
    // The inspector's editor of a setting, named by its path, or null.
    QWidget* editor(const QString& path) const;

    // What the inspector shows for a setting the object's text does not state.

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void refresh();
    void fillInspector();
    void fillPage(QWidget& page);
    QWidget* makeEditor(const QString& object, const desc::SettingRow& row, const desc::Value& value, QWidget* parent);

    Designer& m_designer;
    QListWidget* m_palette;
    QScrollArea* m_inspector;
    QLabel* m_status;
    QLabel* m_message;
    QCheckBox* m_snap = nullptr;
    bool m_filling = false;
};

}  // namespace formview
