#pragma once

#include "TControl.h"

#include <QWidget>

// An image area. No picture is ever loaded, so it paints nothing and the form shows through.
class TImage : public QWidget, public TControl {
public:
    QAccessibleInterface* accessibleInterface() override;
    explicit TImage(QWidget* parent);
};
