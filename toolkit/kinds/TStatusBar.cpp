#include "TStatusBar.h"
#include "Values.h"

TStatusBar::TStatusBar(QWidget* parent)
    : QWidget(parent)
    , TControl(this, desc::KindId::TStatusBar)
{
}

bool TStatusBar::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    return TControl::apply(s, context);
}
