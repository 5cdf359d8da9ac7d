/*
 * Shows a help file in one shared window: a contents tree beside a text browser whose pages,
 * pictures and style sheets all come from the file. ShowHelp reuses the open window while it shows
 * the same file, replaces it for another file, and then shows the page mapped to the given
 * context. The page view resolves each link and resource against the page on show and reports
 * every page change, so the tree selects the matching entry.
 */
#include "app/help_window.h"

#include <QApplication>
#include <QPointer>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "platform/ui/help_file.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/translated_text.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"

namespace {

// Pages are addressed by a scheme of our own, so that links resolve against the page
// on show and nothing is looked for on the host.
const QString kScheme = QStringLiteral("help");

constexpr int kContentsWidth = 220;
// The starting split gives the contents tree 220 and the page 640 of this width.
constexpr QSize kWindowSize(860, 600);

// Page paths become help URLs whose path is what Page() reads back.
QUrl UrlOf(const std::string& page)
{
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(QString::fromStdString(page));
    return url;
}

QPointer<CHelpWindow>& OpenWindow()
{
    // QPointer turns null once the window deletes itself on close, so a closed window counts as
    // none.
    static QPointer<CHelpWindow> window;
    return window;
}

} // namespace

void OpenHelp(QWidget* window, int context)
{
    // ShowHelp fails only when the help file cannot be opened; the user is then warned.
    if (CHelpWindow::ShowHelp(HelpFilePath(), static_cast<DWORD>(context)))
        return;
    ShowMessageBox(window, QMessageBox::Warning, QApplication::applicationName(),
                   TranslatedText(kStringTextContext, FindString(IDP_FAILED_TO_LAUNCH_HELP)));
}

HelpPageView::HelpPageView(const HelpFile& file, QWidget* parent) : QTextBrowser(parent), file_(file)
{
    // Every click goes to FollowLink, which decides alone what opens; nothing is handed to the
    // desktop.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpPageView::FollowLink);
    // Reports the page after every history change, including Back, so the tree follows.
    connect(this, &QTextBrowser::historyChanged, this, [this] { emit pageShown(QString::fromStdString(Page())); });
}

std::string HelpPageView::Page() const
{
    return source().path().toStdString();
}

void HelpPageView::ShowPage(const std::string& page)
{
    // An empty page name leaves the page on show as it is.
    if (!page.empty())
        setSource(UrlOf(page), QTextDocument::HtmlResource);
}

QVariant HelpPageView::loadResource(int type, const QUrl& name)
{
    // Every resource of a page comes from the file; a picture or style sheet named by
    // another scheme is left out.
    if (name.scheme() != kScheme && !name.isRelative())
        return {};
    // Names are resolved against the page on show, or against the root before any page has loaded.
    const std::string path = ResolveHelpLink(Page().empty() ? "/" : Page(), name.path().toStdString());
    const std::optional<std::string> bytes = file_.Read(path);
    if (!bytes)
        return {};
    // Pages and style sheets are decoded as UTF-8 text; anything else, such as a picture, goes
    // back as raw bytes.
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

void HelpPageView::FollowLink(const QUrl& link)
{
    // A link to an anchor on the page already on show only scrolls, adding no history entry.
    if (link.scheme() == kScheme && link.path().toStdString() == Page() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    // Links of other schemes resolve to no page and are ignored, as are pages the file cannot
    // read; help links resolve from the root.
    const std::string page = link.scheme() == kScheme ? ResolveHelpLink("/", link.path().toStdString()) : std::string();
    if (page.empty() || !file_.Read(page))
        return;
    QUrl target = UrlOf(page);
    // The fragment is kept so the new page scrolls to its anchor.
    target.setFragment(link.fragment());
    setSource(target, QTextDocument::HtmlResource);
}

bool CHelpWindow::ShowHelp(const std::string& path, DWORD context)
{
    CHelpWindow* window = OpenWindow();
    // The new file is opened before the old window is deleted, so a file that fails to open leaves
    // the open window in place.
    if (!window || window->path_ != path) {
        std::unique_ptr<HelpFile> file = HelpFile::Open(path);
        if (!file)
            return false;
        delete window;
        window = new CHelpWindow(std::move(file), path);
        OpenWindow() = window;
    }
    // Show, raise and activate also bring a reused window forward.
    window->ShowContext(context);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

CHelpWindow* CHelpWindow::Current()
{
    return OpenWindow();
}

CHelpWindow::CHelpWindow(std::unique_ptr<HelpFile> file, const std::string& path) : file_(std::move(file)), path_(path)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QString::fromStdString(file_->Title()));
    resize(kWindowSize);

    auto* toolBar = new QToolBar(this);
    backAction = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack),
                                    QString::fromStdU16String(ToolTipText(ID_GO_BACK)));
    // Stays disabled until the page view reports a page to go back to.
    backAction->setEnabled(false);

    contents = new QTreeWidget;
    contents->setHeaderHidden(true);
    contents->setRootIsDecorated(false);
    pageView = new HelpPageView(*file_, this);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(contents);
    splitter->addWidget(pageView);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kContentsWidth, kWindowSize.width() - kContentsWidth});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);

    std::vector<QTreeWidgetItem*> parents;
    // A contents file that cannot be read is parsed as empty text.
    for (const HelpContentsEntry& entry : ParseHelpContents(file_->Read(file_->ContentsFile()).value_or(""))) {
        // The stack keeps one item per open level: depths 0, 1, 1, 0 give a top item with two
        // children, then a second top item; a depth deeper than the stack nests under the last
        // item.
        parents.resize(std::min<std::size_t>(parents.size(), static_cast<std::size_t>(entry.depth)));
        auto* item = parents.empty() ? new QTreeWidgetItem(contents) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdString(entry.name));
        item->setData(0, Qt::UserRole, QString::fromStdString(entry.page));
        parents.push_back(item);
    }
    contents->expandAll();

    connect(backAction, &QAction::triggered, pageView, &QTextBrowser::backward);
    connect(pageView, &QTextBrowser::backwardAvailable, backAction, &QAction::setEnabled);
    // Both activation and a single click show the entry's page, so a mouse click and the Enter key
    // each open it.
    connect(contents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        pageView->ShowPage(item->data(0, Qt::UserRole).toString().toStdString());
    });
    connect(contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        pageView->ShowPage(item->data(0, Qt::UserRole).toString().toStdString());
    });
    connect(pageView, &HelpPageView::pageShown, this, &CHelpWindow::SelectContentsOf);
}

CHelpWindow::~CHelpWindow() = default;

void CHelpWindow::ShowContext(DWORD context)
{
    // A context the file does not map shows its first page.
    std::string page = file_->PageOf(context);
    if (page.empty())
        page = file_->DefaultPage();
    pageView->ShowPage(page);
}

void CHelpWindow::SelectContentsOf(const QString& page)
{
    // The first entry naming the page is selected; with no match the selection stays as it was.
    for (QTreeWidgetItemIterator it(contents); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == page) {
            contents->setCurrentItem(*it);
            return;
        }
    }
}
