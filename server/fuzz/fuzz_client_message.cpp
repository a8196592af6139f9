// Fuzzes the server's decoder of client requests.
#include "server/fuzz/fuzz_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return srv::fuzz::roundtrip(data, size, eng::wire::decode_client_message,
                                eng::wire::encode_client);
}
