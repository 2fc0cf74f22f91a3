#pragma once

#include "TControl.h"

#include <QLineEdit>

// A single-line edit with a sunken border. Its height follows its font; keyboard focus selects
// the whole text, a click places the caret.
class TEdit : public QLineEdit, public TControl {
public:
    explicit TEdit(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    ArrowKeys arrowKeys() const override { return ArrowKeys::Caret; }
    int heightForTextHeight(int textHeight) const override;

    QString Text() const { return text(); }

protected:
    void focusInEvent(QFocusEvent* e) override;
};
