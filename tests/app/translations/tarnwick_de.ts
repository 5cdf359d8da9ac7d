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
</TS>
