#pragma once

#include "TComponent.h"

#include <QColor>
#include <QFont>
#include <QRect>

#include <optional>
#include <vector>

class QAccessibleInterface;
class QWidget;
class TPopupMenu;

namespace form {
class Scaling;
}

// Where a control docks in its parent; the first two are what windows had before the others.
enum class TAlign { None, Bottom, Top, Left, Right, Client };

// The edges of its parent a control keeps its distance to when the parent is resized.
enum class TAnchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };
using TAnchors = int;  // TAnchor bits, in the order of the description's set
using TFontStyles = int;  // desc::FontStyle bits, in the order of the description's set

// What an arrow key does while a control has the focus.
enum class ArrowKeys {
    Caret,     // the control keeps them for its own use (edits, the memo)
    Navigate,  // the form moves the focus along the tab order (buttons, radio buttons, the panel)
    Swallow,   // the control keeps them and does nothing with them (the chart)
    Pages,     // Left and Right switch pages, Up and Down do nothing (a page control)
};

// The part of every visual control that the form's rules work on: the stored bounds, docking,
// the tab order and whether the control is a tab stop.
class TControl : public TComponent {
public:
    // The kind's row gives the control its look and whether it is a tab stop.
    TControl(QWidget* self, desc::KindId kind);

    QWidget* widget() const { return m_widget; }
    QObject* qobject() override;
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;

    // Bounds in the form's client coordinates: what the description says, after load-time
    // scaling, and for docked controls what the form's layout last gave them.
    // A kind whose bounds its parent gives (a page) has what the parent last gave it.
    QRect bounds() const;
    // Whether the description gives the control's bounds, rather than its parent.
    bool hasBounds() const { return m_hasBounds; }
    void setBounds(const QRect& r);
    int Left() const { return m_bounds.left(); }
    int Top() const { return m_bounds.top(); }
    int Width() const { return m_bounds.width(); }
    int Height() const { return m_bounds.height(); }

    TAlign Align() const { return m_align; }
    TAnchors Anchors() const { return m_anchors; }
    bool anchoredTo(TAnchor edge) const { return m_anchors & int(edge); }
    // The popup menu the description gives this control itself; nullptr where it gives none.
    TPopupMenu* PopupMenu() const { return m_popupMenu; }

    // The controls the description puts inside this one, in creation order; none for a kind
    // that holds none.
    const std::vector<TControl*>& childControls() const { return m_children; }
    // The control this one is inside; nullptr for the window's own.
    TControl* parentControl() const { return m_parent; }

    // Windowed controls can hold the keyboard focus; the others (images, bevels, speed buttons)
    // are drawn on the form and never can.
    bool windowed() const { return m_windowed; }
    // Whether the control has a place in its parent's tab order: a windowed one, or one that
    // holds others and never the focus itself (a group box, a page).
    bool ordered() const { return m_ordered; }
    virtual ArrowKeys arrowKeys() const { return ArrowKeys::Navigate; }
    virtual bool isTabStop() const { return m_tabStop; }
    // Controls of a group with at most one tab stop among them (the radio buttons of one
    // parent: the checked one) name the group and that stop, so that Tab passes a run of them
    // in one step however large the group; nullptr for a control of no such group.
    virtual const void* tabGroup() const { return nullptr; }
    virtual const TControl* tabStopOfGroup() const { return nullptr; }
    void setTabStop(bool on) { m_tabStop = on; }
    int TabOrder() const { return m_tabOrder; }
    bool hasTabOrder() const { return m_tabOrder >= 0; }

    // What screen readers are told of the control, where the Qt widget it is would not say what
    // it is; nullptr leaves it to Qt. Each call makes a new interface, which Qt then owns.
    virtual QAccessibleInterface* accessibleInterface() { return nullptr; }

    // Whether the control uses Enter and Esc itself just now (a combo box while its list is
    // open), so that they press neither the window's default button nor its cancel button.
    virtual bool takesEnterAndEsc() const { return false; }
    // Whether Enter is the control's own even in a window with a default button (a memo that
    // takes returns for its lines); Esc still presses the cancel button.
    virtual bool takesEnter() const { return false; }

    // The form calls this after an arrow key has moved the focus here.
    virtual void arrivedByArrowKey() {}

    // Controls whose height follows their font return it for the given text height.
    virtual int heightForTextHeight(int textHeight) const;
    // Load-time scaling has put the control at its scaled bounds: a control whose size follows
    // its text (an auto-sized label) takes it again there.
    virtual void scaled() {}

    // The font: the parent's while ParentFont holds, else the parts the control gives itself
    // over the parent's, so that a bold heading keeps its parent's face and height. Giving a
    // part ends ParentFont; ParentFont = true drops the parts. Heights are the display's, in
    // pixels as descriptions state them (negative: the em size, positive: the cell height).
    QFont Font() const;
    bool ParentFont() const { return m_parentFont; }
    void setParentFont(bool on);
    QString FontName() const { return Font().family(); }
    void setFontName(const QString& name);
    int FontHeight() const;
    void setFontHeight(int height);
    TFontStyles FontStyle() const;
    void setFontStyle(TFontStyles style);
    // The text's colour; invalid while it is the parent's.
    QColor FontColor() const { return m_fontColor; }
    void setFontColor(const QColor& color);

    // Whether the control shows the colour of what it stands on, as a panel or a radio button
    // does, rather than its own Color, as a button does with the system's face whatever the
    // window's colour. The kind's row says which until a Color is given.
    bool ParentColor() const { return m_parentColor; }
    void setParentColor(bool on);
    // The control's own colour, the kind's (the button face, or the window colour of the text
    // kinds) until one is given; what it shows while ParentColor holds is its parent's.
    QColor Color() const;
    void setColor(const QColor& color);

    // Once every setting is in: the control's own font, its height brought from the
    // description's dots per inch to the display's, and its colours over what it stands on.
    // A control that gives itself neither is left to inherit its parent's as it is.
    void takeFace(const form::Scaling& fontToDisplay);

    // After the control's font changed (its own, or its parent's while it takes it): what
    // follows the font is laid out again. By default the height of a kind whose height follows
    // its font; a kind whose size follows its text (an auto-sized label) measures it anew.
    virtual void fontChanged();

    // The hint text as the description gives it, whether or not the control shows it as a tip.
    QString Hint() const { return m_hint; }
    // Shows the hint only when the control asks for hints and has a hint text.
    enum class Hints { Shown, NotShown };
    void updateHint(Hints form);

protected:
    // For a kind that holds controls: puts the child's widget onto `area`, where its bounds
    // are then taken, and keeps it among the children. False for what is not a control.
    bool adoptControl(TComponent& child, QWidget& area);
    // Keeps `child` among the children, where the kind puts its widget itself (a page).
    void keepChild(TControl& child);

private:
    // What the control's font and palette are made of; the settings give them and the
    // handlers' setters change them.
    QFont ownFont() const;
    void updateFont();
    void notifyFontChanged();
    bool needsPalette() const;
    void updatePalette();
    // This one's palette and its children's, which may stand on its colour.
    void refreshPalettes();
    // Whether its parent shows a colour other than the system's button face.
    bool standsOnColour() const;
    bool textKind() const;

    QWidget* m_widget;
    const bool m_windowed;
    const bool m_ordered;
    const bool m_hasBounds;
    std::vector<TControl*> m_children;
    TControl* m_parent = nullptr;
    TAnchors m_anchors = int(TAnchor::Left) | int(TAnchor::Top);
    TPopupMenu* m_popupMenu = nullptr;
    QRect m_bounds;
    bool m_tabStop = false;
    TAlign m_align = TAlign::None;
    int m_tabOrder = -1;
    QString m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    bool m_parentFont = true;
    bool m_parentColor = true;
    // The parts of the font given; the height apart, in the description's pixels until
    // takeFace() brings it to the display.
    QFont m_font;
    std::optional<int> m_fontHeight;
    QColor m_fontColor;
    QColor m_color;
    // Whether the control fills its ground with its own colour, which a kind drawn on its
    // parent does only while it shows one.
    bool m_fills = false;
};
