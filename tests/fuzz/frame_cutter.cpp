// Hostile byte streams for the cutter of server frames, checked against a plain model of the same rules: the same
// messages come out in the same order, the same bytes stay buffered, the ring never holds more than it can, and
// nothing reads past what arrived.
//
// Input: byte 0 is the scramble mask; then operations, each an op byte and its arguments:
//   0 n bytes...   one received chunk of n bytes
//   1 k            hand out up to k queued messages
//   2 n r bytes... the same chunk of n bytes received r * 8 times (fills the buffer and the ring)
//   3              drop everything, as a disconnect does

#include "fuzz/FuzzInput.h"
#include "net/NetReceiver.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

struct Message {
    std::uint8_t main;
    std::uint8_t sub;
    std::vector<std::uint8_t> payload;
};

// The rules, written as plainly as possible.
class Model {
public:
    NetReceiver::CutResult Feed(std::span<const std::uint8_t> chunk, std::uint8_t mask) {
        const std::size_t room = NetReceiver::MAX_REC_BUFFER - buffer_.size();
        for (std::size_t i = 0; i < chunk.size() && i < room; ++i) buffer_.push_back(chunk[i] ^ mask);
        while (buffer_.size() >= 6) {
            const bool frameStart = buffer_[0] == 0xDD && buffer_[1] == 0x90;
            const std::size_t length = buffer_[2] | buffer_[3] << 8;
            // A full ring takes nothing more; only a complete frame waiting behind it is worth reporting.
            if (queue_.size() == NetReceiver::MAX_CMDS - 1) {
                return frameStart && buffer_.size() >= length ? NetReceiver::CutResult::RingFull
                                                              : NetReceiver::CutResult::Ok;
            }
            if (!frameStart) {
                buffer_.clear();
                return NetReceiver::CutResult::BadHeader;
            }
            if (buffer_.size() < length) break;
            const std::size_t size = length < 6 ? 6 : length;
            queue_.push_back(
                {buffer_[4], buffer_[5],
                 std::vector<std::uint8_t>(buffer_.begin() + 6, buffer_.begin() + static_cast<std::ptrdiff_t>(size))});
            buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(size));
        }
        return NetReceiver::CutResult::Ok;
    }
    std::deque<Message>& queue() { return queue_; }
    std::size_t buffered() const { return buffer_.size(); }
    void Clear() {
        buffer_.clear();
        queue_.clear();
    }

private:
    std::deque<std::uint8_t> buffer_;
    std::deque<Message> queue_;
};

void Compare(NetReceiver& receiver, Model& model) {
    check(receiver.Count() == static_cast<std::int32_t>(model.queue().size()));
    check(receiver.Count() <= NetReceiver::MAX_CMDS - 1);
    check(receiver.RecBuffer().Size() == static_cast<std::int32_t>(model.buffered()));
    check(receiver.RecBuffer().Index() == 0);
    check(receiver.ReadSpace().size() + model.buffered() == static_cast<std::size_t>(NetReceiver::MAX_REC_BUFFER));
}

void Hand(NetReceiver& receiver, Model& model, int k) {
    for (int i = 0; i < k && !receiver.Empty(); ++i) {
        const TNetMsg& got = receiver.Front();
        const Message& want = model.queue().front();
        check(got.MsgNo == want.main && got.SubNo == want.sub);
        const auto payload = got.Value.Data().first(static_cast<std::size_t>(got.Value.Size()));
        check(payload.size() == want.payload.size());
        for (std::size_t b = 0; b < payload.size(); ++b) check(payload[b] == want.payload[b]);
        receiver.PopFront();
        model.queue().pop_front();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static NetReceiver* receiver = new NetReceiver();  // 512 KiB of arrays, made once
    receiver->Clear();
    Model model;
    fuzz::Input in(std::span<const std::uint8_t>(data, size));
    const std::uint8_t mask = in.next();
    while (!in.done()) {
        switch (in.next() % 4) {
            case 0: {
                const auto chunk = in.take(in.next());
                check(receiver->Feed(chunk, mask) == model.Feed(chunk, mask));
                break;
            }
            case 1: Hand(*receiver, model, in.next()); break;
            case 2: {
                const std::uint8_t n = in.next();
                const int repeats = in.next() * 8;
                const auto chunk = in.take(n);
                for (int r = 0; r < repeats; ++r) check(receiver->Feed(chunk, mask) == model.Feed(chunk, mask));
                break;
            }
            case 3:
                receiver->Clear();
                model.Clear();
                break;
        }
        Compare(*receiver, model);
    }
    Hand(*receiver, model, NetReceiver::MAX_CMDS);
    return 0;
}
