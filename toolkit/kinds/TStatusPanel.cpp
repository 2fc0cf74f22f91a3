#include "TStatusPanel.h"
#include "Values.h"

TStatusPanel::TStatusPanel(QObject* parent)
    : QObject(parent)
    , TComponent(desc::KindId::TStatusPanel)
{
}

bool TStatusPanel::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    return TComponent::apply(s, context);
}
