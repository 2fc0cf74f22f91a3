#pragma once

#include "TControl.h"

#include <QLineEdit>

class QValidator;

// A single-line edit with a sunken border. Its height follows its font; keyboard focus selects
// the whole text, a click places the caret.
class TEdit : public QLineEdit, public TControl {
public:
    explicit TEdit(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    ArrowKeys arrowKeys() const override { return ArrowKeys::Caret; }
    int heightForTextHeight(int textHeight) const override;

    // The text and whether it may be changed are the line edit's own: setText(), setReadOnly().
    QString Text() const { return text(); }
    bool ReadOnly() const { return isReadOnly(); }
    // The most characters the person may enter; 0 for no limit, which the line edit's own
    // setMaxLength() would take for none at all.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    // Shown for each character of the text in its place, empty to show the text itself. While it
    // is set the text can be neither copied nor cut, and screen readers are not told it.
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString& mask);
    // Letters turn to that case as they are typed, pasted or set.
    desc::EditCharCase CharCase() const { return m_charCase; }
    void setCharCase(desc::EditCharCase charCase);

    // Raised on every change of the text, by the person or the program, once the window is built.
    TNotifyEvent OnChange;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int m_maxLength = 0;
    QString m_passwordChar;
    desc::EditCharCase m_charCase = desc::EditCharCase::ecNormal;
    QValidator* m_caseValidator = nullptr;
    // While a setting of the description is taken, the text it sets is no change to report.
    bool m_taking = false;
};
