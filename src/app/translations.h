// The program in the user's language.
#pragma once

#include <QString>

class QCoreApplication;
class QLocale;

// Installs the translation of the program's texts for `locale`, tarnwick_<language>.qm
// from `folder` (the most specific of the locale's languages that has one), and Qt's
// own for its standard buttons and dialogs. English, the language of the texts
// themselves, needs none. False when no translation of the program's texts was found.
bool InstallTranslations(QCoreApplication& app, const QLocale& locale, const QString& folder);

// The folder of the translations that come with the running program.
QString TranslationsFolder();
