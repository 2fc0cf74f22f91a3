#include "TListBox.h"
#include "Values.h"

TListBox::TListBox(QWidget* parent)
    : QListWidget(parent)
    , TControl(this, desc::KindId::TListBox)
{
}

bool TListBox::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    return TControl::apply(s, context);
}
