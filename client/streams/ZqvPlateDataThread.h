#pragma once

#include "client/include/PelmarondClient64.h"
#include "client/streams/ZqvCalcPackageSize.h"
#include "client/streams/ZqvRecordPool.h"
#include "client/streams/ZqvStreamReceiver.h"

// Receives plate messages (3003, 4038, 4073) from the unit's port camera index + 5000 into a pool of
// packages. While the caller holds every package the receiver stops reading, so what the unit sends waits in
// the connection; after the record wait it drops messages until a package comes back. A pause command
// changes nothing.
class ZqvPlateDataThread final : public ZqvStreamReceiver {
public:
    ZqvPlateDataThread() = default;
    ~ZqvPlateDataThread() override;

    ZqvRecordPool<ZqvPlatePackage>& Pool() { return m_pool; }

protected:
    void Run() override;
    void WakeWorker() override;

private:
    // Waits for a free package before the next message is read, unless the receiver is dropping.
    void WaitForFreePackage();
    bool ReceiveMessage();
    void PushPackage(const uint8_t* body, int32_t n, int32_t kind);
    void CountPackageSize(int32_t size);
    void LogConnection(const char* what);

    ZqvRecordPool<ZqvPlatePackage> m_pool;
    ZqvCalcPackageSize m_packageSize;
    // The record wait ran out: messages are dropped while no package is free.
    bool m_dropping = false;
};
