/*
 * Keeps the accounts of the identity provider in the database and answers JSON requests about
 * them. A request goes from Handle, which turns away other paths, to Route, which checks path,
 * method and body before it touches the store. Bad input is thrown as a Refusal with its HTTP
 * status from wherever it is noticed. Seed and Route open the transactions; Create, Accounts and
 * IssueIdToken open none and run in whatever the caller has open.
 */
#include "server/identity/IdentityProvider.h"

#include "engine/core/Hex.h"
#include "server/Crypto.h"
#include "server/http/JsonHttp.h"
#include "server/store/Database.h"
#include "server/store/Transaction.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;
using JsonHttp::Refusal;

constexpr std::size_t kMaxEmailBytes = 254;
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxPictureBytes = 2048;
constexpr std::size_t kMaxClientIdBytes = 256;
// Written as hex, a subject has 32 characters, which is why the token request accepts up to twice
// this number.
constexpr std::size_t kSubjectBytes = 16;

Json JsonOf(const IdentityProvider::Account& account) {
    return {
        {"subject", account.subject}, {"email", account.email}, {"name", account.name}, {"picture", account.picture}};
}

// With `mayBeEmpty` the member may also be missing, which reads as an empty text; one that is
// there but is not a string, such as null, is still refused. The limit counts bytes, not
// characters: 40 letters of two bytes each are 80 bytes and too long for a name.
std::string TextMember(const Json& body, const char* name, std::size_t maxBytes, bool mayBeEmpty = false) {
    const auto found = body.find(name);
    if (found == body.end() && mayBeEmpty) {
        return {};
    }
    if (found == body.end() || !found->is_string() || found->get_ref<const std::string&>().size() > maxBytes ||
        (!mayBeEmpty && found->get_ref<const std::string&>().empty())) {
        throw Refusal(400, std::string("\"") + name + "\" must be a text of " + (mayBeEmpty ? "0" : "1") + " to " +
                               std::to_string(maxBytes) + " bytes");
    }
    return found->get<std::string>();
}

// Only the rough shape of an address is checked, around its first '@'. "a@b" passes, with `at` 1
// and size 3; "@b" fails as `at` is 0, and "a@" as nothing follows the '@'.
void CheckSeed(const IdentityAccountSeed& seed) {
    const auto at = seed.email.find('@');
    if (seed.email.empty() || seed.email.size() > kMaxEmailBytes || at == 0 || at == std::string::npos ||
        at + 1 == seed.email.size() || seed.email.find_first_of(" \t\r\n") != std::string::npos) {
        throw Refusal(400, "\"" + seed.email + "\" is not an e-mail address");
    }
    if (seed.name.empty() || seed.name.size() > kMaxNameBytes) {
        throw Refusal(400, "a name must have 1 to " + std::to_string(kMaxNameBytes) + " bytes");
    }
    if (!seed.picture.empty() && !seed.picture.starts_with("https://") && !seed.picture.starts_with("http://")) {
        throw Refusal(400, "a picture must be an http or https address");
    }
}

}  // namespace

IdentityProvider::IdentityProvider(Database& database, const IdTokens& tokens, std::int64_t idTokenSeconds)
    : _database(database), _tokens(tokens), _idTokenSeconds(idTokenSeconds) {}

// All seeds share one transaction and are committed together. An account that exists keeps its
// stored name and picture, even if the seed now has others.
void IdentityProvider::Seed(const std::vector<IdentityAccountSeed>& seeds, std::int64_t now) {
    Transaction transaction(_database, Transaction::Kind::Write);
    for (const auto& seed : seeds) {
        // Create would refuse a known address with 409 and so end the whole run; the lookup skips
        // it instead. It also sees rows inserted earlier in this loop, so an address listed twice
        // makes one account.
        if (!_database.SelectInt("SELECT 1 FROM identity_accounts WHERE email = ?1", seed.email)) {
            Create(seed, now);
        }
    }
    transaction.Commit();
}

std::vector<IdentityProvider::Account> IdentityProvider::Accounts() const {
    std::vector<Account> accounts;
    auto rows = _database.Select("SELECT subject, email, name, picture FROM identity_accounts ORDER BY id");
    while (rows.Next()) {
        // Columns are taken by position, so the SELECT must keep the order of Account's members.
        accounts.push_back({rows.Text(0), rows.Text(1), rows.Text(2), rows.Text(3)});
    }
    return accounts;
}

// The lookup and the INSERT are two statements. The caller's write transaction keeps another
// connection from adding the same address between them.
IdentityProvider::Account IdentityProvider::Create(const IdentityAccountSeed& seed, std::int64_t now) {
    CheckSeed(seed);
    if (_database.SelectInt("SELECT 1 FROM identity_accounts WHERE email = ?1", seed.email)) {
        throw Refusal(409, "there is an account for " + seed.email + " already");
    }
    // The subject is random rather than derived from the address, so it tells nothing about the
    // account.
    Account account{Engine::Hex(Crypto::RandomBytes(kSubjectBytes)), seed.email, seed.name, seed.picture};
    _database.Execute(
        "INSERT INTO identity_accounts (subject, email, name, picture, created_at) VALUES (?1, ?2, ?3, ?4, ?5)",
        account.subject, account.email, account.name, account.picture, now);
    return account;
}

// The lifetime is added to `now`, both in seconds: issued at 1000 with a lifetime of 3600, the
// token expires at 4600.
std::string IdentityProvider::IssueIdToken(std::string_view subject, std::string_view clientId,
                                           std::int64_t now) const {
    auto rows = _database.Select("SELECT email, name, picture FROM identity_accounts WHERE subject = ?1", subject);
    if (!rows.Next()) {
        throw Refusal(404, "there is no account " + std::string(subject));
    }
    return _tokens.Issue({
        .subject = std::string(subject),
        .audience = std::string(clientId),
        .email = rows.Text(0),
        .name = rows.Text(1),
        .picture = rows.Text(2),
        .issuedAt = now,
        .expiresAt = now + _idTokenSeconds,
    });
}

std::optional<HttpReply> IdentityProvider::Handle(const HttpRequest& request, std::int64_t now) {
    const std::string_view path = JsonHttp::PathOf(request.target);
    if (!path.starts_with(kPathPrefix)) {
        return std::nullopt;
    }
    // Route runs inside the callback so that the refusals it throws pass through JsonHttp::Answer.
    return JsonHttp::Answer([&] { return Route(path, request, now); });
}

HttpReply IdentityProvider::Route(std::string_view path, const HttpRequest& request, std::int64_t now) {
    const bool accounts = path == "/identity/accounts";
    const bool token = path == "/identity/token";
    // The path is judged before the method, so a PUT to an unknown path gets 404, and one to a
    // known path 405.
    if (!accounts && !token) {
        throw Refusal(404, "there is no " + std::string(path));
    }
    if (accounts && request.method == "GET") {
        Json list = Json::array();
        Transaction transaction(_database, Transaction::Kind::Read);
        for (const auto& account : Accounts()) {
            list.push_back(JsonOf(account));
        }
        return JsonHttp::Reply(200, {{"accounts", list}});
    }
    if (request.method != "POST") {
        throw Refusal(405, std::string(path) + " takes " + (accounts ? "GET or POST" : "POST"));
    }
    const Json body = JsonHttp::ObjectOf(request);
    if (accounts) {
        // Braces evaluate from left to right, so with several bad members the e-mail address is
        // the one reported. All this happens before the write transaction opens, and a bad body
        // never holds up other writers.
        const IdentityAccountSeed seed{TextMember(body, "email", kMaxEmailBytes),
                                       TextMember(body, "name", kMaxNameBytes),
                                       TextMember(body, "picture", kMaxPictureBytes, true),
                                       {}};
        Transaction transaction(_database, Transaction::Kind::Write);
        const Account account = Create(seed, now);
        // Committed before the reply is built, so 201 is returned only for an account that is
        // stored.
        transaction.Commit();
        return JsonHttp::Reply(201, {{"account", JsonOf(account)}});
    }
    const std::string subject = TextMember(body, "subject", 2 * kSubjectBytes);
    const std::string clientId = TextMember(body, "client_id", kMaxClientIdBytes);
    Transaction transaction(_database, Transaction::Kind::Read);
    const std::string idToken = IssueIdToken(subject, clientId, now);
    // The same sum as in IssueIdToken, from the same `now`, so the reply and the token's own claim
    // agree. Change both together.
    return JsonHttp::Reply(200, {{"id_token", idToken}, {"expires_at", now + _idTokenSeconds}});
}

}  // namespace Torvane::DevServer
