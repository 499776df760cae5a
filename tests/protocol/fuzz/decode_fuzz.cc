// libFuzzer target for the frame-body decoder: any input gives a message, nothing, or a codec error.
// Built only with clang (protocol/CMakeLists.txt). Seed corpus: the sample bodies of every message group,
// written by `protocol_decode_fuzz -write_seeds=DIR` (then run `protocol_decode_fuzz DIR`).
#include "SampleMessages.h"

#include "protocol/MessageSerializer.h"
#include "protocol/formatters/CodecError.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    constexpr std::string_view flag = "-write_seeds=";
    for (int i = 1; i < *argc; ++i) {
        const std::string_view arg = (*argv)[i];
        if (arg.substr(0, flag.size()) != flag) continue;
        const std::filesystem::path dir(arg.substr(flag.size()));
        std::filesystem::create_directories(dir);
        int n = 0;
        for (const auto& body : wiretest::sampleBodies()) {
            std::ofstream file(dir / ("seed-" + std::to_string(n++)), std::ios::binary);
            file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        }
        std::printf("wrote %d seeds to %s\n", n, dir.c_str());
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto message = MessagePack::MessageSerializer::deserialize(std::span<const std::uint8_t>(data, size));
        if (message) {
            const auto again = MessagePack::MessageSerializer::reencode(*message);
            if (MessagePack::MessageSerializer::deserialize(again) == nullptr) __builtin_trap();
            (void)MessagePack::MessageSerializer::dump(message.get());
        }
    } catch (const MessagePack::CodecError&) {
    }
    return 0;
}
