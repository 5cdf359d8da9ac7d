<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A few texts of each kind of table, enough to see a translation reach the windows. -->
<TS version="2.1" language="de">
<context>
    <name>Dialogs</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Show hidden files</source>
        <translation>Versteckte Dateien anzeigen</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>R&amp;efresh</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Go back to the previous place
Back</source>
        <translation>Zum vorigen Ort zurückgehen
Zurück</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Confirm Delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>There was a problem while trying to %1:</source>
        <translation>Beim Versuch, %1, trat ein Problem auf:</translation>
    </message>
    <message>
        <source>rename the selected item</source>
        <translation>das gewählte Element umzubenennen</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Access is denied.&#xd;
</source>
        <translation>Zugriff verweigert.&#xd;
</translation>
    </message>
</context>
</TS>
