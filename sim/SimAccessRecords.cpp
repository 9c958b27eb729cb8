/*
 * Keeps access records in an SQLite table that one worker thread owns. Save() moves a batch into a
 * queued task and returns, while the other operations go through Call(), which queues a task and
 * blocks until it has run, so they see what earlier batches wrote. The connection lives in
 * Database_t, which is opened, used and closed on that worker thread because a Qt SQL connection
 * belongs to the thread that created it. UseFile() swaps in a second Database_t once that has
 * opened.
 */
#include "sim/SimAccessRecords.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <future>

namespace Sim {

namespace {

// Qt keeps connections in a process-wide registry by name, and adding a name twice replaces the
// earlier connection. The counter gives each Open() its own name, so two databases can be open
// side by side during UseFile().
std::atomic<int> g_iNextConnection{0};

// The id column is SQLite's row id. Inserts leave it out, so SQLite assigns the highest id plus
// one, and Write() relies on that to find the oldest rows.
const char* const kCreateTable = "CREATE TABLE IF NOT EXISTS access_records ("
                                 "id INTEGER PRIMARY KEY, channel_id INTEGER, device_id INTEGER, "
                                 "door_no INTEGER, person_id TEXT, card_no TEXT, source_id TEXT, "
                                 "linked INTEGER, event_type INTEGER, device_time TEXT, "
                                 "event_time TEXT, person_name TEXT, card_type INTEGER, "
                                 "direction INTEGER, person_type INTEGER)";
// Used by both the INSERT and the SELECT. The order here must match the bind positions in Write()
// and the value positions in Read(), 0 to 13.
const char* const kColumns = "channel_id, device_id, door_no, person_id, card_no, source_id, "
                             "linked, event_type, device_time, event_time, person_name, "
                             "card_type, direction, person_type";

QString Text(const std::string& str)
{
    return QString::fromStdString(str);
}

} // namespace

struct SimAccessRecordStore::Database_t
{
    // Registered connection name; empty means there is nothing left to close.
    QString strName;
    QSqlDatabase db;
    std::unique_ptr<QSqlQuery> pInsert;
    size_t nKept = k_nDefaultKept;

    ~Database_t() { Close(); }

    bool Open(const QString& strPath, QString* pError)
    {
        strName = QStringLiteral("simaccessrecords-%1").arg(g_iNextConnection++);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), strName);
        db.setDatabaseName(strPath);
        // The user database's writers share the file.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        bool bOk = db.open();
        if (bOk && strPath != QLatin1String(":memory:")) {
            QSqlQuery journal(db);
            bOk = journal.exec(QStringLiteral("PRAGMA journal_mode = WAL")) &&
                  QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        }
        if (bOk)
            bOk = QSqlQuery(db).exec(QString::fromLatin1(kCreateTable));
        if (bOk) {
            pInsert = std::make_unique<QSqlQuery>(db);
            bOk = pInsert->prepare(QStringLiteral("INSERT INTO access_records (%1) VALUES "
                                                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                       .arg(QLatin1String(kColumns)));
        }
        // The error text is taken before Close(), which replaces db with an empty handle and would
        // lose it.
        if (!bOk) {
            if (pError)
                *pError = QStringLiteral("%1: access records cannot be stored (%2)")
                              .arg(strPath, db.lastError().text());
            Close();
        }
        return bOk;
    }

    void Close()
    {
        if (strName.isEmpty())
            return;
        // The order matters: Qt warns and leaves queries unusable when a connection is removed
        // while a query or a QSqlDatabase handle still refers to it. So the prepared insert goes
        // first, then the handle, then the registry entry. A second call returns early on the
        // empty name.
        pInsert.reset();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(strName);
        strName.clear();
    }

    bool IsOpen() const { return pInsert != nullptr; }

    // Stores a batch in one transaction: a failed insert rolls back the rows before it, so a batch
    // is never stored in part by that path.
    void Write(const std::vector<AcsEventDbRecord_t>& vecRecords)
    {
        if (!IsOpen() || !db.transaction())
            return;
        QSqlQuery& query = *pInsert;
        for (const AcsEventDbRecord_t& stu : vecRecords) {
            query.bindValue(0, qlonglong(stu.iChannelID));
            query.bindValue(1, qlonglong(stu.iUniqueID));
            query.bindValue(2, stu.iNo);
            query.bindValue(3, Text(stu.strPersonID));
            query.bindValue(4, Text(stu.strCardNo));
            query.bindValue(5, Text(stu.strSourceID));
            query.bindValue(6, stu.iLinked);
            query.bindValue(7, stu.iEventType);
            query.bindValue(8, Text(stu.strDeviceTime));
            query.bindValue(9, Text(stu.strEventTime));
            query.bindValue(10, Text(stu.strPersonName));
            query.bindValue(11, stu.iCardType);
            query.bindValue(12, stu.iDirection);
            query.bindValue(13, stu.iPersonType);
            if (!query.exec()) {
                db.rollback();
                return;
            }
        }
        // Read before finish(), since an inactive SQLite query no longer reports the id.
        const qlonglong iLast = query.lastInsertId().toLongLong();
        query.finish();
        // Trims by id instead of counting rows. With a last id of 1000050 and nKept at 1000000,
        // rows up to id 50 go and 51 to 1000050 stay. The delete shares the transaction with the
        // inserts.
        if (iLast > qlonglong(nKept)) {
            QSqlQuery trim(db);
            trim.prepare(QStringLiteral("DELETE FROM access_records WHERE id <= ?"));
            trim.addBindValue(iLast - qlonglong(nKept));
            trim.exec();
        }
        db.commit();
    }

    std::vector<AcsEventDbRecord_t> Read()
    {
        std::vector<AcsEventDbRecord_t> vecRecords;
        if (!IsOpen())
            return vecRecords;
        QSqlQuery query(db);
        // Rows are read once from first to last, so Qt need not cache the ones already passed.
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT %1 FROM access_records ORDER BY id")
                            .arg(QLatin1String(kColumns))))
            return vecRecords;
        while (query.next()) {
            AcsEventDbRecord_t stu;
            stu.iChannelID = query.value(0).toLongLong();
            stu.iUniqueID = query.value(1).toLongLong();
            stu.iNo = query.value(2).toInt();
            stu.strPersonID = query.value(3).toString().toStdString();
            stu.strCardNo = query.value(4).toString().toStdString();
            stu.strSourceID = query.value(5).toString().toStdString();
            stu.iLinked = query.value(6).toInt();
            stu.iEventType = query.value(7).toInt();
            stu.strDeviceTime = query.value(8).toString().toStdString();
            stu.strEventTime = query.value(9).toString().toStdString();
            stu.strPersonName = query.value(10).toString().toStdString();
            stu.iCardType = query.value(11).toInt();
            stu.iDirection = query.value(12).toInt();
            stu.iPersonType = query.value(13).toInt();
            vecRecords.push_back(std::move(stu));
        }
        return vecRecords;
    }

    int64_t Count()
    {
        QSqlQuery query(db);
        if (!IsOpen() || !query.exec(QStringLiteral("SELECT COUNT(*) FROM access_records")) ||
            !query.next())
            return 0;
        return query.value(0).toLongLong();
    }
};

SimAccessRecordStore::SimAccessRecordStore()
{
    Call([](Database_t& stuDb) { stuDb.Open(QStringLiteral(":memory:"), nullptr); });
}

SimAccessRecordStore::~SimAccessRecordStore()
{
    // What was handed over is written before the connection goes, on the thread that made it.
    Call([](Database_t& stuDb) { stuDb.Close(); });
    // Database_t itself is destroyed after this, on the calling thread; its Close() then finds an
    // empty name and touches no connection.
    m_worker.Stop();
}

// Must not be called from the worker thread, which would wait for a task queued behind the running
// one. fnWork can be captured by reference because this function does not return before it has
// finished.
void SimAccessRecordStore::Call(const std::function<void(Database_t&)>& fnWork)
{
    auto pDone = std::make_shared<std::promise<void>>();
    std::future<void> done = pDone->get_future();
    m_worker.Post(0, [this, pDone, &fnWork] {
        // The constructor's call is the first to get here, so the object is created on the worker
        // thread.
        if (!m_pDatabase)
            m_pDatabase = std::make_unique<Database_t>();
        fnWork(*m_pDatabase);
        pDone->set_value();
    });
    done.wait();
}

void SimAccessRecordStore::Save(std::vector<AcsEventDbRecord_t>& vecRecords)
{
    // The batch changes hands whole: the caller's thread neither copies nor frees a record.
    auto pBatch = std::make_shared<std::vector<AcsEventDbRecord_t>>();
    pBatch->swap(vecRecords);
    // Counted before posting, so the worker cannot decrement first and show a negative number.
    ++m_iPending;
    m_worker.Post(0, [this, pBatch] {
        if (m_pDatabase)
            m_pDatabase->Write(*pBatch);
        // Swapping with a temporary frees the memory here, before the counter drops, so a count of
        // zero also means the records are gone.
        std::vector<AcsEventDbRecord_t>().swap(*pBatch);
        --m_iPending;
    });
}

bool SimAccessRecordStore::UseFile(const QString& strPath, QString* pError)
{
    bool bOk = false;
    Call([&](Database_t& stuDb) {
        // The new database is opened next to the one in use. On success the assignment destroys
        // the old object, which closes its connection on this thread; stuDb refers to that object
        // and must not be used afterwards. The record limit is carried over.
        auto pNew = std::make_unique<Database_t>();
        pNew->nKept = stuDb.nKept;
        bOk = pNew->Open(strPath, pError);
        if (bOk)
            m_pDatabase = std::move(pNew);
    });
    return bOk;
}

// Queued like a batch, so batches handed over earlier are still trimmed with the old limit.
void SimAccessRecordStore::SetKeptRecords(size_t nKept)
{
    Call([nKept](Database_t& stuDb) { stuDb.nKept = nKept; });
}

std::vector<AcsEventDbRecord_t> SimAccessRecordStore::Records()
{
    std::vector<AcsEventDbRecord_t> vecRecords;
    Call([&](Database_t& stuDb) { vecRecords = stuDb.Read(); });
    return vecRecords;
}

int64_t SimAccessRecordStore::Count()
{
    int64_t nCount = 0;
    Call([&](Database_t& stuDb) { nCount = stuDb.Count(); });
    return nCount;
}

int64_t SimAccessRecordStore::Clear()
{
    int64_t nCount = 0;
    Call([&](Database_t& stuDb) {
        // Counting and deleting run in one task, so no batch can slip in between and the result
        // matches what was deleted.
        nCount = stuDb.Count();
        if (stuDb.IsOpen())
            QSqlQuery(stuDb.db).exec(QStringLiteral("DELETE FROM access_records"));
    });
    return nCount;
}

} // namespace Sim
