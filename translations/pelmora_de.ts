<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EntranceGuard</name>
    <message>
        <location filename="../UI/ACSMainControl/doorboard/EntranceGuard.cpp" line="+124"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+156"/>
        <source>Open Door</source>
        <translation>Tür öffnen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Close Door</source>
        <translation>Tür schließen</translation>
    </message>
</context>
<context>
    <name>Pelmora::CConditionMonitorWidget</name>
    <message>
        <location filename="../shell/CConditionMonitorWidget.cpp" line="+47"/>
        <source>ACS-MONITOR details</source>
        <translation>Zutrittsüberwachung: Einzelheiten</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location line="-10"/>
        <source>ACS_MONITOR-MODULE</source>
        <translation>Zutrittsüberwachung</translation>
    </message>
</context>
</TS>
