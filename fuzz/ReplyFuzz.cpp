#include "engine/core/Cipher.h"
#include "fuzz/FuzzSupport.h"
#include "src/data/ApiResult.h"
#include "src/data/DataManager.h"
#include "src/model/CardRepairInfo.h"
#include "src/model/CheckVersionResult.h"
#include "src/model/Equipment.h"
#include "src/model/MinerCard.h"
#include "src/model/MinerDrawConfig.h"
#include "src/model/MinerRankItem.h"
#include "src/utils/UtilsHttpClient.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A reply body, and the same text as the encrypted "data" of a reply, opened by the client's
// decoder; the decrypted reply then goes through every kind of result the endpoints use, with
// every record they read.
namespace {

using Torvane::Data::ApiResult;
using Torvane::Data::DataManager;
using Torvane::Utils::UtilsHttpClient;
using Json = ApiResult::Json;
namespace Model = Torvane::Model;

Torvane::Engine::Task<ApiResult::Reply> Answer(const Json& reply) { co_return reply; }

template <class Task>
void Settle(Task task) {
    try {
        task.Result();
    } catch (const Model::FormatError&) {
        // A record that cannot be built fails the operation, naming the member.
    }
}

void ReadEveryResult(const Json& reply) {
    Settle(ApiResult::Record<Model::CheckVersionResult>(Answer(reply)));
    Settle(ApiResult::Record<Model::CardRepairInfo>(Answer(reply)));
    Settle(ApiResult::Stored(Answer(reply), &DataManager::UserData));
    Settle(ApiResult::Stored(Answer(reply), &DataManager::PlayerData));
    Settle(ApiResult::Stored(Answer(reply), &DataManager::Miner));
    Settle(ApiResult::StoredRecord(Answer(reply), &DataManager::MinerSlot));
    Settle(ApiResult::List<Model::Equipment>(Answer(reply), "equipments"));
    Settle(ApiResult::List<Model::MinerCard>(Answer(reply), "cards"));
    Settle(ApiResult::List<Model::MinerDrawConfig>(Answer(reply), "items"));
    Settle(ApiResult::List<Model::MinerRankItem>(Answer(reply), "rank"));
    Settle(ApiResult::AcceptedMemberRecord<Model::MinerCard>(Answer(reply), "new_card"));
    Settle(ApiResult::Number(Answer(reply), "ticket_fee"));
    Settle(ApiResult::Flag(Answer(reply)));
}

std::string EncryptedReply(std::string_view data) {
    namespace Cipher = Torvane::Engine::Cipher;
    const std::string enc =
        Cipher::Base64Encode(Cipher::Aes128CbcEncrypt(data, UtilsHttpClient::Key(), UtilsHttpClient::Iv()));
    return Json{{"error", 0}, {"message", ""}, {"data", {{"enc", enc}}}}.dump();
}

void Open(std::string_view body) {
    Json reply;
    try {
        reply = UtilsHttpClient::OpenReply(body, "200");
    } catch (const std::runtime_error&) {
        // No JSON object, bad Base64 or a wrong key: the transport reports a failure.
        return;
    }
    ReadEveryResult(reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Torvane::Fuzz::UseClientServices();
    const std::string_view text = Torvane::Fuzz::AsText(data, size);
    Open(text);
    Open(EncryptedReply(text));
    DataManager::ResetForTests();
    return 0;
}
