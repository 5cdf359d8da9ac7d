/*
 * Information switches end the process with status 0 before anything else; otherwise the
 * application starts, runs its event loop and shuts down.
 */
#include <iostream>

#include "app/information_switches.h"
#include "app/tarnwick_app.h"
#include "platform/shell/command_line.h"

int main(int argc, char** argv)
{
    if (AnswerInformationSwitch(argc, argv, std::cout))
        return 0;
    SetProcessArguments(argc, argv);
    CTarnwickApp app(argc, argv);
    if (!app.InitInstance())
        return app.StartExitCode();
    app.exec();
    return app.ExitInstance();
}
