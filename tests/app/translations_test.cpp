// A translation installed at start reaches the texts that windows build from the
// resource tables: a dialog's caption and controls, a menu and a tool tip.
#include <gtest/gtest.h>

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

#include <memory>

#include "app/translations.h"
#include "dialogs/settings_dlg.h"
#include "platform/ui/dialog_builder.h"
#include "resources/menu_builder.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "support/test_app.h"

namespace {

// A small German translation, compiled by the build from translations/tarnwick_de.ts.
const QString kTestTranslations = QStringLiteral(TARNWICK_TEST_TRANSLATIONS);

struct Shown {
    QString caption;
    QString hiddenFilesBox;
    QString refreshItem;
    QString backTip;
};

Shown WhatWindowsShow()
{
    CSettingsDlg dialog;
    const std::unique_ptr<QMenu> menu(LoadPopupMenu(IDR_TREE_ROOT_MENU, 0, nullptr));
    return {dialog.windowTitle(), GetDlgItemText(&dialog, IDC_SHOW_HIDDEN_FILES),
            menu ? menu->actions().value(0)->text() : QString(), QString::fromStdU16String(ToolTipText(ID_GO_BACK))};
}

TEST(Translations, AnInstalledTranslationReachesTheTextsWindowsBuildFromTheTables)
{
    QApplication& app = test_support::TestApp();
    const Shown english = WhatWindowsShow();
    EXPECT_EQ(english.caption, "Preferences");
    EXPECT_EQ(english.hiddenFilesBox, "Show hidden files");
    EXPECT_EQ(english.refreshItem, "R&efresh");
    EXPECT_EQ(english.backTip, "Back");

    // A language without a translation leaves the English texts.
    EXPECT_FALSE(InstallTranslations(app, QLocale(QLocale::French), kTestTranslations));
    ASSERT_TRUE(InstallTranslations(app, QLocale(QLocale::German, QLocale::Austria), kTestTranslations));
    const Shown german = WhatWindowsShow();
    EXPECT_EQ(german.caption, "Einstellungen");
    EXPECT_EQ(german.hiddenFilesBox, "Versteckte Dateien anzeigen");
    EXPECT_EQ(german.refreshItem, "A&ktualisieren");
    EXPECT_EQ(german.backTip, "Zurück");

    qDeleteAll(app.findChildren<QTranslator*>());
    EXPECT_EQ(WhatWindowsShow().caption, "Preferences");
}

} // namespace
