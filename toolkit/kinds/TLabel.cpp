#include "TLabel.h"
#include "Values.h"

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
    , TControl(this, desc::KindId::TLabel)
{
}

bool TLabel::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    return TControl::apply(s, context);
}
