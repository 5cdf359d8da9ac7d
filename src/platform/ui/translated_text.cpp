#include "platform/ui/translated_text.h"

#include <QCoreApplication>

QString TranslatedText(const char* context, const char16_t* source)
{
    if (!source || !*source)
        return {};
    // Translations are keyed by the UTF-8 form of the English text.
    return QCoreApplication::translate(context, QString::fromUtf16(source).toUtf8().constData());
}
