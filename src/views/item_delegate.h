// How the cells of an item list are drawn and edited, in both modes.
#pragma once

#include <QStyledItemDelegate>

class ItemDelegate final : public QStyledItemDelegate {
public:
    // Icon cells all have one size: a 48-pixel icon over one line of the name. Detail
    // cells take the style's size.
    ItemDelegate(bool iconCells, QObject* parent);

    // A cell that shows its text cut short shows the whole text in a tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // An edited name starts with only the part before its extension selected, for
    // folders too, unless the model says its text is no file name. What the user types
    // is never replaced afterwards.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

protected:
    // An edited name is committed by Enter alone. Escape, Tab, or the focus moving on
    // within the window (a click elsewhere, or the list being disabled while the place
    // reloads) end the edit without renaming anything; another window or a menu taking
    // the keys for a while leaves the edit open with its text.
    bool eventFilter(QObject* object, QEvent* event) override;

    // A selected item keeps its icon's own colours: the highlight behind it already marks
    // it, and the style's tint in the highlight colour would make a blue icon vanish on it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    bool iconCells_;
};
