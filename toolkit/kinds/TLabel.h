#pragma once

#include "TControl.h"

#include <QLabel>
#include <QPointer>

// A caption drawn on its parent, which never takes the focus itself; its mnemonic gives the
// focus to the control it labels. It draws its caption itself: Qt's label shows a mnemonic
// only where it has a buddy, and shows no '&' as it is where it has one.
class TLabel : public QLabel, public TControl {
public:
    explicit TLabel(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    QAccessibleInterface* accessibleInterface() override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The control Alt with the mnemonic focuses, and that assistive technology hears named by
    // the caption; nullptr where there is none.
    TControl* FocusControl() const;
    void setFocusControl(TControl* control);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    desc::TextAlignment Alignment() const { return m_alignment; }
    void setAlignment(desc::TextAlignment alignment);
    desc::TextLayout Layout() const { return m_layout; }
    void setLayout(desc::TextLayout layout);
    bool WordWrap() const { return wordWrap(); }
    void setWordWrap(bool on);
    bool Transparent() const { return !autoFillBackground(); }
    void setTransparent(bool on);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void setShowAccelChar(bool on);

    // The key of the caption's mnemonic; 0 where it has none or ShowAccelChar is off.
    int mnemonicKey() const;
    // The caption as read out: without its mnemonic's mark where it has one.
    QString spokenCaption() const;

    // With AutoSize, takes the size of the caption in the label's own font: the whole text
    // where it does not wrap, else the wrapped text's height at the width it has. The right
    // edge stays where the caption is right-justified, the left edge otherwise. Load-time scaling
    // calls it once it has put the label at its scaled bounds, as the stated bounds
    // are whole only once every setting is in; every later change of what the caption needs
    // sizes the label again.
    void adjustBounds();
    void scaled() override { adjustBounds(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int textFlags() const;
    void fitCaption();
    void updateQtLabel();

    QString m_caption;
    QPointer<QWidget> m_focusControl;
    desc::TextAlignment m_alignment = desc::TextAlignment::taLeftJustify;
    desc::TextLayout m_layout = desc::TextLayout::tlTop;
    bool m_autoSize = true;
    bool m_showAccelChar = true;
    bool m_placed = false;
};
