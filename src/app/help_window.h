// The help window: the contents of the program's help file beside the page on show,
// with Back. Links between pages stay inside the file; nothing in a page can start a
// program or reach the network. One window serves the whole process, as the help of
// every window is one book.
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <memory>

#include "platform/base/win_types.h"

class HelpFile;
class QAction;
class QTreeWidget;
class QTreeWidgetItem;

// The page area: reads every page and picture from the help file.
class HelpPageView : public QTextBrowser {
    Q_OBJECT

public:
    HelpPageView(const HelpFile& file, QWidget* parent);

    // The page on show, as a path inside the file ("/index.html").
    std::string Page() const;
    void ShowPage(const std::string& page);

    QVariant loadResource(int type, const QUrl& name) override;

signals:
    void pageShown(const QString& page);

private:
    void FollowLink(const QUrl& link);

    const HelpFile& file_;
};

// Opens the help file beside the executable at help context `context` for `window`; a
// file that cannot be read gives "Failed to launch help." and nothing else.
void OpenHelp(QWidget* window, int context);

class CHelpWindow : public QWidget {
    Q_OBJECT

public:
    // Shows help context `context` in the one help window of the process, opening it on
    // `path` first. False, and nothing shown, when that file cannot be read.
    static bool ShowHelp(const std::string& path, DWORD context);

    ~CHelpWindow() override;

    // The one open window, or null.
    static CHelpWindow* Current();

    QTreeWidget* contents = nullptr;
    HelpPageView* pageView = nullptr;
    QAction* backAction = nullptr;

private:
    CHelpWindow(std::unique_ptr<HelpFile> file, const std::string& path);
    void ShowContext(DWORD context);
    void SelectContentsOf(const QString& page);

    std::unique_ptr<HelpFile> file_;
    std::string path_;
};
