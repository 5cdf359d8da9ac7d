/*
 * Turns the constant menu, accelerator and toolbar tables into Qt objects. Menus are built
 * recursively from MenuItemData, storing each command id in the action's data(), so
 * FindMenuCommand and FindToolBarCommand can find actions by id later. Shortcuts and toolbar
 * buttons all report through one onCommand callback taking the command id. Toolbar images come
 * from SVG resources drawn by SvgIconEngine. Every menu text and key string passes through Text
 * before use.
 */
#include "menu_builder.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QShortcut>
#include <QString>
#include <QSvgRenderer>
#include <QToolBar>

#include "platform/ui/translated_text.h"
#include "resource_ids.h"
#include "svg_icon_engine.h"

namespace {

// Translates in the menu context; accelerator key strings go through it as well, so a translation
// can change a key.
QString Text(const char16_t* text)
{
    return TranslatedText(kMenuTextContext, text);
}

} // namespace

QMenu* BuildPopupMenu(std::span<const MenuItemData> items, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    AppendMenuItems(menu, items);
    return menu;
}

void AppendMenuItems(QMenu* menu, std::span<const MenuItemData> items)
{
    for (const MenuItemData& item : items) {
        // A null text means a separator; the item's id and popup are then ignored.
        if (!item.text) {
            menu->addSeparator();
            continue;
        }
        QAction* action;
        // A submenu's own action gets no data(); its commands are found only by recursing into it.
        // The submenu is parented to `menu`, which owns it.
        if (!item.popup.empty()) {
            QMenu* submenu = BuildPopupMenu(item.popup, menu);
            submenu->setTitle(Text(item.text));
            action = menu->addMenu(submenu);
        } else {
            action = menu->addAction(Text(item.text));
            action->setData(item.id);
        }
        // Applies to commands and submenus alike.
        action->setEnabled(!item.grayed);
    }
}

QMenu* LoadPopupMenu(int menuId, int popupIndex, QWidget* parent)
{
    const MenuData* data = FindMenu(menuId);
    // Returns null for an unknown menu id or an out-of-range index. For example, networkMenu has
    // two popups, so index 2 yields null there while computerMenu accepts 0 to 2.
    if (!data || popupIndex < 0 || static_cast<std::size_t>(popupIndex) >= data->popups.size())
        return nullptr;
    const MenuItemData& popup = data->popups[static_cast<std::size_t>(popupIndex)];
    // Built from the popup's items, not the popup entry itself; the entry's text (such as "None")
    // becomes only the title.
    QMenu* menu = BuildPopupMenu(popup.popup, parent);
    menu->setTitle(Text(popup.text));
    return menu;
}

QAction* FindMenuCommand(const QMenu* menu, UINT id)
{
    for (QAction* action : menu->actions()) {
        // Depth-first in menu order, so with a duplicated id the first occurrence wins, even one
        // inside an earlier submenu.
        if (QMenu* submenu = action->menu()) {
            if (QAction* found = FindMenuCommand(submenu, id))
                return found;
        } else if (!action->isSeparator() && action->data().toUInt() == id) {
            return action;
        }
    }
    return nullptr;
}

QAction* MenuItemAt(const QMenu* menu, int position)
{
    const QList<QAction*> actions = menu->actions();
    // Position counts separators and submenus among the menu's direct actions only; out of range
    // gives null.
    return position >= 0 && position < actions.size() ? actions[position] : nullptr;
}

QList<QShortcut*> InstallAccelerators(int tableId, QWidget* widget, const std::function<void(UINT)>& onCommand)
{
    QList<QShortcut*> shortcuts;
    const AcceleratorTable* table = FindAccelerators(tableId);
    if (!table)
        return shortcuts;
    for (const AcceleratorData& entry : table->entries) {
        // Each shortcut is parented to `widget`; the returned list lets the caller reach them
        // later.
        auto* shortcut = new QShortcut(QKeySequence(Text(entry.keys), QKeySequence::PortableText), widget);
        // Fires only while the focus is on `widget` or one of its children.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const UINT command = entry.command;
        // The lambda holds its own copy of onCommand and the command, so it still works after the
        // caller's function object goes away. Using `widget` as context ends the connection with
        // the widget.
        QObject::connect(shortcut, &QShortcut::activated, widget, [onCommand, command] { onCommand(command); });
        shortcuts.append(shortcut);
    }
    return shortcuts;
}

QToolBar* BuildCommandToolBar(QMainWindow* window, const QString& objectName, int bitmapId,
                              std::span<const ToolBarButton> buttons, const std::function<void(UINT)>& onCommand)
{
    auto* toolBar = new QToolBar(window);
    toolBar->setObjectName(objectName);
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    // Icons are requested at 24 pixels; StripImage's sizes come from the strip itself.
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    window->addToolBar(Qt::TopToolBarArea, toolBar);

    // A QActionGroup is exclusive by default, so checking one view mode unchecks the other. The
    // group belongs to the window and is created even if neither command is present.
    auto* viewModes = new QActionGroup(window);
    for (const ToolBarButton& button : buttons) {
        // A zero command adds a separator, and the row's image is ignored.
        if (!button.command) {
            toolBar->addSeparator();
            continue;
        }
        // A missing strip or image gives a null icon; the tooltip string also becomes the action's
        // text.
        QAction* action = toolBar->addAction(StripImage(bitmapId, button.image),
                                             QString::fromStdU16String(ToolTipText(button.command)));
        action->setData(button.command);
        const UINT command = button.command;
        QObject::connect(action, &QAction::triggered, window, [onCommand, command] { onCommand(command); });
        if (command == ID_VIEW_ICONS || command == ID_VIEW_DETAILS) {
            action->setCheckable(true);
            viewModes->addAction(action);
        }
    }
    return toolBar;
}

QAction* FindToolBarCommand(const QToolBar* toolBar, UINT id)
{
    // Separators and embedded widgets carry no data.
    for (QAction* action : toolBar->actions())
        if (action->data().isValid() && action->data().toUInt() == id)
            return action;
    return nullptr;
}

QIcon StripImage(int bitmapId, int index)
{
    const BitmapStrip* strip = FindBitmap(bitmapId);
    // An unknown strip or out-of-range index gives a null icon.
    if (!strip || index < 0 || static_cast<std::size_t>(index) >= strip->images.size())
        return {};
    // The icon is drawn at the strip's size and at twice it; a 24-pixel strip yields 24 and 48.
    return SvgIcon(QString::fromLatin1(strip->images[static_cast<std::size_t>(index)]),
                   {strip->imageSize, strip->imageSize * 2});
}

QIcon SvgIcon(const QString& resourcePath, const QList<int>& sizes)
{
    // The renderer is shared with the engine. An SVG that fails to load gives a null icon instead
    // of an engine that draws nothing.
    auto renderer = std::make_shared<QSvgRenderer>(resourcePath);
    if (!renderer->isValid())
        return {};
    return QIcon(new SvgIconEngine(std::move(renderer), sizes));
}
