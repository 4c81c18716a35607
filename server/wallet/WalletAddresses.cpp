/*
 * Reads and writes the players' withdrawal and deposit addresses in the store. A deposit address
 * is looked up first; when there is none, fresh account bytes are written in the network's form
 * and inserted. FindDeposit reads the same table the other way, from address to owner. The
 * Database is held by reference and must outlive this object.
 */
#include "server/wallet/WalletAddresses.h"

#include "server/Crypto.h"
#include "server/store/Database.h"
#include "server/wallet/AddressForms.h"

namespace Torvane::DevServer {

WalletAddresses::WalletAddresses(Database& database, std::optional<std::uint64_t> seed) : _database(database) {
    if (seed) {
        _seeded.emplace(*seed);
    }
}

std::map<std::string, std::string> WalletAddresses::WithdrawAddresses(std::int64_t userId) const {
    std::map<std::string, std::string> addresses;
    auto rows = _database.Select("SELECT network, address FROM withdraw_addresses WHERE user_id = ?1", userId);
    while (rows.Next()) {
        addresses.emplace(rows.Text(0), rows.Text(1));
    }
    return addresses;
}

// One statement covers the first save and later changes; the conflict clause needs user_id and
// network to be unique together. The address is stored as given, so its form has to be checked
// before the call.
void WalletAddresses::Bind(std::int64_t userId, std::string_view network, std::string_view address, std::int64_t now) {
    _database.Execute(
        "INSERT INTO withdraw_addresses (user_id, network, address, bound_at) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (user_id, network) DO UPDATE SET address = excluded.address, bound_at = excluded.bound_at",
        userId, network, address, now);
}

std::string WalletAddresses::DepositAddress(std::int64_t userId, std::string_view symbol,
                                            const WalletRules::Network& network) {
    {
        // The block ends the life of rows before the insert below.
        auto rows = _database.Select(
            "SELECT address FROM deposit_addresses WHERE user_id = ?1 AND symbol = ?2 AND network = ?3", userId, symbol,
            network.chainNet);
        if (rows.Next()) {
            return rows.Text(0);
        }
    }
    // The caller's transaction has to span the lookup and this insert, or two callers could each
    // find no row and both make an address.
    const std::string address = AddressForms::Make(network.form, AccountBytes());
    _database.Execute("INSERT INTO deposit_addresses (address, user_id, symbol, network) VALUES (?1, ?2, ?3, ?4)",
                      address, userId, symbol, network.chainNet);
    return address;
}

std::optional<WalletAddresses::Deposit> WalletAddresses::FindDeposit(std::string_view address) const {
    auto rows = _database.Select("SELECT user_id, symbol, network FROM deposit_addresses WHERE address = ?1", address);
    if (!rows.Next()) {
        return std::nullopt;
    }
    return Deposit{rows.Int(0), rows.Text(1), rows.Text(2)};
}

// Random bytes unless a seed was given.
std::string WalletAddresses::AccountBytes() {
    if (!_seeded) {
        return Crypto::RandomBytes(AddressForms::kAccountBytes);
    }
    std::string bytes(AddressForms::kAccountBytes, '\0');
    for (char& byte : bytes) {
        // Each byte takes one draw and keeps its low eight bits. The generator runs on between
        // calls, so addresses repeat only when they are made in the same order from the same seed.
        byte = static_cast<char>((*_seeded)() & 0xff);
    }
    return bytes;
}

}  // namespace Torvane::DevServer
