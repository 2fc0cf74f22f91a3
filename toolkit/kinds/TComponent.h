#pragma once

#include "description/Ast.h"
#include "description/Blueprint.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;
class TForm;

class TObject {
public:
    virtual ~TObject() = default;
};

// An event binding: what a description's "OnX = Handler();" becomes at run time.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// What a component needs from the window being built while it takes its settings: the
// components and handlers that resolved settings name by index.
class BuildContext {
public:
    virtual ~BuildContext() = default;
    virtual class TComponent* component(std::int64_t index) const = 0;
    virtual TNotifyEvent handler(std::int64_t index) const = 0;
};

// The same by name, for a setting taken as a description states it.
class SettingContext {
public:
    virtual ~SettingContext() = default;
    virtual TNotifyEvent handler(const std::string& name) const = 0;
    virtual class TComponent* component(const std::string& name) const = 0;
};

// Anything a description can name: controls, timers, menus and the form itself.
class TComponent : public TObject {
public:
    TComponent() = default;  // the application's, of no kind
    explicit TComponent(desc::KindId kind)
        : m_kind(kind)
    {
    }

    virtual QObject* qobject() = 0;
    // The row of the table the component is of; none for the application.
    std::optional<desc::KindId> kind() const { return m_kind; }
    QString name() const;

    // Takes one resolved setting. Returns false when this kind has no such setting, which a
    // test holds against the table of kinds and settings.
    virtual bool apply(const desc::ResolvedSetting& step, const BuildContext& context);

    // Takes one setting as a description states it: resolved against the component's kind in
    // the table, then taken as apply() takes it.
    bool applySetting(const desc::Setting& setting, const SettingContext& context);

    // Takes a component the description puts inside this one, as it is made and before any
    // of its settings: a container's control onto its client area, a menu's item into it.
    // Returns false for a child this kind cannot hold, which validation has refused.
    virtual bool adopt(TComponent& child);

    // Whether a setting the component took holds what it could not use, which the text alone
    // cannot tell (a picture whose bytes measure whole but do not decode). False by default.
    virtual bool undecoded(desc::SettingId) const { return false; }

    // Each form made with this component as its owner tells it so as it is made, so that an
    // owner keeps what it must of its forms (the application watches their activation)
    // without the form knowing what its owner is. Nothing by default.
    virtual void formCreated(TForm&) {}

private:
    std::optional<desc::KindId> m_kind;
};
