#include "TEdit.h"
#include "Values.h"

#include <QFocusEvent>

#include <limits>

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
    , TControl(this, desc::KindId::TEdit)
{
    // Qt's default cap of 32767 characters is not the system's limit.
    setMaxLength(std::numeric_limits<int>::max());
}

bool TEdit::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    if (s.setting == desc::SettingId::Text) {
        setText(values::toString(s));
        return true;
    }
    return TControl::apply(s, context);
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
