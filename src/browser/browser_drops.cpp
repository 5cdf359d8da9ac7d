/*
 * Gives each item view of a browser a drop callback that turns the point under the cursor into a
 * destination folder through PasteDestination, or an empty string when there is none.
 */
#include "browser/browser_drops.h"

#include <QAbstractItemView>

#include "browser/file_browser.h"
#include "browser/selected_paths.h"
#include "views/file_drop.h"

void AcceptFileDrops(CFileBrowser& browser)
{
    for (QAbstractItemView* view : browser.findChildren<QAbstractItemView*>()) {
        FileDropTarget::Attach(view, [&browser, view](const QPoint& point) {
            std::vector<int> rows;
            const QModelIndex index = view->indexAt(point);
            const FileList* list = browser.fileList.get();
            // A file row is no destination of its own: the drop lands beside it.
            if (index.isValid() && list && index.row() < list->GetSize() &&
                ((*list)[index.row()].attributes & FILE_ATTRIBUTE_DIRECTORY))
                rows.push_back(index.row());
            // With no row chosen, PasteDestination is given an empty list and answers for the
            // place on show; when it fails, the partly filled result is cleared.
            std::u16string destination;
            if (!PasteDestination(browser.kind, browser.path, list, rows, destination))
                destination.clear();
            return destination;
        });
    }
}
