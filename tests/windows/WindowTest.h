#pragma once

// What the window tests share: the application object made as the programs make it, a fresh
// window per test, shown and active, and pixel helpers that compare with the palette.

#include "toolkit/form/TApplication.h"
#include "toolkit/form/TForm.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <memory>

namespace windowtest {

// Builds a window of class Form the way the shell does, shows it and waits until it is active.
template <class Form>
std::unique_ptr<Form> showWindow(Form*& global, ShowState state = ShowState::Normal)
{
    TApplication::instance()->setFocusedForm(nullptr);
    auto form = std::make_unique<Form>(TApplication::instance());
    global = form.get();
    form->build();
    form->showWithState(state);
    if (state != ShowState::Minimized && !QTest::qWaitForWindowActive(form.get()))
        qWarning("the window did not become active");
    // The activation event is raised from the loop once the window is active.
    QCoreApplication::processEvents();
    return form;
}

// Runs `trigger`, which opens a context menu, and returns the texts of the menu it opened.
template <class F>
QStringList contextMenuOf(F trigger)
{
    trigger();
    QStringList texts;
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
        return texts;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    menu->close();
    return texts;
}

// The window as drawn, in client coordinates.
QImage grabClient(QWidget& form);

// The window as the screen shows it now: what its backing store holds after every repaint.
QImage onScreen(QWidget& form);

// How many pixels two pictures differ in; -1 when their sizes do.
int differingPixels(const QImage& a, const QImage& b);

QColor paletteColor(const QWidget& w, QPalette::ColorRole role);

// Runs a Qt Test object inside an application object made as the programs make theirs.
int run(QObject& test, int argc, char** argv);

}  // namespace windowtest

#define WINDOW_TEST_MAIN(TestClass)                        \
    int main(int argc, char** argv)                        \
    {                                                      \
        TApplication application(argc, argv);              \
        TestClass test;                                    \
        return windowtest::run(test, argc, argv);          \
    }
