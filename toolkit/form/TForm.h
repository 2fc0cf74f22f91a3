#pragma once

#include "ClientArea.h"
#include "Placement.h"
#include "Scaling.h"
#include "TabSequence.h"

#include "toolkit/kinds/Factory.h"
#include "toolkit/kinds/TComponent.h"
#include "toolkit/kinds/TControl.h"

#include <QColor>
#include <QWidget>

#include <type_traits>
#include <vector>

class QContextMenuEvent;
class QKeyEvent;
class QScrollBar;
class TButton;
class TMainMenu;
class TPopupMenu;

// The window built from a description. It holds the window's own settings (caption, colour,
// the menu, the activation handler) and hands each window-wide rule to the class that keeps
// it: the builder, the frame and placement on the window system, load-time scaling with the
// font and what the window was laid out for, the client area's scroll extent and docking, and
// the tab sequence with the arrow keys. Which form is active is the application's to say.
class TForm : public QWidget, public TComponent {
public:
    // `window` is what the form compiler made of the description, in static storage, or what a
    // run-time read resolved, which must last until build(); `create` makes each of its
    // components.
    TForm(TComponent* owner, const desc::Blueprint& window, CreateComponent create);
    // A window of any kinds. Inline, so that only code that builds such windows links every
    // kind.
    TForm(TComponent* owner, const desc::Blueprint& window)
        : TForm(owner, window, &createComponent)
    {
    }
    ~TForm() override;

    // Creates every component of the window with its settings, binds the fields and handlers,
    // and applies load-time scaling. The window stays hidden.
    void build();
    // Sets the window's geometry so that its frame will lie at the stored outer rectangle. Done
    // by showWithState() if not before; anything that needs the native window before it is
    // shown must come after this.
    void placeAtOuterGeometry() { m_placement.place(); }
    void showWithState(ShowState state) { m_placement.show(state); }

    QObject* qobject() override { return this; }
    // The button Enter would press shows as the default: the focused one, else the default one;
    // none where no button is the default. Asked again whenever the focus or a Default changes.
    void showWhatEnterPresses();
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;

    // Outer geometry: the frame's top-left in screen coordinates and the size with the frame.
    int Left() const { return m_placement.outerGeometry().left(); }
    int Top() const { return m_placement.outerGeometry().top(); }
    int Width() const { return m_placement.outerGeometry().width(); }
    int Height() const { return m_placement.outerGeometry().height(); }
    void setWidth(int outerWidth) { m_placement.setOuterWidth(outerWidth); }
    // The outer size the window keeps as its own: as stored, then as the person resizes it; not
    // what a maximised window, or one stored smaller than its frame, shows.
    QSize outerSize() const { return m_placement.stored().size(); }
    // A window stored smaller than the frame the desktop puts round it is shown larger, with a
    // client of a pixel that way; known, and `run` run, once the frame is.
    std::optional<form::Placement::SmallerThanFrame> smallerThanFrame() const { return m_placement.smallerThanFrame(); }
    void whenFrameKnown(std::function<void()> run) { m_placement.whenFrameKnown(std::move(run)); }
    QString Caption() const { return windowTitle(); }
    int PixelsPerInch() const { return m_scaling.PixelsPerInch(); }
    int TextHeight() const { return m_scaling.TextHeight(); }
    int FontHeight() const { return m_scaling.FontHeight(); }
    TMainMenu* Menu() const { return m_menu; }
    TPopupMenu* PopupMenu() const { return m_popupMenu; }
    // The least and the most outer size the window may be resized to; 0 where none is set.
    QSize minimumOuterSize() const { return m_minOuter; }
    QSize maximumOuterSize() const { return m_maxOuter; }

    // Controls in creation order, those inside containers too; every component (timers, menus
    // and their items too) by name.
    const std::vector<TControl*>& controls() const { return m_controls; }
    // The controls that are the window's own children, in creation order.
    const std::vector<TControl*>& ownControls() const { return m_ownControls; }
    TComponent* findComponent(const QString& name) const;
    QWidget* clientWidget() const { return m_area.client(); }
    QScrollBar* horizontalScrollBar() const { return m_area.horizontalScrollBar(); }
    QScrollBar* verticalScrollBar() const { return m_area.verticalScrollBar(); }
    // The size the controls need; the window scrolls when its client area is smaller.
    QSize extent() const { return m_area.extent(); }
    // After controls were given new bounds from outside the description's build (a designer's
    // drag): the scroll extent and the docked controls follow them.
    void layOutClient() { m_area.layOut(); }

    // The windowed controls in the walk of Tab and the arrow keys, tab stops or not: depth
    // first, each parent's children by TabOrder right after it.
    const std::vector<TControl*>& tabSequence() const { return m_tabs.controls(); }
    TControl* focusedControl() const;

    TNotifyEvent OnActivate;
    // The application calls this when the form becomes its active one, from another form or
    // from none: the first time, the focus goes to the first tab stop; each time, OnActivate
    // is raised.
    void becameActiveForm();

    // What a window class adds to the form: its fields, set once the components exist, and
    // its handlers, by their index in the blueprint. The form itself has neither.
    virtual void bindFields() {}
    virtual void handleEvent(std::int64_t handler, TObject* sender);

protected:
    // The components in the blueprint's order, which generated code binds its fields by.
    TComponent* componentAt(std::size_t index) const { return m_components[index]; }

    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A key pressed in `control`, or in the window where no control has the focus, that the
    // form's rules take; true where it is used up. Its shortcut override is accepted where
    // the press will be.
    bool formKey(TControl* control, QKeyEvent& key);
    // Enter and Esc in a window with a default or a cancel button: whether a button took it.
    bool dialogKey(TControl* control, const QKeyEvent& key);
    // Whether Alt with the key opens a top menu of the window's main menu: that is the menu
    // bar's, whatever control has the same mnemonic.
    bool menuMnemonic(int key) const;
    // The font and the colours, as the window's own settings and load-time scaling leave them.
    void applyFont();
    // Each control's own font and colours over the window's, and the system's face kept on
    // those that show it under a window of a colour of its own.
    void keepSystemFaces();
    // The popup menu a right click on `control` opens: its own, else the nearest of the controls
    // it is inside, else the window's; nullptr where none names one. The window's for nullptr.
    TPopupMenu* popupMenuOf(const TControl* control) const;
    // The menu bar along the top, and the client area under it.
    void layOutBar();
    // The keys of the menus but their mnemonics: F10, and the popup menu's Menu key and
    // Shift+F10. Whether the key was theirs.
    bool menuKey(const QKeyEvent& e);
    // A right click or the popup menu's keys on `control` (nullptr: the window's own area):
    // whether a popup menu took it, which it does where one is named even if it does not open
    // by itself.
    bool popUp(const TControl* control, const QContextMenuEvent& e);

    const desc::Blueprint* m_blueprint;
    CreateComponent m_create;
    std::vector<TComponent*> m_components;
    std::vector<TControl*> m_controls;
    std::vector<TControl*> m_ownControls;
    // The push buttons, in creation order, for Enter and Esc to find their default and cancel.
    std::vector<TButton*> m_buttons;
    form::Placement m_placement{*this};
    form::WindowScaling m_scaling;
    form::ClientArea m_area{*this, m_ownControls};
    form::TabSequence m_tabs;

    QColor m_color;
    TMainMenu* m_menu = nullptr;
    TPopupMenu* m_popupMenu = nullptr;
    QSize m_minOuter{0, 0};
    QSize m_maxOuter{0, 0};
    bool m_activatedOnce = false;
};

// One component of kind T for the form: a control on its client area, anything else its child.
template <class T>
TComponent* makeComponent(TForm& form)
{
    if constexpr (std::is_base_of_v<TControl, T>)
        return new T(form.clientWidget());
    else
        return new T(&form);
}
