// The user's language for texts kept as data.
#pragma once

#include <QString>

// `source`, an English text of the table `context` (marked with TW_TEXT), as the
// installed translators give it; the text itself when none translates it. Empty for
// null.
QString TranslatedText(const char* context, const char16_t* source);
