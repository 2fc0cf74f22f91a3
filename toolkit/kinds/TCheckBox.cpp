#include "TCheckBox.h"
#include "Values.h"

TCheckBox::TCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , TControl(this, desc::KindId::TCheckBox)
{
}

bool TCheckBox::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    return TControl::apply(s, context);
}
