#pragma once

#include "TControl.h"

#include <QPlainTextEdit>

#include <algorithm>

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
    bool takesEnter() const override { return WantReturns(); }
    bool WantTabs() const { return m_wantTabs; }
    QString Text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    // A read-only memo still moves its caret and selects by the keys, as a read-only edit box does.
    bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool on);
    // The most characters the person may type or paste; 0 for no limit. What the program sets
    // is not held to it.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = std::max(length, 0); }

    // Raised on every change of the text, by the person or the program, once the window is built.
    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool m_wantReturns;
    bool m_wantTabs;
    int m_maxLength = 0;
    // While a setting of the description is taken, the text it sets is no change to report.
    bool m_taking = false;

    // Inserts what the person typed or pasted, as much of it as MaxLength leaves room for.
    void insertWithin(const QString& text);
};
