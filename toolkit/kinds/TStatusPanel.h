#pragma once

#include "TComponent.h"

#include <QObject>

// One panel of a status bar: a text in a part of the bar's width, set in or out of it.
class TStatusPanel : public QObject, public TComponent {
public:
    explicit TStatusPanel(QObject* parent);
    QObject* qobject() override { return this; }
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
};
