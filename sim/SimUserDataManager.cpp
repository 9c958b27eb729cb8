/*
 * Keeps persons, cards, faces and departments in an SQLite file and answers the plug-in's look-ups
 * on them, partly from memory. Each thread gets its own connection through ThreadConnection(),
 * handed back when the thread ends. Changes after set-up go through Write(), which runs them one
 * at a time in a transaction and brings the in-memory indexes up to date after the commit. Card
 * and person ID look-ups read those indexes, and whole person records are cached until the next
 * write. Door bindings, door cameras and the department list live in memory under m_mutex.
 */
#include "sim/SimUserDataManager.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <limits>
#include <set>

namespace Sim {

namespace {

// TimeValue writes with this format and TimeOf reads with it. Changing it makes the times in
// existing database files unreadable.
const char* const kTimeFormat = "yyyy-MM-dd HH:mm:ss.zzz";
// Person records kept before the cache starts again.
const int kMaxCached = 20000;

// Threads and managers draw from this one counter. It starts at 1, and no number is given out
// twice while the process runs.
std::atomic<uint64_t> g_iNextSerial{1};

// Never reused, unlike thread ids or QThread addresses, so that a connection is only ever used
// by the thread that opened it.
uint64_t ThreadSerial()
{
    // Set at a thread's first call. The plain integer has no destructor, so ThreadExit_t can still
    // read it while the thread is ending.
    thread_local const uint64_t t_iSerial = g_iNextSerial++;
    return t_iSerial;
}

// The managers alive, by serial: a thread that ends hands its connections back to those still
// there. Host threads come and go; their connections must not pile up.
std::mutex g_mutexLive;
// The mutex is held while a manager is called from ~ThreadExit_t, and ~SimUserDataManager needs it
// to remove itself first, so a manager found in the map cannot disappear during that call. The
// order of locks is g_mutexLive, then m_mutexConnections; taking them the other way round could
// deadlock.
std::map<uint64_t, SimUserDataManager*> g_mapLive;

// One per thread, created by ThreadConnection() at the first connection it opens there. Its
// destructor runs at thread end and closes that thread's connections.
struct ThreadExit_t
{
    // Holds serials and not pointers, because a manager may be gone before the thread ends; its
    // serial is then simply not found in g_mapLive.
    std::set<uint64_t> setManagers;
    ~ThreadExit_t()
    {
        const uint64_t iThread = ThreadSerial();
        std::lock_guard<std::mutex> lock(g_mutexLive);
        for (uint64_t iManager : setManagers) {
            const auto it = g_mapLive.find(iManager);
            if (it != g_mapLive.end())
                it->second->DropThreadConnection(iThread);
        }
    }
};

// Run in this order, inside one transaction, when a file has no schema yet. The constraints do
// part of the checking for the methods below: a person ID is unique and not empty, a card number
// belongs to one person at most, and a person has one face row at most. Codes count up from 1,
// which leaves 0 free to mean "no person".
const char* const kSchema[] = {
    "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE departments (id INTEGER PRIMARY KEY, parent_id INTEGER NOT NULL DEFAULT 0,"
    " name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '', manager TEXT NOT NULL DEFAULT '',"
    " tel TEXT NOT NULL DEFAULT '', remark TEXT NOT NULL DEFAULT '', flag INTEGER NOT NULL DEFAULT "
    "0)",
    "CREATE TABLE persons (code INTEGER PRIMARY KEY AUTOINCREMENT,"
    " person_id TEXT NOT NULL UNIQUE CHECK (person_id <> ''), name TEXT NOT NULL DEFAULT '',"
    " sex INTEGER NOT NULL DEFAULT 0, tel TEXT NOT NULL DEFAULT '',"
    " id_no_type INTEGER NOT NULL DEFAULT 0, id_no TEXT NOT NULL DEFAULT '',"
    " valid_start TEXT, valid_end TEXT, picture TEXT NOT NULL DEFAULT '',"
    " department_id INTEGER NOT NULL DEFAULT 0, card_no TEXT NOT NULL DEFAULT '',"
    " card_type INTEGER NOT NULL DEFAULT 0, card_pwd TEXT NOT NULL DEFAULT '',"
    " finger_data1 TEXT NOT NULL DEFAULT '', finger_name1 TEXT NOT NULL DEFAULT '',"
    " finger_data2 TEXT NOT NULL DEFAULT '', finger_name2 TEXT NOT NULL DEFAULT '',"
    " finger_data3 TEXT NOT NULL DEFAULT '', finger_name3 TEXT NOT NULL DEFAULT '')",
    // position -1: the person's card number only, not one of its listed cards.
    "CREATE TABLE cards (card_no TEXT PRIMARY KEY,"
    " person_code INTEGER NOT NULL REFERENCES persons(code) ON DELETE CASCADE,"
    " duress INTEGER NOT NULL DEFAULT 0, position INTEGER NOT NULL)",
    "CREATE INDEX cards_person ON cards (person_code, position)",
    "CREATE TABLE faces (person_code INTEGER PRIMARY KEY"
    " REFERENCES persons(code) ON DELETE CASCADE, data TEXT NOT NULL)",
};

// The order is shared by three places: the 19 placeholders in PersonInserts_t, the values bound in
// InsertPerson and the indexes 0 to 18 read in ReadPerson. For example, department_id is the tenth
// name and is read as value(9). A column added here has to be added in all of them at the same
// position.
const char* const kPersonColumns =
    "person_id, name, sex, tel, id_no_type, id_no, valid_start, valid_end, picture, department_id,"
    " card_no, card_type, card_pwd, finger_data1, finger_name1, finger_data2, finger_name2,"
    " finger_data3, finger_name3";

// An invalid time is stored as NULL, which the two validity columns allow, and TimeOf turns NULL
// back into an invalid QDateTime. Valid times are written as local time without a zone.
QVariant TimeValue(const QDateTime& dt)
{
    if (!dt.isValid())
        return QVariant(QVariant::String);
    return dt.toLocalTime().toString(QString::fromLatin1(kTimeFormat));
}

QDateTime TimeOf(const QVariant& value)
{
    if (value.isNull())
        return QDateTime();
    return QDateTime::fromString(value.toString(), QString::fromLatin1(kTimeFormat));
}

// QSQLITE binds a null QString as NULL, which the NOT NULL columns refuse.
QString Text(const QString& str)
{
    return str.isNull() ? QStringLiteral("") : str;
}

// For statements without values to bind; gives success only, and the caller reads the reason from
// the database's last error.
bool Exec(QSqlDatabase& db, const QString& strSql)
{
    QSqlQuery query(db);
    return query.exec(strSql);
}

} // namespace

// One thread's connection with its prepared queries. The queries are declared after db so that
// they are destroyed before it.
struct SimUserDataManager::Connection_t
{
    QString strName;
    QSqlDatabase db;
    // Prepared once per thread: the look-ups run on host threads again and again.
    std::unique_ptr<QSqlQuery> pPerson;
    std::unique_ptr<QSqlQuery> pPersonCards;

    // The text counts only at the first call for a given query pointer; later calls return the
    // prepared query and ignore strSql. So each pointer must be used with one fixed statement. The
    // caller binds new values, and should finish the query after reading so that it does not keep
    // a read open on the file.
    QSqlQuery& Prepared(std::unique_ptr<QSqlQuery>& pQuery, const QString& strSql)
    {
        if (!pQuery) {
            pQuery = std::make_unique<QSqlQuery>(db);
            pQuery->prepare(strSql);
        }
        return *pQuery;
    }
};

// The two inserts of a person, prepared once for a whole batch.
struct SimUserDataManager::PersonInserts_t
{
    // The queries belong to the connection passed in, so an object of this type is made inside the
    // transaction it serves and must not outlive the connection.
    explicit PersonInserts_t(QSqlDatabase& db) : person(db), card(db)
    {
        person.prepare(QStringLiteral("INSERT INTO persons (%1) VALUES "
                                      "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(QLatin1String(kPersonColumns)));
        card.prepare(QStringLiteral(
            "INSERT INTO cards (card_no, person_code, duress, position) VALUES (?, ?, ?, ?)"));
    }
    QSqlQuery person;
    QSqlQuery card;
};

// Registers itself, turns the door cameras into identifier form, settles the file path and then
// opens the database. A failure does not throw: m_bOpen stays false and the database methods
// answer with "not found" or a failure.
SimUserDataManager::SimUserDataManager(const SimSiteData_t& stuSite, const QString& strPath)
    : m_iSerial(g_iNextSerial++), m_strPath(strPath), m_mapBindings(stuSite.mapDoorBindings)
{
    {
        std::lock_guard<std::mutex> lock(g_mutexLive);
        g_mapLive[m_iSerial] = this;
    }
    // The site binds channel ids; the database keeps them in the identifier form.
    std::map<int64_t, QString> mapChannelText;
    // A channel's identifier is built from its device's id and its own number: channel 1 of device
    // 1001 becomes "1001$1$0$1".
    for (const SimDevice_t& stuDevice : stuSite.vecDevices) {
        for (const SimChannel_t& stuChannel : stuDevice.vecChannels) {
            mapChannelText[stuChannel.iChannelID] =
                QStringLiteral("%1$1$0$%2").arg(stuDevice.iID).arg(stuChannel.iNo);
        }
    }
    // A binding is taken over only when both channels belong to devices of the site; others are
    // skipped without an error.
    for (const auto& [iDoor, iCamera] : stuSite.mapDoorCameras) {
        const auto itDoor = mapChannelText.find(iDoor);
        const auto itCamera = mapChannelText.find(iCamera);
        if (itDoor != mapChannelText.end() && itCamera != mapChannelText.end())
            m_mapDoorCameras[itDoor->second] = itCamera->second;
    }
    // Without a path the database lives in a temporary folder that the manager owns. QTemporaryDir
    // deletes the folder with the manager, so nothing written there outlasts it.
    if (m_strPath.isEmpty()) {
        m_pTempDir = std::make_unique<QTemporaryDir>();
        m_strPath = m_pTempDir->filePath(QStringLiteral("users.db"));
    }
    // Set last, after the set-up has finished. Write() refuses to work while it is false, which is
    // why Open() and Seed() use the connection directly.
    m_bOpen = Open(stuSite);
}

// Leaves g_mapLive first, so that an ending thread no longer finds this manager, and only then
// closes the connections. The two locks are not held together. The files are closed here in the
// body, before the members, and with them a temporary folder, are destroyed.
SimUserDataManager::~SimUserDataManager()
{
    {
        std::lock_guard<std::mutex> lockLive(g_mutexLive);
        g_mapLive.erase(m_iSerial);
    }
    std::lock_guard<std::mutex> lock(m_mutexConnections);
    for (auto& entry : m_mapConnections)
        Close(*entry.second);
    m_mapConnections.clear();
}

// The order matters to Qt: the queries must go before the database is closed, and the QSqlDatabase
// handle must be replaced by an empty one before removeDatabase. Otherwise Qt warns that the
// connection is still in use.
void SimUserDataManager::Close(Connection_t& stuConnection)
{
    stuConnection.pPerson.reset();
    stuConnection.pPersonCards.reset();
    stuConnection.db.close();
    stuConnection.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(stuConnection.strName);
}

// Called from ~ThreadExit_t with g_mutexLive held, so it must not take that mutex itself. An
// unknown thread is ignored.
void SimUserDataManager::DropThreadConnection(uint64_t iThread)
{
    std::lock_guard<std::mutex> lock(m_mutexConnections);
    const auto it = m_mapConnections.find(iThread);
    if (it == m_mapConnections.end())
        return;
    Close(*it->second);
    m_mapConnections.erase(it);
}

// Counts the threads that have opened a connection and not ended yet; a thread that was answered
// from memory alone is not among them.
int SimUserDataManager::ConnectionCount()
{
    std::lock_guard<std::mutex> lock(m_mutexConnections);
    return static_cast<int>(m_mapConnections.size());
}

// Gives the calling thread its own connection and opens it at the first call. Qt requires that a
// connection is used in the thread that created it, so the result must not be passed to another
// thread. Null means that the file could not be opened, with the reason in m_strError; nothing is
// kept then, so the next call tries again.
SimUserDataManager::Connection_t* SimUserDataManager::ThreadConnection()
{
    const uint64_t iThread = ThreadSerial();
    std::lock_guard<std::mutex> lock(m_mutexConnections);
    auto it = m_mapConnections.find(iThread);
    if (it != m_mapConnections.end())
        return it->second.get();
    auto pConnection = std::make_unique<Connection_t>();
    // Qt keeps connections by name for the whole process. The manager's serial and the thread's
    // serial together keep the name unique, also when two managers are used by one thread.
    pConnection->strName = QStringLiteral("simusers-%1-%2").arg(m_iSerial).arg(iThread);
    pConnection->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), pConnection->strName);
    pConnection->db.setDatabaseName(m_strPath);
    // Writers of other threads hold the file briefly; wait for them rather than fail.
    pConnection->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!pConnection->db.open()) {
        m_strError = pConnection->db.lastError().text();
        // The handle is cleared before the name is removed, as in Close().
        pConnection->db = QSqlDatabase();
        QSqlDatabase::removeDatabase(pConnection->strName);
        return nullptr;
    }
    // SQLite keeps this setting per connection, so it is needed for each new one. Without it the
    // REFERENCES clauses would not be enforced, and InsertFaceDataToDB would accept a code that no
    // person has.
    Exec(pConnection->db, QStringLiteral("PRAGMA foreign_keys = ON"));
    Exec(pConnection->db, QStringLiteral("PRAGMA synchronous = NORMAL"));
    Connection_t* pResult = pConnection.get();
    m_mapConnections[iThread] = std::move(pConnection);
    // Constructed when a thread first gets here, which arranges for its destructor to run at
    // thread end. A thread that uses several managers collects all their serials in the one set.
    thread_local ThreadExit_t t_stuExit;
    t_stuExit.setManagers.insert(m_iSerial);
    return pResult;
}

// Prepares the file and fills the in-memory copies, in this order: connection, write-ahead log,
// schema and seed for a new file, highest department number, departments, indexes. False with
// m_strError set when a step that is needed fails.
bool SimUserDataManager::Open(const SimSiteData_t& stuSite)
{
    // SQLite creates a missing file but not a missing folder; checking here gives a clearer
    // message than the failed open would.
    if (!QFileInfo(m_strPath).absoluteDir().exists()) {
        m_strError = QStringLiteral("no folder for %1").arg(m_strPath);
        return false;
    }
    Connection_t* pConnection = ThreadConnection();
    if (!pConnection)
        return false;
    QSqlDatabase& db = pConnection->db;
    QSqlQuery journal(db);
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !journal.next() ||
        journal.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        m_strError = QStringLiteral("%1: no write-ahead log").arg(m_strPath);
        return false;
    }
    // Ends the statement so that it is not still active when the set-up transaction begins.
    journal.finish();
    QSqlQuery version(db);
    // In a new file the meta table does not exist, so the query fails and the file counts as
    // unknown. A file that has the row is taken as it is and is not seeded.
    const bool bKnown =
        version.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'schema'")) &&
        version.next();
    version.finish();
    if (!bKnown) {
        // Write() cannot be used yet, so its lock is taken here: Seed() calls InsertPerson, which
        // adds to m_stuPending, and that is guarded by this mutex.
        std::lock_guard<std::mutex> lock(m_mutexWrite);
        if (!db.transaction()) {
            m_strError = db.lastError().text();
            return false;
        }
        bool bOk = true;
        // After the first failure the remaining statements are skipped, because bOk is tested
        // before Exec is called.
        for (const char* szSql : kSchema)
            bOk = bOk && Exec(db, QString::fromLatin1(szSql));
        bOk = bOk && Exec(db, QStringLiteral("INSERT INTO meta VALUES ('schema', '1')")) &&
              Exec(db, QStringLiteral("INSERT INTO meta VALUES ('max_dep_id', '0')")) &&
              Seed(db, stuSite);
        // SQLite also rolls back CREATE TABLE. A set-up that fails halfway leaves no meta table,
        // so the next attempt starts from the beginning.
        if (!bOk || !db.commit()) {
            m_strError =
                QStringLiteral("%1: cannot be set up (%2)").arg(m_strPath, db.lastError().text());
            db.rollback();
            return false;
        }
        m_bSeeded = true;
        // The queued index changes of the seed are dropped, since LoadIndexes() below reads the
        // same persons and cards from the tables.
        m_stuPending = IndexChanges_t();
    }
    QSqlQuery maxDep(db);
    if (maxDep.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'max_dep_id'")) &&
        maxDep.next())
        m_nMaxDepID = maxDep.value(0).toULongLong();
    LoadDepartments();
    if (!LoadIndexes()) {
        m_strError = QStringLiteral("%1: persons cannot be read").arg(m_strPath);
        return false;
    }
    return true;
}

// Builds the two look-up tables: person ID to code, and card number to code and name. They are
// filled locally and moved into place under the lock at the end, so a failed read leaves the
// present ones untouched. Cards with position -1 are included, so a person's main card is found
// even when it is not in the list.
bool SimUserDataManager::LoadIndexes()
{
    Connection_t* pConnection = ThreadConnection();
    if (!pConnection)
        return false;
    QHash<QString, uint32_t> hashCodes;
    QHash<QString, CardHolder_t> hashCards;
    QHash<uint32_t, QString> hashNames;
    QSqlQuery persons(pConnection->db);
    if (!persons.exec(QStringLiteral("SELECT code, person_id, name FROM persons")))
        return false;
    // Persons are read before cards because each card entry carries its holder's name, taken from
    // hashNames.
    while (persons.next()) {
        const uint32_t nCode = persons.value(0).toUInt();
        hashCodes.insert(persons.value(1).toString(), nCode);
        hashNames.insert(nCode, persons.value(2).toString());
    }
    QSqlQuery cards(pConnection->db);
    if (!cards.exec(QStringLiteral("SELECT card_no, person_code FROM cards")))
        return false;
    while (cards.next()) {
        const uint32_t nCode = cards.value(1).toUInt();
        hashCards.insert(cards.value(0).toString(), {nCode, hashNames.value(nCode)});
    }
    std::unique_lock<std::shared_mutex> lock(m_mutexCache);
    m_hashCodes = std::move(hashCodes);
    m_hashCards = std::move(hashCards);
    return true;
}

// Fills a new file from the site. It runs inside the transaction of Open(); returning false makes
// that roll everything back.
bool SimUserDataManager::Seed(QSqlDatabase& db, const SimSiteData_t& stuSite)
{
    std::map<std::string, uint32_t> mapDepartments;
    for (const SimPerson_t& stuSim : stuSite.vecPersons) {
        if (stuSim.strDepartment.empty() || mapDepartments.count(stuSim.strDepartment))
            continue;
        // Departments are numbered by first appearance: persons in "Sales", "Service", "Sales"
        // give Sales 1 and Service 2. The number is taken before the insertion below changes the
        // size.
        const uint32_t nID = static_cast<uint32_t>(mapDepartments.size() + 1);
        mapDepartments[stuSim.strDepartment] = nID;
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO departments (id, name) VALUES (?, ?)"));
        query.addBindValue(nID);
        query.addBindValue(QString::fromStdString(stuSim.strDepartment));
        if (!query.exec())
            return false;
    }
    if (!mapDepartments.empty()) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE meta SET value = ? WHERE key = 'max_dep_id'"));
        // The numbers run from 1 without gaps, so the count of departments is also the highest
        // number in use.
        query.addBindValue(QString::number(mapDepartments.size()));
        if (!query.exec())
            return false;
    }
    PersonInserts_t stuInserts(db);
    for (const SimPerson_t& stuSim : stuSite.vecPersons) {
        _PERSON stuPerson;
        stuPerson.strPersonID = QString::fromStdString(stuSim.strPersonID);
        stuPerson.strName = QString::fromStdString(stuSim.strName);
        stuPerson.strTel = QString::fromStdString(stuSim.strPhone);
        stuPerson.iSex = stuSim.iSex;
        // The name that WritePersonPictures later gives the image file: person "P0001" gets
        // "P0001.png".
        stuPerson.strPicture = stuPerson.strPersonID + QStringLiteral(".png");
        if (!stuSim.strDepartment.empty())
            stuPerson.nDepartmentID = mapDepartments[stuSim.strDepartment];
        for (const std::string& strCard : stuSim.vecCardNos)
            stuPerson.vecCards.push_back({QString::fromStdString(strCard), false});
        // The first listed card becomes the main card, so InsertPerson finds it in the list and
        // adds no extra row for it.
        if (!stuPerson.vecCards.empty())
            stuPerson.strCardNo = stuPerson.vecCards.front().strCardNo;
        if (!InsertPerson(stuInserts, stuPerson, nullptr))
            return false;
    }
    return true;
}

// Replaces the in-memory list with the stored one. When the query fails the list stays as it was.
// The parent's number is kept beside the department data, as _DepartmentnodeInfo is copied out to
// callers without it.
void SimUserDataManager::LoadDepartments()
{
    Connection_t* pConnection = ThreadConnection();
    if (!pConnection)
        return;
    QSqlQuery query(pConnection->db);
    if (!query.exec(QStringLiteral("SELECT id, parent_id, name, description, manager, tel, "
                                   "remark, flag FROM departments")))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapDepartments.clear();
    while (query.next()) {
        Department_t stuEntry;
        stuEntry.stuDep.nDepID = query.value(0).toUInt();
        stuEntry.nParentID = query.value(1).toUInt();
        stuEntry.stuDep.strDepName = query.value(2).toString();
        stuEntry.stuDep.strDepDesc = query.value(3).toString();
        stuEntry.stuDep.strDepManager = query.value(4).toString();
        stuEntry.stuDep.strDepTel = query.value(5).toString();
        stuEntry.stuDep.strDepRemark = query.value(6).toString();
        stuEntry.stuDep.iDepFlag = query.value(7).toInt();
        m_mapDepartments[stuEntry.stuDep.nDepID] = stuEntry;
    }
}

// Runs fnWork in one transaction and publishes its effects to memory only after the commit. When
// fnWork returns false or the commit fails, the changes are rolled back and the queued index
// changes are dropped, so file and indexes stay in step. fnWork must use the database it is given
// and must not call Write() again, since m_mutexWrite is not recursive. It queues changes of card
// numbers and person IDs in m_stuPending.
bool SimUserDataManager::Write(const std::function<bool(QSqlDatabase&)>& fnWork)
{
    if (!m_bOpen)
        return false;
    std::lock_guard<std::mutex> lock(m_mutexWrite);
    Connection_t* pConnection = ThreadConnection();
    if (!pConnection)
        return false;
    QSqlDatabase& db = pConnection->db;
    m_stuPending = IndexChanges_t();
    if (!db.transaction())
        return false;
    if (!fnWork(db) || !db.commit()) {
        db.rollback();
        m_stuPending = IndexChanges_t();
        return false;
    }
    // Taken exclusively, so a reader sees the indexes either before or after the whole change and
    // not halfway.
    std::unique_lock<std::shared_mutex> lockCache(m_mutexCache);
    for (const auto& [strPersonID, nCode] : m_stuPending.vecPersonIDs)
        m_hashCodes.insert(strPersonID, nCode);
    // Applied in the order queued. A holder with code 0 means that the card is gone; a real code
    // is never 0, so the two cannot be confused.
    for (const auto& [strCardNo, stuHolder] : m_stuPending.vecCards) {
        if (stuHolder.nCode == 0)
            m_hashCards.remove(strCardNo);
        else
            m_hashCards.insert(strCardNo, stuHolder);
    }
    m_stuPending = IndexChanges_t();
    // Any write may have changed a cached person, so the records are dropped as a whole and read
    // again when asked for. The generation number tells a GetPersonByID that is just reading the
    // file that its result may be out of date and must not be cached.
    m_hashPersons.clear();
    ++m_uCacheGeneration;
    return true;
}

// Counts the call and tells whether FailCall has marked it. Calls are counted only for operations
// named in FailCall before. A mark is used up when it is hit, so the same number fails once.
bool SimUserDataManager::ShouldFail(const QString& strOperation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_mapFailures.find(strOperation);
    if (it == m_mapFailures.end())
        return false;
    const int iCall = ++it->second.first;
    std::vector<int>& vecFail = it->second.second;
    const auto itFail = std::find(vecFail.begin(), vecFail.end(), iCall);
    if (itFail == vecFail.end())
        return false;
    vecFail.erase(itFail);
    return true;
}

// iCallNo counts from now on, 1 being the next call. If three calls have been counted,
// FailCall(name, 2) stores 3 + 2 = 5, and the fifth call fails while the fourth goes through.
// Several marks for one operation can stand side by side.
void SimUserDataManager::FailCall(const QString& strOperation, int iCallNo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& entry = m_mapFailures[strOperation];
    entry.second.push_back(entry.first + iCallNo);
}

// For a single person; a batch makes its own PersonInserts_t so that the statements are prepared
// once.
bool SimUserDataManager::InsertPerson(QSqlDatabase& db, const _PERSON& stuPerson, uint32_t* pCode)
{
    PersonInserts_t stuInserts(db);
    return InsertPerson(stuInserts, stuPerson, pCode);
}

// Writes the person row and its card rows, and queues the matching index entries. It must run
// inside a transaction with m_mutexWrite held, as by Write() or Open(): on false some rows may
// already be written, and only the rollback removes them.
bool SimUserDataManager::InsertPerson(PersonInserts_t& stuInserts, const _PERSON& stuPerson,
                                      uint32_t* pCode)
{
    QSqlQuery& person = stuInserts.person;
    int iValue = 0;
    // The order is that of kPersonColumns, bound by position. Text() keeps null strings out of the
    // NOT NULL columns, while the two times may be NULL.
    for (const QVariant& value :
         {QVariant(Text(stuPerson.strPersonID)), QVariant(Text(stuPerson.strName)),
          QVariant(stuPerson.iSex), QVariant(Text(stuPerson.strTel)), QVariant(stuPerson.iIDNoType),
          QVariant(Text(stuPerson.strIDNo)), TimeValue(stuPerson.dtValidStart),
          TimeValue(stuPerson.dtValidEnd), QVariant(Text(stuPerson.strPicture)),
          QVariant(stuPerson.nDepartmentID), QVariant(Text(stuPerson.strCardNo)),
          QVariant(stuPerson.iCardType), QVariant(Text(stuPerson.strCardPwd)),
          QVariant(Text(stuPerson.strFingerData1)), QVariant(Text(stuPerson.strFingerName1)),
          QVariant(Text(stuPerson.strFingerData2)), QVariant(Text(stuPerson.strFingerName2)),
          QVariant(Text(stuPerson.strFingerData3)), QVariant(Text(stuPerson.strFingerName3))})
        person.bindValue(iValue++, value);
    // Fails for an empty person ID and for one that is already taken, through the CHECK and UNIQUE
    // constraints.
    if (!person.exec())
        return false;
    // The code column is SQLite's row id, so the last inserted id is the new person's code. It is
    // read before the query is finished.
    const uint32_t nCode = person.lastInsertId().toUInt();
    person.finish();
    const CardHolder_t stuHolder{nCode, Text(stuPerson.strName)};
    m_stuPending.vecPersonIDs.emplace_back(Text(stuPerson.strPersonID), nCode);
    QSqlQuery& card = stuInserts.card;
    bool bPrimaryListed = false;
    int iPosition = 0;
    for (const PersonCardEntry& stuCard : stuPerson.vecCards) {
        // Entries without a number are left out and take no position, so the stored positions run
        // from 0 without gaps.
        if (stuCard.strCardNo.isEmpty())
            continue;
        bPrimaryListed = bPrimaryListed || stuCard.strCardNo == stuPerson.strCardNo;
        card.bindValue(0, stuCard.strCardNo);
        card.bindValue(1, nCode);
        card.bindValue(2, stuCard.bDuress ? 1 : 0);
        card.bindValue(3, iPosition++);
        // The card number is the primary key, so a card held by someone else, or listed twice for
        // this person, fails here and undoes the whole write.
        if (!card.exec())
            return false;
        m_stuPending.vecCards.emplace_back(stuCard.strCardNo, stuHolder);
    }
    // With main card "C3" and listed cards "A1" and "B2", the list gets positions 0 and 1, and
    // "C3" an extra row at -1 so that it can be looked up. With main card "A1" no extra row is
    // needed, and a second one would break the primary key.
    if (!stuPerson.strCardNo.isEmpty() && !bPrimaryListed) {
        card.bindValue(0, stuPerson.strCardNo);
        card.bindValue(1, nCode);
        card.bindValue(2, 0);
        card.bindValue(3, -1);
        if (!card.exec())
            return false;
        m_stuPending.vecCards.emplace_back(stuPerson.strCardNo, stuHolder);
    }
    if (pCode)
        *pCode = nCode;
    return true;
}

// Reads one person with the listed cards. The result is collected in stuRead and moved over at the
// end, so stuPerson is unchanged when false is returned.
bool SimUserDataManager::ReadPerson(Connection_t* pConnection, uint32_t nCode, _PERSON& stuPerson)
{
    static const QString s_strPerson =
        QStringLiteral("SELECT %1 FROM persons WHERE code = ?").arg(QLatin1String(kPersonColumns));
    QSqlQuery& query = pConnection->Prepared(pConnection->pPerson, s_strPerson);
    query.bindValue(0, nCode);
    if (!query.exec() || !query.next()) {
        query.finish();
        return false;
    }
    _PERSON stuRead;
    stuRead.strPersonID = query.value(0).toString();
    stuRead.strName = query.value(1).toString();
    stuRead.iSex = query.value(2).toInt();
    stuRead.strTel = query.value(3).toString();
    stuRead.iIDNoType = query.value(4).toInt();
    stuRead.strIDNo = query.value(5).toString();
    stuRead.dtValidStart = TimeOf(query.value(6));
    stuRead.dtValidEnd = TimeOf(query.value(7));
    stuRead.strPicture = query.value(8).toString();
    stuRead.nDepartmentID = query.value(9).toUInt();
    stuRead.strCardNo = query.value(10).toString();
    stuRead.iCardType = query.value(11).toInt();
    stuRead.strCardPwd = query.value(12).toString();
    stuRead.strFingerData1 = query.value(13).toString();
    stuRead.strFingerName1 = query.value(14).toString();
    stuRead.strFingerData2 = query.value(15).toString();
    stuRead.strFingerName2 = query.value(16).toString();
    stuRead.strFingerData3 = query.value(17).toString();
    stuRead.strFingerName3 = query.value(18).toString();
    // The prepared query lives on with the connection. Left unfinished, it would keep its read of
    // the file open after this call.
    query.finish();
    // Position 0 and up are the listed cards in their order. A main card at -1 is left out here,
    // as it is already in strCardNo.
    QSqlQuery& cards = pConnection->Prepared(
        pConnection->pPersonCards,
        QStringLiteral("SELECT card_no, duress FROM cards WHERE person_code = ? AND "
                       "position >= 0 ORDER BY position"));
    cards.bindValue(0, nCode);
    if (!cards.exec())
        return false;
    while (cards.next())
        stuRead.vecCards.push_back({cards.value(0).toString(), cards.value(1).toInt() != 0});
    cards.finish();
    stuPerson = std::move(stuRead);
    return true;
}

// The bindings are in place since the constructor, so there is nothing to load; the calls are
// counted for InitCount().
void SimUserDataManager::InitDoorBindInfo()
{
    m_calls.Add("InitDoorBindInfo");
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_iInitCount;
}

// info is written only when the door has a binding, so the caller's values stay on false.
bool SimUserDataManager::GetDoorReaderByDoorID(int64_t iChannelID, KorvModel::_AcsReaderInfo& info)
{
    m_calls.Add("GetDoorReaderByDoorID", iChannelID);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapBindings.find(iChannelID);
    if (it == m_mapBindings.end())
        return false;
    info.bEnterIsIn = it->second.bEnterIsIn;
    info.bEnable = it->second.bEnable;
    info.strEnterReader = QString::fromStdString(it->second.strEnterReader);
    info.strExitReader = QString::fromStdString(it->second.strExitReader);
    return true;
}

void SimUserDataManager::SetDoorBinding(int64_t iChannelID, const SimDoorBinding_t& stuBinding)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings[iChannelID] = stuBinding;
}

// The key is the identifier form made in the constructor, such as "1001$1$0$1", and not the
// numeric channel id. A door without a camera gives a null string.
QString SimUserDataManager::GetUidByDoorid(const QString& strDoorID)
{
    m_calls.Add("GetUidByDoorid", strDoorID);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDoorCameras.find(strDoorID);
    return it == m_mapDoorCameras.end() ? QString() : it->second;
}

// An empty camera removes the binding, so GetUidByDoorid does not have to tell an empty entry from
// a missing one.
void SimUserDataManager::SetDoorCamera(const QString& strDoorID, const QString& strCameraID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (strCameraID.isEmpty())
        m_mapDoorCameras.erase(strDoorID);
    else
        m_mapDoorCameras[strDoorID] = strCameraID;
}

void SimUserDataManager::RemoveDoorBinding(int64_t iChannelID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings.erase(iChannelID);
}

// A door without a binding gets one here, with the other fields at their defaults.
void SimUserDataManager::SetDoorEnable(int64_t iChannelID, bool bEnable)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings[iChannelID].bEnable = bEnable;
}

// The strings are converted before the lock is taken. An existing binding is replaced as a whole,
// and the change is kept in memory, not in the database.
bool SimUserDataManager::AddDoorReader(uint32_t uChannelID, const KorvModel::_AcsReaderInfo& info)
{
    m_calls.Add("AddDoorReader", uChannelID, static_cast<int>(info.bEnable));
    SimDoorBinding_t stuBinding;
    stuBinding.bEnterIsIn = info.bEnterIsIn;
    stuBinding.bEnable = info.bEnable;
    stuBinding.strEnterReader = info.strEnterReader.toStdString();
    stuBinding.strExitReader = info.strExitReader.toStdString();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings[uChannelID] = stuBinding;
    return true;
}

int SimUserDataManager::InitCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_iInitCount;
}

QStringList SimUserDataManager::Calls() const
{
    return m_calls.Calls();
}

void SimUserDataManager::ClearCalls()
{
    m_calls.Clear();
}

void SimUserDataManager::SetCallLogEnabled(bool bEnabled)
{
    m_calls.SetEnabled(bEnabled);
}

// Answered from the card index without touching the file, so a card event costs one hash look-up.
// The match is exact, including upper and lower case. Unlike in the overload by code, both results
// are reset first, so on false they are 0 and empty.
bool SimUserDataManager::GetPersonByID(const QString& strCardNo, uint32_t& nPersonCode,
                                       QString& strName)
{
    m_calls.Add("GetPersonByID", strCardNo);
    nPersonCode = 0;
    strName.clear();
    if (strCardNo.isEmpty() || !m_bOpen)
        return false;
    std::shared_lock<std::shared_mutex> lock(m_mutexCache);
    const auto it = m_hashCards.constFind(strCardNo);
    if (it == m_hashCards.constEnd())
        return false;
    nPersonCode = it->nCode;
    strName = it->strName;
    return true;
}

// Gives 0 for an unknown or empty ID and when the database is not open. The value comes from the
// index, which Write() updates after its commit.
unsigned long SimUserDataManager::GetPersonCode(const QString& strUserID)
{
    m_calls.Add("GetPersonCode", strUserID);
    if (strUserID.isEmpty() || !m_bOpen)
        return 0;
    std::shared_lock<std::shared_mutex> lock(m_mutexCache);
    return m_hashCodes.value(strUserID, 0);
}

// Looks in the record cache first, then reads the file without holding the cache lock, so a slow
// read does not stop other threads. Logged under another name to keep it apart from the overload
// by card number.
bool SimUserDataManager::GetPersonByID(uint32_t nPersonCode, _PERSON& stuPerson)
{
    m_calls.Add("GetPersonByCode", static_cast<qint64>(nPersonCode));
    if (nPersonCode == 0 || !m_bOpen)
        return false;
    uint64_t uGeneration = 0;
    {
        std::shared_lock<std::shared_mutex> lock(m_mutexCache);
        const auto it = m_hashPersons.constFind(nPersonCode);
        if (it != m_hashPersons.constEnd()) {
            // A null entry records that this code was looked up and not found, which saves asking
            // the file again. The next write clears it along with the others, so a person added
            // later is found.
            if (!*it)
                return false;
            stuPerson = **it;
            return true;
        }
        uGeneration = m_uCacheGeneration;
    }
    Connection_t* pConnection = ThreadConnection();
    if (!pConnection)
        return false;
    auto pRead = std::make_shared<_PERSON>();
    const bool bFound = ReadPerson(pConnection, nPersonCode, *pRead);
    {
        std::unique_lock<std::shared_mutex> lock(m_mutexCache);
        // If a write was published during the read, the generation has moved on, say from 4 to 5,
        // and the record may be the old one. It still answers this call but is not cached, as it
        // would otherwise stay until the next write.
        if (uGeneration == m_uCacheGeneration) {
            // A full cache is emptied rather than trimmed, which needs no record of when entries
            // were last used.
            if (m_hashPersons.size() >= kMaxCached)
                m_hashPersons.clear();
            m_hashPersons.insert(nPersonCode, bFound ? pRead : nullptr);
        }
    }
    if (bFound)
        stuPerson = *pRead;
    return bFound;
}

// Goes through GetPersonCode, so one call leaves two entries in the call log. nPersonCode keeps
// its value when the ID is unknown.
bool SimUserDataManager::bCheckPersonIDIsExist(QString strPersonID, unsigned long& nPersonCode)
{
    m_calls.Add("bCheckPersonIDIsExist", strPersonID);
    const unsigned long nCode = GetPersonCode(strPersonID);
    if (nCode == 0)
        return false;
    nPersonCode = nCode;
    return true;
}

// Stores all persons or none: the first that cannot be inserted ends the work and Write() rolls
// back those before it. An empty list returns 0 before ShouldFail, so it does not count as a call
// for FailCall. Returns 0 for success and -1 for failure.
int SimUserDataManager::AddPersonInfoToDB(QVector<_PERSON>& vecPersons)
{
    m_calls.Add("AddPersonInfoToDB", vecPersons.size());
    if (vecPersons.isEmpty())
        return 0;
    if (ShouldFail(QStringLiteral("AddPersonInfoToDB")))
        return -1;
    const bool bOk = Write([&](QSqlDatabase& db) {
        PersonInserts_t stuInserts(db);
        for (const _PERSON& stuPerson : vecPersons) {
            if (!InsertPerson(stuInserts, stuPerson, nullptr))
                return false;
        }
        return true;
    });
    return bOk ? 0 : -1;
}

// Replaces the person's main card and the card and finger data; name, department and listed cards
// stay. Returns 0 or -1, and on -1 nothing has changed. Example: main card "A1" at position -1 and
// new card "B2" lead to the row of "A1" being deleted, one for "B2" being added at -1, and the
// index following after the commit.
int SimUserDataManager::UpdatePersonInfoToDBFormCardInfo(long nPersonCode, const _PERSON& stuPerson)
{
    m_calls.Add("UpdatePersonInfoToDBFormCardInfo", nPersonCode);
    if (nPersonCode <= 0 || nPersonCode > std::numeric_limits<uint32_t>::max())
        return -1;
    if (ShouldFail(QStringLiteral("UpdatePersonInfoToDBFormCardInfo")))
        return -1;
    const bool bOk = Write([&](QSqlDatabase& db) {
        QSqlQuery current(db);
        current.prepare(QStringLiteral("SELECT card_no, name FROM persons WHERE code = ?"));
        current.addBindValue(static_cast<qlonglong>(nPersonCode));
        if (!current.exec() || !current.next())
            return false;
        const QString strOld = current.value(0).toString();
        const CardHolder_t stuHolder{static_cast<uint32_t>(nPersonCode),
                                     current.value(1).toString()};
        current.finish();
        const QString strNew = Text(stuPerson.strCardNo);
        if (strNew != strOld) {
            // Only a row with a negative position goes. If the old main card is also a listed
            // card, it has a position from 0 up and stays with the person.
            QSqlQuery dropOld(db);
            dropOld.prepare(QStringLiteral(
                "DELETE FROM cards WHERE card_no = ? AND person_code = ? AND position < 0"));
            dropOld.addBindValue(strOld);
            dropOld.addBindValue(static_cast<qlonglong>(nPersonCode));
            if (!dropOld.exec())
                return false;
            // Queued only when a row was really deleted, so a listed card keeps its index entry.
            // The default holder has no person code, which Write() reads as a removal.
            if (dropOld.numRowsAffected() > 0)
                m_stuPending.vecCards.emplace_back(strOld, CardHolder_t());
            if (!strNew.isEmpty()) {
                QSqlQuery holder(db);
                holder.prepare(QStringLiteral("SELECT person_code FROM cards WHERE card_no = ?"));
                holder.addBindValue(strNew);
                if (!holder.exec())
                    return false;
                // When the new card is already one of this person's listed cards, its row serves
                // as it is, and a second row with the same number would break the primary key.
                if (holder.next()) {
                    // Another person's card stays theirs.
                    if (holder.value(0).toLongLong() != nPersonCode)
                        return false;
                } else {
                    QSqlQuery addNew(db);
                    addNew.prepare(QStringLiteral("INSERT INTO cards (card_no, person_code, "
                                                  "duress, position) VALUES (?, ?, 0, -1)"));
                    addNew.addBindValue(strNew);
                    addNew.addBindValue(static_cast<qlonglong>(nPersonCode));
                    if (!addNew.exec())
                        return false;
                    m_stuPending.vecCards.emplace_back(strNew, stuHolder);
                }
            }
        }
        QSqlQuery update(db);
        update.prepare(QStringLiteral(
            "UPDATE persons SET card_no = ?, card_type = ?, card_pwd = ?, finger_data1 = ?, "
            "finger_name1 = ?, finger_data2 = ?, finger_name2 = ?, finger_data3 = ?, "
            "finger_name3 = ? WHERE code = ?"));
        for (const QVariant& value :
             {QVariant(strNew), QVariant(stuPerson.iCardType), QVariant(Text(stuPerson.strCardPwd)),
              QVariant(Text(stuPerson.strFingerData1)), QVariant(Text(stuPerson.strFingerName1)),
              QVariant(Text(stuPerson.strFingerData2)), QVariant(Text(stuPerson.strFingerName2)),
              QVariant(Text(stuPerson.strFingerData3)), QVariant(Text(stuPerson.strFingerName3)),
              QVariant(static_cast<qlonglong>(nPersonCode))})
            update.addBindValue(value);
        // Exactly one row must match. SQLite counts matched rows, so writing the same values again
        // still succeeds.
        return update.exec() && update.numRowsAffected() == 1;
    });
    return bOk ? 0 : -1;
}

// Changes the ASCII letters only: "aB3" becomes "Ab3", while digits and other characters stay.
// Letters outside that range are left alone, since their case change does not always lead back to
// the same text.
QString SimUserDataManager::SwapCase(const QString& str)
{
    QString strOut = str;
    for (QChar& ch : strOut) {
        const ushort u = ch.unicode();
        if (u >= 'a' && u <= 'z')
            ch = QChar(u - 'a' + 'A');
        else if (u >= 'A' && u <= 'Z')
            ch = QChar(u - 'A' + 'a');
    }
    return strOut;
}

QString SimUserDataManager::GetShowCardNumber(const QString& strCardNo)
{
    return m_bSwapCase ? SwapCase(strCardNo) : strCardNo;
}

QString SimUserDataManager::GetActualCardNumber(const QString& strShowCardNo)
{
    // Swapping the case twice gives the text back: the two stay exact inverses.
    return m_bSwapCase ? SwapCase(strShowCardNo) : strShowCardNo;
}

// The code is checked against 32 bits before the cast, which would otherwise cut a larger value
// down to some other person's code.
bool SimUserDataManager::IsPersonHasFaceData(const unsigned long& nPersonCode)
{
    m_calls.Add("IsPersonHasFaceData", nPersonCode);
    return nPersonCode <= std::numeric_limits<uint32_t>::max() &&
           !FaceData(static_cast<uint32_t>(nPersonCode)).isNull();
}

// A null string means that there is no face row. Face data stored as empty text comes back empty
// but not null, and IsPersonHasFaceData counts it as present.
QString SimUserDataManager::FaceData(uint32_t nPersonCode)
{
    if (!m_bOpen || nPersonCode == 0)
        return QString();
    Connection_t* pConnection = ThreadConnection();
    if (!pConnection)
        return QString();
    QSqlQuery query(pConnection->db);
    query.prepare(QStringLiteral("SELECT data FROM faces WHERE person_code = ?"));
    query.addBindValue(nPersonCode);
    if (!query.exec() || !query.next())
        return QString();
    return Text(query.value(0).toString());
}

// Changes an existing face row only. A person without one matches no row, so the call returns
// false; InsertFaceDataToDB is the call for that case.
bool SimUserDataManager::UpdateFaceDataToDB(const unsigned long& nPersonCode,
                                            const QString& strFaceData)
{
    m_calls.Add("UpdateFaceDataToDB", nPersonCode);
    if (nPersonCode == 0 || nPersonCode > std::numeric_limits<uint32_t>::max() ||
        ShouldFail(QStringLiteral("UpdateFaceDataToDB")))
        return false;
    return Write([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE faces SET data = ? WHERE person_code = ?"));
        query.addBindValue(Text(strFaceData));
        query.addBindValue(static_cast<qlonglong>(nPersonCode));
        return query.exec() && query.numRowsAffected() == 1;
    });
}

bool SimUserDataManager::InsertFaceDataToDB(const unsigned long& nPersonCode,
                                            const QString& strFaceData)
{
    m_calls.Add("InsertFaceDataToDB", nPersonCode);
    if (nPersonCode == 0 || nPersonCode > std::numeric_limits<uint32_t>::max() ||
        ShouldFail(QStringLiteral("InsertFaceDataToDB")))
        return false;
    // The person must exist (foreign key) and have no face data yet (primary key).
    return Write([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO faces (person_code, data) VALUES (?, ?)"));
        query.addBindValue(static_cast<qlonglong>(nPersonCode));
        query.addBindValue(Text(strFaceData));
        return query.exec();
    });
}

// Gives a copy of the in-memory list, without the parents' numbers. What the map held before is
// removed.
void SimUserDataManager::GetMapDepartmentInfo(
    std::map<uint32_t, _DepartmentnodeInfo>& mapDepartments)
{
    m_calls.Add("GetMapDepartmentInfo");
    std::lock_guard<std::mutex> lock(m_mutex);
    mapDepartments.clear();
    for (const auto& [nID, stuEntry] : m_mapDepartments)
        mapDepartments[nID] = stuEntry.stuDep;
}

bool SimUserDataManager::GetDepartmentByDepID(unsigned long nDepID, _DepartmentnodeInfo& stuDep)
{
    m_calls.Add("GetDepartmentByDepID", static_cast<int64_t>(nDepID));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (nDepID > std::numeric_limits<uint32_t>::max())
        return false;
    const auto it = m_mapDepartments.find(static_cast<uint32_t>(nDepID));
    if (it == m_mapDepartments.end())
        return false;
    stuDep = it->second.stuDep;
    return true;
}

// One more than the highest number known from three sources: the recorded maximum, the list in
// memory and the file. With 3, 5 and 7 the result is 8. The number is not reserved, so a second
// call gives the same one until the department has been stored, listed or reported through
// UpdateMaxDepID.
unsigned long SimUserDataManager::GetNewDepID()
{
    m_calls.Add("GetNewDepID");
    unsigned long nMax = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The map is sorted by number, so its last key is the highest in the list. The lock ends
        // before the file is read, which keeps the SQL query out of it.
        nMax = m_nMaxDepID;
        if (!m_mapDepartments.empty())
            nMax = std::max<unsigned long>(nMax, m_mapDepartments.rbegin()->first);
    }
    // Stored but not yet in the list counts as in use too.
    for (const auto& [nID, stuDep] : StoredDepartments())
        nMax = std::max<unsigned long>(nMax, nID);
    return nMax + 1;
}

// Reads the file each time instead of the list in memory, so it shows departments that
// AddDepartmentInfoToDepDB has stored but AddDepartmentInfo has not listed yet. The map is empty
// when the database is not open or the query fails.
std::map<uint32_t, _DepartmentnodeInfo> SimUserDataManager::StoredDepartments()
{
    std::map<uint32_t, _DepartmentnodeInfo> mapStored;
    Connection_t* pConnection = m_bOpen ? ThreadConnection() : nullptr;
    if (!pConnection)
        return mapStored;
    QSqlQuery query(pConnection->db);
    if (!query.exec(QStringLiteral("SELECT id, name, description, manager, tel, remark, flag "
                                   "FROM departments")))
        return mapStored;
    while (query.next()) {
        _DepartmentnodeInfo stuDep;
        stuDep.nDepID = query.value(0).toUInt();
        stuDep.strDepName = query.value(1).toString();
        stuDep.strDepDesc = query.value(2).toString();
        stuDep.strDepManager = query.value(3).toString();
        stuDep.strDepTel = query.value(4).toString();
        stuDep.strDepRemark = query.value(5).toString();
        stuDep.iDepFlag = query.value(6).toInt();
        mapStored[stuDep.nDepID] = stuDep;
    }
    return mapStored;
}

unsigned long SimUserDataManager::MaxDepID() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nMaxDepID;
}

// Writes to the file only. A new department takes three separate calls: this one,
// AddDepartmentInfo for the list in memory and UpdateMaxDepID for the highest number. A number
// already in use breaks the primary key and gives -1, and parent_id starts at its default of 0.
int SimUserDataManager::AddDepartmentInfoToDepDB(unsigned long nDepID,
                                                 const _DepartmentnodeInfo& stuDep)
{
    m_calls.Add("AddDepartmentInfoToDepDB", nDepID);
    if (nDepID == 0 || nDepID > std::numeric_limits<uint32_t>::max() ||
        ShouldFail(QStringLiteral("AddDepartmentInfoToDepDB")))
        return -1;
    const bool bOk = Write([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO departments (id, name, description, manager, "
                                     "tel, remark, flag) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        query.addBindValue(static_cast<qlonglong>(nDepID));
        query.addBindValue(Text(stuDep.strDepName));
        query.addBindValue(Text(stuDep.strDepDesc));
        query.addBindValue(Text(stuDep.strDepManager));
        query.addBindValue(Text(stuDep.strDepTel));
        query.addBindValue(Text(stuDep.strDepRemark));
        query.addBindValue(stuDep.iDepFlag);
        return query.exec();
    });
    return bOk ? 0 : -1;
}

// Assigns the department data alone, so an entry that already exists keeps its parent.
void SimUserDataManager::AddDepartmentInfo(_DepartmentnodeInfo& stuDep)
{
    m_calls.Add("AddDepartmentInfo", stuDep.nDepID);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapDepartments[stuDep.nDepID].stuDep = stuDep;
}

// The maximum only rises: after 7, a call with 5 returns at once and writes nothing. The lock is
// released before Write(), so other threads can read the list while the file is being written.
void SimUserDataManager::UpdateMaxDepID(unsigned long nDepID)
{
    m_calls.Add("UpdateMaxDepID", nDepID);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (nDepID <= m_nMaxDepID)
            return;
        m_nMaxDepID = nDepID;
    }
    Write([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE meta SET value = ? WHERE key = 'max_dep_id'"));
        query.addBindValue(QString::number(nDepID));
        return query.exec();
    });
}

// Builds the path from the top department down by putting each parent's name in front. With
// "Night" (parent 2), "Service" (2, parent 1) and "Head" (1, parent 0) the result is
// "Head/Service/Night". The first name comes from the argument and the parents from the list;
// parent 0, or one that is not listed, ends the path.
QString SimUserDataManager::ChangeDepStuToString(const _DepartmentnodeInfo& stuDep)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QString strText = stuDep.strDepName;
    const auto itSelf = m_mapDepartments.find(stuDep.nDepID);
    uint32_t nParent = itSelf == m_mapDepartments.end() ? 0 : itSelf->second.nParentID;
    // A loop in the parents stops after as many steps as there are departments.
    for (size_t i = 0; nParent != 0 && i < m_mapDepartments.size(); ++i) {
        const auto it = m_mapDepartments.find(nParent);
        if (it == m_mapDepartments.end())
            break;
        strText = it->second.stuDep.strDepName + QLatin1Char('/') + strText;
        nParent = it->second.nParentID;
    }
    return strText;
}

// Adds the department or replaces the stored row of the same number. No other table refers to
// departments by a foreign key, so replacing the row removes nothing else.
void SimUserDataManager::SetDepartment(const _DepartmentnodeInfo& stuDep, uint32_t nParentID)
{
    Write([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral(
            "INSERT OR REPLACE INTO departments (id, parent_id, name, description, manager, tel, "
            "remark, flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        query.addBindValue(stuDep.nDepID);
        query.addBindValue(nParentID);
        query.addBindValue(Text(stuDep.strDepName));
        query.addBindValue(Text(stuDep.strDepDesc));
        query.addBindValue(Text(stuDep.strDepManager));
        query.addBindValue(Text(stuDep.strDepTel));
        query.addBindValue(Text(stuDep.strDepRemark));
        query.addBindValue(stuDep.iDepFlag);
        return query.exec();
    });
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapDepartments[stuDep.nDepID] = {stuDep, nParentID};
}

// The fields not given here are left at their defaults, and they overwrite those of an existing
// department with this number.
void SimUserDataManager::SetDepartment(uint32_t nDepID, const QString& strName, uint32_t nParentID)
{
    _DepartmentnodeInfo stuDep;
    stuDep.nDepID = nDepID;
    stuDep.strDepName = strName;
    SetDepartment(stuDep, nParentID);
}

// An unknown code matches no row, which makes the work return false and Write() roll back. On
// success the cached person records are dropped, so the next GetPersonByID shows the new type.
bool SimUserDataManager::SetPersonCardType(uint32_t nPersonCode, int iCardType)
{
    return Write([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE persons SET card_type = ? WHERE code = ?"));
        query.addBindValue(iCardType);
        query.addBindValue(nPersonCode);
        return query.exec() && query.numRowsAffected() == 1;
    });
}

bool SimUserDataManager::SetCardDuress(const QString& strCardNo, bool bDuress)
{
    return Write([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE cards SET duress = ? WHERE card_no = ?"));
        query.addBindValue(bDuress ? 1 : 0);
        query.addBindValue(strCardNo);
        return query.exec() && query.numRowsAffected() == 1;
    });
}

// WritePersonPictures uses the part of this text before the first '|' as a file name.
bool SimUserDataManager::SetPersonPicture(uint32_t nPersonCode, const QString& strPicture)
{
    return Write([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE persons SET picture = ? WHERE code = ?"));
        query.addBindValue(Text(strPicture));
        query.addBindValue(nPersonCode);
        return query.exec() && query.numRowsAffected() == 1;
    });
}

// Returns the new code, or 0 when the person was refused. nCode is set before the commit, so it
// must not be returned when Write() fails.
uint32_t SimUserDataManager::AddPerson(const _PERSON& stuPerson)
{
    uint32_t nCode = 0;
    if (!Write([&](QSqlDatabase& db) { return InsertPerson(db, stuPerson, &nCode); }))
        return 0;
    return nCode;
}

// Counts in the file, not in the index; 0 may also mean that the database is not open.
int SimUserDataManager::PersonCount()
{
    Connection_t* pConnection = m_bOpen ? ThreadConnection() : nullptr;
    if (!pConnection)
        return 0;
    QSqlQuery query(pConnection->db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM persons")) || !query.next())
        return 0;
    return query.value(0).toInt();
}

bool SimUserDataManager::WritePersonPictures(const QString& strFolder)
{
    std::vector<QString> vecPictures;
    if (Connection_t* pConnection = m_bOpen ? ThreadConnection() : nullptr) {
        QSqlQuery query(pConnection->db);
        if (query.exec(QStringLiteral("SELECT picture FROM persons ORDER BY code"))) {
            while (query.next())
                vecPictures.push_back(query.value(0).toString());
        }
    }
    if (!QDir().mkpath(strFolder))
        return false;
    for (size_t i = 0; i < vecPictures.size(); ++i) {
        // The text may hold several parts divided by '|': "P0001.png|x" gives "P0001.png".
        // Splitting an empty text still gives one empty part, so front() is valid, and the next
        // test skips it.
        const QString strName = vecPictures[i].split(QLatin1Char('|')).front();
        if (strName.isEmpty() || strName.contains(QLatin1Char('/')) ||
            strName == QLatin1String("..") || strName.contains(QLatin1Char('\\')))
            continue;
        // A plain face: a coloured disc per person on a light ground.
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(QColor(235, 235, 235));
        // The hue moves on by 47 degrees per person and wraps at 360: person 0 gets 0, person 7
        // gets 329 and person 8 gets 376 - 360 = 16. As 47 and 360 share no factor, the hues
        // repeat only after 360 persons.
        const QColor colour = QColor::fromHsv(static_cast<int>((i * 47) % 360), 160, 200);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The first test is a disc of radius 8 around (16, 13), since 8 * 8 = 64. The
                // second fills the shoulders: rows 23 to 31, where dx lies between -11 and 11
                // because 12 * 12 = 144 is excluded.
                const int dx = x - 16, dy = y - 13;
                if (dx * dx + dy * dy <= 64 || (y > 22 && dx * dx < 144))
                    image.setPixelColor(x, y, colour);
            }
        }
        // The format is given explicitly, so the content is PNG whatever ending the stored name
        // has.
        if (!image.save(QDir(strFolder).filePath(strName), "PNG"))
            return false;
    }
    return true;
}

} // namespace Sim
