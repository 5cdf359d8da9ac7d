/*
 * A modal chooser that lists applications for a file and starts the one picked. The constructor
 * builds the offered list once and fills the list widget in the same order, so a row number
 * indexes applications_ directly. accept launches the selected entry and closes only when the
 * launch succeeds; otherwise it warns and stays open.
 */
#include "open_with_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

#include "application_launch.h"
#include "desktop_applications.h"

namespace {

// Whether the entry's command line can be given a file at all.
bool TakesFiles(const DesktopEntry& entry)
{
    // Any of the field codes that stand for a file or URL argument is enough. An entry whose
    // command takes none could not be handed the file.
    for (const char16_t* code : {u"%f", u"%F", u"%u", u"%U"})
        if (entry.exec.contains(QStringView(code)))
            return true;
    return false;
}

QList<DesktopEntry> OfferedApplications(const QString& mimeType)
{
    // Programs for the type come first, in the order given. Their ids are collected so that the
    // second pass does not list them twice.
    QList<DesktopEntry> offered = ApplicationsFor(mimeType);
    QSet<QString> ids;
    for (const DesktopEntry& entry : offered)
        ids.insert(entry.id);

    QList<DesktopEntry> others;
    // Hidden entries and entries that take no file are left out. The rest are sorted by name,
    // ignoring case.
    for (const DesktopEntry& entry : InstalledApplications())
        if (!ids.contains(entry.id) && !entry.noDisplay && TakesFiles(entry))
            others.append(entry);
    std::sort(others.begin(), others.end(), [](const DesktopEntry& a, const DesktopEntry& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return offered + others;
}

} // namespace

COpenWithDlg::COpenWithDlg(const QString& file, const QString& mimeType, const QString& workingDirectory,
                           QWidget* parent)
    : QDialog(parent),
      file_(file),
      workingDirectory_(workingDirectory),
      applications_(OfferedApplications(mimeType))
{
    setWindowTitle(tr("Open With"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Choose the program you want to use to open this file:"), this));
    auto* name = new QLabel(QFileInfo(file).fileName(), this);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(name);

    list_ = new QListWidget(this);
    for (const DesktopEntry& entry : applications_) {
        // An absolute icon path is loaded as a file; any other name is looked up in the icon
        // theme.
        QIcon icon = QFileInfo(entry.icon).isAbsolute() ? QIcon(entry.icon) : QIcon::fromTheme(entry.icon);
        // An entry without a name is shown by its id.
        list_->addItem(new QListWidgetItem(icon, entry.name.isEmpty() ? entry.id : entry.name));
    }
    layout->addWidget(list_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    // OK starts disabled and then follows the current row, so it is enabled only while a row is
    // selected.
    okButton_->setEnabled(false);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { okButton_->setEnabled(row >= 0); });
    // Double-clicking an item or pressing Enter on it accepts, just as OK does.
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    // The first row is preselected so that OK works at once.
    if (!applications_.isEmpty())
        list_->setCurrentRow(0);
    resize(420, 380);
}

bool COpenWithDlg::LaunchSelected()
{
    const int row = list_->currentRow();
    // This guards against a row outside the list, because row numbers index applications_
    // directly.
    if (row < 0 || row >= applications_.size())
        return false;
    return LaunchApplication(applications_[row], {file_}, workingDirectory_);
}

void COpenWithDlg::accept()
{
    // Activating the dialog with no current row does nothing, and the dialog stays open.
    if (list_->currentRow() < 0)
        return;
    if (!LaunchSelected()) {
        QMessageBox::warning(this, windowTitle(), tr("The program could not be started."));
        return;
    }
    QDialog::accept();
}
