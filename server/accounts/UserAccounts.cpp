/*
 * Keeps the players' accounts in the database: guests found by device, federated users found by
 * identity subject, their login tokens, and who invited whom. Both kinds of account are made by
 * Create, which inserts the shared columns with a fresh invite code, after which the caller fills
 * in its own column by the new id. A login token is stored only as its SHA-256 hash, so its text
 * leaves IssueLoginToken once and cannot be read back from the table. Callers pass the time in as
 * `now`, in seconds, as the token lifetime is added to it.
 */
#include "server/accounts/UserAccounts.h"

#include "engine/core/Cipher.h"
#include "engine/core/Hex.h"
#include "server/Crypto.h"
#include "server/store/Database.h"

#include <stdexcept>

namespace Torvane::DevServer {
namespace {

// No 0/O or 1/I, so a code read aloud or copied by hand comes out right.
constexpr std::string_view kInviteCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::size_t kInviteCodeLength = 8;
// 32 bytes make 43 Base64url characters without padding, well within the length limit for lookups
// below.
constexpr std::size_t kLoginTokenBytes = 32;
// A token longer than any this server issues is not looked up at all.
constexpr std::size_t kLoginTokenMaxLength = 128;
// Devices a player is logged in on at once; the oldest login goes first.
constexpr int kLiveTokensPerUser = 10;

std::string HashOf(std::string_view token) { return Engine::Hex(Crypto::Sha256(token)); }

}  // namespace

UserAccounts::UserAccounts(Database& database, std::int64_t loginTokenSeconds)
    : _database(database), _loginTokenSeconds(loginTokenSeconds) {}

std::optional<std::int64_t> UserAccounts::FindGuest(std::string_view deviceId) const {
    return _database.SelectInt("SELECT id FROM users WHERE device_id = ?1", deviceId);
}

std::int64_t UserAccounts::CreateGuest(std::string_view deviceId, std::int64_t now) {
    // The nickname contains the id, which is known only after the insert, so the row starts with
    // an empty one and the update makes it "Guest 7" for id 7.
    const std::int64_t id = Create("", "", now);
    _database.Execute("UPDATE users SET nickname = 'Guest ' || id, device_id = ?2 WHERE id = ?1", id, deviceId);
    return id;
}

std::optional<std::int64_t> UserAccounts::FindFederated(std::string_view subject) const {
    return _database.SelectInt("SELECT id FROM users WHERE identity_subject = ?1", subject);
}

std::int64_t UserAccounts::CreateFederated(std::string_view subject, std::string_view nickname, std::string_view avatar,
                                           std::int64_t now) {
    const std::int64_t id = Create(nickname, avatar, now);
    _database.Execute("UPDATE users SET identity_subject = ?2 WHERE id = ?1", id, subject);
    return id;
}

// An unknown id throws here; Exists answers for one without an exception.
UserAccounts::User UserAccounts::Find(std::int64_t userId) const {
    auto rows = _database.Select("SELECT nickname, avatar, invite_code FROM users WHERE id = ?1", userId);
    if (!rows.Next()) {
        throw std::out_of_range("there is no user " + std::to_string(userId));
    }
    return {userId, rows.Text(0), rows.Text(1), rows.Text(2)};
}

bool UserAccounts::Exists(std::int64_t userId) const {
    return _database.SelectInt("SELECT 1 FROM users WHERE id = ?1", userId).has_value();
}

UserAccounts::LoginToken UserAccounts::IssueLoginToken(std::int64_t userId, std::int64_t now) {
    _database.Execute("DELETE FROM login_tokens WHERE user_id = ?1 AND expires_at <= ?2", userId, now);
    // Makes room for the token inserted below: the 9 that expire last stay, so the player ends up
    // with 10 at most. Under one lifetime setting, the order of expiry is the order of login.
    _database.Execute(
        "DELETE FROM login_tokens WHERE user_id = ?1 AND hash NOT IN "
        "(SELECT hash FROM login_tokens WHERE user_id = ?1 ORDER BY expires_at DESC LIMIT ?2)",
        userId, kLiveTokensPerUser - 1);
    LoginToken token{Engine::Cipher::Base64UrlEncode(Crypto::RandomBytes(kLoginTokenBytes)), now + _loginTokenSeconds};
    _database.Execute("INSERT INTO login_tokens (hash, user_id, expires_at) VALUES (?1, ?2, ?3)", HashOf(token.text),
                      userId, token.expiresAt);
    return token;
}

std::optional<std::int64_t> UserAccounts::UserOfLoginToken(std::string_view token, std::int64_t now) const {
    if (token.empty() || token.size() > kLoginTokenMaxLength) {
        return std::nullopt;
    }
    // The strict comparison agrees with the delete in IssueLoginToken: at the very second of
    // expires_at the token no longer counts.
    return _database.SelectInt("SELECT user_id FROM login_tokens WHERE hash = ?1 AND expires_at > ?2", HashOf(token),
                               now);
}

bool UserAccounts::RecordInvitation(std::int64_t inviteeId, std::string_view inviteCode, std::int64_t now) {
    const auto inviter = _database.SelectInt("SELECT id FROM users WHERE invite_code = ?1", inviteCode);
    // An unknown code and the player's own code are both turned down before anything is written.
    if (!inviter || *inviter == inviteeId) {
        return false;
    }
    // The first invitation stands: a second one for the same invitee meets the conflict, changes
    // no row, and so gives false.
    return _database.Execute(
               "INSERT INTO invitations (invitee_id, inviter_id, invited_at) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (invitee_id) DO NOTHING",
               inviteeId, *inviter, now) == 1;
}

std::int64_t UserAccounts::Create(std::string_view nickname, std::string_view avatar, std::int64_t now) {
    _database.Execute("INSERT INTO users (nickname, avatar, invite_code, created_at) VALUES (?1, ?2, ?3, ?4)", nickname,
                      avatar, NewInviteCode(), now);
    // Has to follow the insert directly, as another insert in between would change the id it
    // gives.
    return _database.LastInsertId();
}

std::string UserAccounts::NewInviteCode() const {
    // 32^8 codes: a clash is rare, and tried again.
    while (true) {
        std::string code = Crypto::RandomText(kInviteCodeLength, kInviteCodeAlphabet);
        if (!_database.SelectInt("SELECT 1 FROM users WHERE invite_code = ?1", code)) {
            return code;
        }
    }
}

}  // namespace Torvane::DevServer
