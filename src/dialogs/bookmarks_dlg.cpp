#include "dialogs/bookmarks_dlg.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>

#include <utility>

#include "platform/kernel/shown_names.h"
#include "platform/shell/shell_info.h"
#include "platform/shell/system_image_list.h"
#include "resources/dialogs/bookmarks_dialog.h"
#include "state/app_state.h"

namespace {

CBookmarksDlg* openOrganiser = nullptr;

int ImageIndex(const char16_t* name, DWORD attributes)
{
    SHFILEINFOW info{};
    SHGetFileInfoW(name, attributes, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES);
    return info.iIcon;
}

} // namespace

// The rows of the organiser: row i is bookmark i, read when drawn. The row count changes
// only when told, as an owner-data list's item count does.
class BookmarkRows : public QAbstractListModel {
public:
    explicit BookmarkRows(QObject* parent)
        : QAbstractListModel(parent),
          folderImage_(ImageIndex(u"a", FILE_ATTRIBUTE_DIRECTORY)),
          serverImage_(ImageIndex(u"\\\\a", 0)),
          count_(static_cast<int>(appState.bookmarkList.size()))
    {
    }

    // Grows or shrinks at the end; the rows that stay are drawn again from the list.
    void SetCount(int count)
    {
        if (count > count_) {
            beginInsertRows({}, count_, count - 1);
            count_ = count;
            endInsertRows();
        } else if (count < count_) {
            beginRemoveRows({}, count, count_ - 1);
            count_ = count;
            endRemoveRows();
        }
        if (count_ > 0)
            emit dataChanged(index(0), index(count_ - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto row = static_cast<std::size_t>(index.row());
        if (!index.isValid() || row >= appState.bookmarkList.size())
            return {};
        const Location& bookmark = appState.bookmarkList[row];
        // A path cut short for the column shows whole in its tip.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return QString::fromStdU16String(ShownPath(bookmark.path));
        if (role == Qt::DecorationRole)
            return SystemImageIcon(bookmark.kind == LocationKind::Server ? serverImage_ : folderImage_);
        return {};
    }

private:
    int folderImage_;
    int serverImage_;
    int count_;
};

CBookmarksDlg* CBookmarksDlg::Open(QWidget* over, PlaceOpener opener)
{
    if (!openOrganiser) {
        openOrganiser = new CBookmarksDlg(std::move(opener));
        openOrganiser->show();
        CenterWindow(*openOrganiser, over);
    }
    openOrganiser->show();
    openOrganiser->raise();
    openOrganiser->activateWindow();
    return openOrganiser;
}

CBookmarksDlg* CBookmarksDlg::Current()
{
    return openOrganiser;
}

CBookmarksDlg::CBookmarksDlg(PlaceOpener opener) : TemplateDialog(bookmarksDialogTemplate), opener_(std::move(opener))
{
    setModal(false);
    rows_ = new BookmarkRows(this);
    list_ = GetDlgItemAs<QAbstractItemView>(this, IDC_BOOKMARK_LIST);
    list_->setModel(rows_);
    list_->setIconSize(QSize(16, 16));
    // The one column fills the list, so that a path is cut short only where the list
    // itself has no more room.
    if (auto* report = qobject_cast<QTreeView*>(list_)) {
        report->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // A double click opens the selection wherever it falls, even below the last row.
    list_->viewport()->installEventFilter(this);
    // Remove acts on the selection alone, so it is offered only while there is one.
    removeButton_ = GetDlgItemAs<QPushButton>(this, IDC_BOOKMARK_REMOVE);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { removeButton_->setEnabled(SelectedRow() >= 0); });
    removeButton_->setEnabled(false);
}

CBookmarksDlg::~CBookmarksDlg()
{
    if (openOrganiser == this)
        openOrganiser = nullptr;
}

void CBookmarksDlg::SetItemCount()
{
    rows_->SetCount(static_cast<int>(appState.bookmarkList.size()));
}

int CBookmarksDlg::SelectedRow() const
{
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void CBookmarksDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_BOOKMARK_UP:
        Move(-1);
        break;
    case IDC_BOOKMARK_DOWN:
        Move(+1);
        break;
    case IDC_BOOKMARK_REMOVE:
        Remove();
        break;
    default:
        // Enter (IDOK) and Escape (IDCANCEL) leave the organiser open.
        break;
    }
}

void CBookmarksDlg::closeEvent(QCloseEvent* event)
{
    // The close box and Alt+F4 end the organiser; the object goes with its window.
    event->accept();
    if (openOrganiser == this)
        openOrganiser = nullptr;
    hide();
    deleteLater();
}

bool CBookmarksDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        OpenSelected();
        return true;
    }
    return TemplateDialog::eventFilter(watched, event);
}

void CBookmarksDlg::Move(int step)
{
    const int row = SelectedRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= static_cast<int>(appState.bookmarkList.size()))
        return;
    std::swap(appState.bookmarkList[static_cast<std::size_t>(row)],
              appState.bookmarkList[static_cast<std::size_t>(other)]);
    SetItemCount();
    Select(other);
}

void CBookmarksDlg::Remove()
{
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(appState.bookmarkList.size()))
        return;
    // The rows after the removed one move up, and the selection stays at its row, on
    // the bookmark that followed. After the last row there is none: the selection
    // would otherwise step back to the row before, and each further Remove would take
    // another bookmark from the end.
    if (row == static_cast<int>(appState.bookmarkList.size()) - 1) {
        list_->selectionModel()->clearSelection();
        list_->selectionModel()->clearCurrentIndex();
    }
    appState.bookmarkList.erase(appState.bookmarkList.begin() + row);
    SetItemCount();
}

void CBookmarksDlg::OpenSelected()
{
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(appState.bookmarkList.size()) || !opener_)
        return;
    // A copy: opening a window may change the list (the recently visited places do not
    // live there, but the opener is free to touch what it likes).
    const Location place = appState.bookmarkList[static_cast<std::size_t>(row)];
    opener_(place);
}

void CBookmarksDlg::Select(int row)
{
    list_->selectionModel()->setCurrentIndex(rows_->index(row),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
