#include "TScrollBar.h"
#include "Values.h"

TScrollBar::TScrollBar(QWidget* parent)
    : QScrollBar(parent)
    , TControl(this, desc::KindId::TScrollBar)
{
}

bool TScrollBar::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    return TControl::apply(s, context);
}
