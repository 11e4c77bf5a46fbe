#include "party/party_file.h"
#include "party/party_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Any bytes at all: the reader must neither crash nor touch memory outside
// them, a refusal must say why, and whatever it accepts must be exactly the
// bytes the writer makes of the party it read (it accepts no more than the
// editor can write).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto party = party::decodePartyFile(bytes);
    if (party && party::encodePartyFile(*party) != bytes) {
        std::fputs("accepted bytes that the writer does not write back\n", stderr);
        std::abort();
    }
    if (!party && party.error().isEmpty()) {
        std::fputs("refused without a reason\n", stderr);
        std::abort();
    }
    return 0;
}
