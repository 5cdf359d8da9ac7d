// A translation installed at start reaches the texts that windows build from the
// resource tables (a dialog's caption and controls, a menu and a tool tip), the texts
// windows keep beside them, and the messages built below the windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

#include <memory>

#include "app/translations.h"
#include "dialogs/settings_dlg.h"
#include "model/error_text.h"
#include "platform/kernel/errors.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/translated_text.h"
#include "resources/menu_builder.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/strings/window_texts.h"
#include "support/test_app.h"

namespace {

// A small German translation, compiled by the build from translations/tarnwick_de.ts.
const QString kTestTranslations = QStringLiteral(TARNWICK_TEST_TRANSLATIONS);

struct Shown {
    QString caption;
    QString hiddenFilesBox;
    QString refreshItem;
    QString backTip;
    QString deleteCaption;
    QString errorBox;
};

Shown WhatWindowsShow()
{
    CSettingsDlg dialog;
    const std::unique_ptr<QMenu> menu(LoadPopupMenu(IDR_TREE_ROOT_MENU, 0, nullptr));
    return {dialog.windowTitle(),
            GetDlgItemText(&dialog, IDC_SHOW_HIDDEN_FILES),
            menu ? menu->actions().value(0)->text() : QString(),
            QString::fromStdU16String(ToolTipText(ID_GO_BACK)),
            WindowText(kConfirmDeleteCaption),
            QString::fromStdU16String(ErrorBoxText(kActionRenameSelectedItem, ERROR_ACCESS_DENIED))};
}

TEST(Translations, AnInstalledTranslationReachesTheTextsWindowsBuildFromTheTables)
{
    QApplication& app = test_support::TestApp();
    const Shown english = WhatWindowsShow();
    EXPECT_EQ(english.caption, "Preferences");
    EXPECT_EQ(english.hiddenFilesBox, "Show hidden files");
    EXPECT_EQ(english.refreshItem, "R&efresh");
    EXPECT_EQ(english.backTip, "Back");
    EXPECT_EQ(english.deleteCaption, "Confirm Delete");
    EXPECT_EQ(english.errorBox,
              "There was a problem while trying to rename the selected item:\n\nAccess is denied.\r\n");

    // A language without a translation leaves the English texts.
    EXPECT_FALSE(InstallTranslations(app, QLocale(QLocale::French), kTestTranslations));
    ASSERT_TRUE(InstallTranslations(app, QLocale(QLocale::German, QLocale::Austria), kTestTranslations));
    const Shown german = WhatWindowsShow();
    EXPECT_EQ(german.caption, "Einstellungen");
    EXPECT_EQ(german.hiddenFilesBox, "Versteckte Dateien anzeigen");
    EXPECT_EQ(german.refreshItem, "A&ktualisieren");
    EXPECT_EQ(german.backTip, "Zurück");
    EXPECT_EQ(german.deleteCaption, "Löschen bestätigen");
    EXPECT_EQ(german.errorBox,
              "Beim Versuch, das gewählte Element umzubenennen, trat ein Problem auf:\n\nZugriff verweigert.\r\n");

    qDeleteAll(app.findChildren<QTranslator*>());
    EXPECT_EQ(WhatWindowsShow().caption, "Preferences");
}

} // namespace
