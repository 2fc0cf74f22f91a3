#pragma once

#include "TForm.h"
#include "toolkit/kinds/TComponent.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

namespace form {
class Activation;
}
class QApplication;
class QSocketNotifier;

// The application object: one per process. It owns the main form and runs the event loop.
class TApplication : public TComponent {
public:
    // Reads only the start-up show state a launcher may pass (-iconic, -maximized); every other
    // argument is ignored, and Qt is handed nothing it could act on.
    TApplication(int argc, char** argv);
    ~TApplication() override;

    static TApplication* instance();

    QObject* qobject() override;
    // The forms the application owns take part in its activation.
    void formCreated(TForm& form) override;
    QString Title() const { return m_title; }
    ShowState showState() const { return m_showState; }

    // Sets `ref` before the form is built, so the form's own code may use it while it is.
    template <class T>
    void createForm(T*& ref)
    {
        auto form = std::make_unique<T>(this);
        ref = form.get();
        form->build();
        adoptMainForm(std::move(form));
    }

    // Shows the main form in the show state the program was started with, dispatches events
    // until it closes, then destroys it. Returns the process's exit code.
    int run();

    // Shows a form as the desktop is to know the program's windows: at its stored outer
    // geometry, with the application title as its class and icon name. run() does this for
    // the main form; a tool that builds its windows as it goes does it for each.
    void showForm(TForm& form, ShowState state);

    // The form that last took the keyboard focus; activation is raised only on a change.
    TForm* focusedForm() const;
    void setFocusedForm(TForm* form);
    TForm* mainForm() const { return m_mainForm.get(); }

    // What a termination signal (SIGTERM, SIGINT, SIGHUP) does, from the event loop, in place of
    // the orderly close: for a tool that holds work a close would ask about, and must keep
    // without asking. An empty one gives the close back.
    void setTermination(std::function<void()> handler) { m_onTermination = std::move(handler); }

private:
    void adoptMainForm(std::unique_ptr<TForm> form);
    void installTerminationHandlers();
    void markWindow();

    std::vector<QByteArray> m_qtArgs;
    std::vector<char*> m_qtArgv;
    int m_qtArgc = 0;
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<TForm> m_mainForm;
    form::Activation* m_activation = nullptr;  // the application object's child
    QString m_title;
    ShowState m_showState = ShowState::Normal;
    QSocketNotifier* m_termination = nullptr;
    std::function<void()> m_onTermination;
};
