/*
 * Checks that dialog templates laid out in Windows dialog units become Qt widgets. MapDialogRect
 * scales units by the base units that BaseUnitsOf derives from the dialog font. BuildDialog makes
 * one widget per DialogItem, choosing its class from the control class and style bits, and sets
 * geometry, visibility, focus, buddies and radio groups. GetDlgItem and its relatives then find
 * items by id. TemplateDialog turns button clicks, Enter, Escape and closing into OnCommand calls,
 * which RecordingDialog records.
 */
#include "platform/ui/dialog_builder.h"
#include "platform/ui/template_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include "support/test_app.h"

namespace {

// Most items are visible children; item 110 leaves out WS_VISIBLE so the test can see it stay
// hidden.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Each entry gives an id, a control class, a text, then x, y, width and height in dialog units,
// then a style. The tests below look items up by these ids.
const DialogItem kItems[] = {
    {IDC_STATIC, ControlClass::Static, nullptr, 0, 0, 100, 20, kChild | SS_WHITERECT},
    {IDC_STATIC, ControlClass::Static, nullptr, 0, 20, 100, 1, kChild | SS_ETCHEDHORZ},
    {IDC_STATIC, ControlClass::Static, u"&Name:", 4, 24, 30, 8, kChild | SS_LEFT},
    {100, ControlClass::Edit, u"", 40, 24, 50, 12, kChild | WS_TABSTOP | ES_AUTOHSCROLL},
    {101, ControlClass::Static, u"<b>a&b.txt</b>", 4, 40, 90, 8, kChild | SS_LEFT},
    {102, ControlClass::Button, u"&Group", 2, 50, 96, 30, kChild | BS_GROUPBOX},
    {103, ControlClass::Button, u"One", 4, 58, 40, 10, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
    {104, ControlClass::Button, u"Two", 50, 58, 40, 10, kChild | BS_AUTORADIOBUTTON},
    {105, ControlClass::Button, u"Three", 4, 68, 40, 10, kChild | WS_GROUP | BS_AUTORADIOBUTTON},
    {106, ControlClass::Button, u"&Tick", 4, 82, 40, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {107, ControlClass::ProgressBar, nullptr, 4, 94, 90, 8, kChild | PBS_MARQUEE},
    {108, ControlClass::Edit, u"", 4, 104, 90, 20, kChild | ES_MULTILINE | WS_DISABLED},
    {109, ControlClass::ComboBox, nullptr, 4, 126, 90, 80, kChild | WS_TABSTOP | CBS_DROPDOWNLIST},
    {110, ControlClass::ListBox, nullptr, 4, 140, 40, 20, WS_CHILD | LBS_EXTENDEDSEL},
    {111, ControlClass::TreeView, nullptr, 50, 140, 40, 20, kChild | TVS_HASBUTTONS},
    {IDOK, ControlClass::Button, u"OK", 4, 164, 40, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, ControlClass::Button, u"Cancel", 50, 164, 40, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};

// The caption is Sample, the size is 100 by 180 units and the font is 10 points. The style has no
// WS_THICKFRAME, which makes the size fixed.
const DialogTemplate kLayout = {
    900, u"Sample", 100, 180, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, u"MS Shell Dlg", 10, kItems,
};

TEST(DialogUnits, ConvertWithWindowsRounding)
{
    struct Case {
        QRect units;
        DialogBaseUnits base;
        QRect pixels;
    };
    // MulDiv rounds halves away from zero: 7 * 6 / 4 = 10.5 -> 11.
    const Case cases[] = {
        {{7, 4, 35, 8}, {6, 13}, {11, 7, 53, 13}},
        {{0, 0, 226, 72}, {6, 13}, {0, 0, 339, 117}},
        {{1, 1, 1, 1}, {7, 16}, {2, 2, 2, 2}},
        {{-3, -5, 4, 8}, {6, 13}, {-5, -8, 6, 13}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapDialogRect(c.units, c.base), c.pixels) << c.units.x() << "," << c.units.y();
}

TEST(DialogUnits, BaseUnitsComeFromTheFontAverageWidthAndHeight)
{
    test_support::TestApp();
    QFont font = DialogFont(kLayout);
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const DialogBaseUnits units = BaseUnitsOf(font);
    // letters / 26 is twice the mean width of the 52 letters, and (+ 1) / 2 halves it rounding up;
    // for example, 312 gives 12, then 13 / 2 = 6.
    EXPECT_EQ(units.x, (letters / 26 + 1) / 2);
    EXPECT_EQ(units.y, metrics.height());
    // The template's 10 points must reach the font unchanged.
    EXPECT_EQ(font.pointSize(), 10);

    QFont bigger = font;
    bigger.setPointSize(20);
    // Doubling the point size must raise both base units, so a dialog scales with its font.
    EXPECT_GT(BaseUnitsOf(bigger).x, units.x);
    EXPECT_GT(BaseUnitsOf(bigger).y, units.y);
}

TEST(DialogBuilder, BuildsCaptionSizeAndGeometryInDialogUnits)
{
    test_support::TestApp();
    QDialog dialog;
    const DialogBaseUnits units = BuildDialog(dialog, kLayout);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sample"));
    // The dialog takes its template size, mapped with the same base units that BuildDialog
    // returned.
    EXPECT_EQ(dialog.size(), MapDialogRect(QRect(0, 0, 100, 180), units).size());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "without WS_THICKFRAME the size is fixed";
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(GetDlgItem(&dialog, 100)->geometry(), MapDialogRect(QRect(40, 24, 50, 12), units));
    EXPECT_EQ(GetDlgItem(&dialog, IDOK)->geometry(), MapDialogRect(QRect(4, 164, 40, 14), units));
}

TEST(DialogBuilder, StylesChooseWidgetKinds)
{
    test_support::TestApp();
    QDialog dialog;
    BuildDialog(dialog, kLayout);

    struct Case {
        int id;
        const char* className;
    };
    const Case cases[] = {
        {100, "QLineEdit"},   {101, "QLabel"},       {102, "QGroupBox"},      {103, "QRadioButton"},
        {106, "QCheckBox"},   {107, "QProgressBar"}, {108, "QPlainTextEdit"}, {109, "QComboBox"},
        {110, "QListWidget"}, {111, "QTreeView"},    {IDOK, "QPushButton"},
    };
    for (const Case& c : cases) {
        QWidget* item = GetDlgItem(&dialog, c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_STREQ(item->metaObject()->className(), c.className) << c.id;
    }
    // IDC_STATIC items are never found by id, and an id absent from the template gives null.
    EXPECT_EQ(GetDlgItem(&dialog, IDC_STATIC), nullptr);
    EXPECT_EQ(GetDlgItem(&dialog, 4242), nullptr);

    // Among the direct QFrame children, exactly one is a horizontal line, made from the
    // SS_ETCHEDHORZ item.
    const auto frames = dialog.findChildren<QFrame*>(Qt::FindDirectChildrenOnly);
    const auto isLine = [](QFrame* f) { return f->frameShape() == QFrame::HLine; };
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(), isLine), 1);

    EXPECT_TRUE(GetDlgItemAs<QPushButton>(&dialog, IDOK)->isDefault());
    EXPECT_FALSE(GetDlgItemAs<QPushButton>(&dialog, IDCANCEL)->isDefault());
    auto* bar = GetDlgItemAs<QProgressBar>(&dialog, 107);
    EXPECT_EQ(bar->maximum(), 0) << "a marquee bar has no range";
    EXPECT_FALSE(GetDlgItem(&dialog, 108)->isEnabled());
    EXPECT_TRUE(GetDlgItem(&dialog, 110)->isHidden()) << "no WS_VISIBLE";
    EXPECT_FALSE(GetDlgItem(&dialog, 100)->isHidden());
    // The enabled WS_TABSTOP edit takes strong focus, while the disabled multi-line edit without
    // WS_TABSTOP takes click focus only.
    EXPECT_EQ(GetDlgItem(&dialog, 100)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(GetDlgItem(&dialog, 108)->focusPolicy(), Qt::ClickFocus);
}

TEST(DialogBuilder, LabelsShowTextLiterallyAndMnemonicsFocusTheNextControl)
{
    test_support::TestApp();
    QDialog dialog;
    BuildDialog(dialog, kLayout);
    auto* path = GetDlgItemAs<QLabel>(&dialog, 101);
    EXPECT_EQ(path->textFormat(), Qt::PlainText) << "a file name must never be read as markup";
    // Markup set later also stays literal: the text reads back exactly as it was set.
    SetDlgItemText(&dialog, 101, QStringLiteral("<i>x</i>"));
    EXPECT_EQ(GetDlgItemText(&dialog, 101), QStringLiteral("<i>x</i>"));

    QLabel* name = nullptr;
    // The label has no id, so it is found by its text with the mnemonic ampersand included; its
    // buddy must be edit 100, the item after it.
    for (auto* label : dialog.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("&Name:"))
            name = label;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->buddy(), GetDlgItem(&dialog, 100));
}

TEST(DialogBuilder, RadioGroupsRunFromOneGroupItemToTheNext)
{
    test_support::TestApp();
    QDialog dialog;
    BuildDialog(dialog, kLayout);
    auto* one = GetDlgItemAs<QRadioButton>(&dialog, 103);
    auto* two = GetDlgItemAs<QRadioButton>(&dialog, 104);
    auto* three = GetDlgItemAs<QRadioButton>(&dialog, 105);
    // Three carries WS_GROUP, so One and Two share a group and Three has its own. Checking Three
    // leaves One checked, and checking Two clears One.
    one->click();
    three->click();
    EXPECT_TRUE(one->isChecked()) << "Three starts a group of its own";
    two->click();
    EXPECT_FALSE(one->isChecked());
    EXPECT_TRUE(three->isChecked());

    // CheckDlgButton and IsDlgButtonChecked also work on check box 106.
    CheckDlgButton(&dialog, 106, true);
    EXPECT_TRUE(IsDlgButtonChecked(&dialog, 106));
}

// Records each command id that TemplateDialog delivers, in order, and does nothing else; the last
// test relies on this to see the dialog stay open after IDCANCEL.
class RecordingDialog : public TemplateDialog {
public:
    using TemplateDialog::TemplateDialog;
    std::vector<int> commands;

protected:
    void OnCommand(int id) override { commands.push_back(id); }
};

const DialogItem kQuestionItems[] = {
    {IDC_STATIC, ControlClass::Static, u"Question", 4, 4, 90, 8, kChild | SS_LEFT},
    {200, ControlClass::Button, u"&Yes", 4, 20, 40, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {201, ControlClass::Button, u"&No", 50, 20, 40, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};
// The style has no WS_SYSMENU, so the window gets no close button, and no item is
// BS_DEFPUSHBUTTON.
const DialogTemplate kQuestion = {901, u"Question",   100, 40, WS_POPUP | WS_CAPTION, u"MS Shell Dlg",
                                  10,  kQuestionItems};

TEST(TemplateDialog, ButtonsEnterEscapeAndCloseArriveAsCommands)
{
    test_support::TestApp();
    RecordingDialog dialog(kQuestion);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint) << "no WS_SYSMENU, no close box";
    dialog.show();
    GetDlgItemAs<QPushButton>(&dialog, 201)->click();

    // Focus on no button: Enter is IDOK, as in Windows; on a button, it presses it.
    dialog.setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &enter);
    GetDlgItem(&dialog, 200)->setFocus();
    QApplication::sendEvent(&dialog, &enter);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    dialog.close();

    // The clicked No button gives 201, Enter with no button focused gives IDOK, and Enter on Yes
    // gives 200. Escape gives IDCANCEL, and close() gives IDCANCEL again.
    EXPECT_EQ(dialog.commands, (std::vector<int>{201, IDOK, 200, IDCANCEL, IDCANCEL}));
    EXPECT_TRUE(dialog.isVisible()) << "a dialog that ignores IDCANCEL stays open";
}

} // namespace
