/*
 * Gives endpoints checked access to the parameters of one call, so a handler can use a value
 * without testing its type or range again. Each reader finds the parameter by name and ends in
 * Refuse if it does not fit. Texts and arrays come back as references into the JSON object that
 * the request itself only refers to, so that object must outlive both.
 */
#include "server/http/EndpointRequest.h"

#include "server/http/EndpointError.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Refuse(const std::string& text) { throw EndpointError(ErrorCode::InvalidParameter, text); }

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

std::int64_t EndpointRequest::UnixSeconds() const {
    constexpr std::int64_t kMicros = 1'000'000;
    // Rounds down before 1970 too, where plain division would round towards zero: -1 microsecond
    // gives -1, not 0.
    return _unixMicros >= 0 ? _unixMicros / kMicros : -((-_unixMicros + kMicros - 1) / kMicros);
}

const std::string& EndpointRequest::Text(std::string_view name) const {
    const auto found = _parameters.find(name);
    if (found == _parameters.end() || !found->is_string()) {
        Refuse("the request needs the text parameter " + Quoted(name));
    }
    return found->get_ref<const std::string&>();
}

const std::string& EndpointRequest::Text(std::string_view name, std::size_t maxBytes, bool mayBeEmpty) const {
    const std::string& text = Text(name);
    if (text.size() > maxBytes) {
        Refuse("the text parameter " + Quoted(name) + " has more than " + std::to_string(maxBytes) + " bytes");
    }
    if (text.empty() && !mayBeEmpty) {
        Refuse("the text parameter " + Quoted(name) + " is empty");
    }
    return text;
}

std::optional<std::string> EndpointRequest::OptionalText(std::string_view name, std::size_t maxBytes) const {
    if (!_parameters.contains(name)) {
        return std::nullopt;
    }
    // Only a missing parameter counts as absent: an empty text is returned as it is, and a JSON
    // null is refused.
    return Text(name, maxBytes, true);
}

std::int64_t EndpointRequest::Integer(std::string_view name, std::int64_t min, std::int64_t max) const {
    const auto found = _parameters.find(name);
    // The unsigned test must come first: 2^64 - 1 read as a signed number would be -1 and could
    // pass a range that includes it.
    const bool fits = found != _parameters.end() && found->is_number_integer() &&
                      !(found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) &&
                      found->get<std::int64_t>() >= min && found->get<std::int64_t>() <= max;
    if (!fits) {
        Refuse("the request needs the whole-number parameter " + Quoted(name) + " from " + std::to_string(min) +
               " to " + std::to_string(max));
    }
    return found->get<std::int64_t>();
}

const Json& EndpointRequest::Array(std::string_view name) const {
    const auto found = _parameters.find(name);
    if (found == _parameters.end() || !found->is_array()) {
        Refuse("the request needs the array parameter " + Quoted(name));
    }
    return *found;
}

}  // namespace Torvane::DevServer
