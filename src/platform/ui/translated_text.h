// The user's language for texts kept as data.
#pragma once

#include <QString>

#include <string_view>

// `source`, an English text of the table `context` (marked with TW_TEXT), as the
// installed translators give it; the text itself when none translates it. Empty for
// null.
QString TranslatedText(const char* context, const char16_t* source);
QString TranslatedText(const char* context, std::u16string_view source);

// One of the texts windows show besides the tables (resources/strings/window_texts.h).
QString WindowText(std::u16string_view source);

// Points the translation seam of the code without Qt (Translated) at Qt's translators.
void UseQtTranslatorsEverywhere();
