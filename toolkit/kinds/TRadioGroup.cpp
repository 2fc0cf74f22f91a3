#include "TRadioGroup.h"
#include "Values.h"

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , TControl(this, desc::KindId::TRadioGroup)
{
}

bool TRadioGroup::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    return TControl::apply(s, context);
}
