#pragma once

#include "support/billing/Ledger.h"
#include "support/net/ServerPeer.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The game server's side of a purchase: the crediting request (14,21), answered [uint point, byte first] from the
// ledger of the player's account and server group (point 0 while nothing is pending), the purchase status log
// (14,25) and the event log (2,22), which get no answer and are recorded decoded.
namespace peers {

class PurchaseRoad {
public:
    struct StatusLog {
        std::u16string receiptId;
        std::u16string productId;
        std::uint32_t price = 0;
        std::uint8_t platform = 0;
        std::uint8_t status = 0;
        friend bool operator==(const StatusLog&, const StatusLog&) = default;
    };
    struct EventLog {
        std::uint8_t kind = 0;
        std::vector<std::int32_t> values;
        friend bool operator==(const EventLog&, const EventLog&) = default;
    };
    // How the crediting requests are answered.
    enum class Answering {
        AtOnce,
        Late,   // kept until SendLate
        Twice,  // the same answer written two times
        Never,  // no answer, nothing taken
    };

    explicit PurchaseRoad(Ledger& ledger);

    // Installs the three requests on the game peer, which must outlive the road's use.
    void Install(ServerPeer& game);
    // The account and server group of the game connection; a local run reads them from its login road.
    void SetSession(std::string account, int serverGroup);
    // The account of the connection a credit request came on, for a road serving several clients.
    void SetSessionSource(std::function<std::string(const wire::ClientFrame&)> account, int serverGroup);

    void SetAnswering(Answering answering);
    // Requests before the k-th (from 1) answer point 0 and leave the ledger alone, as a server that has not yet
    // heard of the payment does.
    void CreditFromRequest(int k);
    // Each request taken, one line: "purchase road: (14,21) taken: point 120", "(14,25) taken: <product> status 17",
    // "(2,22) taken: kind 3 values 30 120"; a frame cut short is "refused: cut short".
    void SetLog(std::function<void(const std::string&)> log);
    // What a credit adds before its answer (the property update of the paid crystals), given the account and point.
    void SetCreditReplies(std::function<std::vector<ServerPeer::Reply>(const std::string&, std::uint32_t)> replies);

    // Writes the answers kept by Answering::Late, in order.
    void SendLate();

    // The handlers, also for tests that build the frames themselves.
    std::vector<ServerPeer::Reply> OnCredit(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnStatusLog(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnEventLog(const wire::ClientFrame& frame);

    int CreditRequests() const;
    std::vector<StatusLog> StatusLogs() const;
    std::vector<EventLog> EventLogs() const;
    // Frames of (14,25) or (2,22) that were cut short or too long.
    int MalformedLogs() const;

private:
    Ledger& ledger_;
    ServerPeer* game_ = nullptr;
    mutable std::mutex mutex_;
    std::function<std::string(const wire::ClientFrame&)> account_;
    int serverGroup_ = 1;
    Answering answering_ = Answering::AtOnce;
    int creditFrom_ = 1;
    int creditRequests_ = 0;
    std::vector<ServerPeer::Reply> late_;
    std::vector<StatusLog> statusLogs_;
    std::vector<EventLog> eventLogs_;
    int malformed_ = 0;
    std::function<void(const std::string&)> log_;
    std::function<std::vector<ServerPeer::Reply>(const std::string&, std::uint32_t)> creditReplies_;
};

}  // namespace peers
