#pragma once

#include "description/Ast.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;

namespace desc {
struct KindRow;
struct SettingRow;
}

namespace formview {

class Designer;
class Inspector;
class Outline;

// formview's own window beside the one it shows in design mode: a palette of every kind, the
// outline of the window's components, an inspector of the selected one's settings, and a status
// line. Nothing of it goes inside
// the window being designed.
class DesignPanel : public QWidget {
public:
    explicit DesignPanel(Designer& designer);
    ~DesignPanel() override;

    QListWidget* palette() const { return m_palette; }
    Outline* outline() const { return m_outline; }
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
    // The rows of `kind`'s settings, each with what `o` says or its default; `o` may be null.
    void fillRows(QFormLayout& form, const QString& object, const desc::Component* o, const desc::KindRow& kind);
    QSize inspectorHint();
    // Scrolls the inspector to the field that holds `focused`, where it is one of its fields.
    void showField(QWidget* focused);
    QWidget* makeEditor(const QString& object, const desc::SettingRow& row, const desc::Value& value, QWidget* parent);
    // A picture's line of text with a button beside it that chooses the file; `take` takes a
    // path chosen.
    QWidget* pictureField(QLineEdit& line, const std::function<void(const desc::Value&)>& take);

    Designer& m_designer;
    QListWidget* m_palette;
    Outline* m_outline = nullptr;
    Inspector* m_inspector;
    QLabel* m_status;
    QLabel* m_message;
    QCheckBox* m_snap = nullptr;
    bool m_filling = false;
    QMetaObject::Connection m_followFocus;
};

}  // namespace formview
