#pragma once

#include "KorvLogic/IACSLogicManager.h"
#include "sim/Worker.h"

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Sim {

// The simulated host's access records: a table "access_records" in an SQLite database, written
// on a thread of its own, one transaction per batch. A batch is taken without copying and freed
// on that thread once written, so nothing of it stays in memory; the table keeps the newest
// records up to a limit, so that a long run keeps its file size as well.
class SimAccessRecordStore
{
public:
    static constexpr size_t k_nDefaultKept = 1000000;

    // An in-memory database until UseFile.
    SimAccessRecordStore();
    // Writes every batch handed over, then closes.
    ~SimAccessRecordStore();
    SimAccessRecordStore(const SimAccessRecordStore&) = delete;
    SimAccessRecordStore& operator=(const SimAccessRecordStore&) = delete;

    // Takes the records, leaving vecRecords empty, and returns before they are written.
    void Save(std::vector<AcsEventDbRecord_t>& vecRecords);
    // Batches handed over from now on go to that file (what is queued goes first); the table is
    // made when missing. False, with *pError, when it cannot be opened: the database in use then
    // stays.
    bool UseFile(const QString& strPath, QString* pError);
    // How many of the newest records the table keeps; older ones go with the next batch.
    void SetKeptRecords(size_t nKept);

    // Each waits for the batches handed over before it.
    std::vector<AcsEventDbRecord_t> Records();
    int64_t Count();
    // Empties the table; returns how many records it held.
    int64_t Clear();
    // Batches handed over and not written yet, the one being written included.
    int PendingBatches() const { return m_iPending.load(); }

private:
    struct Database_t;

    // Runs fnWork on the store's thread after what is queued and waits for it.
    void Call(const std::function<void(Database_t&)>& fnWork);

    std::atomic<int> m_iPending{0};
    // Touched only on m_worker's thread.
    std::unique_ptr<Database_t> m_pDatabase;
    Worker m_worker;
};

} // namespace Sim
