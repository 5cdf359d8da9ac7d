#include "app/tarnwick_app.h"
#include "platform/shell/command_line.h"

int main(int argc, char** argv)
{
    SetProcessArguments(argc, argv);
    CTarnwickApp app(argc, argv);
    if (!app.InitInstance())
        return 0;
    app.exec();
    return app.ExitInstance();
}
