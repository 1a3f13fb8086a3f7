#pragma once

#include "client/channel/ZqvControlBoard.h"

// The second board's control channel: the main channel's framing and patterns on port camera index + 3001
// (3000 until the client sets its address).
class ZqvBrakmorControlBoard final : public ZqvControlBoard {
public:
    void SetAddress(const std::string& ip, int32_t port);

protected:
    uint16_t Port() const override { return m_port; }

private:
    uint16_t m_port = kPort;
};
