/*
 * Keeps the reply of a call in encrypted form and gives it back when the same player repeats the
 * request id. Keep stores a hash of the id beside the sealed reply; Find looks up that hash and
 * opens the reply with the id it was passed. Both measure age from the caller's `now`.
 */
#include "server/store/KeptReplies.h"

#include "engine/core/Cipher.h"
#include "engine/core/Hex.h"
#include "server/Crypto.h"
#include "server/store/Database.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;
namespace Cipher = Engine::Cipher;

constexpr std::size_t kAesBytes = 16;

std::string LookupHash(std::string_view requestId) { return Engine::Hex(Crypto::Sha256(requestId)); }

// One key per reply, so its IV may be fixed: the first half of the digest keys, the second is the IV.
std::string SealingDigest(std::string_view requestId) {
    // The prefix makes this digest differ from LookupHash, which is stored in the row: without it
    // the stored hash would itself be the key and IV.
    return Crypto::Sha256("kept reply\n" + std::string(requestId));
}

std::string Seal(std::string_view requestId, const Json& reply) {
    const std::string digest = SealingDigest(requestId);
    // Bytes that are not valid UTF-8 become replacement characters; the default handler would
    // throw here. The 32-byte digest splits into 16 bytes of key and 16 of IV.
    return Cipher::Base64Encode(Cipher::Aes128CbcEncrypt(reply.dump(-1, ' ', false, Json::error_handler_t::replace),
                                                         digest.substr(0, kAesBytes), digest.substr(kAesBytes)));
}

Json Open(std::string_view requestId, std::string_view sealed) {
    const std::string digest = SealingDigest(requestId);
    return Json::parse(
        Cipher::Aes128CbcDecrypt(Cipher::Base64Decode(sealed), digest.substr(0, kAesBytes), digest.substr(kAesBytes)));
}

}  // namespace

std::optional<KeptReplies::Kept> KeptReplies::Find(std::int64_t userId, std::string_view requestId,
                                                   std::int64_t now) const {
    auto rows = _database.Select(
        "SELECT content_digest, sealed_reply FROM kept_replies "
        "WHERE user_id = ?1 AND request_hash = ?2 AND kept_at >= ?3",
        userId, LookupHash(requestId), now - _keepSeconds);
    if (!rows.Next()) {
        return std::nullopt;
    }
    return Kept{rows.Text(0), Open(requestId, rows.Text(1))};
}

void KeptReplies::Keep(std::int64_t userId, std::string_view requestId, const Kept& kept, std::int64_t now) {
    // Complements the limit in Find: with 600 seconds kept and `now` 10000, a reply from 9400
    // stays and one from 9399 goes. Deleting first also frees an expired request id for the INSERT
    // below.
    _database.Execute("DELETE FROM kept_replies WHERE user_id = ?1 AND kept_at < ?2", userId, now - _keepSeconds);
    _database.Execute(
        "INSERT INTO kept_replies (user_id, request_hash, content_digest, sealed_reply, kept_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5)",
        userId, LookupHash(requestId), kept.contentDigest, Seal(requestId, kept.reply), now);
}

}  // namespace Torvane::DevServer
