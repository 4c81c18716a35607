#include "engine/core/Cipher.h"
#include "fuzz/FuzzSupport.h"
#include "server/identity/IdTokens.h"
#include "server/identity/IdentityKey.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// ID tokens as a federated login hands them to the check. The input is checked as a token, and,
// when it is "HEADER\nCLAIMS\n..." (two JSON texts, "$KID" in the header standing for the
// provider's key id), as a token made of them and signed with the provider's key, so the claims
// behind the signature are read too.
namespace {

using Torvane::DevServer::IdentityKey;
using Torvane::DevServer::IdTokenError;
using Torvane::DevServer::IdTokens;
using Torvane::Engine::Cipher::Base64UrlEncode;

constexpr std::string_view kAudience = "torvane-fuzz";
constexpr std::int64_t kNow = 1'766'448'000;

void Check(const IdTokens& tokens, std::string_view token) {
    try {
        tokens.Verify(token, kAudience, kNow);
    } catch (const IdTokenError&) {
        // A token that cannot be accepted is refused, saying why.
    }
}

std::string WithKeyId(std::string_view header, const std::string& keyId) {
    std::string text(header);
    for (auto at = text.find("$KID"); at != std::string::npos; at = text.find("$KID", at + keyId.size())) {
        text.replace(at, 4, keyId);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto keyFile = Torvane::Fuzz::ScratchDirectory() / "identity-key.pem";
    static const IdTokens tokens(IdentityKey::LoadOrCreate(keyFile));
    static const IdentityKey signer = IdentityKey::LoadOrCreate(keyFile);
    const std::string_view input = Torvane::Fuzz::AsText(data, size);
    Check(tokens, input);
    const auto headerEnd = input.find('\n');
    const auto claimsEnd = headerEnd == std::string_view::npos ? headerEnd : input.find('\n', headerEnd + 1);
    if (claimsEnd == std::string_view::npos) {
        return 0;
    }
    const std::string signedPart = Base64UrlEncode(WithKeyId(input.substr(0, headerEnd), signer.KeyId())) + "." +
                                   Base64UrlEncode(input.substr(headerEnd + 1, claimsEnd - headerEnd - 1));
    Check(tokens, signedPart + "." + Base64UrlEncode(signer.Sign(signedPart)));
    return 0;
}
