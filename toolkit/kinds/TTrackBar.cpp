#include "TTrackBar.h"
#include "Values.h"

TTrackBar::TTrackBar(QWidget* parent)
    : QSlider(parent)
    , TControl(this, desc::KindId::TTrackBar)
{
}

bool TTrackBar::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    return TControl::apply(s, context);
}
