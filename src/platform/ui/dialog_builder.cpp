/*
 * Builds Qt widgets from Windows-style dialog templates and gives Windows-style access to them.
 * BuildDialog picks the font and derives the dialog base units from it, then sets the dialog's
 * flags and size. It creates each template item in order, converting the item's dialog-unit
 * rectangle to pixels and tagging the widget with its id. Label buddies are linked only after
 * every item exists, because a label's buddy is a later item. The item accessors find controls by
 * that tag among the dialog's direct children.
 */
#include "platform/ui/dialog_builder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QTreeView>

#include <algorithm>

#include "platform/ui/translated_text.h"

namespace {

// Each item keeps its id in this property; GetDlgItem looks for it among the dialog's
// direct children, so nested dialogs (pages inside a dialog) never answer for each other.
constexpr const char* kItemIdProperty = "dialogItemId";

// A control's text or a caption, in the user's language.
QString TextOf(const char16_t* text)
{
    return TranslatedText(kDialogTextContext, text);
}

// Windows' MulDiv: the product divided with rounding to the nearest integer.
int MulDiv(int value, int numerator, int denominator)
{
    // The product is widened to 64 bits so that value times numerator cannot overflow, and halves
    // round away from zero: MulDiv(3, 6, 4) is 18/4 = 4.5, giving 5, and MulDiv(-3, 6, 4) gives
    // -5.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// "&x" marks a mnemonic and "&&" a literal ampersand; the text as a label without a
// buddy must show it.
QString WithoutMnemonics(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    // Each '&' with a character after it is dropped and that character kept, so "&&" leaves one
    // '&' and "Save &as" becomes "Save as"; a trailing '&' stays.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

QWidget* CreateButton(QWidget* parent, const DialogItem& item, QButtonGroup*& radioGroup)
{
    const QString text = TextOf(item.text);
    // Only the button-type bits are compared. Push-button styles and any type not listed fall to
    // the default case.
    switch (item.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return new QCheckBox(text, parent);
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* box = new QCheckBox(text, parent);
        box->setTristate(true);
        return box;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* radio = new QRadioButton(text, parent);
        // Qt would make every radio button of the dialog one group; Windows groups run
        // from one WS_GROUP item to the next.
        radio->setAutoExclusive(false);
        // A new group starts at the first radio button and at each one marked WS_GROUP. radioGroup
        // lives for the whole build, so radio buttons separated by other items still join one
        // group until the next WS_GROUP.
        if (!radioGroup || (item.style & WS_GROUP))
            radioGroup = new QButtonGroup(parent);
        // The item's id becomes the button's id within its group.
        radioGroup->addButton(radio, item.id);
        return radio;
    }
    case BS_GROUPBOX:
        return new QGroupBox(text, parent);
    default: {
        auto* button = new QPushButton(text, parent);
        button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return button;
    }
    }
}

QFrame* FilledRect(QWidget* parent, QPalette::ColorRole role)
{
    auto* rect = new QFrame(parent);
    rect->setAutoFillBackground(true);
    QPalette palette = rect->palette();
    // The frame paints its Window role, so the chosen role's colour is copied there.
    palette.setColor(QPalette::Window, palette.color(role));
    rect->setPalette(palette);
    return rect;
}

QFrame* Line(QWidget* parent, QFrame::Shape shape, QFrame::Shadow shadow)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(shape);
    frame->setFrameShadow(shadow);
    return frame;
}

// Our icons are SVG drawings, drawn here at the size of a message box icon.
QPixmap NamedIcon(const QString& resourcePath, const QWidget* picture)
{
    const int size = picture->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, picture);
    QSvgRenderer drawing(resourcePath);
    // A path that is not a valid SVG is loaded as any icon file, at the same size.
    if (!drawing.isValid())
        return QIcon(resourcePath).pixmap(size, size);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The drawing is scaled to fill the whole transparent square.
    drawing.render(&painter);
    return pixmap;
}

QWidget* CreateStatic(QWidget* parent, const DialogItem& item)
{
    switch (item.style & SS_TYPEMASK) {
    case SS_ICON:
    case SS_BITMAP: {
        auto* picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // An icon named in the template (a resource path) shows from the start; others
        // are set by the dialog class.
        if ((item.style & SS_TYPEMASK) == SS_ICON && item.text && *item.text)
            picture->setPixmap(NamedIcon(QString::fromUtf16(item.text), picture));
        return picture;
    }
    case SS_WHITERECT:
        // The window background colour, white in the default scheme.
        return FilledRect(parent, QPalette::Base);
    case SS_GRAYRECT:
        return FilledRect(parent, QPalette::Mid);
    case SS_BLACKRECT:
        return FilledRect(parent, QPalette::WindowText);
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        return Line(parent, QFrame::Box, QFrame::Plain);
    case SS_ETCHEDFRAME:
        return Line(parent, QFrame::Box, QFrame::Sunken);
    case SS_ETCHEDHORZ:
        return Line(parent, QFrame::HLine, QFrame::Sunken);
    case SS_ETCHEDVERT:
        return Line(parent, QFrame::VLine, QFrame::Sunken);
    default:
        break;
    }
    // Every other static style becomes a label. Plain text format makes angle brackets in a
    // translated text show as written.
    auto* label = new QLabel(TextOf(item.text), parent);
    label->setTextFormat(Qt::PlainText);
    const DWORD kind = item.style & SS_TYPEMASK;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (kind == SS_CENTER)
        horizontal = Qt::AlignHCenter;
    else if (kind == SS_RIGHT)
        horizontal = Qt::AlignRight;
    label->setAlignment(horizontal | ((item.style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
    // Only the three wrapping kinds wrap their text; all other kinds stay on one line.
    label->setWordWrap(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
    if (item.style & SS_SUNKEN) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
    }
    return label;
}

QWidget* CreateEdit(QWidget* parent, const DialogItem& item)
{
    if (item.style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(TextOf(item.text), parent);
        edit->setReadOnly(item.style & ES_READONLY);
        // Tab moves the focus to the next control instead of inserting a tab character.
        edit->setTabChangesFocus(true);
        if (!(item.style & WS_VSCROLL))
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without a horizontal scroll bar or auto-scroll, lines wrap at the widget's width; with
        // either one, they run on.
        if (!(item.style & WS_HSCROLL) && !(item.style & ES_AUTOHSCROLL))
            edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        else
            edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        return edit;
    }
    auto* edit = new QLineEdit(TextOf(item.text), parent);
    edit->setReadOnly(item.style & ES_READONLY);
    // Without a border an edit is drawn as bare text, starting at its top as a label's
    // text does, so that a field and the label beside it read on one line.
    const bool bordered = (item.style & WS_BORDER) != 0;
    edit->setFrame(bordered);
    // A field that only shows a value lies on the dialog's own ground, not on the
    // white of a box waiting for input.
    if (item.style & ES_READONLY) {
        QPalette palette = edit->palette();
        palette.setBrush(QPalette::Base, palette.brush(QPalette::Window));
        edit->setPalette(palette);
    }
    // A bordered field centres its text vertically; a bare field keeps its text at the top, level
    // with the label beside it.
    const Qt::Alignment vertical = bordered ? Qt::AlignVCenter : Qt::AlignTop;
    if (item.style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    if (item.style & ES_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // ES_CENTER wins when both alignment bits are set.
    if (item.style & ES_CENTER)
        edit->setAlignment(Qt::AlignHCenter | vertical);
    else if (item.style & ES_RIGHT)
        edit->setAlignment(Qt::AlignRight | vertical);
    else
        edit->setAlignment(Qt::AlignLeft | vertical);
    return edit;
}

QWidget* CreateListBox(QWidget* parent, const DialogItem& item)
{
    auto* list = new QListWidget(parent);
    // Extended selection wins over multiple selection. With neither, the list keeps Qt's single
    // selection.
    if (item.style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (item.style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setSortingEnabled(item.style & LBS_SORT);
    return list;
}

QWidget* CreateListView(QWidget* parent, const DialogItem& item)
{
    QAbstractItemView* view;
    // Report style becomes a flat tree view with an optional header, icon style becomes an
    // icon-mode list, and any other type becomes a plain list view.
    if ((item.style & LVS_TYPEMASK) == LVS_REPORT) {
        auto* report = new QTreeView(parent);
        report->setRootIsDecorated(false);
        report->setUniformRowHeights(true);
        report->setHeaderHidden(item.style & LVS_NOCOLUMNHEADER);
        view = report;
    } else {
        auto* icons = new QListView(parent);
        if ((item.style & LVS_TYPEMASK) == LVS_ICON)
            icons->setViewMode(QListView::IconMode);
        view = icons;
    }
    view->setSelectionMode((item.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                        : QAbstractItemView::ExtendedSelection);
    if (!(item.style & LVS_EDITLABELS))
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

QWidget* CreateProgressBar(QWidget* parent, const DialogItem& item)
{
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setOrientation((item.style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    // A range of 0 to 0 makes the bar show a busy indicator. Otherwise positions run from 0 to
    // 100.
    if (item.style & PBS_MARQUEE)
        bar->setRange(0, 0);
    else
        bar->setRange(0, 100);
    return bar;
}

QWidget* CreateControl(QWidget* parent, const DialogItem& item, QButtonGroup*& radioGroup)
{
    switch (item.controlClass) {
    case ControlClass::Button:
        return CreateButton(parent, item, radioGroup);
    case ControlClass::Static:
        return CreateStatic(parent, item);
    case ControlClass::Edit:
        return CreateEdit(parent, item);
    case ControlClass::ComboBox: {
        auto* combo = new QComboBox(parent);
        // Only a drop-down list refuses typed text; the other combo kinds are editable.
        combo->setEditable((item.style & 0x3) != CBS_DROPDOWNLIST);
        return combo;
    }
    case ControlClass::ListBox:
        return CreateListBox(parent, item);
    case ControlClass::ListView:
        return CreateListView(parent, item);
    case ControlClass::TreeView: {
        auto* tree = new QTreeView(parent);
        tree->setHeaderHidden(true);
        // Expand decorations show if either TVS_HASBUTTONS or TVS_LINESATROOT is set.
        tree->setRootIsDecorated(item.style & (TVS_HASBUTTONS | TVS_LINESATROOT));
        if (!(item.style & TVS_EDITLABELS))
            tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return tree;
    }
    case ControlClass::ProgressBar:
        return CreateProgressBar(parent, item);
    case ControlClass::Custom:
        break;
    }
    // Custom controls get an empty placeholder widget, which still receives the item's id,
    // rectangle and flags.
    return new QWidget(parent);
}

bool TakesFocus(const QWidget* widget)
{
    // Labels and group boxes can carry a focus policy, but they are never taken as buddies.
    return widget->focusPolicy() != Qt::NoFocus && !qobject_cast<const QLabel*>(widget) &&
           !qobject_cast<const QGroupBox*>(widget);
}

// A label's mnemonic focuses the next item that takes the focus; without one the
// ampersands are only markers and must not show.
void ConnectLabelBuddies(const std::vector<std::pair<QWidget*, const DialogItem*>>& created)
{
    for (std::size_t i = 0; i < created.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(created[i].first);
        if (!label || label->text().isEmpty())
            continue;
        // SS_NOPREFIX makes '&' literal, so such a label keeps its text as it is.
        const bool hasMnemonic = !(created[i].second->style & SS_NOPREFIX) && label->text().contains(u'&');
        if (!hasMnemonic)
            continue;
        QWidget* buddy = nullptr;
        // The buddy is the first later item in template order that takes focus, not the nearest
        // item on screen.
        for (std::size_t j = i + 1; j < created.size() && !buddy; ++j) {
            if (TakesFocus(created[j].first))
                buddy = created[j].first;
        }
        // A label with '&' but no later focusable item loses its markers: "&Name:" shows as
        // "Name:".
        if (buddy)
            label->setBuddy(buddy);
        else
            label->setText(WithoutMnemonics(label->text()));
    }
}

Qt::WindowFlags WindowFlagsFor(DWORD style)
{
    // Child and control-style templates are pages embedded in another widget, so they get no
    // window decorations.
    if ((style & WS_CHILD) || (style & DS_CONTROL))
        return Qt::Widget;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    // Every bit of WS_CAPTION must be set for a title bar, not just one of them.
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    // Minimize and maximize buttons are added only together with a system menu.
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

} // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    // The average width of the 52 Latin letters, rounded as Windows rounds it.
    const QFontMetrics metrics(font);
    // The letters' total advance is divided by 26, then halved with .5 rounding up: an advance of
    // 390 pixels gives 15, and (15 + 1) / 2 = 8 pixels per horizontal unit. The vertical unit is
    // the font's line height.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const QRect& dialogUnits, DialogBaseUnits units)
{
    // x and width use a quarter of the horizontal base unit; y and height use an eighth of the
    // vertical one. With units 8 and 16, a 100 by 14 unit rectangle becomes 200 by 28 pixels.
    return {MulDiv(dialogUnits.x(), units.x, 4), MulDiv(dialogUnits.y(), units.y, 8),
            MulDiv(dialogUnits.width(), units.x, 4), MulDiv(dialogUnits.height(), units.y, 8)};
}

QFont DialogFont(const DialogTemplate& layout)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QString face = TextOf(layout.fontFace);
    // A face starting with "MS Shell Dlg" keeps the system font. Any other face is tried first,
    // with the system family as its fallback.
    if (!face.isEmpty() && !face.startsWith(QStringLiteral("MS Shell Dlg"))) {
        font.setFamilies({face, font.family()});
    }
    // A size of zero or less keeps the system font's size.
    if (layout.fontPoints > 0)
        font.setPointSize(layout.fontPoints);
    return font;
}

DialogBaseUnits BuildDialog(QDialog& dialog, const DialogTemplate& layout)
{
    const QFont font = DialogFont(layout);
    dialog.setFont(font);
    const DialogBaseUnits units = BaseUnitsOf(font);

    // A stays-on-top flag set by the caller before building is kept; all other flags come from the
    // template.
    dialog.setWindowFlags(WindowFlagsFor(layout.style) | (dialog.windowFlags() & Qt::WindowStaysOnTopHint));
    dialog.setWindowTitle(TextOf(layout.caption));
    // The template gives the client size in dialog units. A resizable dialog takes it as its
    // starting size and gets a size grip; any other dialog is fixed at it.
    const QSize client = MapDialogRect(QRect(0, 0, layout.cx, layout.cy), units).size();
    if (layout.style & WS_THICKFRAME) {
        dialog.resize(client);
        dialog.setSizeGripEnabled(true);
    } else {
        dialog.setFixedSize(client);
    }
    dialog.setEnabled(!(layout.style & WS_DISABLED));

    QButtonGroup* radioGroup = nullptr;
    std::vector<std::pair<QWidget*, const DialogItem*>> created;
    created.reserve(layout.items.size());
    for (const DialogItem& item : layout.items) {
        // Every item is parented directly to the dialog, which is where GetDlgItem searches.
        QWidget* control = CreateControl(&dialog, item, radioGroup);
        control->setProperty(kItemIdProperty, item.id);
        QRect rect = MapDialogRect(QRect(item.x, item.y, item.cx, item.cy), units);
        // A combo box keeps the template's position and width but uses its own preferred height.
        if (item.controlClass == ControlClass::ComboBox)
            rect.setHeight(control->sizeHint().height());
        control->setGeometry(rect);
        // Only controls that can take focus are changed: tab stops get keyboard and click focus,
        // while the others get click focus only.
        if (control->focusPolicy() != Qt::NoFocus)
            control->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        control->setEnabled(!(item.style & WS_DISABLED));
        control->setVisible(item.style & WS_VISIBLE);
        // Group boxes are sent to the bottom of the stacking order so that they do not cover the
        // controls placed inside them.
        if (qobject_cast<QGroupBox*>(control))
            control->lower();
        // The pair keeps a pointer into layout.items, which is used only within this call.
        created.emplace_back(control, &item);
    }
    ConnectLabelBuddies(created);
    return units;
}

QWidget* GetDlgItem(const QWidget* dialog, int id)
{
    // IDC_STATIC never finds an item.
    if (!dialog || id == IDC_STATIC)
        return nullptr;
    // Only direct children are searched, in creation order, and the first match wins, so a
    // duplicate id answers with the earlier item.
    for (QObject* child : dialog->children()) {
        if (!child->isWidgetType())
            continue;
        const QVariant itemId = child->property(kItemIdProperty);
        if (itemId.isValid() && itemId.toInt() == id)
            return static_cast<QWidget*>(child);
    }
    return nullptr;
}

void SetDlgItemText(const QWidget* dialog, int id, const QString& text)
{
    QWidget* item = GetDlgItem(dialog, id);
    // A non-editable combo box and any widget type not listed here ignore the text.
    if (auto* label = qobject_cast<QLabel*>(item))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(item))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(item))
        group->setTitle(text);
    else if (auto* line = qobject_cast<QLineEdit*>(item))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(item))
        plain->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(item); combo && combo->isEditable())
        combo->setEditText(text);
}

QString GetDlgItemText(const QWidget* dialog, int id)
{
    QWidget* item = GetDlgItem(dialog, id);
    if (auto* label = qobject_cast<QLabel*>(item))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(item))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(item))
        return group->title();
    if (auto* line = qobject_cast<QLineEdit*>(item))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(item))
        return plain->toPlainText();
    // For a combo box this is the text shown, whether it is editable or not.
    if (auto* combo = qobject_cast<QComboBox*>(item))
        return combo->currentText();
    return {};
}

void CheckDlgButton(const QWidget* dialog, int id, bool checked)
{
    if (auto* button = GetDlgItemAs<QAbstractButton>(dialog, id))
        button->setChecked(checked);
}

bool IsDlgButtonChecked(const QWidget* dialog, int id)
{
    auto* button = GetDlgItemAs<QAbstractButton>(dialog, id);
    return button && button->isChecked();
}

void SetDlgItemIcon(const QWidget* dialog, int id, const QIcon& icon)
{
    auto* picture = GetDlgItemAs<QLabel>(dialog, id);
    if (!picture)
        return;
    // The message box size, unless the dialog left a smaller place for it: a larger icon
    // would run into the text beside it.
    const int preferred = picture->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, picture);
    // A picture not yet sized, with zero width or height, gets the preferred size.
    const int room = std::min(picture->width(), picture->height());
    const int size = room > 0 ? std::min(preferred, room) : preferred;
    picture->setPixmap(icon.pixmap(size, size));
    picture->resize(size, size);
}

void CenterWindow(QWidget& window, QWidget* otherOwner)
{
    QRect area;
    QWidget* owner = window.parentWidget();
    // The parent is used when it is visible, otherwise the other owner. If neither is visible, the
    // window is centred on its screen's available area, or on the primary screen's.
    if (!owner || !owner->isVisible())
        owner = otherOwner;
    if (owner && owner->isVisible()) {
        area = owner->window()->frameGeometry();
    } else {
        QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    }
    QRect frame = window.frameGeometry();
    // The whole frame, title bar included, is what gets centred over the area.
    frame.moveCenter(area.center());
    window.move(frame.topLeft());
}
