#include "social_server/api_message.h"

namespace social_server {

ApiReply json_reply(const nlohmann::json& value, int status) {
    ApiReply reply;
    reply.status = status;
    // Names are stored as sent; a byte sequence that is not UTF-8 never reaches the store,
    // but the answer must not throw if one did.
    reply.body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return reply;
}

ApiReply error_reply(int status, const std::string& code, const std::string& message) {
    return json_reply({{"error", {{"code", code}, {"message", message}}}}, status);
}

}  // namespace social_server
