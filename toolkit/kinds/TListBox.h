#pragma once

#include "TControl.h"

#include <QListWidget>

// A list of items in a sunken box, one or several of which are selected.
class TListBox : public QListWidget, public TControl {
public:
    explicit TListBox(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
};
