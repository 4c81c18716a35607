#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

class Database;

// The game's accounts: guests bound to a device, federated accounts bound to a subject at the
// identity provider, their login tokens and who invited whom. Used inside a transaction.
class UserAccounts {
public:
    struct User {
        std::int64_t id = 0;
        std::string nickname;
        std::string avatar;
        std::string inviteCode;
    };

    struct LoginToken {
        std::string text;  // given to the client once; only its hash is kept
        std::int64_t expiresAt = 0;
    };

    UserAccounts(Database& database, std::int64_t loginTokenSeconds);

    std::optional<std::int64_t> FindGuest(std::string_view deviceId) const;
    std::int64_t CreateGuest(std::string_view deviceId, std::int64_t now);
    std::optional<std::int64_t> FindFederated(std::string_view subject) const;
    std::int64_t CreateFederated(std::string_view subject, std::string_view nickname, std::string_view avatar,
                                 std::int64_t now);
    // Throws std::out_of_range for an id that has no account.
    User Find(std::int64_t userId) const;
    bool Exists(std::int64_t userId) const;

    // A fresh token for the user; the user's expired ones are dropped.
    LoginToken IssueLoginToken(std::int64_t userId, std::int64_t now);
    // The user a token belongs to while it has not expired.
    std::optional<std::int64_t> UserOfLoginToken(std::string_view token, std::int64_t now) const;

    // Records that the owner of `inviteCode` invited `inviteeId`; false for an unknown code, the
    // invitee's own code, or an invitee invited before.
    bool RecordInvitation(std::int64_t inviteeId, std::string_view inviteCode, std::int64_t now);

private:
    std::int64_t Create(std::string_view nickname, std::string_view avatar, std::int64_t now);
    std::string NewInviteCode() const;

    Database& _database;
    std::int64_t _loginTokenSeconds;
};

}  // namespace Torvane::DevServer
