#pragma once

#include "toolkit/form/TApplication.h"

namespace shell {

// What every program does: bring up the application, build its one window with the global
// reference set first, run the loop until the window closes, and end with the loop's code.
template <class Form>
int run(int argc, char** argv, Form*& mainForm)
{
    TApplication application(argc, argv);
    application.createForm(mainForm);
    const int code = application.run();
    mainForm = nullptr;
    return code;
}

}  // namespace shell
