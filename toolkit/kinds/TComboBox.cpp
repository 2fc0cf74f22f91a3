#include "TComboBox.h"
#include "Values.h"

TComboBox::TComboBox(QWidget* parent)
    : QComboBox(parent)
    , TControl(this, desc::KindId::TComboBox)
{
}

bool TComboBox::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    return TControl::apply(s, context);
}
