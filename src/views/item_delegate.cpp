#include "views/item_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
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
    if (!(option->features & QStyleOptionViewItem::HasDecoration))
        return;
    const QPixmap normal = option->icon.pixmap(option->decorationSize);
    QIcon untinted(normal);
    untinted.addPixmap(normal, QIcon::Selected);
    option->icon = untinted;
}

void ItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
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
