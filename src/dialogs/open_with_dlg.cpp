/*
 * Builds the Open With dialog for one file and launches what the user picks in it. The constructor
 * fixes the offered applications once, through OfferedApplications: the type's associated programs
 * first, then every other visible program whose Exec line takes a file, and this program in
 * neither part. UpdateButtons keeps the list, the remember box and OK in step with whether a
 * command line is typed. accept runs LaunchChoice, reports a failure and stays open, or else may
 * store the picked entry as the type's default and closes.
 */
#include "dialogs/open_with_dlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/shell/desktop_applications.h"
#include "platform/shell/exec_line.h"
#include "platform/shell/remembered_application.h"
#include "platform/ui/modal_dialog.h"

namespace {

// The desktop entry this program installs.
const QString kOwnDesktopId = QStringLiteral("org.tarnwick.Tarnwick.desktop");

// A plain substring search for the file and URL field codes; without one, the program would get no
// file at all.
bool TakesFiles(const QString& exec)
{
    for (const char16_t* code : {u"%f", u"%F", u"%u", u"%U"})
        if (exec.contains(QStringView(code)))
            return true;
    return false;
}

// A name with a slash is taken as a path, any other is looked up on the search path;
// canonicalFilePath resolves links, so a link to this program compares equal to it, and an unknown
// program gives an empty string.
QString CanonicalProgram(const QString& program)
{
    const QString found = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

// Tarnwick opens folders; offering it for a file would only bring up a window that
// cannot show the file.
bool IsThisProgram(const DesktopEntry& entry)
{
    if (entry.id == kOwnDesktopId)
        return true;
    const QStringList words = SplitExecLine(entry.exec);
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // Both sides must be non-empty, or two programs that cannot be resolved would compare equal
    // and be dropped.
    return !words.isEmpty() && !self.isEmpty() && CanonicalProgram(words.first()) == self;
}

// The associated entries keep the order ApplicationsFor gives them, and their ids keep each out of
// the second part. For example, associated [Viewer] and installed [zed, Viewer, Atlas] give
// Viewer, Atlas, zed.
QList<DesktopEntry> OfferedApplications(const QString& mimeType)
{
    QList<DesktopEntry> offered;
    QSet<QString> ids;
    for (const DesktopEntry& entry : ApplicationsFor(mimeType)) {
        if (!IsThisProgram(entry)) {
            offered.append(entry);
            ids.insert(entry.id);
        }
    }
    QList<DesktopEntry> others;
    for (const DesktopEntry& entry : InstalledApplications())
        if (!ids.contains(entry.id) && !entry.noDisplay && TakesFiles(entry.exec) && !IsThisProgram(entry))
            others.append(entry);
    std::sort(others.begin(), others.end(), [](const DesktopEntry& a, const DesktopEntry& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return offered + others;
}

// A command line the user typed, read as a desktop entry's Exec line; the file goes
// last when the line does not say where.
DesktopEntry TypedCommand(const QString& line)
{
    DesktopEntry entry;
    // "myprog --flag" becomes "myprog --flag %f" with the name "myprog"; "editor %U" is kept as
    // typed.
    entry.exec = TakesFiles(line) ? line : line + QStringLiteral(" %f");
    const QStringList words = SplitExecLine(line);
    entry.name = words.isEmpty() ? line : words.first();
    return entry;
}

} // namespace

COpenWithDlg::COpenWithDlg(const FileToOpen& file, QWidget* parent)
    : QDialog(parent),
      file_(file),
      applications_(OfferedApplications(file.mimeType))
{
    setWindowTitle(tr("Open With"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Choose the program you want to use to open this file:"), this));
    auto* name = new QLabel(QFileInfo(file.argument).fileName(), this);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(name);

    list_ = new QListWidget(this);
    for (const DesktopEntry& entry : applications_) {
        // An absolute icon path is loaded as a file, any other value as a theme icon name; an
        // entry without a name is shown by its id.
        QIcon icon = QFileInfo(entry.icon).isAbsolute() ? QIcon(entry.icon) : QIcon::fromTheme(entry.icon);
        list_->addItem(new QListWidgetItem(icon, entry.name.isEmpty() ? entry.id : entry.name));
    }
    layout->addWidget(list_);

    layout->addWidget(new QLabel(tr("Or type a command line:"), this));
    commandLine_ = new QLineEdit(this);
    layout->addWidget(commandLine_);
    remember_ = new QCheckBox(tr("Remember this program for files of this type"), this);
    layout->addWidget(remember_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::currentRowChanged, this, &COpenWithDlg::UpdateButtons);
    connect(commandLine_, &QLineEdit::textChanged, this, &COpenWithDlg::UpdateButtons);
    // Double-clicking or pressing Enter on a program launches it at once.
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    // The first program starts selected, so OK works straight away; with an empty list
    // UpdateButtons leaves OK disabled until something is typed.
    if (!applications_.isEmpty())
        list_->setCurrentRow(0);
    UpdateButtons();
    resize(420, 420);
}

void COpenWithDlg::UpdateButtons()
{
    const bool typed = !commandLine_->text().trimmed().isEmpty();
    // A typed command line takes precedence over the list, so the list is greyed out to show that
    // it will be ignored.
    list_->setEnabled(!typed);
    // A typed command line has no desktop entry that the desktop's list could name.
    remember_->setEnabled(!typed && list_->currentRow() >= 0);
    okButton_->setEnabled(typed || list_->currentRow() >= 0);
}

LaunchResult COpenWithDlg::LaunchChoice()
{
    const QString typed = commandLine_->text().trimmed();
    if (!typed.isEmpty())
        return LaunchApplication(TypedCommand(typed), {file_.argument}, file_.workingDirectory);
    const int row = list_->currentRow();
    // Guards the index into applications_, since the list's rows mirror it one for one.
    if (row < 0 || row >= applications_.size())
        return {LaunchFailure::NoHandler, {}, {}};
    return LaunchApplication(applications_[row], {file_.argument}, file_.workingDirectory);
}

void COpenWithDlg::accept()
{
    // accept is also reached through itemActivated, so OK's enabled state is checked here as the
    // single rule for when launching may happen.
    if (!okButton_->isEnabled())
        return;
    const LaunchResult result = LaunchChoice();
    if (!result.Started()) {
        ShowMessageBox(this, QMessageBox::Critical, tr("Error"), LaunchFailureText(result));
        return;
    }
    // The box is enabled only with no typed command and a selected row, so the row indexes the
    // entry that was just launched. The program has already started, so a failure to remember only
    // warns and the dialog still closes.
    if (remember_->isEnabled() && remember_->isChecked() &&
        !RememberDefaultApplication(file_.mimeType, applications_[list_->currentRow()].id))
        ShowMessageBox(this, QMessageBox::Warning, windowTitle(), tr("The choice of program could not be remembered."));
    QDialog::accept();
}
