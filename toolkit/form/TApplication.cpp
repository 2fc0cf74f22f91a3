#include "TApplication.h"

#include "Activation.h"

#include "toolkit/kinds/Accessibility.h"
#include "toolkit/paint/CachingStyle.h"
#include "toolkit/platform/ApplicationSetup.h"
#include "toolkit/platform/ApplicationTitle.h"
#include "toolkit/platform/DisplayConnection.h"
#include "toolkit/platform/SessionManagement.h"
#include "toolkit/platform/Translations.h"
#include "toolkit/platform/WindowIcon.h"
#include "toolkit/platform/X11Window.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

TApplication* g_application = nullptr;
int g_signalPipe[2] = {-1, -1};

// How long the event loop has to take up a termination signal. A loop held by one long piece of
// work (formview checking a description near the size limit) would otherwise leave the session
// manager's request unanswered for as long as the work takes.
constexpr unsigned kTerminationGraceSeconds = 3;
volatile std::sig_atomic_t g_terminatingSignal = 0;

void onTerminationSignal(int sig)
{
    const char byte = 1;
    // Only async-signal-safe work here; the event loop does the rest.
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &byte, 1);
    if (g_terminatingSignal == 0) {
        g_terminatingSignal = sig;
        ::alarm(kTerminationGraceSeconds);
    }
}

// The loop did not take the signal up in time: the process ends by it, as it would with no
// handler at all.
void onTerminationOverdue(int)
{
    const int sig = g_terminatingSignal;
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

TApplication::TApplication(int argc, char** argv)
{
    g_application = this;
    const char* program = argc > 0 && argv[0] ? argv[0] : "";
    const std::string file = programFile(program);
    m_title = QString::fromStdString(applicationTitle(file));
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-iconic") == 0)
            m_showState = ShowState::Minimized;
        else if (std::strcmp(argv[i], "-maximized") == 0)
            m_showState = ShowState::Maximized;
    }

    setup::beforeApplication();
    display::watch(file.substr(file.rfind('/') + 1), display::choosePlatform());

    // Qt names the windows it makes itself (WM_CLASS) after this.
    m_qtArgs.push_back(QByteArray::fromStdString(file));
    for (auto& a : m_qtArgs)
        m_qtArgv.push_back(a.data());
    m_qtArgv.push_back(nullptr);
    m_qtArgc = static_cast<int>(m_qtArgs.size());
    m_app = std::make_unique<QApplication>(m_qtArgc, m_qtArgv.data());
    m_activation = new form::Activation(m_app.get());
    display::started();
    session::outliveTheManager();
    // What a Wayland dock matches against the installed desktop entry; not the display name,
    // which Qt would append to every caption.
    QGuiApplication::setDesktopFileName(m_title);
    // The faces a window repeats are drawn once, pixel for pixel as Qt's style draws them.
    setup::afterApplication([](QStyle* qtStyle) -> QStyle* { return new CachingStyle(qtStyle); });
    accessibility::install();
    translations::install();
    windowicon::install();
    installTerminationHandlers();
}

TApplication::~TApplication()
{
    m_mainForm.reset();
    delete m_termination;
    m_app.reset();
    for (int& fd : g_signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    g_application = nullptr;
}

TApplication* TApplication::instance()
{
    return g_application;
}

QObject* TApplication::qobject()
{
    return m_app.get();
}

void TApplication::formCreated(TForm& form)
{
    m_activation->watch(form);
}

TForm* TApplication::focusedForm() const
{
    return m_activation->activeForm();
}

void TApplication::setFocusedForm(TForm* form)
{
    m_activation->setActiveForm(form);
}

void TApplication::adoptMainForm(std::unique_ptr<TForm> form)
{
    m_mainForm = std::move(form);
}

void TApplication::installTerminationHandlers()
{
    // A session ends its programs with these at log-off or shutdown; they end the same orderly
    // way as a close, through the event loop.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    m_termination = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_termination, &QSocketNotifier::activated, m_app.get(), [this] {
        char byte;
        [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &byte, 1);
        // Taken up: what follows is the program's orderly ending, however long it asks.
        ::alarm(0);
        g_terminatingSignal = 0;
        if (m_onTermination)
            m_onTermination();
        else if (m_mainForm)
            m_mainForm->close();
        else
            QApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
    struct sigaction overdue {};
    overdue.sa_handler = onTerminationOverdue;
    sigemptyset(&overdue.sa_mask);
    ::sigaction(SIGALRM, &overdue, nullptr);
    // libxcb writes to the X server's socket without MSG_NOSIGNAL: when the server goes away
    // between a write and the read that would have seen it gone, the write's SIGPIPE would end
    // the program before Qt sees the broken connection that ends it quietly.
    ::signal(SIGPIPE, SIG_IGN);
}

int TApplication::run()
{
    if (m_mainForm) {
        showForm(*m_mainForm, m_showState);
        QApplication::exec();
    }
    m_mainForm.reset();
    return 0;
}

void TApplication::showForm(TForm& form, ShowState state)
{
    form.placeAtOuterGeometry();
    // The desktop shows the application's title, not the caption, for the program itself.
    form.setWindowIconText(m_title);
    x11::setApplicationTitle(form, m_title);
    form.showWithState(state);
}
