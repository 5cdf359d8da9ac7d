#include "address_bar.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "platform/kernel/shown_names.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kBookmarksImage = 0;
constexpr int kLevelImage = 1;

// Names are shown as they are: an ampersand in a folder name is not a mnemonic.
QString ButtonText(const std::u16string& text)
{
    return QString::fromStdU16String(ShownName(text)).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

CAddressBar::CAddressBar(QWidget* parent)
    : QFrame(parent),
      bookmarksButton(new QToolButton(this)),
      bookmarksMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("crumbBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    // A deep place must not make the window wider: levels that do not fit are hidden.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    bookmarksButton->setIcon(StripImage(IDB_CRUMB_BAR, kBookmarksImage));
    bookmarksButton->setToolTip(QString::fromStdU16String(ToolTipText(ID_BOOKMARKS_MENU)));
    bookmarksButton->setAutoRaise(true);
    bookmarksButton->setCursor(Qt::ArrowCursor);
    bookmarksButton->setPopupMode(QToolButton::InstantPopup);
    bookmarksButton->setMenu(bookmarksMenu);
    bookmarksButton->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(bookmarksButton);
    layout->addStretch(1);
}

void CAddressBar::Rebuild(int kind, const std::u16string& path)
{
    qDeleteAll(levelButtons);
    levelButtons.clear();
    shownKind = kind;
    shownPath = path;
    crumbs = CrumbLevelsOf(kind, path);
    AddLevelButton(Translated(kWindowTextContext, crumbs.rootLabel), 0);
    for (std::size_t i = 0; i < crumbs.levels.size(); ++i)
        AddLevelButton(crumbs.levels[i], static_cast<int>(i) + 1);
    levelButtons.last()->setChecked(true);
    FitButtons();
    // Buttons made after the cover would lie over it and take its clicks.
    if (cover)
        cover->raise();
}

bool CAddressBar::Shows(int kind, const std::u16string& path) const
{
    return kind == shownKind && path == shownPath;
}

void CAddressBar::FitButtons()
{
    const QMargins margins = layout()->contentsMargins();
    int room = contentsRect().width() - margins.left() - margins.right() - bookmarksButton->sizeHint().width();
    // The place itself and the levels nearest to it matter most, so levels are dropped
    // from the root's side; the place's own button always shows.
    bool fits = true;
    for (qsizetype i = levelButtons.size() - 1; i >= 0; --i) {
        const int width = levelButtons[i]->sizeHint().width();
        fits = fits && (width <= room || i == levelButtons.size() - 1);
        levelButtons[i]->setVisible(fits);
        room -= width;
    }
}

QToolButton* CAddressBar::AddLevelButton(const std::u16string& text, int index)
{
    auto* button = new QToolButton(this);
    button->setText(ButtonText(text));
    button->setIcon(StripImage(IDB_CRUMB_BAR, kLevelImage));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setCursor(Qt::ArrowCursor);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, index] { emit levelClicked(index); });
    // Before the stretch that keeps the buttons to the left.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->count() - 1, button);
    levelButtons.append(button);
    return button;
}

void CAddressBar::SetCover(QWidget* widget)
{
    cover = widget;
    cover->setGeometry(contentsRect());
    cover->raise();
}

void CAddressBar::mousePressEvent(QMouseEvent* event)
{
    // Buttons take their own clicks; what reaches the bar fell between or beside them.
    if (event->button() == Qt::LeftButton)
        emit emptyAreaClicked();
    QFrame::mousePressEvent(event);
}

void CAddressBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    FitButtons();
    if (cover)
        cover->setGeometry(contentsRect());
}
