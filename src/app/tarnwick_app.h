// The application object: start-up, the event loop and shut-down of the process.
#pragma once

#include <QApplication>
#include <memory>

class CDummyWnd;
class InstanceListener;

class CTarnwickApp : public QApplication {
    Q_OBJECT

public:
    CTarnwickApp(int& argc, char** argv);
    ~CTarnwickApp() override;

    // Reads the settings files, makes the shared resources and opens the first window.
    // False ends the process at once, with StartExitCode() as its exit code.
    bool InitInstance();
    int StartExitCode() const { return startExitCode; }
    // Writes the settings files once the last window has gone; the process's exit code.
    int ExitInstance();

private:
    // Says on standard error, and in a box where there is a screen, that the running
    // program did not take this start's command line.
    void ReportNotResponding();

    int startExitCode = 0;
    // Set while this process is the running program that later starts hand over to.
    std::unique_ptr<InstanceListener> instanceListener;
    std::unique_ptr<CDummyWnd> dummyWnd;
};
