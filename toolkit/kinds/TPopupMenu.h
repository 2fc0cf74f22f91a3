#pragma once

#include "TComponent.h"

#include <QObject>

// A context menu. It opens only for a control it is attached to, and with no items it would
// show nothing; controls without one show their standard menu.
class TPopupMenu : public QObject, public TComponent {
public:
    explicit TPopupMenu(QObject* parent);
    QObject* qobject() override { return this; }
    int itemCount() const { return 0; }
};
