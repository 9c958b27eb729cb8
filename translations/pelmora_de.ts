<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
