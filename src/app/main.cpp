#include "app/tarnwick_app.h"
#include "platform/shell/command_line.h"

int main(int argc, char** argv)
{
    SetProcessArguments(argc, argv);
    CTarnwickApp app(argc, argv);
    if (!app.InitInstance())
        return app.StartExitCode();
    app.exec();
    return app.ExitInstance();
}
