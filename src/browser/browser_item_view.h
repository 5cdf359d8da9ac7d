// The two item views of a file browser (icons and details) with the behaviour they share:
// type-ahead answered from the listing, Enter opening the selection, the middle-button
// gesture with its line, and the extra mouse buttons moving through the history.
#pragma once

#include <QHelpEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>

#include "file_browser.h"

template <class View>
class BrowserItemView : public View {
public:
    explicit BrowserItemView(CFileBrowser* browser) : View(browser), browser_(browser) {}

    void keyboardSearch(const QString& search) override { browser_->TypeAhead(search); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            this->state() != QAbstractItemView::EditingState) {
            browser_->OpenSelected((event->modifiers() & Qt::ShiftModifier) != 0);
            event->accept();
            return;
        }
        View::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        // Qt gives the first row the focus when the view gains it without one; here a row
        // has the focus only once the user put it there, so that a place left untouched
        // remembers no row to select when the user comes back.
        const bool hadCurrent = this->currentIndex().isValid();
        View::focusInEvent(event);
        if (!hadCurrent && this->selectionModel())
            this->selectionModel()->clearCurrentIndex();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (browser_->MousePress(event->button(), event->position().toPoint()))
            event->accept();
        else
            View::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (browser_->MouseMove(event->position().toPoint()))
            event->accept();
        else
            View::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (browser_->MouseRelease(event->button(), event->position().toPoint()))
            event->accept();
        else
            View::mouseReleaseEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->accept();
            return;
        }
        View::mouseDoubleClickEvent(event);
        browser_->OpenSelected(false);
    }

    void paintEvent(QPaintEvent* event) override
    {
        View::paintEvent(event);
        if (browser_->gestureActive) {
            QPainter painter(this->viewport());
            browser_->PaintGesture(painter);
        }
    }

private:
    CFileBrowser* browser_;
};

// Shows a cell's whole text in a tip when the cell shows it shortened.
class LabelTipDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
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
};

// Every cell of the icon view has one size: a 48-pixel icon over one line of its name.
class IconCellDelegate final : public LabelTipDelegate {
public:
    using LabelTipDelegate::LabelTipDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(100, 60 + option.fontMetrics.lineSpacing());
    }
};

// Large icons with their names below, in rows that wrap at the view's width. Laid out as a
// flowing list of equal cells rather than as free-standing icons, so that a folder of
// 100,000 items is placed by arithmetic instead of item by item.
class BrowserIconView final : public BrowserItemView<QListView> {
public:
    explicit BrowserIconView(CFileBrowser* browser) : BrowserItemView<QListView>(browser)
    {
        setViewMode(QListView::ListMode);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setUniformItemSizes(true);
        setSpacing(4);
        setIconSize(QSize(48, 48));
        setTextElideMode(Qt::ElideMiddle);
        setItemDelegate(new IconCellDelegate(this));
    }

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override
    {
        BrowserItemView<QListView>::initViewItemOption(option);
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }
};

using BrowserDetailsView = BrowserItemView<QTreeView>;
