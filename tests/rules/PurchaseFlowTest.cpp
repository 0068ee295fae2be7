// The purchase of the game's fixed products: from the holdings test through the price fetch, the confirmation and
// the purchase request to the caller's callback, against a scripted game server.

#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Button = UI_MsgBox::EButton;

// One product state on the wire.
std::vector<std::uint8_t> States(std::initializer_list<TStoreSave> saves) {
    // The body is one count byte, then for each product a 16-bit id, two 32-bit values and two
    // single bytes, in the order the client reads them. States({}) therefore gives a lone zero
    // byte: an answer that did arrive but holds no price, which is not the same as no answer.
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(saves.size()));
    for (const TStoreSave& s : saves) w.u16(s.ProductID).u32(s.Price).u32(s.Pra).u8(s.Bought).u8(s.MaxNum);
    return w.bytes();
}
// Result 0 is the accepted purchase; the refused case sends 3, which brings up another box text.
std::vector<std::uint8_t> Bought(std::uint8_t result, EProductType type) {
    return wire::Writer().u8(result).u16(static_cast<std::uint16_t>(type)).bytes();
}

// One row of the table: the holdings, the call that starts the flow, the scripted server and
// player, and what must be seen at the end.
struct FlowCase {
    const char* name;
    // The state before: crystals held and the product state already known, if any.
    std::uint32_t crystals;
    // Without a value the flow has to ask for the price by (14,13) before it can show its
    // question.
    std::optional<TStoreSave> known;
    // Starts the flow; the callbacks note the outcome.
    std::function<void(GFunction::Action, GFunction::Action)> start;
    // The server's answers to (14,13) and to (14,14), in order; a request without one stays unanswered.
    std::vector<std::vector<std::uint8_t>> states;
    std::vector<std::vector<std::uint8_t>> purchases;
    // The player's presses on two-button boxes, in order (one-button boxes are acknowledged).
    std::vector<Button> presses;
    // Expected: requests as "main,sub:payload bytes", boxes by text, outcome "callBack", "cancelEvt" or "".
    std::vector<std::string> requests;
    std::vector<std::u16string> boxes;
    // The callbacks append to this text, so one that ran twice, or both of them running, would not
    // match.
    std::string outcome;
};

// The product's id is 2 and its price 50. Both go out low byte first, so a purchase at that price
// reads "2 0 50 0 0 0": two bytes of id, four of price.
const EProductType kBag = EProductType::CharExpand;
const TStoreSave kBagState{2, 50, 0, 0, 5};

std::vector<FlowCase> Cases() {
    // Most rows share this start, which leaves the price to the product state. The rows that call
    // IsCrystalEnough name the need themselves.
    auto storePrice = [](GFunction::Action cb, GFunction::Action cancel) {
        GFunction::BuyStoreProduct(kBag, u"sure?", std::move(cb), std::move(cancel));
    };
    // clang-format off
    return {
        {"price fetched, confirmed, bought", 100, std::nullopt, storePrice, {States({kBagState})},
         {Bought(0, kBag)}, {Button::Right},
         {"14,13:2 0", "14,14:2 0 50 0 0 0", "14,13:2 0"}, {u"sure?", u"C15029"}, "callBack"},
        // A refusal or no answer still ends in the callback: the caller reads the state the answer left.
        {"price fetched, confirmed, refused", 100, std::nullopt, storePrice, {States({kBagState})},
         {Bought(3, kBag)}, {Button::Right}, {"14,13:2 0", "14,14:2 0 50 0 0 0"}, {u"sure?", u"C15026"},
         "callBack"},
        {"price fetched, declined", 100, std::nullopt, storePrice, {States({kBagState})}, {}, {Button::Left},
         {"14,13:2 0"}, {u"sure?"}, "cancelEvt"},
        {"price never arrived: nothing bought at 0", 100, std::nullopt, storePrice, {States({})}, {}, {},
         {"14,13:2 0"}, {u"C15026"}, "cancelEvt"},
        {"price known: not fetched again; too few crystals", 20, kBagState, storePrice, {}, {}, {Button::Right, Button::Left},
         {}, {u"sure?", u"C15005"}, "cancelEvt"},
        {"price known, purchase not answered", 100, kBagState, storePrice, {}, {}, {Button::Right},
         {"14,14:2 0 50 0 0 0"}, {u"sure?"}, "callBack"},
        {"known need, no question", 40, kBagState,
         [](GFunction::Action cb, GFunction::Action cancel) {
             // Holding exactly the 40 needed is enough. The empty question skips the confirmation
             // box, and the request carries the caller's 40 rather than the 50 of the known state.
             GFunction::IsCrystalEnough(40, std::move(cb), std::move(cancel), nullptr, kBag, u"");
         },
         {}, {Bought(0, kBag)}, {}, {"14,14:2 0 40 0 0 0", "14,13:2 0"}, {u"C15029"}, "callBack"},
        {"not enough crystals for the need", 39, kBagState,
         [](GFunction::Action cb, GFunction::Action cancel) {
             // One crystal short of 40: the box about the shortage comes up and nothing is sent.
             // Pressing Left there runs the cancel callback.
             GFunction::IsCrystalEnough(40, std::move(cb), std::move(cancel), nullptr, kBag, u"");
         },
         {}, {}, {Button::Left}, {}, {u"C15005"}, "cancelEvt"},
        {"a pure test", 40, std::nullopt,
         [](GFunction::Action cb, GFunction::Action cancel) {
             // With the product type All the call only answers whether 40 crystals are held. It
             // shows no box although a question is passed, and it runs neither callback.
             EXPECT_TRUE(GFunction::IsCrystalEnough(40, std::move(cb), std::move(cancel), nullptr,
                                                    EProductType::All, u"sure?"));
         },
         {}, {}, {}, {}, {}, ""},
        {"no product", 40, std::nullopt,
         [](GFunction::Action cb, GFunction::Action cancel) {
             GFunction::BuyStoreProduct(EProductType::All, u"sure?", std::move(cb), std::move(cancel));
         },
         {}, {}, {}, {}, {}, "cancelEvt"},
    };
    // clang-format on
}

// Bytes are written as decimal numbers, so a frame (14,13) with the bytes 2 and 0 becomes "14,13:2
// 0".
std::string Describe(const wire::ClientFrame& f) {
    std::string out = std::to_string(f.main) + "," + std::to_string(f.sub) + ":";
    for (std::size_t i = 0; i < f.payload.size(); ++i) out += (i ? " " : "") + std::to_string(f.payload[i]);
    return out;
}

// Each case plays server and player frame by frame: it answers new requests from the script,
// presses the box that is showing, then steps the engine. What was sent, shown and called back is
// compared only after the loop.
TEST(PurchaseFlowTest, EachStateAndAnswerGivesItsRequestsBoxesAndOutcome) {
    for (const FlowCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        GData::ResetStore();
        {
            // The engine lives in its own block, so every case starts with a new one and it is
            // gone before the store is reset below.
            engine::testkit::TestEngine t;
            rules_test::CommonMarkers({2, 15005, 15026, 15029});
            QEVProtocol* socket = rules_test::GreetedGameSocket(t);
            // The split checks that both kinds of crystals are added up: 39 becomes 19 free and 20
            // paid.
            GData::mRoleData.freeMoney = c.crystals / 2;
            GData::mRoleData.payMoney = c.crystals - c.crystals / 2;
            if (c.known) GData::mStoreSaveDic.insert_or_assign(c.known->ProductID, *c.known);
            // Frames already written while the connection was made are not part of the flow and
            // are skipped by this count.
            const std::size_t before = rules_test::Sent(t).size();

            std::string outcome;
            c.start([&] { outcome += "callBack"; }, [&] { outcome += "cancelEvt"; });
            // The case is const, so its scripts are copied into queues that can be used up from
            // the front.
            std::deque<std::vector<std::uint8_t>> states(c.states.begin(), c.states.end());
            std::deque<std::vector<std::uint8_t>> purchases(c.purchases.begin(), c.purchases.end());
            std::deque<Button> presses(c.presses.begin(), c.presses.end());
            std::vector<std::string> requests;
            std::vector<std::u16string> boxes;
            std::size_t seen = before;
            for (int frame = 0; frame < 40; ++frame) {
                const std::vector<wire::ClientFrame> sent = rules_test::Sent(t);
                // Sent() returns everything written since the connection began; seen keeps a
                // request from being noted or answered twice.
                for (; seen < sent.size(); ++seen) {
                    requests.push_back(Describe(sent[seen]));
                    auto& answers = sent[seen].sub == 13 ? states : purchases;
                    // The request has been noted by now, so one that gets no answer still counts
                    // in the comparison.
                    if (sent[seen].main != 14 || answers.empty()) continue;
                    std::vector<std::uint8_t> reply = wire::serverFrame(14, sent[seen].sub, answers.front());
                    answers.pop_front();
                    // Server frames travel scrambled with this byte, as the greeting does in
                    // GreetedGameSocket.
                    wire::scramble(reply, Secrets::Get().COMMAND_XOR_BYTE);
                    t.net().endpoint(rules_test::kHost, rules_test::kPort).peer().deliver(reply);
                }
                UI_MsgBox* box = UI_MsgBox::IsExist() ? UI_MsgBox::Inst() : nullptr;
                if (box && box->IsShow()) {
                    // A box is noted on each frame it is found showing, so the press below has to
                    // close it or its text would appear twice.
                    boxes.push_back(box->Shown().msgStr);
                    if (box->Shown().buttonCount == 1) {
                        box->PressButton(Button::Ok);
                    } else if (!presses.empty()) {
                        box->PressButton(presses.front());
                        presses.pop_front();
                    } else {
                        // A two-button box with no press left would stay up and be noted again
                        // each frame; stopping here leaves it in the list once.
                        break;
                    }
                }
                // A purchase left unanswered ends with its wait, as a time-out would end it.
                if (frame == 30 && socket->IsWaitServer()) socket->ForceStopWaitServer();
                t.step();
            }
            EXPECT_EQ(requests, c.requests);
            EXPECT_EQ(boxes, c.boxes);
            EXPECT_EQ(outcome, c.outcome);
        }
        GData::ResetStore();
    }
}

}  // namespace
