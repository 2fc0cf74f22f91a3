#pragma once

#include "TControl.h"

#include <QPlainTextEdit>

// A multi-line edit of the stored size with a sunken border. Enter breaks the line, Tab moves
// the focus on, and receiving the focus selects nothing.
class TMemo : public QPlainTextEdit, public TControl {
public:
    explicit TMemo(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    ArrowKeys arrowKeys() const override { return ArrowKeys::Caret; }

    // The lines as the memo holds them; the text is the lines, each ended by a line break.
    QStringList Lines() const;
    bool WantReturns() const { return m_wantReturns; }
    bool WantTabs() const { return m_wantTabs; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_wantReturns;
    bool m_wantTabs;
};
