<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ACSMainControl</name>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControl.ui" line="+143"/>
        <source>Tree</source>
        <translation>Baum</translation>
    </message>
    <message>
        <location line="+323"/>
        <location filename="../UI/ACSMainControl/ACSMainControlSetup.cpp" line="+157"/>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <location line="+28"/>
        <location filename="../UI/ACSMainControl/ACSMainControlSetup.cpp" line="+1"/>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <location line="+288"/>
        <source>Event info</source>
        <translation>Ereignisinfo</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Abnormal</source>
        <translation>Auffällig</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>History Event</source>
        <translation>Ereignisverlauf</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Event Config</source>
        <translation>Ereigniskonfig.</translation>
    </message>
    <message>
        <location line="+326"/>
        <source> ID:</source>
        <translation> ID:</translation>
    </message>
    <message>
        <location line="+76"/>
        <source> Name:</source>
        <translation> Name:</translation>
    </message>
    <message>
        <location line="+76"/>
        <source> Department:</source>
        <translation> Abteilung:</translation>
    </message>
    <message>
        <location line="+76"/>
        <source> Tel:</source>
        <translation> Tel.:</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlDoorCommands.cpp" line="+258"/>
        <source>Are you sure to keep door always open?</source>
        <translation>Soll die Tür wirklich dauerhaft offen bleiben?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Manage NO of All Doors</source>
        <translation>Alle Türen dauerhaft offen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Are you sure to keep door always close?</source>
        <translation>Soll die Tür wirklich dauerhaft geschlossen bleiben?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Manage NC of All Doors</source>
        <translation>Alle Türen dauerhaft geschlossen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Are you sure to Reset door status?</source>
        <translation>Soll der Türstatus wirklich zurückgesetzt werden?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Manage Get Right of All Doors</source>
        <translation>Alle Türen im Normalbetrieb</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+4"/>
        <location filename="../UI/ACSMainControl/ACSMainControlDoorState.cpp" line="+323"/>
        <location filename="../UI/ACSMainControl/ACSMainControlGroups.cpp" line="+227"/>
        <location line="+8"/>
        <location line="+68"/>
        <location line="+7"/>
        <location filename="../UI/ACSMainControl/ACSMainControlTreeMenus.cpp" line="+326"/>
        <location filename="../UI/ACSMainControl/ACSMainControlWindowMenu.cpp" line="+202"/>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Please select door first.</source>
        <translation>Bitte zuerst eine Tür auswählen.</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Selected ACS Control</source>
        <translation>Ausgewählte Türsteuerung</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>Successfully to modify sub control name!</source>
        <translation>Subcontroller erfolgreich umbenannt!</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/ACSMainControlGroups.cpp" line="+20"/>
        <source>Failed to modify sub control name!</source>
        <translation>Subcontroller konnte nicht umbenannt werden!</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlDoorState.cpp" line="+0"/>
        <source>Are you sure to reboot this device?</source>
        <translation>Soll dieses Gerät wirklich neu gestartet werden?</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlEventIntake.cpp" line="+264"/>
        <source>In</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Out</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+4"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+305"/>
        <source>(</source>
        <translation>(</translation>
    </message>
    <message>
        <location line="-3"/>
        <location line="+3"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>) </source>
        <translation>) </translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlEventList.cpp" line="+281"/>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../UI/ACSMainControl/ACSMainControlSetup.cpp" line="+13"/>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+6"/>
        <source>Show</source>
        <translation>Einblenden</translation>
    </message>
    <message>
        <location line="-5"/>
        <location filename="../UI/ACSMainControl/ACSMainControlSetup.cpp" line="-101"/>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Get current user info failed!</source>
        <translation>Die Daten des aktuellen Benutzers konnten nicht abgerufen werden!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Get main widget failed!</source>
        <translation>Das Hauptfenster konnte nicht ermittelt werden!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The current user does not have access control permission!</source>
        <translation>Der aktuelle Benutzer hat keine Berechtigung für die Zutrittskontrolle!</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The current user does not have event config permission!</source>
        <translation>Der aktuelle Benutzer hat keine Berechtigung für die Ereigniskonfiguration!</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlFaces.cpp" line="+99"/>
        <source>There are no more user facedate infomation %1</source>
        <translation>Keine weiteren Gesichtsdaten vorhanden (%1)</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlGroups.cpp" line="-194"/>
        <source>Duplicate Region name, failed to create!</source>
        <translation>Bereichsname bereits vorhanden, Anlegen fehlgeschlagen!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Duplicate Group name, failed to create!</source>
        <translation>Gruppenname bereits vorhanden, Anlegen fehlgeschlagen!</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Can&apos;t delete this region, please empty it first!</source>
        <translation>Dieser Bereich kann nicht gelöscht werden, bitte zuerst leeren!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Can&apos;t delete this group, please empty it first!</source>
        <translation>Diese Gruppe kann nicht gelöscht werden, bitte zuerst leeren!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Are you sure to delete the region?</source>
        <translation>Soll der Bereich wirklich gelöscht werden?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Are you sure to delete the group?</source>
        <translation>Soll die Gruppe wirklich gelöscht werden?</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>New Group Failed!</source>
        <translation>Gruppe konnte nicht angelegt werden!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>New Region Failed!</source>
        <translation>Bereich konnte nicht angelegt werden!</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlPanel.cpp" line="+60"/>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Department:</source>
        <translation>Abteilung:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Card:</source>
        <translation>Karte:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device Type:</source>
        <translation>Gerätetyp:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Model:</source>
        <translation>Modell:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>State:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <location line="+15"/>
        <location filename="../UI/ACSMainControl/ACSMainControlTreeMenus.cpp" line="+42"/>
        <source>Access Standalone</source>
        <translation>Zutrittsterminal</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/ACSMainControlTreeMenus.cpp" line="+1"/>
        <source>Access Controller</source>
        <translation>Zutrittscontroller</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/ACSMainControlTreeMenus.cpp" line="+5"/>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../UI/ACSMainControl/ACSMainControlTreeMenus.cpp" line="-11"/>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlRecording.cpp" line="+277"/>
        <source>Window%1 local record start.</source>
        <translation>Fenster %1: lokale Aufzeichnung gestartet.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Window%1 local record failed.</source>
        <translation>Fenster %1: lokale Aufzeichnung fehlgeschlagen.</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlSetup.cpp" line="+57"/>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Event detail</source>
        <translation>Ereignisdetails</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlTreeMenus.cpp" line="-37"/>
        <source>Are you sure to delete the map?</source>
        <translation>Soll der Lageplan wirklich gelöscht werden?</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlTrees.cpp" line="+37"/>
        <location line="+103"/>
        <source>Group Tree</source>
        <translation>Gruppenbaum</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Region Tree</source>
        <translation>Bereichsbaum</translation>
    </message>
    <message>
        <location line="+297"/>
        <source>Reader</source>
        <translation>Leser</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlWindowMenu.cpp" line="-142"/>
        <source>Close Video</source>
        <translation>Video schließen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Close All Video</source>
        <translation>Alle Videos schließen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Capture</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Stop Record</source>
        <translation>Aufzeichnung beenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start Record</source>
        <translation>Aufzeichnung starten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Main Stream</source>
        <translation>Hauptstream</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Assist Stream</source>
        <translation>Substream</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stream Type</source>
        <translation>Streamtyp</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Original Scale</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Full</source>
        <translation>Ausfüllen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Scale Type</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Open All Door</source>
        <translation>Alle Türen öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Close All Door</source>
        <translation>Alle Türen schließen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Exit Full Screen</source>
        <translation>Vollbild beenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Are you sure to close all video windows?</source>
        <translation>Sollen wirklich alle Videofenster geschlossen werden?</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/collect/DrawCardTypes.cpp" line="+10"/>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Normal Card</source>
        <translation>Normale Karte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>VIP Card</source>
        <translation>VIP-Karte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Visitor Card</source>
        <translation>Besucherkarte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Patrol Card</source>
        <translation>Wächterkarte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Blacklist Card</source>
        <translation>Sperrlistenkarte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Intimidate Card</source>
        <translation>Bedrohungskarte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mother</source>
        <translation>Masterkarte</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/EventListRules.cpp" line="+116"/>
        <source>Remote verification failed, console not authorized</source>
        <translation>Fernverifizierung fehlgeschlagen, Konsole nicht berechtigt</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="-219"/>
        <source>Door Always Close</source>
        <translation>Tür dauerhaft geschlossen</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/TreeMenuRules.cpp" line="+15"/>
        <source>Device Tree(By Device)</source>
        <translation>Gerätebaum (nach Geräten)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Region Tree(By Channel)</source>
        <translation>Bereichsbaum (nach Kanälen)</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+7"/>
        <source>All Open</source>
        <translation>Alle öffnen</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+7"/>
        <source>All Close</source>
        <translation>Alle schließen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Show All Door</source>
        <translation>Alle Türen anzeigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reboot device</source>
        <translation>Gerät neu starten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Detailed Info</source>
        <translation>Details</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Remote Open Door</source>
        <translation>Tür fernöffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remote Close Door</source>
        <translation>Tür fernschließen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Change Channel Name</source>
        <translation>Kanal umbenennen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Change sub control name</source>
        <translation>Subcontroller umbenennen</translation>
    </message>
</context>
<context>
    <name>DeviceDetailedInfo</name>
    <message>
        <location filename="../UI/ACSMainControl/DeviceDetailedInfo.ui" line="+55"/>
        <source>Device Title:</source>
        <translation>Gerätename:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Device IP:</source>
        <translation>Geräte-IP:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Device Type:</source>
        <translation>Gerätetyp:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Device Model:</source>
        <translation>Gerätemodell:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Device Channel:</source>
        <translation>Gerätekanäle:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Device State:</source>
        <translation>Gerätestatus:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Serial Number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Version Number:</source>
        <translation>Versionsnummer:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Record Number:</source>
        <translation>Anzahl Datensätze:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Alarm Record Number:</source>
        <translation>Anzahl Alarmdatensätze:</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/DeviceDetailedInfo.cpp" line="+9"/>
        <source>Device Detailed Infomation</source>
        <translation>Gerätedetails</translation>
    </message>
</context>
<context>
    <name>DrawCardInfo</name>
    <message>
        <location filename="../UI/ACSMainControl/collect/DrawCardInfo.ui" line="+82"/>
        <source>Device Title:</source>
        <translation>Gerätename:</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/collect/CardExport.cpp" line="+152"/>
        <source>Cannot start the PDF.</source>
        <translation>Die PDF-Erstellung kann nicht gestartet werden.</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/collect/DrawCardInfo.cpp" line="+47"/>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Extract To User</source>
        <translation>An Benutzer übergeben</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Draw Card Infomation</source>
        <translation>Kartendaten auslesen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>  No.</source>
        <translation>  Nr.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Job Num</source>
        <translation>Personalnr.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Card Number</source>
        <translation>Kartennummer</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Card Type</source>
        <translation>Kartentyp</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Department</source>
        <translation>Abteilung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Fingerprint Number</source>
        <translation>Fingerabdrücke</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Please select first!</source>
        <translation>Bitte zuerst eine Auswahl treffen!</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Spreadsheets are saved as .xlsx files. Please choose a name ending in .xlsx!</source>
        <translation>Tabellen werden als .xlsx-Dateien gespeichert. Bitte einen Namen mit der Endung .xlsx wählen!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Export successfully!</source>
        <translation>Export erfolgreich!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Export failed!</source>
        <translation>Export fehlgeschlagen!</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Are you sure extract these cards to user manager?</source>
        <translation>Sollen diese Karten wirklich an die Benutzerverwaltung übergeben werden?</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Extract cards successfully!</source>
        <translation>Karten erfolgreich übergeben!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Extract cards failed!</source>
        <translation>Karten konnten nicht übergeben werden!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Default Department</source>
        <translation>Standardabteilung</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Finger</source>
        <translation>Finger</translation>
    </message>
</context>
<context>
    <name>DrawUserFaceDataInfo</name>
    <message>
        <location filename="../UI/ACSMainControl/collect/DrawUserFaceDataInfo.ui" line="+82"/>
        <source>Device Title:</source>
        <translation>Gerätename:</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/collect/DrawUserFaceDataInfo.cpp" line="+38"/>
        <source>Extract To User</source>
        <translation>An Benutzer übergeben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Draw user face data infomation</source>
        <translation>Gesichtsdaten auslesen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>  No.</source>
        <translation>  Nr.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Job Num</source>
        <translation>Personalnr.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Department</source>
        <translation>Abteilung</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Face count</source>
        <translation>Gesichter</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LocalStore</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Please check person!</source>
        <translation>Bitte Personen auswählen!</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Are you sure extract these facedata to user manager?</source>
        <translation>Sollen diese Gesichtsdaten wirklich an die Benutzerverwaltung übergeben werden?</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+35"/>
        <source>Update Failure!</source>
        <translation>Aktualisierung fehlgeschlagen!</translation>
    </message>
    <message>
        <location line="-30"/>
        <source>Default Department</source>
        <translation>Standardabteilung</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Successfully update face data information to users!</source>
        <translation>Gesichtsdaten erfolgreich an die Benutzer übergeben!</translation>
    </message>
</context>
<context>
    <name>EntranceGuard</name>
    <message>
        <location filename="../UI/ACSMainControl/doorboard/EntranceGuard.cpp" line="+173"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+289"/>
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
    <name>EventLinkVideo</name>
    <message>
        <location filename="../UI/ACSMainControl/eventpopup/EventLinkVideo.ui" line="+87"/>
        <source>previous</source>
        <translation>Vorheriges</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Open Video</source>
        <translation>Video öffnen</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../UI/ACSMainControl/eventpopup/EventLinkVideo.cpp" line="+326"/>
        <location line="+40"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Remote open</source>
        <translation>Fernöffnen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>next one</source>
        <translation>Nächstes</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/eventpopup/EventLinkVideo.cpp" line="-119"/>
        <source>man</source>
        <translation>männlich</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>woman</source>
        <translation>weiblich</translation>
    </message>
    <message>
        <location line="+91"/>
        <location line="+25"/>
        <source>Ignore(%1s)</source>
        <translation>Ignorieren (%1 s)</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Are you sure to open the door?</source>
        <translation>Soll die Tür wirklich geöffnet werden?</translation>
    </message>
</context>
<context>
    <name>EventPersonInfo</name>
    <message>
        <location filename="../UI/ACSMainControl/eventpopup/EventPersonInfo.ui" line="+6"/>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Door:</source>
        <translation>Tür:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Job Number:</source>
        <translation>Personalnr.:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Gender:</source>
        <translation>Geschlecht:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Department:</source>
        <translation>Abteilung:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Card Number:</source>
        <translation>Kartennummer:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Tel.:</source>
        <translation>Tel.:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>ID Number:</source>
        <translation>Ausweisnummer:</translation>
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
    <name>QCoreApplication::QObject</name>
    <message>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+218"/>
        <source>Intimidate Card</source>
        <translation>Bedrohungskarte</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../shell/CConditionMonitorWidget.cpp" line="-10"/>
        <source>ACS_MONITOR-MODULE</source>
        <translation>Zutrittsüberwachung</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlDoorCommands.cpp" line="-50"/>
        <source>Open Door Failed</source>
        <translation>Öffnen der Tür fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="-63"/>
        <source>Close Door Failed</source>
        <translation>Schließen der Tür fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Manage Close All Doors </source>
        <translation>Alle Türen geschlossen </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Remote Close</source>
        <translation>Fernschließung</translation>
    </message>
    <message>
        <location line="+36"/>
        <location filename="../UI/ACSMainControl/ACSMainControlFaces.cpp" line="-1"/>
        <location filename="../UI/ACSMainControl/ACSMainControlGroups.cpp" line="+20"/>
        <location filename="../UI/ACSMainControl/ACSMainControlRecording.cpp" line="+1"/>
        <location filename="../UI/ACSMainControl/collect/DrawCardInfo.cpp" line="-184"/>
        <location line="+83"/>
        <location line="+10"/>
        <location line="+20"/>
        <location line="+31"/>
        <location line="+23"/>
        <location line="+3"/>
        <location filename="../UI/ACSMainControl/collect/DrawUserFaceDataInfo.cpp" line="-104"/>
        <location line="+58"/>
        <location line="+8"/>
        <location line="+35"/>
        <location line="+2"/>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlEventIntake.cpp" line="-161"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+12"/>
        <source>Manage Open All Doors</source>
        <translation>Alle Türen geöffnet</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlRecording.cpp" line="-206"/>
        <source>Stop Record</source>
        <translation>Aufzeichnung beenden</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlSetup.cpp" line="-108"/>
        <source>Click Always Open</source>
        <translation>Daueroffen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Click Always Close</source>
        <translation>Dauerzu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Get Right</source>
        <translation>Normalbetrieb</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/ACSMainControlWindowMenu.cpp" line="-91"/>
        <source>Close All Channels</source>
        <translation>Alle Kanäle schließen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open All Channels</source>
        <translation>Alle Kanäle öffnen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>TV Wall</source>
        <translation>Videowand</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/EventListRules.cpp" line="-21"/>
        <location filename="../UI/ACSMainControl/eventpopup/EventLinkVideo.cpp" line="+131"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="-137"/>
        <source>Ignore Remote Verification</source>
        <translation>Fernverifizierung ignorieren</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/eventpopup/EventLinkVideo.cpp" line="-43"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="-86"/>
        <source>External Alarm</source>
        <translation>Externer Alarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Chassis Intruded</source>
        <translation>Gehäusesabotage</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+4"/>
        <source>Door Not Close</source>
        <translation>Tür nicht geschlossen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Repeat Enter</source>
        <translation>Wiederholter Zutritt</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+1"/>
        <source>Duress</source>
        <translation>Bedrohung</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Door Open</source>
        <translation>Tür geöffnet</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Door Close</source>
        <translation>Tür geschlossen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Remote Open</source>
        <translation>Fernöffnung</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Password Open</source>
        <translation>Öffnung per Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card Open</source>
        <translation>Öffnung per Karte</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Fingerprint Open</source>
        <translation>Öffnung per Fingerabdruck</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Button Open</source>
        <translation>Öffnung per Taster</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Key Open</source>
        <translation>Öffnung per Schlüssel</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>People Open</source>
        <translation>Öffnung durch Person</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card Before Password Open</source>
        <translation>Öffnung per Karte, dann Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Password Before Card Open</source>
        <translation>Öffnung per Passwort, dann Karte</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Password and Fingerprint Open</source>
        <translation>Öffnung per Passwort und Fingerabdruck</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card and Fingerprint Open</source>
        <translation>Öffnung per Karte und Fingerabdruck</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Password and Card and Fingerprint Open</source>
        <translation>Öffnung per Passwort, Karte und Fingerabdruck</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Coerce Password Open</source>
        <translation>Öffnung per Bedrohungspasswort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Blacklist Alarm</source>
        <translation>Sperrlistenalarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+2"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+1"/>
        <location line="+4"/>
        <source>No Grant</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <location line="-1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="-2"/>
        <source>Unregister</source>
        <translation>Nicht registriert</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+4"/>
        <source>Mode Error</source>
        <translation>Modusfehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Valid Period Error</source>
        <translation>Außerhalb des Gültigkeitszeitraums</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Antisubmarine Status</source>
        <translation>Anti-Passback-Status</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>No Duress Alarm</source>
        <translation>Kein Bedrohungsalarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Always Close</source>
        <translation>Dauerhaft geschlossen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+4"/>
        <source>Interlock Status</source>
        <translation>Schleusenstatus</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Patrol Card</source>
        <translation>Wächterkarte</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Break In Status</source>
        <translation>Einbruchstatus</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Period Error</source>
        <translation>Außerhalb des Zeitplans</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Holidays Error</source>
        <translation>Feiertagssperre</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Need Header Card</source>
        <translation>Erstkarte erforderlich</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card Correct Password Wrong</source>
        <translation>Karte korrekt, Passwort falsch</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card Correct Password Timeout</source>
        <translation>Karte korrekt, Zeitüberschreitung Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card Correct Fingerprint Wrong</source>
        <translation>Karte korrekt, Fingerabdruck falsch</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card Correct Fingerprint Timeout</source>
        <translation>Karte korrekt, Zeitüberschreitung Fingerabdruck</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Fingerprint Correct Password Wrong</source>
        <translation>Fingerabdruck korrekt, Passwort falsch</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Fingerprint Correct Password Timeout</source>
        <translation>Fingerabdruck korrekt, Zeitüberschreitung Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Combi Sequence Error</source>
        <translation>Fehler in der Kombinationsreihenfolge</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Combi Need Verify</source>
        <translation>Kombination erfordert Verifizierung</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+6"/>
        <source>QR Code Unlock</source>
        <translation>Öffnung per QR-Code</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Face Recognition</source>
        <translation>Gesichtserkennung</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+4"/>
        <source>Face contrast identity card photo to unlock</source>
        <translation>Öffnung per Gesichtsabgleich mit Ausweisfoto</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+3"/>
        <source>Identity card + Face contrast identity card photo to unlock</source>
        <translation>Öffnung per Ausweis + Gesichtsabgleich mit Ausweisfoto</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>UserID + Password to unlock</source>
        <translation>Öffnung per Benutzer-ID + Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Face + Password to unlock</source>
        <translation>Öffnung per Gesicht + Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>FingerPrint + Password to unlock</source>
        <translation>Öffnung per Fingerabdruck + Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>FingerPrint + Face to unlock</source>
        <translation>Öffnung per Fingerabdruck + Gesicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card + Face to unlock</source>
        <translation>Öffnung per Karte + Gesicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>FingerPrint + Face + Password to unlock</source>
        <translation>Öffnung per Fingerabdruck + Gesicht + Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card + Face + Password to unlock</source>
        <translation>Öffnung per Karte + Gesicht + Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card + FingerPrint + Password to unlock</source>
        <translation>Öffnung per Karte + Fingerabdruck + Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card + FingerPrint + Face to unlock</source>
        <translation>Öffnung per Karte + Fingerabdruck + Gesicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card + FingerPrint + Face + Password to unlock</source>
        <translation>Öffnung per Karte + Fingerabdruck + Gesicht + Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card correct, face error</source>
        <translation>Karte korrekt, Gesicht falsch</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Card correct,face overtime</source>
        <translation>Karte korrekt, Zeitüberschreitung Gesicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+32"/>
        <source>Break-in Alarm</source>
        <translation>Einbruchalarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Illegal Break-in Alarm</source>
        <translation>Alarm: unbefugter Einbruch</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="+2"/>
        <source>Reverse Break-in Alarm</source>
        <translation>Alarm: Einbruch in Gegenrichtung</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/EventRecords.cpp" line="-153"/>
        <source>Finger Print</source>
        <translation>Fingerabdruck</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Cut Line Alarm</source>
        <translation>Alarm: Leitung durchtrennt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Face Recognition Unlock</source>
        <translation>Öffnung per Gesichtserkennung</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Single user combined open sequence Error</source>
        <translation>Einzelbenutzer: Fehler in der Kombinationsreihenfolge</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>User State is Wrong</source>
        <translation>Ungültiger Benutzerstatus</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Guest Card is fully used</source>
        <translation>Besucherkarte aufgebraucht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Multiple User repeat</source>
        <translation>Mehrbenutzer: Benutzer doppelt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not in multi-user groups</source>
        <translation>Nicht in Mehrbenutzergruppen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Malicious opening card</source>
        <translation>Missbräuchliche Öffnung per Karte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Malicious opening password</source>
        <translation>Missbräuchliche Öffnung per Passwort</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Malicious opening fingerprint</source>
        <translation>Missbräuchliche Öffnung per Fingerabdruck</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stay Alarm</source>
        <translation>Verweilalarm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cross Alarm</source>
        <translation>Überstiegsalarm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Following Alarm</source>
        <translation>Mitläuferalarm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Breakdown Alarm</source>
        <translation>Störungsalarm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Infrared Breakdown Alarm</source>
        <translation>Störungsalarm Infrarot</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Communication Breakdown Alarm</source>
        <translation>Störungsalarm Kommunikation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Door Wing Breakdown Alarm</source>
        <translation>Störungsalarm Türflügel</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Single user combined open need verify</source>
        <translation>Einzelbenutzer: Kombinationsöffnung erfordert Verifizierung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Temperature High Alarm</source>
        <translation>Alarm: Temperatur zu hoch</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No Mask Alarm</source>
        <translation>Alarm: keine Maske</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Combined open, input wrong password exceeds limit</source>
        <translation>Kombinationsöffnung, zu viele falsche Passworteingaben</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>UserID is Correct,Password is wrong</source>
        <translation>Benutzer-ID korrekt, Passwort falsch</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>UserID is Correct,Input Password timeout</source>
        <translation>Benutzer-ID korrekt, Zeitüberschreitung Passwort</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Access Control Offline</source>
        <translation>Zutrittskontrolle offline</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Normal User</source>
        <translation>Normaler Benutzer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>VIP User</source>
        <translation>VIP-Benutzer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Visitor User</source>
        <translation>Besucher</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Patrol User</source>
        <translation>Wächter</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Blacklist User</source>
        <translation>Sperrlistenbenutzer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Other User</source>
        <translation>Sonstiger Benutzer</translation>
    </message>
    <message>
        <location line="+153"/>
        <source>Device Offline</source>
        <translation>Gerät offline</translation>
    </message>
    <message>
        <location filename="../UI/ACSMainControl/TreeMenuRules.cpp" line="-62"/>
        <location line="+17"/>
        <source>New Group</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+22"/>
        <source>New Region</source>
        <translation>Neuer Bereich</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Sort By Type</source>
        <translation>Nach Typ sortieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sort By Name</source>
        <translation>Nach Namen sortieren</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+7"/>
        <location line="+44"/>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <location line="-50"/>
        <location line="+7"/>
        <location line="+42"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>Start Real Time Monitor</source>
        <translation>Live-Überwachung starten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stop Real Time Monitor</source>
        <translation>Live-Überwachung beenden</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
</context>
</TS>
