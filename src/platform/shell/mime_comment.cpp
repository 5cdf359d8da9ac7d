#include "mime_comment.h"

#include <QFile>
#include <QXmlStreamReader>

#include "xdg_dirs.h"

namespace {

// The database keeps one XML file per type (mime/text/plain.xml); its first <comment>
// without a language is the English text. Qt would pick a translation by the locale.
QString UntranslatedComment(const QString& typeName)
{
    for (const QString& dir : XdgDataSearchPath()) {
        QFile file(dir + QStringLiteral("/mime/") + typeName + QStringLiteral(".xml"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"comment" &&
                !xml.attributes().hasAttribute(QStringLiteral("xml:lang")))
                return xml.readElementText();
        }
    }
    return {};
}

} // namespace

QString EnglishMimeComment(const QMimeType& type)
{
    QString comment = UntranslatedComment(type.name());
    if (comment.isEmpty())
        comment = type.comment();
    if (!comment.isEmpty())
        comment[0] = comment[0].toUpper();
    return comment;
}
