/*
 * A component's name is its Qt object's name, and by default no setting is accepted.
 */
#include "TObject.h"

#include <QObject>

QString TComponent::name() const
{
    return const_cast<TComponent*>(this)->qobject()->objectName();
}

bool TComponent::applySetting(const desc::Setting&, const SettingContext&)
{
    return false;
}
