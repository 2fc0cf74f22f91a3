#include "TEdit.h"
#include "Values.h"

#include "toolkit/paint/CachingStyle.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QValidator>

#include <limits>
#include <utility>

namespace {

// Turns letters to one case as they come in, whichever way they come: a line edit runs its
// validator over every change of its text and takes the text it returns. One character at a
// time, so that the text keeps its length and the caret its place ("ß" stays as it is).
class CaseValidator : public QValidator {
public:
    CaseValidator(desc::EditCharCase charCase, QObject* parent)
        : QValidator(parent)
        , m_upper(charCase == desc::EditCharCase::ecUpperCase)
    {
    }

    State validate(QString& input, int&) const override
    {
        for (QChar& c : input)
            c = m_upper ? c.toUpper() : c.toLower();
        return Acceptable;
    }

private:
    bool m_upper;
};

}  // namespace

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
    , TControl(this, desc::KindId::TEdit)
{
    // Qt's default cap of 32767 characters is not the system's limit.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange && !m_taking)
            OnChange(this);
    });
}

bool TEdit::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    using enum desc::SettingId;
    const QScopedValueRollback taking(m_taking, true);
    switch (s.setting) {
    case Text: setText(values::toString(s)); break;
    case ReadOnly: setReadOnly(values::toBool(s)); break;
    case MaxLength: setMaxLength(values::toInt(s)); break;
    case PasswordChar: setPasswordChar(values::toString(s)); break;
    case CharCase: setCharCase(values::toEnum<desc::EditCharCase>(s)); break;
    case OnChange: this->OnChange = context.handler(s.number()); break;
    default: return TControl::apply(s, context);
    }
    return true;
}

void TEdit::setMaxLength(int length)
{
    m_maxLength = std::max(length, 0);
    QLineEdit::setMaxLength(m_maxLength ? m_maxLength : std::numeric_limits<int>::max());
}

void TEdit::setPasswordChar(const QString& mask)
{
    // One character of 16 bits, as validation holds the description to: half of a pair is no
    // character, and the mask cannot show one past them.
    m_passwordChar = mask.isEmpty() || mask[0].isSurrogate() ? QString() : mask.left(1);
    // Qt masks with the style's character, its own bullet; the application's style answers
    // with the one asked for, which the edit reads again on a style change.
    setProperty(CachingStyle::kPasswordCharacter, m_passwordChar.isEmpty() ? 0 : int(m_passwordChar[0].unicode()));
    QEvent restyled(QEvent::StyleChange);
    QCoreApplication::sendEvent(this, &restyled);
    setEchoMode(m_passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TEdit::setCharCase(desc::EditCharCase charCase)
{
    if (charCase == m_charCase)
        return;
    m_charCase = charCase;
    QValidator* turning = charCase == desc::EditCharCase::ecNormal ? nullptr : new CaseValidator(charCase, this);
    QValidator* previous = std::exchange(m_caseValidator, turning);
    setValidator(m_caseValidator);
    delete previous;
    // What the edit holds already turns too.
    if (m_caseValidator) {
        QString turned = text();
        int caret = cursorPosition();
        m_caseValidator->validate(turned, caret);
        if (turned != text())
            setText(turned);
    }
}

int TEdit::heightForTextHeight(int textHeight) const
{
    return textHeight + 8;
}

void TEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    switch (e->reason()) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
        // A click places the caret; a menu closing or the window coming back leaves things be.
        break;
    default:
        selectAll();
        break;
    }
}

void TEdit::keyPressEvent(QKeyEvent* e)
{
    // Qt copies no masked text, but cuts it all the same: the text would go without a trace.
    if (echoMode() != QLineEdit::Normal && (e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Copy))) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
