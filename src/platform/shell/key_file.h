// The "key file" format of desktop entries and mimeapps.list: [Group] lines and
// key=value pairs, with '#' comments.
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

class KeyFile {
public:
    // False when the file cannot be read.
    bool Load(const QString& path);
    // The groups and keys of a file's text (UTF-8), added to those already read.
    void Parse(QByteArrayView text);

    // The raw value, escapes left in; empty when missing.
    QString RawValue(const QString& group, const QString& key) const;
    // The value with \s \n \t \r \\ resolved.
    QString Value(const QString& group, const QString& key) const;
    bool BoolValue(const QString& group, const QString& key) const;
    // A ';'-separated list; "\;" is a semicolon inside an item.
    QStringList ListValue(const QString& group, const QString& key) const;
    // The keys of a group in file order.
    QStringList Keys(const QString& group) const;

private:
    QHash<QString, QHash<QString, QString>> groups_;
    QHash<QString, QStringList> keyOrder_;
};
