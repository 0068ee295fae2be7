// Hostile bytes for the packet buffer and the record codec: no read may pass the write end, no loop may run away,
// and what a record reads must write and read back the same.
//
// Input: byte 0 is the length of an operation script (bytes 1 to n); the rest is loaded into a buffer that the
// script reads, compacts and appends to.

#include "engine/text/Utf.h"
#include "net/SampleRecords.h"
#include "packet/PacketData.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

using namespace sample;

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void checkInvariants(const PacketData& pd) {
    check(pd.Index() >= 0 && pd.Index() <= pd.Size());
    check(pd.Size() >= 0 && static_cast<std::size_t>(pd.Size()) <= pd.Data().size());
}

std::vector<std::uint8_t> valid(const PacketData& pd) {
    auto d = pd.Data().first(static_cast<std::size_t>(pd.Size()));
    return {d.begin(), d.end()};
}

// A record that was read writes bytes that read back into a record writing the same bytes.
template <class T>
void checkRoundTrip(const T& record) {
    PacketData first;
    first.Push(record);
    const T again = first.Get<T>();
    check(first.Index() == first.Size());
    PacketData second;
    second.Push(again);
    check(valid(first) == valid(second));
}

class Script {
public:
    explicit Script(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool done() const { return at_ >= bytes_.size(); }
    std::uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    std::int32_t signedNext() { return static_cast<std::int8_t>(next()); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

void run(Script& script, PacketData& pd) {
    while (!script.done()) {
        const std::uint8_t op = script.next();
        const bool utf8 = (op & 0x80) != 0;
        switch (op % 25) {
            case 0: pd.Get<bool>(); break;
            case 1: pd.Get<std::uint8_t>(); break;
            case 2: pd.Get<std::int16_t>(); break;
            case 3: pd.Get<std::uint16_t>(); break;
            case 4: pd.Get<std::int32_t>(); break;
            case 5: pd.Get<std::uint32_t>(); break;
            case 6: pd.Get<std::int64_t>(); break;
            case 7: pd.Get<std::uint64_t>(); break;
            case 8: pd.Get<float>(); break;
            case 9: pd.Get<double>(); break;
            case 10: pd.Get<std::u16string>(utf8); break;
            case 11: pd.GetString(static_cast<std::uint16_t>(script.next() * 257), utf8); break;
            case 12: pd.GetBytes(script.signedNext()); break;
            case 13: checkRoundTrip(pd.Get<TAllKinds>(utf8)); break;
            case 14: pd.Get<TCommItemData>(); break;
            case 15: pd.Get<TMissionData>(utf8); break;
            case 16: {
                TForgingData tmpl;
                tmpl.extra.resize(script.next() % 8);
                pd.Get(tmpl);
                break;
            }
            case 17: pd.Get<Level1>(); break;
            case 18: checkRoundTrip(pd.Get<TBeadItem>()); break;
            case 19: pd.MoveDataToHead(); break;
            case 20: {
                const std::vector<std::uint8_t> copy = valid(pd);
                pd.PushBytes(copy, script.signedNext(), script.signedNext());
                break;
            }
            case 21: pd.AllocateSize(script.signedNext()); break;
            case 22: {
                // A keyed table: a count, then records until the bytes run out.
                const std::int32_t count = pd.Get<std::int32_t>();
                for (std::int32_t i = 0; i < count; ++i) {
                    pd.Get<TItemData>(true);
                    if (pd.IsGetError()) break;
                }
                break;
            }
            case 24: {
                // Text decoding gives what the engine's converters give, for any bytes.
                const std::vector<std::uint8_t> bytes = pd.GetBytes(script.next());
                PacketData text;
                text.Push(static_cast<std::uint16_t>(bytes.size()));
                text.PushBytes(bytes);
                const std::string_view utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                check(text.Get<std::u16string>(true) == engine::text::toUtf16(utf8));
                text.Clear();
                text.Push(static_cast<std::uint16_t>(bytes.size() / 2));
                text.PushBytes(bytes);
                check(text.Get<std::u16string>() ==
                      engine::text::fromUtf16Le(std::span<const std::uint8_t>(bytes).first(bytes.size() / 2 * 2)));
                break;
            }
            case 23: {
                TCommItemData item = pd.Get<TCommItemData>();
                PacketData out;
                out.Push(item);
                check(out.Get(TCommItemData{}).itemKind == item.itemKind);
                break;
            }
        }
        checkInvariants(pd);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t scriptSize = data[0] < size - 1 ? data[0] : size - 1;
    Script script(std::span<const std::uint8_t>(data + 1, scriptSize));
    PacketData pd;
    pd.PushBytes(std::span<const std::uint8_t>(data + 1 + scriptSize, size - 1 - scriptSize));
    checkInvariants(pd);
    run(script, pd);
    return 0;
}
