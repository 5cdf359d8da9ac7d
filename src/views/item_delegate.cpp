#include "views/item_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

#include "views/owner_data_model.h"

ItemDelegate::ItemDelegate(bool iconCells, QObject* parent) : QStyledItemDelegate(parent), iconCells_(iconCells)
{
}

bool ItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    // Room for the text beside or below its icon, as the style lays the cell out.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = view;
    const QRect textRect = widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
    if (!text.isEmpty() && cell.fontMetrics.horizontalAdvance(text) > textRect.width())
        QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    return true;
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (iconCells_)
        return QSize(100, 60 + option.fontMetrics.lineSpacing());
    return QStyledItemDelegate::sizeHint(option, index);
}

void ItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // In details the row is the item, and the list frames the focused row whole.
    if (!iconCells_)
        option->state &= ~QStyle::State_HasFocus;
    if (!(option->features & QStyleOptionViewItem::HasDecoration))
        return;
    const QPixmap normal = option->icon.pixmap(option->decorationSize);
    QIcon untinted(normal);
    untinted.addPixmap(normal, QIcon::Selected);
    option->icon = untinted;
}

void ItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Rows drawn again under an open editor (a re-sort, say) leave the text being
    // typed alone: the view would otherwise put the name now on that row into it.
    constexpr const char* kLoaded = "nameLoaded";
    if (editor->property(kLoaded).toBool())
        return;
    editor->setProperty(kLoaded, true);
    QStyledItemDelegate::setEditorData(editor, index);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    const auto* model = qobject_cast<const OwnerDataModel*>(index.model());
    if (!edit || (model && !model->EditSelectsStem()))
        return;
    const int lastDot = edit->text().lastIndexOf(u'.');
    if (lastDot < 0)
        return;
    // The editor selects everything once it opens, so the selection is set after that.
    QMetaObject::invokeMethod(
        edit, [edit, lastDot] { edit->setSelection(0, lastDot); }, Qt::QueuedConnection);
}

bool ItemDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The base would commit and go on to edit the next row's name.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // The focus moving inside the editor is no end of the edit.
        for (const QWidget* focus = QApplication::focusWidget(); focus; focus = focus->parentWidget())
            if (focus == editor)
                return false;
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
