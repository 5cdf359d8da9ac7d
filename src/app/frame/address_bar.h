// The row of buttons under the main toolbar: the bookmarks button, then one button per
// level of the place on show, the last one pressed. The address edit lies over it.
#pragma once

#include <QFrame>
#include <QList>

#include "crumb_levels.h"

class QMenu;
class QToolButton;

class CAddressBar : public QFrame {
    Q_OBJECT

public:
    explicit CAddressBar(QWidget* parent);

    // Replaces the level buttons with those of the place.
    void Rebuild(LocationKind kind, const std::u16string& path);
    // Whether the bar was last built for this place (paths compare exactly).
    bool Shows(LocationKind kind, const std::u16string& path) const;

    const CrumbLevels& Levels() const { return crumbs; }
    QToolButton* BookmarksButton() const { return bookmarksButton; }
    // The menu the bookmarks button drops down; filled afresh each time it opens.
    QMenu* BookmarksMenu() const { return bookmarksMenu; }
    // Root label first, then one per level.
    const QList<QToolButton*>& LevelButtons() const { return levelButtons; }

    // A widget (the address edit) kept over the bar inside its frame.
    void SetCover(QWidget* cover);

signals:
    // Button `index` was clicked: 0 the root label, i level i.
    void levelClicked(int index);
    // A click on the bar where no button is.
    void emptyAreaClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* AddLevelButton(const std::u16string& text, int index);
    // Shows as many levels as the bar has room for, nearest the place first.
    void FitButtons();

    LocationKind shownKind = LocationKind::None;
    std::u16string shownPath;
    CrumbLevels crumbs;
    QToolButton* bookmarksButton;
    QMenu* bookmarksMenu;
    QList<QToolButton*> levelButtons;
    QWidget* cover = nullptr;
};
