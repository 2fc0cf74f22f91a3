#pragma once

#include <QObject>
#include <QPointer>

class TForm;

namespace form {

// Which form is the application's active one. A form's activation is raised when the keyboard
// focus comes to it from another form, or for the first time; not when it comes back from
// another program or from a window that is no form (a message box, a menu), nor again for each
// activation event a window system sends while nothing changed. It watches the forms it is
// given, and only their events: a key press elsewhere costs nothing more.
class Activation : public QObject {
public:
    using QObject::QObject;

    void watch(TForm& form);

    TForm* activeForm() const { return m_active; }
    void setActiveForm(TForm* form) { m_active = form; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Goes null with the form, so that a form built later at the same address is not taken
    // for this one.
    QPointer<TForm> m_active;
};

}  // namespace form
