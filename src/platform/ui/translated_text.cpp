/*
 * Looks up English UTF-16 texts in Qt's installed translators and makes that lookup the
 * translation seam for code without Qt. The char16_t pointer overload and WindowText both end in
 * the string_view overload, which converts the text to UTF-8 as the key.
 */
#include "platform/ui/translated_text.h"

#include <QCoreApplication>

#include "platform/base/translatable_text.h"

QString TranslatedText(const char* context, std::u16string_view source)
{
    // An empty text skips the lookup altogether.
    if (source.empty())
        return {};
    // Translations are keyed by the UTF-8 form of the English text.
    return QCoreApplication::translate(
        context, QString::fromUtf16(source.data(), static_cast<qsizetype>(source.size())).toUtf8().constData());
}

QString TranslatedText(const char* context, const char16_t* source)
{
    return source ? TranslatedText(context, std::u16string_view(source)) : QString();
}

QString WindowText(std::u16string_view source)
{
    return TranslatedText(kWindowTextContext, source);
}

void UseQtTranslatorsEverywhere()
{
    SetTextTranslator([](const char* context, std::u16string_view english) {
        return TranslatedText(context, english).toStdU16String();
    });
}
