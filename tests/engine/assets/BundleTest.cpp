/*
 * Checks how asset bundles are written, opened, read, refused and unloaded, and how names are
 * resolved across open bundles and the built-in resources. Most tests build a bundle in the test
 * engine's temporary folder, start an async open, step one frame to complete it and then load
 * assets by name and kind. Damaged input is made by editing good bytes or by assembling a
 * container field by field, and each refusal is matched against the reason in the log. Bundles,
 * resolver and log belong to the running engine, so the order of opening, unloading and stepping
 * matters throughout.
 */
#include "engine/assets/AssetKind.h"
#include "engine/assets/Assets.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/testkit/BundleBuilder.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using assets::AssetKind;
using assets::BundleRef;
using assets::TextAsset;

namespace BundleTest_cpp {
// A null reference gives a marker text, so a failed load cannot pass for an asset whose text is
// empty.
std::string textOf(const AssetRef<TextAsset>& a) { return a ? a->textUtf8() : std::string("<null>"); }
}  // namespace BundleTest_cpp

// Four bytes a pixel, each 7 more than the one before and cut to eight bits, so shifted or swapped
// data does not compare equal.
codec::Bytes rgba(int pixels) {
    codec::Bytes b;
    for (int i = 0; i < pixels * 4; ++i) b.push_back(static_cast<std::uint8_t>(i * 7));
    return b;
}

namespace BundleTest_cpp {
// Leave dir empty when the result goes to writeBinary; the folder form needs it for write. The
// order of the add calls is the order in which names() lists the entries.
testkit::BundleBuilder sample(const std::string& dir = {}) {
    testkit::BundleBuilder b(dir);
    b.addText("tables/items", "\xEF\xBB\xBFsword,shield")
        .addText("empty", "")
        .addTexture("ui/tex", 2, 2, 4, rgba(4))
        .add(testkit::Layout("ui/Popup").child(testkit::LayoutObject("Panel")));
    return b;
}
}  // namespace BundleTest_cpp

// Each test gets its own engine, and with it an empty set of open bundles and a fresh log.
class Bundles : public ::testing::Test {
protected:
    // Opens through the async call and the frame that completes it.
    BundleRef open(const std::string& path) {
        // A failed open gives a null BundleRef, whether the operation has no result or holds a
        // null one, so callers only test the reference.
        auto op = assets::bundles().openAsync(path);
        t.step();
        EXPECT_TRUE(op->done());
        return op->result() ? *op->result() : BundleRef();
    }

    std::string path(const std::string& name) const { return t.temporaryDir() + "/" + name; }

    testkit::TestEngine t;
};

TEST_F(Bundles, BinaryAndFolderFormsRoundTripAlike) {
    // The same checks run on both forms, so a difference between the binary and the folder reader
    // shows up under its trace name.
    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "folder");
        const std::string where = binary ? BundleTest_cpp::sample().writeBinary(path("sample.pkg"))
                                         : BundleTest_cpp::sample(path("sample")).write();
        BundleRef b = open(where);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->names(), (std::vector<std::string>{"tables/items", "empty", "ui/tex", "ui/Popup"}));
        EXPECT_EQ(b->kindOf("ui/tex"), AssetKind::Texture2D);

        AssetRef<TextAsset> items = b->load<TextAsset>("tables/items");
        EXPECT_EQ(BundleTest_cpp::textOf(items), "sword,shield") << "the BOM is skipped";
        // Three BOM bytes and the twelve of "sword,shield" make 15: the BOM is skipped when the
        // text is read, not removed from the data.
        EXPECT_EQ(items->bytes().size(), 15u) << "the bytes stay as stored";
        EXPECT_EQ(items->name(), "tables/items");
        EXPECT_TRUE(b->load<TextAsset>("tables/items") == items) << "a second load shares the asset";
        EXPECT_EQ(BundleTest_cpp::textOf(b->load<TextAsset>("empty")), "");

        AssetRef<render::Texture2D> tex = b->load<render::Texture2D>("ui/tex");
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->width(), 2);
        EXPECT_EQ(tex->format(), render::TextureFormat::RGBA32);
        EXPECT_EQ(std::vector<std::uint8_t>(tex->rawData().begin(), tex->rawData().end()), rgba(4));

        AssetRef<assets::Prefab> popup = b->load<assets::Prefab>("ui/Popup");
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->root().name, "Popup");
        EXPECT_EQ(popup->root().children.at(0).name, "Panel");

        // A missing name and another kind give null without an error.
        EXPECT_FALSE(b->load<TextAsset>("nope"));
        EXPECT_FALSE(b->load<assets::Prefab>("tables/items"));
        // Kind None takes the entry whatever its kind is. The untyped reference still knows its
        // type: is() tests it, and as() gives null for a wrong one instead of reinterpreting the
        // payload.
        AssetRef<> any = b->loadKind("ui/tex", AssetKind::None);
        EXPECT_TRUE(any.is<render::Texture2D>());
        EXPECT_FALSE(any.is<TextAsset>());
        EXPECT_FALSE(any.as<TextAsset>());
        EXPECT_TRUE(any.as<render::Texture2D>() == tex);
        EXPECT_EQ(t.log().count(LogLevel::Error), 0) << t.log().dump();
        b->unload(true);
    }
}

// A text asset keeps the bytes read for it (a table set is some 20 MB), rather than a copy of them.
TEST(AssetKinds, ATextAssetTakesTheBytesReadForIt) {
    const assets::KindInfo* info = assets::kindInfo(AssetKind::TextAsset);
    ASSERT_NE(info, nullptr);
    codec::Bytes bytes = {'i', 't', 'e', 'm', 's'};
    // Taken before decode, which may empty the vector. Equal addresses afterwards prove that the
    // buffer was handed over, where equal contents would not.
    const std::uint8_t* read = bytes.data();
    std::string error;
    const std::shared_ptr<void> payload = info->decode("tables/items", bytes, error);
    ASSERT_NE(payload, nullptr) << error;
    // The payload is type-erased, so this cast is valid only because the decoder was looked up for
    // TextAsset.
    const auto* text = static_cast<const TextAsset*>(payload.get());
    EXPECT_EQ(text->bytes().data(), read);
    EXPECT_EQ(text->textUtf8(), "items");
    EXPECT_EQ(text->name(), "tables/items");
}

TEST_F(Bundles, TexturePayloadsThatDoNotMatchTheirFormatLoadAsNull) {
    testkit::BundleBuilder b;
    // The first needs 4 x 4 x 4 = 64 bytes and gets 12. The second has the 16 bytes a 2x2 RGBA
    // texture takes, but a format number that is not supported.
    b.addTexture("short", 4, 4, 4, rgba(3)).addTexture("unknown", 2, 2, 6, rgba(4));
    BundleRef bundle = open(b.writeBinary(path("tex.pkg")));
    ASSERT_TRUE(bundle);
    // The bundle itself opens, since payloads are decoded only on load; each bad texture then
    // fails alone, with its own message.
    EXPECT_FALSE(bundle->load<render::Texture2D>("short"));
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "short: texture data of 12 bytes is shorter"));
    EXPECT_FALSE(bundle->load<render::Texture2D>("unknown"));
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "unsupported texture 2x2 of format 6"));
}

// The most memory the process has held since the last reset (which starts it at what is held now); nullopt where
// /proc does not offer it.
std::optional<std::size_t> peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The figure follows the six characters of the label, padded with blanks and given in kB;
        // stoull skips the blanks and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    }
    return std::nullopt;
}
// Writing 5 resets the peak on Linux. The flush makes the write happen before the stream is
// tested, so a refused write gives false, as a file that cannot be opened does.
bool resetPeakResident() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush); }

// A damaged header names the largest texture there is (16384 squared with every level, about 1.4 GB) over a few
// bytes of data: it is refused before any memory is taken for its pixels.
TEST_F(Bundles, AHugeTextureHeaderOverShortDataIsRefusedWithoutTakingItsMemory) {
    testkit::BundleBuilder b;
    // The first level alone claims 16384 x 16384 x 4 bytes, which is 1 GiB, while the data is 16
    // bytes.
    b.addTexture("huge", render::Texture2D::kMaxSide, render::Texture2D::kMaxSide, 4, rgba(4), true);
    BundleRef bundle = open(b.writeBinary(path("huge.pkg")));
    ASSERT_TRUE(bundle);
    // Reset after the bundle is open, so that memory used for building and opening it does not
    // count against the load.
    const std::optional<std::size_t> before = resetPeakResident() ? peakResidentBytes() : std::nullopt;
    if (!before) GTEST_SKIP() << "no peak memory figure to compare";
    EXPECT_FALSE(bundle->load<render::Texture2D>("huge"));
    const std::optional<std::size_t> peak = peakResidentBytes();
    ASSERT_TRUE(peak);
    // The 64 MiB leave room for ordinary allocations yet stay far below the claimed gigabyte. The
    // unsigned subtraction in the message is evaluated only on failure, when the peak is the
    // larger number.
    EXPECT_LT(*peak, *before + 64 * 1024 * 1024) << "the refusal touched " << (*peak - *before) / 1024 / 1024 << " MiB";
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "huge: texture data of 16 bytes is shorter than its 16384x16384"));
}

TEST_F(Bundles, ACorruptedEntryFailsItsCrcWhileTheOthersStillLoad) {
    const std::string file = BundleTest_cpp::sample().writeBinary(path("crc.pkg"));
    codec::Bytes bytes = *io::readAll(file);
    // Flipping one bit changes no length and leaves the index whole, so the checksum is the only
    // thing that can notice it.
    bytes[assets::BundleFormat::kHeaderSize + 4] ^= 0x01;  // inside "tables/items"
    ASSERT_TRUE(io::writeAll(file, bytes));

    BundleRef b = open(file);
    ASSERT_TRUE(b) << "the CRC is checked on load, not on open";
    EXPECT_FALSE(b->load<TextAsset>("tables/items"));
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "tables/items fails its CRC check"));
    EXPECT_TRUE(b->load<render::Texture2D>("ui/tex"));
}

// ---- Hostile containers

struct RawEntry {
    // The defaults describe an empty text entry at offset 20, the first byte after the header (4
    // magic, 2 version, 2 flags, 4 count, 8 index offset).
    std::string name;
    std::uint8_t kind = 1;
    std::uint64_t offset = 20;
    std::uint64_t size = 0;
};

// Appends the low n bytes of v, least significant first: 0x1234 with n = 2 gives 34 12. The shift
// limits n to 8.
void put(codec::Bytes& b, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A container with a 16-byte payload area and the given index; the CRCs are right, so only the structure is
// judged.
codec::Bytes rawBundle(const std::vector<RawEntry>& entries, std::uint16_t version = 1, std::uint16_t flags = 0,
                       std::optional<std::uint32_t> count = {}, std::optional<std::uint64_t> indexOffset = {}) {
    // With the 20-byte header the payload area covers offsets 20 to 36, and the index starts at 36
    // unless the caller overrides it. Count and index offset can be overridden so that the header
    // contradicts what is really written.
    codec::Bytes payload(16, 0x41);
    codec::Bytes b = {'V', 'B', 'N', 'D'};
    put(b, version, 2);
    put(b, flags, 2);
    put(b, count.value_or(static_cast<std::uint32_t>(entries.size())), 4);
    put(b, indexOffset.value_or(20 + payload.size()), 8);
    b.insert(b.end(), payload.begin(), payload.end());
    for (const RawEntry& e : entries) {
        put(b, e.name.size(), 2);
        b.insert(b.end(), e.name.begin(), e.name.end());
        b.push_back(e.kind);
        put(b, e.offset, 8);
        put(b, e.size, 8);
        // Clamps the range so that the checksum never reads outside the payload, even for entries
        // that lie. Offset 4 wraps to a huge number and becomes start 16 with length 0; offset 30
        // with size 8 becomes start 10 with length 6.
        const std::uint64_t start = std::min<std::uint64_t>(e.offset - 20, 16);
        const std::uint64_t len = std::min<std::uint64_t>(e.size, 16 - start);
        put(b, codec::crc32(codec::ByteView(payload.data() + start, len)), 4);
    }
    return b;
}

TEST_F(Bundles, HostileContainersAreRefusedWithAReason) {
    // Entry a covers 20 to 28 and b covers 28 to 36: they touch without overlapping and together
    // fill the payload area.
    const RawEntry a{"a", 1, 20, 8};
    const RawEntry b{"b", 1, 28, 8};
    struct Case {
        const char* what;
        codec::Bytes bytes;
        const char* reason;
    };
    codec::Bytes truncatedHeader = rawBundle({a});
    // Twelve bytes end inside the 20-byte header, right after the count.
    truncatedHeader.resize(12);
    codec::Bytes badMagic = rawBundle({a});
    badMagic[0] = 'X';
    // Long names, so that the count passes the quick size check and the index itself runs out.
    const RawEntry longA{std::string(40, 'a'), 1, 20, 8};
    const RawEntry longB{std::string(40, 'b'), 1, 28, 8};
    // A 40-letter name makes an entry of 2 + 40 + 1 + 8 + 8 + 4 = 63 bytes, so the bytes of one
    // such entry could hold two with short names.
    codec::Bytes truncatedIndex = rawBundle({longA, longB});
    // Cuts into the four CRC bytes that close the second entry, so its other fields are still
    // complete.
    truncatedIndex.resize(truncatedIndex.size() - 3);
    // Some numbers behind the table: an entry at 30 with size 8 ends at 38, past 36; one at 24
    // meets a, which runs to 28. For the huge size, offset plus size would wrap round to 19, so a
    // plain sum would look as if it fitted.
    const std::vector<Case> cases = {
        {"short header", truncatedHeader, "shorter than a bundle header"},
        {"magic", badMagic, "no VBND"},
        {"version", rawBundle({a}, 2), "unsupported version 2"},
        {"flags", rawBundle({a}, 1, 4), "unsupported flags 4"},
        {"index past the end", rawBundle({a}, 1, 0, {}, 4096), "the index lies outside the file"},
        {"index inside the header", rawBundle({a}, 1, 0, {}, 8), "the index lies outside the file"},
        {"huge count", rawBundle({a}, 1, 0, 0xFFFFFFFFu), "does not fit the index"},
        {"count past the index", rawBundle({longA}, 1, 0, 2), "the index ends inside entry 1"},
        {"truncated index", truncatedIndex, "the index ends inside entry 1"},
        {"entry past the payloads", rawBundle({{"a", 1, 30, 8}}), "entry a lies outside the payload area"},
        {"entry inside the header", rawBundle({{"a", 1, 4, 8}}), "entry a lies outside the payload area"},
        {"huge size", rawBundle({{"a", 1, 20, ~0ull}}), "entry a lies outside the payload area"},
        {"overlap", rawBundle({a, {"b", 1, 24, 8}}), "entries a and b overlap"},
        {"bad UTF-8 name", rawBundle({{"\xC0\xAF", 1, 20, 8}}), "malformed name"},
        {"surrogate name", rawBundle({{"\xED\xA0\x80", 1, 20, 8}}), "malformed name"},
        {"empty name", rawBundle({{"", 1, 20, 8}}), "empty or malformed name"},
        {"kind 0", rawBundle({{"a", 0, 20, 8}}), "entry a has kind 0"},
        {"duplicate names", rawBundle({a, {"a", 1, 28, 8}}), "the name a appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a reason logged by an earlier case could satisfy a later one.
        t.log().clear();
        const std::string file = path("hostile.pkg");
        ASSERT_TRUE(io::writeAll(file, c.bytes));
        EXPECT_FALSE(open(file));
        EXPECT_TRUE(t.log().contains(LogLevel::Error, c.reason)) << t.log().dump();
        // A refused file must leave nothing registered, which is also what lets the next case
        // reuse the same path.
        EXPECT_TRUE(assets::bundles().open().empty());
    }
    // The same structure, well formed, opens (so the table tests the checks, not the helper).
    ASSERT_TRUE(io::writeAll(path("fine.pkg"), rawBundle({a, b, {"z", 1, 36, 0}})));
    // Also covers two limits that are allowed: b starts where a ends, and the empty z sits exactly
    // at the end of the payload area.
    BundleRef fine = open(path("fine.pkg"));
    ASSERT_TRUE(fine);
    EXPECT_EQ(BundleTest_cpp::textOf(fine->load<TextAsset>("b")), "AAAAAAAA");
}

TEST_F(Bundles, HostileFolderIndexesAreRefused) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The file paths that climb out or are absolute must be refused from the index alone. A kind
    // may be given by name or by number, as the last case does to get as far as the duplicate
    // check. An entry without a name is reported by its position.
    const std::vector<Case> cases = {
        {"{\"name\":\"a\"}", "bundle.json is not a JSON array"},
        {"[{\"name\":\"a\",\"kind\":\"TextAsset\",\"file\":\"../../secret\"}]", "has no file inside the folder"},
        {"[{\"name\":\"a\",\"kind\":\"TextAsset\",\"file\":\"/etc/passwd\"}]", "has no file inside the folder"},
        {"[{\"name\":\"a\",\"kind\":\"Sound\",\"file\":\"a\"}]", "entry a has no valid kind"},
        {"[{\"kind\":1,\"file\":\"a\"}]", "entry 0 has no name"},
        {"[{\"name\":\"a\",\"kind\":1,\"file\":\"a\"},{\"name\":\"a\",\"kind\":1,\"file\":\"b\"}]",
         "the name a appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        t.log().clear();
        const std::string dir = path("dir");
        ASSERT_TRUE(io::createDirectories(dir));
        // Every case overwrites the same index file, so only the JSON differs from one to the
        // next.
        ASSERT_TRUE(io::writeAll(dir + "/bundle.json", std::string_view(c.json)));
        EXPECT_FALSE(open(dir));
        EXPECT_TRUE(t.log().contains(LogLevel::Error, c.reason)) << t.log().dump();
    }
}

// ---- Opening

// Runs a test's action in its next update.
class AssetsTestHook : public Component {
    ENGINE_COMPONENT(AssetsTestHook, Component);

public:
    std::function<void(AssetsTestHook&)> onUpdate;
    void update() override {
        // The action is taken out of the field before it runs, so it runs once, and an action may
        // set a new one for the following update without losing it.
        if (auto f = std::exchange(onUpdate, nullptr)) f(*this);
    }
};

TEST_F(Bundles, OpeningAndLoadingCompleteInTheNextFramesRoutinePhaseAtTheEarliest) {
    const std::string file = BundleTest_cpp::sample().writeBinary(path("a.pkg"));
    auto* hook = scene::createObject("loader")->addComponent<AssetsTestHook>();
    std::shared_ptr<AsyncOp<BundleRef>> op;
    std::int64_t started = -1, completed = -1, resumed = -1;
    bool resultSeenOnResume = false;
    // Everything is captured by reference, which holds because the frames that run the action and
    // its routine are stepped while these locals are alive.
    hook->onUpdate = [&](AssetsTestHook& h) {
        started = clock().frameCount();
        op = assets::bundles().openAsync(file);
        // Setting the callback after the call is early enough, as the operation cannot complete
        // within the frame that started it.
        op->onComplete = [&] { completed = clock().frameCount(); };
        h.startRoutine([&]() -> Routine {
            co_await *op;
            resumed = clock().frameCount();
            resultSeenOnResume = op->result() && *op->result();
        });
    };
    // The first step runs the update that starts the open; the second completes it. The callback
    // and the waiting routine must both see that second frame, hence started + 1 for each.
    t.step();
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->done()) << "not in the frame it was started in";
    t.step();
    EXPECT_TRUE(op->done());
    EXPECT_EQ(completed, started + 1);
    EXPECT_EQ(resumed, started + 1);
    EXPECT_TRUE(resultSeenOnResume);

    // Loading from an open bundle follows the same rule: not done at once, done after a step.
    auto load = (*op->result())->loadAsync<TextAsset>("tables/items");
    EXPECT_FALSE(load->done());
    t.step();
    ASSERT_TRUE(load->done());
    EXPECT_EQ(BundleTest_cpp::textOf(*load->result()), "sword,shield");
}

TEST_F(Bundles, OpenFromUrlReadsFileAndHttpAddresses) {
    const std::string file = BundleTest_cpp::sample().writeBinary(path("url.pkg"));
    // The HTTP answer comes from the test engine's fake server and carries the bytes of the binary
    // form, so no file lies behind this bundle.
    t.http().on("http://cdn.test/b.pkg").respond(200, BundleTest_cpp::sample().binary());
    t.http().on("http://cdn.test/missing.pkg").respond(404, "");
    auto fromFile = assets::bundles().openFromUrlAsync("file://" + file);
    auto fromHttp = assets::bundles().openFromUrlAsync("http://cdn.test/b.pkg");
    auto missing = assets::bundles().openFromUrlAsync("http://cdn.test/missing.pkg");
    t.step();
    ASSERT_TRUE(fromFile->done() && fromHttp->done() && missing->done());
    ASSERT_TRUE(*fromFile->result());
    ASSERT_TRUE(*fromHttp->result());
    EXPECT_EQ(BundleTest_cpp::textOf((*fromHttp->result())->load<TextAsset>("tables/items")), "sword,shield");
    // A failed download still completes its operation, with a null bundle and an error in the log,
    // so a waiting caller is not left hanging.
    EXPECT_FALSE(*missing->result());
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "cannot open http://cdn.test/missing.pkg: HTTP 404"));
    EXPECT_EQ(assets::bundles().open().size(), 2u);
    // Comparing with find shows that a bundle opened through a file address is registered under
    // the plain path, without the scheme.
    EXPECT_TRUE(assets::bundles().find(file) == *fromFile->result()) << "a file address is its path";
}

TEST_F(Bundles, ABundleAlreadyOpenIsRefusedUntilItIsUnloaded) {
    const std::string file = BundleTest_cpp::sample().writeBinary(path("a.pkg"));
    BundleRef first = open(file);
    ASSERT_TRUE(first);
    // Neither the extra "/./" nor the file address may get past the check, so a bundle is
    // recognised by the file it comes from and not by the spelling of its path.
    auto sameFileOtherSpelling = assets::bundles().openAsync(t.temporaryDir() + "/./a.pkg");
    auto sameFileByUrl = assets::bundles().openFromUrlAsync("file://" + file);
    t.step();
    EXPECT_FALSE(*sameFileOtherSpelling->result());
    EXPECT_FALSE(*sameFileByUrl->result());
    EXPECT_EQ(t.log().count(LogLevel::Error), 2);
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "already open"));
    EXPECT_EQ(assets::bundles().open().size(), 1u);

    // Unloading releases the file, and only then can the opens below succeed; they also show that
    // the check covers opens still under way.
    first->unload(false);
    // Two opens in one frame: the first one started wins.
    auto a = assets::bundles().openAsync(file);
    auto b = assets::bundles().openAsync(file);
    t.step();
    EXPECT_TRUE(*a->result());
    EXPECT_FALSE(*b->result());
}

TEST_F(Bundles, UnloadFalseKeepsTakenAssetsAliveAndUnloadTrueMakesEveryReferenceReadNull) {
    const std::string file = BundleTest_cpp::sample().writeBinary(path("a.pkg"));
    BundleRef b = open(file);
    AssetRef<TextAsset> items = b->load<TextAsset>("tables/items");
    AssetRef<> tex = b->loadKind("ui/tex", AssetKind::Texture2D);
    // Taken before the unload, to show that the bundle's state is shared: each reference turns
    // null, not only the one unload was called through.
    const BundleRef copy = b;
    b->unload(false);
    EXPECT_FALSE(b);
    EXPECT_FALSE(copy);
    // A null bundle can be tested freely, but using it throws an Error.
    EXPECT_THROW(b->names(), Error);
    EXPECT_EQ(BundleTest_cpp::textOf(items), "sword,shield");
    EXPECT_TRUE(tex);
    EXPECT_TRUE(assets::bundles().open().empty());

    BundleRef again = open(file);
    ASSERT_TRUE(again);
    AssetRef<TextAsset> fresh = again->load<TextAsset>("tables/items");
    EXPECT_FALSE(fresh == items) << "a reopened bundle loads its own copy";
    // A weak pointer watches the payload without keeping it alive, so the checks below can tell a
    // reference that reads null from memory that is freed.
    const std::weak_ptr<void> memory = fresh.slot()->payload;
    AssetRef<TextAsset> second = fresh;
    again->unload(true);
    EXPECT_FALSE(fresh);
    EXPECT_FALSE(second);
    EXPECT_TRUE(fresh == nullptr);
    // The slot outlives the asset: the name can still be read, while access to the content throws.
    EXPECT_EQ(fresh.name(), "tables/items");
    EXPECT_THROW(fresh->bytes(), Error);
    EXPECT_FALSE(memory.expired()) << "the memory goes with the last holder";
    // Both references must go, because each of them holds the payload even though it already reads
    // null.
    fresh.reset();
    second.reset();
    EXPECT_TRUE(memory.expired());
    EXPECT_TRUE(items) << "assets taken from the first opening are not touched";
}

TEST_F(Bundles, UnloadUnusedDropsWhatNothingElseHoldsInTheNextFrame) {
    BundleRef b = open(BundleTest_cpp::sample().writeBinary(path("a.pkg")));
    AssetRef<TextAsset> held = b->load<TextAsset>("tables/items");
    // The temporary reference is gone when this statement ends, which leaves the bundle's cache as
    // the only holder.
    const std::weak_ptr<void> dropped = b->load<TextAsset>("empty").slot()->payload;
    EXPECT_FALSE(dropped.expired()) << "the bundle caches what it loaded";
    auto op = assets::unloadUnused();
    // Nothing is dropped during the call itself, so a reference taken later in the same frame
    // still finds its asset.
    EXPECT_FALSE(op->done());
    EXPECT_FALSE(dropped.expired());
    t.step();
    EXPECT_TRUE(op->done());
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(held);
    EXPECT_TRUE(b->load<TextAsset>("tables/items") == held) << "what is held stays cached";
}

TEST_F(Bundles, TheDefaultResolverSearchesOpenBundlesInOrderThenTheResources) {
    // The name "shared" exists in three places with a different text in each, so the text tells
    // which source answered; "builtin" exists only in the resources.
    testkit::BundleBuilder(t.dataDir() + "/Resources").addText("shared", "resources").addText("builtin", "r").write();
    BundleRef first = open(testkit::BundleBuilder().addText("shared", "first").writeBinary(path("1.pkg")));
    BundleRef second =
        open(testkit::BundleBuilder().addText("shared", "second").addText("x", "x").writeBinary(path("2.pkg")));
    auto text = [](AssetRef<> a) { return BundleTest_cpp::textOf(a.as<TextAsset>()); };
    EXPECT_EQ(text(assets::resolve("shared", AssetKind::TextAsset)), "first");
    EXPECT_FALSE(assets::resolve("shared", AssetKind::Prefab));
    EXPECT_EQ(text(assets::resolve("builtin", AssetKind::None)), "r");
    first->unload(false);
    // With the first bundle gone the search moves on to the second, and after that to the
    // resources.
    EXPECT_EQ(text(assets::resolve("shared", AssetKind::TextAsset)), "second");
    second->unload(false);
    EXPECT_EQ(text(assets::resolve("shared", AssetKind::TextAsset)), "resources");

    std::vector<std::string> asked;
    // A custom resolver sees the name as it was asked for and can pass another one to the default:
    // "anything" is answered with the text of "builtin".
    assets::setResolver([&](std::string_view name, AssetKind kind) {
        asked.emplace_back(name);
        return assets::defaultResolve("builtin", kind);
    });
    EXPECT_EQ(text(assets::resolve("anything", AssetKind::TextAsset)), "r");
    EXPECT_EQ(asked, std::vector<std::string>{"anything"});
    // An empty function brings the default back, and it has to be set before the captured list
    // goes out of scope.
    assets::setResolver({});
    EXPECT_FALSE(assets::resolve("anything", AssetKind::TextAsset));
}

// ---- One asset state per engine

std::vector<std::string> g_seenAtTeardown;

// Looks its bundle up while the engine tears down its objects.
class BundleWatcher : public Component {
    ENGINE_COMPONENT(BundleWatcher, Component)

public:
    std::string path;

private:
    void onDestroy() override {
        BundleRef b = assets::bundles().find(path);
        // Finding the bundle is not enough: "open" is recorded only if an asset can still be
        // loaded from it during teardown.
        g_seenAtTeardown.push_back(b && b->load<TextAsset>("note") ? "open" : "closed");
    }
};

TEST(AssetState, EachEngineHasItsOwnBundlesAndResolverAndObjectsReachThemUntilTheyAreGone) {
    g_seenAtTeardown.clear();
    // Outside the test engines' roots, which go with them.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("asset-state-" + std::to_string(::getpid()) + ".pkg")).string();
    {
        // Lives in an inner scope so that it is destroyed, objects included, before the second
        // engine is made.
        testkit::TestEngine t;
        ASSERT_EQ(testkit::BundleBuilder().addText("note", "first engine").writeBinary(file), file);
        auto op = assets::bundles().openAsync(file);
        t.step();
        ASSERT_TRUE(op->result() && *op->result());
        // Left in place on purpose when the engine goes: if it carried over, the lookup of "note"
        // in the second engine would give null.
        assets::setResolver([](std::string_view, AssetKind) { return AssetRef<>(); });
        scene::createObject("watcher")->addComponent<BundleWatcher>()->path = file;
    }
    EXPECT_EQ(g_seenAtTeardown, std::vector<std::string>{"open"});

    testkit::TestEngine t;
    EXPECT_TRUE(assets::bundles().open().empty());
    EXPECT_FALSE(assets::bundles().find(file));
    auto op = assets::bundles().openAsync(file);
    t.step();
    ASSERT_TRUE(op->result() && *op->result()) << "not already open: the last engine's bundles went with it";
    EXPECT_TRUE(assets::resolve("note", AssetKind::TextAsset)) << "the default resolver again";
    // The file lies outside any engine's folder, so the test deletes it itself.
    io::remove(file);
}

// ---- Built-in resources

TEST(Resources, LoadFromTheDataFolderWithNamesContainingSlashes) {
    testkit::TestEngine t;
    BundleTest_cpp::sample(t.dataDir() + "/Resources").write();
    // Resources need no opening and no frame: the load is a direct call on the data folder.
    EXPECT_EQ(BundleTest_cpp::textOf(assets::resources().load<TextAsset>("tables/items")), "sword,shield");
    EXPECT_TRUE(assets::resources().load<assets::Prefab>("ui/Popup"));
    EXPECT_FALSE(assets::resources().load<assets::Prefab>("tables/items"));
    // "tables" is only the front part of a name, and folders are not assets, so it finds nothing.
    EXPECT_FALSE(assets::resources().load<TextAsset>("tables"));
    // Kind None, as the game's built-in load type asks: whatever kind the name has.
    EXPECT_TRUE(assets::resources().load("ui/Popup", AssetKind::None).is<assets::Prefab>());
    EXPECT_TRUE(assets::resources().load("ui/tex", AssetKind::None).is<render::Texture2D>());
    EXPECT_FALSE(assets::resources().load("ui", AssetKind::None));
    EXPECT_EQ(assets::resources().names().size(), 4u);
    EXPECT_TRUE(assets::bundles().open().empty()) << "the resources are not one of the open bundles";
}

TEST(Resources, AFolderWithoutBundleJsonIsWalkedByFileEndingAsThePackerDoes) {
    testkit::TestEngine t;
    const std::string dir = t.dataDir() + "/Resources";
    ASSERT_TRUE(io::createDirectories(dir + "/binarydata") && io::createDirectories(dir + "/ui"));
    ASSERT_TRUE(io::writeAll(dir + "/binarydata/Item_C.bytes", std::string_view("\x01\x02")));
    ASSERT_TRUE(io::writeAll(dir + "/notes.txt", std::string_view("n")));
    ASSERT_TRUE(io::writeAll(dir + "/.hidden", std::string_view("h")));
    // The whole double ending is removed, giving "ui/Box", and it marks the entry as a prefab. The
    // .bytes and .txt files lose their endings too, and the file starting with a dot is left out.
    ASSERT_TRUE(io::writeAll(dir + "/ui/Box.layout.json", testkit::Layout("ui/Box").text()));
    const std::vector<std::string> names = {"binarydata/Item_C", "notes", "ui/Box"};
    EXPECT_EQ(assets::resources().names(), names);
    EXPECT_EQ(assets::resources().bundle().kindOf("ui/Box"), AssetKind::Prefab);
    EXPECT_EQ(assets::resources().load<TextAsset>("binarydata/Item_C")->bytes().size(), 2u);

    // The packer's path: the same folder as one binary bundle.
    std::string error;
    // Packing the folder must give the same names, order and kinds as walking it, so that a game
    // finds its assets alike in either form.
    std::optional<assets::BundleWriter> packed = assets::BundleWriter::fromFolder(dir, error);
    ASSERT_TRUE(packed) << error;
    ASSERT_TRUE(packed->writeBinary(t.temporaryDir() + "/res.pkg", error)) << error;
    auto op = assets::bundles().openAsync(t.temporaryDir() + "/res.pkg");
    t.step();
    ASSERT_TRUE(*op->result());
    EXPECT_EQ((*op->result())->names(), names);
    EXPECT_EQ((*op->result())->kindOf("ui/Box"), AssetKind::Prefab);
}

TEST(Resources, NoFolderMeansNoResources) {
    testkit::TestEngine t;
    EXPECT_TRUE(assets::resources().names().empty());
    EXPECT_FALSE(assets::resources().load<TextAsset>("anything"));
    // A missing folder is a normal state and not a failure, so the log must stay free of errors.
    EXPECT_EQ(t.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
