#pragma once

#include "client/include/PelmarondClient64.h"
#include "client/streams/ZqvCalcPackageSize.h"
#include "client/streams/ZqvRecordPool.h"
#include "client/streams/ZqvStreamReceiver.h"

// Receives plate messages (3003, 4038, 4073) from the unit's port camera index + 5000 into a pool of
// packages. A pause command changes nothing.
class ZqvPlateDataThread final : public ZqvStreamReceiver {
public:
    ZqvPlateDataThread() = default;
    ~ZqvPlateDataThread() override;

    ZqvRecordPool<ZqvPlatePackage>& Pool() { return m_pool; }

protected:
    void Run() override;

private:
    bool ReceiveMessage();
    void PushPackage(const uint8_t* body, int32_t n, int32_t kind);
    void CountPackageSize(int32_t size);
    void LogConnection(const char* what);

    ZqvRecordPool<ZqvPlatePackage> m_pool;
    ZqvCalcPackageSize m_packageSize;
};
