#include "TStatusBar.h"
#include "TStatusPanel.h"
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

bool TStatusBar::adopt(TComponent& child)
{
    return dynamic_cast<TStatusPanel*>(&child) != nullptr;
}
