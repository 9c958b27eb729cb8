// The board's door records over a small simulated site: which channels are doors, what a tile
// of each shows, remembered states, device updates and removals, renamed channels.
#include "doorboard_util.h"

#include "doorboard/DoorRecords.h"

#include <QtTest>

using namespace DoorBoardTest;

namespace {

// Access device 10: doors 1..3 whose channel ids run against their numbers, a video channel
// and an alarm input; a video device 20; access device 30 with doors 1 and 2 on an online
// sub-controller, 3 on an offline one and 4 on none; offline access device 40; access device
// 50 without doors; access device 60, whose information the host refuses; access device 70,
// whose door 1 channel the host refuses.
QByteArray RecordSite()
{
    // Door 1 has channel 903 and door 3 has channel 901, so a list sorted by channel id comes out
    // as 3, 2, 1 and can't be mistaken for one sorted by door number.
    QJsonObject stuTen = AcsDevice(10, 0);
    stuTen.insert("doors",
                  QJsonArray{QJsonObject{{"no", 1}, {"name", "One"}, {"channelId", 903}},
                             QJsonObject{{"no", 2}, {"name", "Two"}, {"channelId", 902}},
                             QJsonObject{{"no", 3}, {"name", "Three"}, {"channelId", 901}}});
    // The camera and the alarm input sit on an access device, so a record for either would show
    // that channels were taken by their device and not by their kind. No channel id is given here;
    // the rows below reach the camera as 10101.
    stuTen.insert("videoChannels", QJsonArray{QJsonObject{{"no", 1}, {"name", "Lobby camera"}}});
    stuTen.insert("alarmInputs", QJsonArray{QJsonObject{{"no", 1}, {"name", "Smoke"}}});
    // Four doors are made, but the lists below name 1, 2 and 3. Door 4, channel 30604, is the one
    // on no sub-controller.
    QJsonObject stuExpand = AcsDevice(30, 4, true, QStringLiteral("Sub door"));
    stuExpand.insert(
        "subControllers",
        QJsonArray{QJsonObject{{"no", 1}, {"online", true}, {"doors", QJsonArray{1, 2}}},
                   QJsonObject{{"no", 2}, {"online", false}, {"doors", QJsonArray{3}}}});
    return SiteJson(
        {stuTen,
         QJsonObject{{"id", 20},
                     {"name", "Camera"},
                     {"type", 1},
                     {"videoChannels", QJsonArray{QJsonObject{{"no", 1}, {"name", "Cam"}}}}},
         stuExpand, AcsDevice(40, 2, false), AcsDevice(50, 0), AcsDevice(60, 2), AcsDevice(70, 2)});
}

// The records over the site, loaded with the host's refusals in place.
class RecordFixture
{
public:
    RecordFixture() : m_site(RecordSite())
    {
        // The refusals must be in place before Load() runs, because the expected records depend on
        // what the host answers at that moment.
        Devices()->SetFailGetDeviceInfo(60, true);
        // Door channels without an explicit id are numbered device * 1000 + 600 + door number
        // here, so door 1 of device 70 is 70 * 1000 + 600 + 1 = 70601.
        Devices()->SetFailGetChannelInfo(70601, true);
        m_pRecords.reset(new DoorRecords(Devices(), m_site.Site()->TreeModelExpand()));
        // Kept because Load() has already run by the time a test gets the fixture, and load()
        // still needs to compare its result.
        m_vecLoaded = m_pRecords->Load();
    }

    Sim::SimDeviceManager* Devices() const { return m_site.DeviceManager(); }
    Sim::SimSite* Site() const { return m_site.Site(); }
    // Returns a reference, so changes a test makes stay in this fixture's records.
    DoorRecords& Records() { return *m_pRecords; }
    QVector<int64_t> Loaded() const { return m_vecLoaded; }

private:
    // Declared before the records, which are built with pointers taken from this site. Members are
    // destroyed in reverse order, so the records go first.
    SiteFixture m_site;
    std::unique_ptr<DoorRecords> m_pRecords;
    QVector<int64_t> m_vecLoaded;
};

// "<channel id> <no> <name> <state>" for each record of a device.
QStringList Records(const QVector<DoorInfo_t>& vecDoors)
{
    // The input order is kept, so comparing the lists checks the order of the records as well as
    // their contents. Channel 902, door 2, named Two and monitored, becomes "902 2 Two 3".
    QStringList list;
    for (const DoorInfo_t& stuDoor : vecDoors)
        list << QStringLiteral("%1 %2 %3 %4")
                    .arg(stuDoor.iChannelID)
                    .arg(stuDoor.iNo)
                    .arg(stuDoor.strName)
                    .arg(stuDoor.iState);
    return list;
}

// "<device>/<no> <name> online|offline <state>" for each door shown.
QStringList Shown(const QVector<ShownDoor_t>& vecShown)
{
    // The name comes from the shown door itself and not from the record inside it; number and
    // state come from the record.
    QStringList list;
    for (const ShownDoor_t& stuShown : vecShown)
        list << QStringLiteral("%1/%2 %3 %4 %5")
                    .arg(stuShown.iUniqueID)
                    .arg(stuShown.stuDoor.iNo)
                    .arg(stuShown.strName, stuShown.bOnline ? "online" : "offline")
                    .arg(stuShown.stuDoor.iState);
    return list;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, once per row. Every run builds its own site, so refusals, states and removals from one
// row can't reach the next.
class tst_DoorRecords : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void doorsToShow_data();
    void doorsToShow();
    void doorStates_data();
    void doorStates();
    void deviceUpdate_data();
    void deviceUpdate();
    void removal();
    void renamedChannel_data();
    void renamedChannel();
    void missingServices();
};

// The LL suffix on the ids matters: the type streamed into a row must match the type its column
// was declared with.
void tst_DoorRecords::load_data()
{
    QTest::addColumn<qlonglong>("iDevice");
    QTest::addColumn<bool>("bKnown");
    QTest::addColumn<QStringList>("listRecords");

    // The trailing 3 is TILE_MONITOR, the state each door has after loading.
    QTest::newRow("doors by channel id; other channels are no doors")
        << 10LL << true << QStringList{"901 3 Three 3", "902 2 Two 3", "903 1 One 3"};
    QTest::newRow("video device") << 20LL << false << QStringList{};
    QTest::newRow("door on no sub-controller left out")
        << 30LL << true
        << QStringList{"30601 1 Sub door 1 3", "30602 2 Sub door 2 3", "30603 3 Sub door 3 3"};
    // Loading keeps an offline device, whereas UpdateDevice() ignores a new one that is offline.
    QTest::newRow("offline device loaded too")
        << 40LL << true << QStringList{"40601 1 Door 1 3", "40602 2 Door 2 3"};
    // Known with an empty list, unlike the refused device 60, which isn't known at all. The list
    // alone can't tell the two apart, hence the separate bKnown column.
    QTest::newRow("device without doors kept") << 50LL << true << QStringList{};
    QTest::newRow("device information refused") << 60LL << false << QStringList{};
    // One refused channel costs that door its record, while the device and its other door stay.
    QTest::newRow("refused channel left out") << 70LL << true << QStringList{"70602 2 Door 2 3"};
    QTest::newRow("unknown device") << 99LL << false << QStringList{};
}

void tst_DoorRecords::load()
{
    QFETCH(qlonglong, iDevice);
    QFETCH(bool, bKnown);
    QFETCH(QStringList, listRecords);

    // The loaded ids leave out 20, a video device, and 60, whose information was refused. Offline
    // 40 and doorless 50 are in.
    RecordFixture fixture;
    // Access devices in the host's order.
    QCOMPARE(fixture.Loaded(), (QVector<int64_t>{10, 30, 40, 50, 70}));
    QCOMPARE(fixture.Records().HasDevice(iDevice), bKnown);
    QCOMPARE(Records(fixture.Records().GetDeviceDoors(iDevice)), listRecords);
}

// bDevice says how iID is read: as a device id, giving all of its recorded doors, or as a channel
// id, giving at most one.
void tst_DoorRecords::doorsToShow_data()
{
    QTest::addColumn<qlonglong>("iID");
    QTest::addColumn<bool>("bDevice");
    QTest::addColumn<QStringList>("listShown");

    QTest::newRow("device, in record order")
        << 10LL << true
        << QStringList{"10/3 Three online 3", "10/2 Two online 3", "10/1 One online 3"};
    // Device 30 is online itself, yet door 3 shows offline because its sub-controller 2 is.
    QTest::newRow("sub-controllers give the online flag")
        << 30LL << true
        << QStringList{"30/1 Sub door 1 online 3", "30/2 Sub door 2 online 3",
                       "30/3 Sub door 3 offline 3"};
    QTest::newRow("offline device")
        << 40LL << true << QStringList{"40/1 Door 1 offline 3", "40/2 Door 2 offline 3"};
    QTest::newRow("device without doors") << 50LL << true << QStringList{};
    QTest::newRow("unknown device") << 99LL << true << QStringList{};
    QTest::newRow("door channel") << 902LL << false << QStringList{"10/2 Two online 3"};
    QTest::newRow("door channel on a sub-controller")
        << 30603LL << false << QStringList{"30/3 Sub door 3 offline 3"};
    QTest::newRow("video channel") << 10101LL << false << QStringList{};
    // Left out when loading, so there is no record to show although the device has the door.
    QTest::newRow("door on no sub-controller") << 30604LL << false << QStringList{};
    // The two kinds of id must not be mixed up: 10 is a device but no door channel, and 902 in the
    // next row is the reverse.
    QTest::newRow("device id as a channel") << 10LL << false << QStringList{};
    QTest::newRow("channel id as a device") << 902LL << true << QStringList{};
}

void tst_DoorRecords::doorsToShow()
{
    QFETCH(qlonglong, iID);
    QFETCH(bool, bDevice);
    QFETCH(QStringList, listShown);

    RecordFixture fixture;
    QCOMPARE(Shown(fixture.Records().DoorsToShow(iID, bDevice)), listShown);
}

void tst_DoorRecords::doorStates_data()
{
    QTest::addColumn<int>("iTileState");

    // The states the door states give, from the one list of that mapping.
    for (const DoorTypeRow_t& stuRow : DoorTypeRows()) {
        // Rows with a negative tile state are skipped, as they give no state to store.
        if (stuRow.iTileState >= 0)
            QTest::newRow(stuRow.szName) << stuRow.iTileState;
    }
}

void tst_DoorRecords::doorStates()
{
    QFETCH(int, iTileState);

    RecordFixture fixture;
    DoorRecords& records = fixture.Records();
    // SetDoorState() returns the state held before the call, so three calls in a row check both
    // storing and reporting: first the loaded state, then iTileState, then the alarm. The last
    // call leaves iTileState in the record for the checks below.
    QCOMPARE(records.SetDoorState(10, 2, iTileState), int(TILE_MONITOR));
    QCOMPARE(records.SetDoorState(10, 2, TILE_ALARM), iTileState);
    QCOMPARE(records.SetDoorState(10, 2, iTileState), int(TILE_ALARM));
    // Doors 1 and 3 must still read 3, which shows that the state went to door 2 alone.
    QCOMPARE(Records(records.GetDeviceDoors(10)),
             (QStringList{"901 3 Three 3", QStringLiteral("902 2 Two %1").arg(iTileState),
                          "903 1 One 3"}));
    // A state for a door without a record is kept nowhere and reported as its own old state.
    QCOMPARE(records.SetDoorState(10, 9, iTileState), iTileState);
    QCOMPARE(records.SetDoorState(99, 1, iTileState), iTileState);
    // Setting a state for an unknown device must not create an entry for it.
    QVERIFY(!records.HasDevice(99));
    // The state is what a tile built later shows.
    QCOMPARE(Shown(records.DoorsToShow(902, false)),
             QStringList{QStringLiteral("10/2 Two online %1").arg(iTileState)});
}

// strCase selects the setup in deviceUpdate(). The result is held as an int, so the enum needs no
// metatype of its own.
void tst_DoorRecords::deviceUpdate_data()
{
    QTest::addColumn<QString>("strCase");
    QTest::addColumn<int>("eResult");
    QTest::addColumn<QStringList>("listRecords");

    // The test puts door 2 in alarm, state 8, before the update. A replaced record is back at 3,
    // while an ignored update leaves the 8 standing.
    QTest::newRow("known device: states back to monitored")
        << "known" << int(DoorRecords::UPDATE_REPLACED)
        << QStringList{"901 3 Three 3", "902 2 Two 3", "903 1 One 3"};
    QTest::newRow("known device, offline now: ignored")
        << "offline" << int(DoorRecords::UPDATE_IGNORED)
        << QStringList{"901 3 Three 3", "902 2 Two 8", "903 1 One 3"};
    QTest::newRow("known device, information refused: ignored")
        << "refused" << int(DoorRecords::UPDATE_IGNORED)
        << QStringList{"901 3 Three 3", "902 2 Two 8", "903 1 One 3"};
    // The added device gets id 71, so its doors are 71601 and 71602.
    QTest::newRow("new online access device")
        << "new" << int(DoorRecords::UPDATE_ADDED)
        << QStringList{"71601 1 Door 1 3", "71602 2 Door 2 3"};
    QTest::newRow("new offline access device")
        << "new offline" << int(DoorRecords::UPDATE_IGNORED) << QStringList{};
    QTest::newRow("video device") << "video" << int(DoorRecords::UPDATE_IGNORED) << QStringList{};
    QTest::newRow("unknown device")
        << "unknown" << int(DoorRecords::UPDATE_IGNORED) << QStringList{};
    QTest::newRow("sub-controller back online")
        << "sub-controller" << int(DoorRecords::UPDATE_REPLACED)
        << QStringList{"30601 1 Sub door 1 3", "30602 2 Sub door 2 3", "30603 3 Sub door 3 3"};
}

void tst_DoorRecords::deviceUpdate()
{
    QFETCH(QString, strCase);
    QFETCH(int, eResult);
    QFETCH(QStringList, listRecords);

    RecordFixture fixture;
    DoorRecords& records = fixture.Records();
    // Done for every row, so that device 10 has a state which a replacement would lose.
    records.SetDoorState(10, 2, TILE_ALARM);
    int64_t iDevice = 10;
    if (strCase == "offline") {
        QVERIFY(fixture.Devices()->SetDeviceOnline(10, false));
    } else if (strCase == "refused") {
        // Set after the fixture has loaded, so device 10 has its records and the refusal meets the
        // update.
        fixture.Devices()->SetFailGetDeviceInfo(10, true);
    } else if (strCase == "new") {
        iDevice = fixture.Devices()->AddAcsDevice("Added", 2, true);
        // The expected channel ids are built on this number, so a different id should fail here
        // and not in the record list.
        QCOMPARE(iDevice, int64_t(71));
    } else if (strCase == "new offline") {
        iDevice = fixture.Devices()->AddAcsDevice("Added", 2, false);
    } else if (strCase == "video") {
        iDevice = 20;
    } else if (strCase == "unknown") {
        iDevice = 99;
    } else if (strCase == "sub-controller") {
        iDevice = 30;
        // Gives door 1 a state to lose, since the alarm above is on another device.
        records.SetDoorState(30, 1, TILE_MONITOR_OPEN);
        QVERIFY(fixture.Site()->TreeModelExpand()->SetSubControlOnline(30, 2, true));
    }
    // Read before the update, which may add the device. Afterwards a device must be known if it
    // was before or was just added, so an ignored update neither adds nor drops one.
    const bool bKnownBefore = records.HasDevice(iDevice);
    QCOMPARE(int(records.UpdateDevice(iDevice)), eResult);
    QCOMPARE(records.HasDevice(iDevice), bKnownBefore || eResult == DoorRecords::UPDATE_ADDED);
    QCOMPARE(Records(records.GetDeviceDoors(iDevice)), listRecords);
    // The record lines carry no online flag, so door 3 is looked up as a shown door; it was
    // offline until sub-controller 2 came back.
    if (strCase == "sub-controller")
        QCOMPARE(Shown(records.DoorsToShow(30603, false)), QStringList{"30/3 Sub door 3 online 3"});
}

void tst_DoorRecords::removal()
{
    RecordFixture fixture;
    DoorRecords& records = fixture.Records();
    QVERIFY(records.RemoveDevice(10));
    QVERIFY(!records.HasDevice(10));
    QVERIFY(records.DoorsToShow(10, true).isEmpty());
    // The lookup by channel id must forget the door too, not just the lookup by device.
    QVERIFY(records.DoorsToShow(902, false).isEmpty());
    // The return value tells whether there was something to remove, so a second call gives false.
    // Device 50 below gives true although it has no doors.
    QVERIFY(!records.RemoveDevice(10));
    QVERIFY(records.RemoveDevice(50));
    QCOMPARE(records.GetDeviceDoors(30).size(), 3);
    // An update brings a removed device back as a new one.
    QCOMPARE(records.UpdateDevice(10), DoorRecords::UPDATE_ADDED);
}

void tst_DoorRecords::renamedChannel_data()
{
    QTest::addColumn<qlonglong>("iChannel");
    QTest::addColumn<qlonglong>("iDevice");
    QTest::addColumn<bool>("bFound");
    QTest::addColumn<QString>("strDoor"); // "<device>/<no> <new name>"

    QTest::newRow("door channel") << 902LL << 10LL << true << "10/2 Renamed";
    QTest::newRow("door on a sub-controller") << 30603LL << 30LL << true << "30/3 Renamed";
    // strDoor stays empty where nothing is found, and the test doesn't compare it then.
    QTest::newRow("video channel of an access device") << 10101LL << 10LL << false << "";
    QTest::newRow("door on no sub-controller") << 30604LL << 30LL << false << "";
    QTest::newRow("device information refused at load") << 60601LL << 60LL << false << "";
    QTest::newRow("channel refused at load") << 70601LL << 70LL << false << "";
    // This door does have a record from loading, but its new name can't be read while the host
    // refuses the channel.
    QTest::newRow("channel refused now") << 70602LL << 70LL << false << "";
    QTest::newRow("unknown channel") << 5LL << 0LL << false << "";
}

void tst_DoorRecords::renamedChannel()
{
    QFETCH(qlonglong, iChannel);
    QFETCH(qlonglong, iDevice);
    QFETCH(bool, bFound);
    QFETCH(QString, strDoor);

    RecordFixture fixture;
    DoorRecords& records = fixture.Records();
    // The refusal from loading is lifted, so the row for 70601 turns on the missing record and not
    // on a host that still refuses.
    fixture.Devices()->SetFailGetChannelInfo(70601, false);
    // True just for the row of 70602; the other rows pass false.
    fixture.Devices()->SetFailGetChannelInfo(70602, iChannel == 70602);
    fixture.Devices()->RenameChannel(iChannel, "Renamed");
    // Taken after the host's rename and before the lookup, so any change the lookup made to the
    // records would show.
    const QStringList listBefore = Records(records.GetDeviceDoors(iDevice));
    RenamedDoor_t stuDoor;
    QCOMPARE(records.FindRenamedDoor(iChannel, &stuDoor), bFound);
    if (bFound)
        QCOMPARE(
            QStringLiteral("%1/%2 %3").arg(stuDoor.iUniqueID).arg(stuDoor.iNo).arg(stuDoor.strName),
            strDoor);
    // Finding the door renames nothing; the board names the record when it has the tile.
    QCOMPARE(Records(records.GetDeviceDoors(iDevice)), listBefore);
    if (!bFound)
        return;
    // The record is addressed by device and door number, the pair that the lookup filled in.
    records.SetDoorName(stuDoor.iUniqueID, stuDoor.iNo, stuDoor.strName);
    // Compares two yes-or-no answers: a record bears the new name exactly when its channel is the
    // renamed one. For 902 that is true for door 2 and false for doors 1 and 3.
    for (const DoorInfo_t& stuRecord : records.GetDeviceDoors(iDevice))
        QCOMPARE(stuRecord.strName == QLatin1String("Renamed"), stuRecord.iChannelID == iChannel);
}

void tst_DoorRecords::missingServices()
{
    SiteFixture site(RecordSite());
    // The first pass lacks the device manager and the second lacks the tree model; either gap
    // alone must leave the records not ready.
    for (int i = 0; i < 2; ++i) {
        DoorRecords records(i == 0 ? nullptr : site.DeviceManager(),
                            i == 0 ? site.Site()->TreeModelExpand() : nullptr);
        QVERIFY(!records.IsReady());
        QVERIFY(records.Load().isEmpty());
        QVERIFY(!records.HasDevice(10));
        QCOMPARE(records.UpdateDevice(10), DoorRecords::UPDATE_IGNORED);
        RenamedDoor_t stuDoor;
        QVERIFY(!records.FindRenamedDoor(902, &stuDoor));
        QVERIFY(records.DoorsToShow(10, true).isEmpty());
        QVERIFY(records.DoorsToShow(902, false).isEmpty());
        // With nothing loaded the door has no record, so the new state comes back as its own old
        // state, as in doorStates().
        QCOMPARE(records.SetDoorState(10, 2, TILE_ALARM), int(TILE_ALARM));
    }
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(tst_DoorRecords)
#include "tst_doorrecords.moc"
