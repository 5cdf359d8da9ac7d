// The English description of a MIME type, whatever the user's locale.
#pragma once

#include <QMimeType>
#include <QString>

// The untranslated comment of the shared MIME database's own file for the type, with a
// capital first letter ("Plain text document"); Qt's comment when that file is missing.
QString EnglishMimeComment(const QMimeType& type);
