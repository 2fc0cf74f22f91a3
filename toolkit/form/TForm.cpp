#include "TForm.h"

#include "Builder.h"

#include "toolkit/kinds/TButton.h"
#include "toolkit/kinds/TMainMenu.h"
#include "toolkit/kinds/TMenuItem.h"
#include "toolkit/kinds/TPopupMenu.h"
#include "toolkit/kinds/Values.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <stdexcept>

TForm::TForm(TComponent* owner, const desc::Blueprint& window, CreateComponent create)
    : QWidget(nullptr, Qt::Window)
    , TComponent(desc::KindId::TForm)
    , m_blueprint(&window)
    , m_create(create)
{
    // The window's colour is the button face, and everything without a colour of its own
    // shows it through.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    if (owner)
        owner->formCreated(*this);
}

TForm::~TForm() = default;

void TForm::build()
{
    if (!m_blueprint)
        throw std::logic_error("a window is built once");
    // A blueprint read at run time goes once the window is built. Load-time scaling in two
    // steps: the font once the window's own settings are in, so that each control is made with
    // it, then the controls' bounds.
    const auto makePart = [this](desc::KindId kind) { return m_create(kind, *this); };
    const auto handler = [this](std::int64_t index) -> TNotifyEvent {
        return [this, index](TObject* sender) { handleEvent(index, sender); };
    };
    form::Builder builder(*this, makePart, handler);
    form::Builder::Parts parts = builder.build(*std::exchange(m_blueprint, nullptr), [this] {
        m_scaling.scaleFontToDisplay();
        applyFont();
    });
    m_components = std::move(parts.components);
    m_controls = std::move(parts.controls);
    for (TControl* c : m_controls) {
        if (!c->parentControl())
            m_ownControls.push_back(c);
        if (auto* button = dynamic_cast<TButton*>(c))
            m_buttons.push_back(button);
    }
    bindFields();

    keepSystemFaces();
    m_scaling.scaleControls(m_controls, font());
    m_tabs.sort(m_controls);
    for (TControl* c : m_controls) {
        c->updateHint(TControl::Hints::NotShown);
        // Every control for its popup menu, the windowed ones for their keys too; a scrolled
        // control is clicked on its viewport.
        c->widget()->installEventFilter(this);
        if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(c->widget()))
            scrolled->viewport()->installEventFilter(this);
        // What takes the focus for the control (a page control's tabs) takes its keys.
        if (QWidget* proxy = c->widget()->focusProxy(); proxy && c->windowed())
            proxy->installEventFilter(this);
    }
    // Shortcuts work wherever the window has the focus, a popup menu's too, and never while a
    // menu is open, as then the menu's window is the active one.
    for (TComponent* c : m_components)
        if (auto* item = dynamic_cast<TMenuItem*>(c); item && !item->ShortCut().isEmpty())
            addAction(item->action());
    if (m_menu)
        m_menu->makeBar(*this, [this] { layOutBar(); });
    if (!m_minOuter.isNull() || !m_maxOuter.isNull())
        m_placement.limitOuterSize(m_minOuter, m_maxOuter);
    resize(m_placement.stored().size());
    layOutBar();
    m_area.layOut();
    // Framing is not a resize: the anchored controls keep their distances from the client the
    // outer size gives inside the frame, not from what the window had before it was framed.
    m_placement.whenFrameKnown([this] { m_area.takePlaces(m_placement.clientSize()); });
}

bool TForm::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    using enum desc::SettingId;
    QRect outer = m_placement.stored();
    switch (s.setting) {
    case Left: outer.moveLeft(values::toInt(s)); break;
    case Top: outer.moveTop(values::toInt(s)); break;
    case Width: outer.setWidth(values::toInt(s)); break;
    case Height: outer.setHeight(values::toInt(s)); break;
    case Caption: setWindowTitle(values::toString(s)); break;
    case Color: m_color = values::toColor(s); break;
    case Menu: m_menu = dynamic_cast<TMainMenu*>(context.component(s.number())); break;
    case PopupMenu: m_popupMenu = dynamic_cast<TPopupMenu*>(context.component(s.number())); break;
    case ConstraintsMinWidth: m_minOuter.setWidth(values::toInt(s)); break;
    case ConstraintsMinHeight: m_minOuter.setHeight(values::toInt(s)); break;
    case ConstraintsMaxWidth: m_maxOuter.setWidth(values::toInt(s)); break;
    case ConstraintsMaxHeight: m_maxOuter.setHeight(values::toInt(s)); break;
    case OnActivate: this->OnActivate = context.handler(s.number()); break;
    default: return m_scaling.apply(s) || TComponent::apply(s, context);
    }
    m_placement.store(outer);
    return true;
}

void TForm::handleEvent(std::int64_t, TObject*)
{
}

TComponent* TForm::findComponent(const QString& name) const
{
    // Names are for tests and tools; the window's own code reaches its parts through fields.
    for (TComponent* c : m_components)
        if (c->qobject()->objectName() == name)
            return c;
    return nullptr;
}

void TForm::applyFont()
{
    setFont(m_scaling.font());
    QPalette p = palette();
    if (const QColor fontColor = m_scaling.fontColor(); fontColor.isValid()) {
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(QPalette::Active, role, fontColor), p.setColor(QPalette::Inactive, role, fontColor);
    }
    if (m_color.isValid())
        p.setColor(QPalette::Button, m_color);
    setPalette(p);
}

void TForm::keepSystemFaces()
{
    // The window's colour is the face its children inherit, and Qt's buttons and scroll bars
    // draw theirs with it too: the controls of the system's face take it back from the
    // application, as the window's scroll bars do. In creation order, so that each container
    // has its face before the controls on it.
    for (TControl* c : m_controls)
        c->takeFace(m_scaling.fontToDisplay());
    if (!m_color.isValid())
        return;
    const QPalette system = QApplication::palette();
    QPalette face;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        face.setBrush(group, QPalette::Button, system.brush(group, QPalette::Button));
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setPalette(face);
}

void TForm::resizeEvent(QResizeEvent* e)
{
    m_placement.resized(*e);
    QWidget::resizeEvent(e);
    layOutBar();
    m_area.layOut();
}

void TForm::layOutBar()
{
    m_area.setTop(m_menu ? m_menu->placeBar(width()) : 0);
}

TPopupMenu* TForm::popupMenuOf(const TControl* control) const
{
    for (; control; control = control->parentControl())
        if (control->PopupMenu())
            return control->PopupMenu();
    return m_popupMenu;
}

bool TForm::popUp(const TControl* control, const QContextMenuEvent& e)
{
    TPopupMenu* menu = popupMenuOf(control);
    if (!menu)
        return false;
    if (menu->AutoPopup())
        menu->Popup(e.globalPos());
    return true;
}

bool TForm::menuKey(const QKeyEvent& e)
{
    if (m_menu && m_menu->bar() && e.key() == Qt::Key_F10 && e.modifiers() == Qt::NoModifier) {
        m_menu->toggleBar();
        return true;
    }
    const bool popupKey = (e.key() == Qt::Key_Menu && e.modifiers() == Qt::NoModifier)
        || (e.key() == Qt::Key_F10 && e.modifiers() == Qt::ShiftModifier);
    if (!popupKey)
        return false;
    // As a right click at the caret, or amid a control without one, so that a control without
    // a popup menu shows its own.
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != this)
        target = this;
    const QRect caret = target->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at = caret.isValid() ? caret.bottomLeft() : target->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &menu);
    return true;
}

bool TForm::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        // With no control holding the focus the window has the keys, mnemonics among them.
        if (!focusedControl() && formKey(nullptr, *static_cast<QKeyEvent*>(e)))
            return true;
        if (e->type() == QEvent::KeyPress && menuKey(*static_cast<QKeyEvent*>(e)))
            return true;
        break;
    case QEvent::WindowStateChange:
        m_placement.stateChanged();
        m_placement.keep();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::UpdateRequest:
        m_placement.keep();
        break;
    case QEvent::ContextMenu:
        if (popUp(nullptr, *static_cast<QContextMenuEvent*>(e)))
            return true;
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

TControl* TForm::focusedControl() const
{
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
        if (auto* c = dynamic_cast<TControl*>(w))
            return c;
    return nullptr;
}

bool TForm::focusNextPrevChild(bool next)
{
    // Qt asks this for a Tab key, and for a control disabled or hidden with the focus. One that
    // can no longer hold the focus gives it up even where no tab stop takes it, and the window
    // keeps it on no control: Qt clears it after a disabling told that nothing took it, but
    // not after a hiding.
    if (m_tabs.tab(focusedControl(), next ? form::TabSequence::Direction::Forward : form::TabSequence::Direction::Backward))
        return true;
    if (QWidget* f = focusWidget())
        f->clearFocus();
    return false;
}

bool TForm::eventFilter(QObject* watched, QEvent* e)
{
    // Qt has moved the focus before either event is sent.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        showWhatEnterPresses();
    if (e->type() == QEvent::ContextMenu) {
        auto* control = dynamic_cast<TControl*>(watched);
        if (!control && watched->isWidgetType())
            control = dynamic_cast<TControl*>(static_cast<QWidget*>(watched)->parentWidget());
        if (control)
            return popUp(control, *static_cast<QContextMenuEvent*>(e));
    }
    // A key the focused control leaves goes on to the controls round it, which must not take
    // it for one pressed in them.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && watched == focusWidget())
        for (QObject* o = watched; o && o != this; o = o->parent())
            if (auto* control = dynamic_cast<TControl*>(o)) {
                auto& key = *static_cast<QKeyEvent*>(e);
                return formKey(control, key) || (key.type() == QEvent::KeyPress && menuKey(key));
            }
    return QWidget::eventFilter(watched, e);
}

bool TForm::formKey(TControl* control, QKeyEvent& key)
{
    // Alt with a letter: a top menu's mnemonic is the menu bar's before it is any control's,
    // then the controls have theirs. Taken before Qt's shortcuts are tried, so that Qt's own
    // mnemonics of buttons, group boxes and tabs never act beside these.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::AltModifier) {
        const int letter = key.key();
        const bool menus = menuMnemonic(letter);
        if (!menus && !m_tabs.hasMnemonic(letter))
            return false;
        if (key.type() == QEvent::ShortcutOverride)
            key.accept();
        else if (!menus)
            m_tabs.mnemonic(letter, control);
        else if (TMenuItem* top = m_menu->itemOfMnemonic(letter))
            m_menu->open(*top);
        // A top menu's mnemonic goes no further.
        return true;
    }
    if (key.type() != QEvent::KeyPress)
        return false;
    if (dialogKey(control, key))
        return true;
    if (!control)
        return false;
    return m_tabs.pageKey(*control, key) || m_tabs.arrowKey(*control, key);
}

void TForm::showWhatEnterPresses()
{
    // A window without a default button draws its buttons as it always has, and a focused one
    // left auto-default would still take Enter from Qt.
    const auto byDefault = std::find_if(m_buttons.begin(), m_buttons.end(), [](const TButton* b) { return b->Default(); });
    if (byDefault == m_buttons.end()) {
        for (TButton* b : m_buttons)
            b->showAsDefault(false);
        return;
    }
    auto* focused = dynamic_cast<TButton*>(focusedControl());
    const TButton* shown = focused ? focused : *byDefault;
    for (TButton* b : m_buttons)
        b->showAsDefault(b == shown);
}

bool TForm::dialogKey(TControl* control, const QKeyEvent& key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if ((!enter && key.key() != Qt::Key_Escape) || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (control && control->takesEnterAndEsc())
        return false;
    const auto first = [this](auto is) -> TButton* {
        const auto it = std::find_if(m_buttons.begin(), m_buttons.end(), is);
        return it == m_buttons.end() ? nullptr : *it;
    };
    TButton* pressed = nullptr;
    if (enter) {
        // A window without a default button keeps the keys as its controls take them, and a
        // memo that takes returns keeps them for its lines.
        TButton* byDefault = first([](const TButton* b) { return b->Default(); });
        if (!byDefault || (control && control->takesEnter()))
            return false;
        auto* focused = dynamic_cast<TButton*>(control);
        pressed = focused ? focused : byDefault;
    } else {
        pressed = first([](const TButton* b) { return b->Cancel(); });
    }
    // A button that could not take the focus now is not pressed by the keys either.
    if (!pressed || !pressed->isEnabled() || !pressed->isVisibleTo(this))
        return false;
    pressed->click();
    return true;
}

bool TForm::menuMnemonic(int key) const
{
    if (!m_menu)
        return false;
    for (const TMenuItem* item : m_menu->items()) {
        if (!item->action()->isVisible() || item->isSeparator())
            continue;
        if (const QKeySequence mnemonic = QKeySequence::mnemonic(item->Caption()); !mnemonic.isEmpty() && mnemonic[0].key() == key)
            return true;
    }
    return false;
}

void TForm::becameActiveForm()
{
    if (!m_activatedOnce) {
        m_activatedOnce = true;
        if (TControl* first = m_tabs.neighbour(nullptr, form::TabSequence::Direction::Forward, form::TabSequence::Visit::TabStops))
            first->widget()->setFocus(Qt::TabFocusReason);
    }
    // Raised from the loop, once the platform has finished whatever brought the window back:
    // restoring from a minimised state sets the normal geometry after activating, and a
    // handler that changes the geometry must come after that.
    if (OnActivate)
        QMetaObject::invokeMethod(this, [this] { OnActivate(this); }, Qt::QueuedConnection);
}
