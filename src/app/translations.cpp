/*
 * Loads Qt's own translations and then the program's for one locale, installing each translator
 * only when its file loaded; both are parented to the application object.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/ui/installed_data.h"
#include "platform/ui/translated_text.h"

bool InstallTranslations(QCoreApplication& app, const QLocale& locale, const QString& folder)
{
    // Messages built below the windows (errors, questions of the file operations) ask
    // the same translators.
    UseQtTranslatorsEverywhere();
    auto* qt = new QTranslator(&app);
    // A missing Qt translation is deleted and not reported: the result tells only whether the
    // program's own translation loaded.
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;

    auto* own = new QTranslator(&app);
    if (!own->load(locale, QStringLiteral("tarnwick"), QStringLiteral("_"), folder)) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    return true;
}

QString TranslationsFolder()
{
    return QString::fromStdString(ProgramDataPathFor(ExecutableHostPath(), "translations"));
}
