#include "TProgressBar.h"
#include "Values.h"

TProgressBar::TProgressBar(QWidget* parent)
    : QProgressBar(parent)
    , TControl(this, desc::KindId::TProgressBar)
{
}

bool TProgressBar::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    return TControl::apply(s, context);
}
