#pragma once

#include "toolkit/kinds/Factory.h"
#include "toolkit/kinds/TControl.h"
#include "toolkit/kinds/TComponent.h"

#include "description/ReadBlueprint.h"

#include <QFont>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QScrollBar;
class TMainMenu;

enum class ShowState { Normal, Minimized, Maximized };

// The window built from a description. It owns what is about the window as a whole: the
// outer geometry whatever frame the window manager adds, load-time scaling, the scroll extent,
// docking, tab order and the arrow-key rules, and the activation event.
class TForm : public QWidget, public TComponent, private BuildContext {
public:
    // `window` is what the form compiler made of the description, in static storage, and
    // `create` makes each of its components.
    TForm(TComponent* owner, const desc::Blueprint& window, CreateComponent create);
    // A window resolved at run time, of any kinds; `window` must last until build(). Inline, as
    // the next, so that only code that builds such windows links every kind.
    TForm(TComponent* owner, const desc::Blueprint& window)
        : TForm(owner, window, &createComponent)
    {
    }
    // `description` is description text, read, checked and resolved when the window is built;
    // handlers it binds do nothing, as no window class defines them. Inline, so that only code
    // that builds windows from text links the description reader.
    TForm(TComponent* owner, const char* description)
        : TForm(owner, description, &desc::readBlueprint, &createComponent)
    {
    }
    ~TForm() override;

    // Creates every component of the window with its settings, binds the fields and handlers,
    // and applies load-time scaling. The window stays hidden.
    void build();
    // Sets the window's geometry so that its frame will lie at the stored outer rectangle. Done
    // by showWithState() if not before; anything that needs the native window before it is
    // shown must come after this.
    void placeAtOuterGeometry();
    void showWithState(ShowState state);

    QObject* qobject() override { return this; }
    bool apply(const desc::Step& step, const BuildContext& context) override;

    // Outer geometry: the frame's top-left in screen coordinates and the size with the frame.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setWidth(int outerWidth);
    QString Caption() const { return windowTitle(); }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    int TextHeight() const { return m_textHeight; }
    int fontHeight() const { return m_fontHeight; }
    TMainMenu* Menu() const { return m_menu; }

    // Controls in creation order; every component (timers and menus too) by name.
    const std::vector<TControl*>& controls() const { return m_controls; }
    TComponent* findComponent(const QString& name) const;
    QWidget* clientWidget() const { return m_client; }
    QScrollBar* horizontalScrollBar() const { return m_hbar; }
    QScrollBar* verticalScrollBar() const { return m_vbar; }
    // The size the controls need; the window scrolls when its client area is smaller.
    QSize extent() const;

    // The windowed controls sorted by TabOrder, tab stops or not.
    const std::vector<TControl*>& tabSequence() const { return m_tabSequence; }
    TControl* focusedControl() const;

    TNotifyEvent OnActivate;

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
    using Reader = desc::Resolved (*)(std::string_view text, const std::string& fileName);
    TForm(TComponent* owner, const char* description, Reader read, CreateComponent create);

    TComponent* component(std::int64_t index) const override;
    TNotifyEvent handler(std::int64_t index) const override;
    void buildFrom(const desc::Blueprint& window);

    void applyFont();
    void scaleToDisplay();
    void relayout();
    void keepOuterSize();
    QRect clientRect() const;
    QMargins frameNow();
    void resizeClient(const QSize& size);
    void activated();
    bool moveFocusByArrow(TControl* from, bool forward);
    TControl* neighbour(TControl* from, bool forward, bool tabStopsOnly) const;
    void sortTabSequence();
    static bool canTakeFocus(const TControl* c);

    const desc::Blueprint* m_blueprint = nullptr;
    const char* m_description = nullptr;
    Reader m_read = nullptr;
    CreateComponent m_create = nullptr;
    QWidget* m_viewport;
    QWidget* m_client;
    QScrollBar* m_hbar;
    QScrollBar* m_vbar;
    std::vector<TComponent*> m_components;
    std::vector<TControl*> m_controls;

    // TabOrder is a setting, so the order is known once the window is built; every key press
    // walks it and finds its starting place without a search.
    std::vector<TControl*> m_tabSequence;

    QRect m_outer;  // as stored; the live window answers once it is shown
    QString m_fontName;
    int m_fontHeight = -12;
    QFont::Style m_fontStyle = QFont::StyleNormal;
    bool m_fontBold = false;
    bool m_fontUnderline = false;
    bool m_fontStrikeOut = false;
    QColor m_fontColour;
    QColor m_colour;
    int m_pixelsPerInch = 96;
    int m_textHeight = 12;
    TMainMenu* m_menu = nullptr;
    QMargins m_frame;  // the frame the outer size was last kept for
    bool m_frameKnown = false;
    bool m_placed = false;
    bool m_byCorner = false;  // placed by the frame's corner, the frame not yet known
    QSize m_pendingClient;    // asked of the window system, not yet granted
    QSize m_uncorrectedClient;  // the size before the frame was corrected for
    bool m_activatedOnce = false;
    bool m_inLayout = false;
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
