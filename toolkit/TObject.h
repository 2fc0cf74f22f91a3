#pragma once

#include "toolkit/description/Ast.h"

#include <QString>

#include <functional>

class QObject;
class TForm;

class TObject {
public:
    virtual ~TObject() = default;
};

// An event binding: what a description's "OnX = Handler();" becomes at run time.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// What a component needs from its form while it takes its settings.
class SettingContext {
public:
    virtual ~SettingContext() = default;
    virtual TNotifyEvent handler(const std::string& name) const = 0;
    virtual class TComponent* component(const std::string& name) const = 0;
};

// Anything a description can name: controls, timers, menus and the form itself.
class TComponent : public TObject {
public:
    virtual QObject* qobject() = 0;
    QString name() const;

    // Takes one setting of the description. Returns false when this kind has no such setting,
    // which a test holds against the registry of kinds.
    virtual bool applySetting(const desc::Setting& setting, const SettingContext& context);
};
