/*
 * Checks how an observer list, its subscription handles and a state-holding context behave, mostly
 * by comparing a recorded sequence with the expected one, so that order is tested along with
 * content. Observers are called in subscription order, and a handle or an observer's own
 * unsubscribe takes them off the list. Completion empties the list, while an error leaves it as it
 * was. The last part runs a small simulation of one sender and three receivers and compares its
 * whole log, including the lines written by destructors.
 */
#include "app/DesignPattern/Context.h"
#include "app/DesignPattern/Observable.h"
#include "engine/core/Log.h"
#include "engine/testkit/CaptureLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace Quillmoss::DesignPattern;

namespace {

// An observer that writes what reaches it to a shared journal.
class Recorder : public IObserver<float> {
public:
    Recorder(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void OnCompleted() override { journal_.push_back(name_ + ":done"); }
    void OnError(const std::exception& error) override { journal_.push_back(name_ + ":error " + error.what()); }
    // The cast to int keeps the journal short: 1.0f is written as "a:1", where std::to_string on
    // the float would give "a:1.000000".
    void OnNext(float value) override { journal_.push_back(name_ + ":" + std::to_string(static_cast<int>(value))); }

private:
    std::string name_;
    // Held by reference so that several recorders write into one list and their relative order
    // shows; the journal has to outlive them.
    std::vector<std::string>& journal_;
};

using Journal = std::vector<std::string>;

TEST(ObservableTest, SubscribingTwiceKeepsOneEntryAndTwoHandles) {
    Observable<float> volume;
    Journal journal;
    Recorder a("a", journal);
    Recorder b("b", journal);
    const auto first = volume.Subscribe(a);
    volume.Subscribe(b);
    // A second subscription of the same observer returns a handle of its own but adds no entry, so
    // the list stays at two.
    const auto second = volume.Subscribe(a);
    EXPECT_NE(first, second);
    EXPECT_EQ(volume.Observers().size(), 2u);

    volume.Notify(1);
    EXPECT_EQ(journal, (Journal{"a:1", "b:1"}));  // order unchanged by the second subscription

    // Either handle removes the one shared entry: the count falls from 2 to 1 although the first
    // handle has not been disposed yet.
    second->Dispose();
    EXPECT_EQ(volume.Observers().size(), 1u);
    first->Dispose();  // already gone: nothing
    second->Dispose();
    EXPECT_EQ(volume.Observers().size(), 1u);

    // Coming back puts it last.
    volume.Subscribe(a);
    journal.clear();
    volume.Notify(2);
    EXPECT_EQ(journal, (Journal{"b:2", "a:2"}));
}

TEST(ObservableTest, ErrorsKeepObserversAndCompletionEmptiesTheList) {
    Observable<float> volume;
    Journal journal;
    Recorder a("a", journal);
    Recorder b("b", journal);
    const auto handle = volume.Subscribe(a);
    volume.Subscribe(b);

    // An error does not end a subscription, so the value 3 sent next still reaches both observers.
    volume.NotifyError(std::runtime_error("x"));
    volume.Notify(3);
    EXPECT_EQ(journal, (Journal{"a:error x", "b:error x", "a:3", "b:3"}));

    journal.clear();
    volume.NotifyComplete();
    EXPECT_EQ(journal, (Journal{"a:done", "b:done"}));
    EXPECT_TRUE(volume.Observers().empty());
    handle->Dispose();  // the list is empty already: nothing

    // Completion does not close the observable: a later subscriber is accepted and receives values
    // as usual.
    volume.Subscribe(b);
    journal.clear();
    volume.Notify(4);
    EXPECT_EQ(journal, (Journal{"b:4"}));
}

TEST(ObservableTest, ChangingTheListDuringAWalkFailsAfterThatCallback) {
    Observable<float> volume;
    Journal journal;
    Recorder late("late", journal);
    Observer<float> leaver;
    Observer<float> after;
    leaver.Subscribe(&volume, [&](float) {
        journal.push_back("leaver");
        // Adds to the list while Notify is still walking it. The callback itself finishes, then
        // the walk throws, so neither "after" nor "late" gets the value.
        volume.Subscribe(late);
    });
    after.Subscribe(&volume, [&](float) { journal.push_back("after"); });
    EXPECT_THROW(volume.Notify(1), std::logic_error);
    EXPECT_EQ(journal, Journal{"leaver"});

    // A callback that throws ends the walk, and completion then keeps the list.
    Observable<float> other;
    Observer<float> thrower;
    // The null second argument leaves out the value callback; the third one is called on
    // completion.
    thrower.Subscribe(&other, nullptr, [] { throw std::runtime_error("stop"); });
    Observer<float> second;
    bool secondDone = false;
    second.Subscribe(&other, nullptr, [&] { secondDone = true; });
    EXPECT_THROW(other.NotifyComplete(), std::runtime_error);
    EXPECT_FALSE(secondDone);
    // The exception leaves NotifyComplete before the list is emptied, so both observers are still
    // subscribed, including the one that threw.
    EXPECT_EQ(other.Observers().size(), 2u);
}

TEST(ObserverTest, SubscribeMovesBetweenObservablesAndKeepsCallbacks) {
    Observable<float> music;
    Observable<float> sound;
    std::vector<float> heard;
    Observer<float> player;
    player.Subscribe(&music, [&](float v) { heard.push_back(v); });
    // Subscribing to another observable first leaves the old one. The 1 sent by music is therefore
    // not heard, and the 2 from sound arrives as 2 * 10 = 20.
    player.Subscribe(&sound, [&](float v) { heard.push_back(v * 10); });
    music.Notify(1);
    sound.Notify(2);
    EXPECT_EQ(heard, std::vector<float>{20});
    EXPECT_TRUE(music.Observers().empty());

    // Without an observable: unsubscribed, with the new callbacks.
    player.Subscribe(nullptr, [&](float v) { heard.push_back(-v); });
    EXPECT_TRUE(sound.Observers().empty());
    ASSERT_TRUE(player.Next);
    // With no observable attached the callback can still be called directly, and the new one
    // answers: 3 is stored as -3.
    player.OnNext(3);
    EXPECT_EQ(heard, (std::vector<float>{20, -3}));
    EXPECT_EQ(player.Unsubscriber(), nullptr);
}

TEST(ObserverTest, MissingCallbacksAndCompletion) {
    Observable<float> volume;
    Observer<float> quiet;
    quiet.Subscribe(&volume, [](float) {});
    volume.NotifyError(std::runtime_error("ignored"));  // no Error callback
    EXPECT_EQ(volume.Observers().size(), 1u);
    volume.NotifyComplete();  // no Completed callback, still leaves
    EXPECT_TRUE(volume.Observers().empty());
    // Completion clears the observer's side as well: the handle is gone and so is the value
    // callback.
    EXPECT_EQ(quiet.Unsubscriber(), nullptr);
    EXPECT_FALSE(quiet.Next);

    // The observable's own Subscribe stores the handle in the observer, callbacks untouched.
    Observer<float> plain;
    std::vector<float> heard;
    plain.Next = [&](float v) { heard.push_back(v); };
    const auto handle = volume.Subscribe(plain);
    EXPECT_EQ(plain.Unsubscriber(), handle);
    volume.Notify(5);
    plain.Unsubscribe();
    volume.Notify(6);
    EXPECT_EQ(heard, std::vector<float>{5});
    EXPECT_TRUE(volume.Observers().empty());
}

TEST(ObserverTest, DestroyedObserversAndObservablesLeaveNothingBehind) {
    auto volume = std::make_unique<Observable<float>>();
    {
        Observer<float> shortLived;
        shortLived.Subscribe(volume.get(), [](float) {});
        EXPECT_EQ(volume->Observers().size(), 1u);
    }
    EXPECT_TRUE(volume->Observers().empty());
    // If the destroyed observer were still listed, this call would go to a dead object.
    volume->Notify(1);

    Observer<float> survivor;
    survivor.Subscribe(volume.get(), [](float) {});
    volume.reset();
    survivor.Unsubscribe();  // its handle outlived the list
    EXPECT_EQ(survivor.Unsubscriber(), nullptr);
}

// A state that records its run and then hands the context its opposite, so that successive
// requests alternate.
class Toggle : public IState {
public:
    explicit Toggle(std::vector<std::string>& trail, bool on) : trail_(trail), on_(on) {}
    void Handle(Context& context) override {
        trail_.push_back(on_ ? "on" : "off");
        // The context may hold the only owning pointer to this object. The line below still reads
        // a member, so the old state has to stay alive until Handle returns.
        context.State(std::make_shared<Toggle>(trail_, !on_));  // replaces itself while running
        trail_.push_back("still here");
    }

private:
    std::vector<std::string>& trail_;
    bool on_;
};

TEST(ContextTest, StatesReplaceThemselves) {
    std::vector<std::string> trail;
    Context context(std::make_shared<Toggle>(trail, true));
    context.Request();
    context.Request();
    EXPECT_EQ(trail, (std::vector<std::string>{"on", "still here", "off", "still here"}));
    EXPECT_NE(context.State(), nullptr);
    // A context built without a state has nothing to pass the request to and throws.
    EXPECT_THROW(Context().Request(), std::logic_error);
}

// A worked example of the observer pattern: a tire notifies its revolutions to sensors, showing the notification
// order, errors and completion in the log.
class ObserverExample {
public:
    // The error that a negative rpm is reported with.
    class UnknownRpm : public std::exception {
    public:
        explicit UnknownRpm(std::int32_t rpm) : mRpm(rpm) {}
        std::int32_t RPM() const { return mRpm; }
        const char* what() const noexcept override { return "unknown rpm"; }

    private:
        std::int32_t mRpm;
    };

    class Tire {
    public:
        Tire() = default;
        Tire(const Tire&) = delete;
        Tire& operator=(const Tire&) = delete;
        ~Tire() { Say("Tire", "Tire destroyed."); }

        Observable<std::int32_t>& Rpm() { return mRpm; }
        // A positive rpm is notified, 0 completes, a negative one is an UnknownRpm error.
        void ChangeRpm(std::int32_t rpm) {
            if (rpm > 0)
                mRpm.Notify(rpm);
            else if (rpm == 0)
                mRpm.NotifyComplete();
            else
                mRpm.NotifyError(UnknownRpm(rpm));
        }

    private:
        Observable<std::int32_t> mRpm;
    };

    // The callbacks capture this, so a copied sensor would have callbacks that still point at the
    // original; copying is therefore disabled.
    class TireSensor {
    public:
        explicit TireSensor(std::string name) : mName(std::move(name)) {}
        TireSensor(const TireSensor&) = delete;
        TireSensor& operator=(const TireSensor&) = delete;
        ~TireSensor() { Say("TireSensor", "TireSensor destroyed."); }

        void Subscribe(Tire& t) {
            mObserver.Subscribe(
                &t.Rpm(), [this](std::int32_t rpm) { OnNext(rpm); }, [this] { OnCompleted(); },
                [this](const std::exception& error) { OnError(error); });
        }
        void Unsubscribe() {
            mObserver.Unsubscribe();
            Say("TireSensor", mName + "Sensor stop.");
        }

    private:
        void OnNext(std::int32_t rpm) { Say("TireSensor", mName + "R.P.M. = " + std::to_string(rpm)); }
        void OnError(const std::exception& error) {
            // The error arrives as a std::exception reference; only the cast to the concrete type
            // gives back the rpm that was rejected.
            if (const auto* unknown = dynamic_cast<const UnknownRpm*>(&error))
                Say("TireSensor", mName + "Unknown R.P.M. = " + std::to_string(unknown->RPM()));
            else
                Say("TireSensor", mName + "Unknown error");
        }
        void OnCompleted() { Say("TireSensor", mName + "Tire stop " + "TireSensor"); }

        std::string mName;
        Observer<std::int32_t> mObserver;
    };

    // One tire, three sensors S1, S2, S3; S2 leaves and comes back last; then values, an error and the end.
    static void Run() {
        // Declared before the sensors, so it is destroyed after them: their observers unsubscribe
        // while the list still exists, and "Tire destroyed." is the last line logged.
        Tire tire;
        TireSensor s1("S1");
        TireSensor s2("S2");
        TireSensor s3("S3");
        s1.Subscribe(tire);
        s2.Subscribe(tire);
        s3.Subscribe(tire);

        tire.ChangeRpm(1000);
        Dashes();
        tire.ChangeRpm(2000);
        Dashes();
        s2.Unsubscribe();
        Dashes();
        // Coming back appends S2 at the end, so from 3000 on the order is S1, S3, S2.
        s2.Subscribe(tire);
        // The closing 0 completes the observable and empties its list.
        for (const std::int32_t rpm : {3000, 4000, -3000, 0}) {
            tire.ChangeRpm(rpm);
            Dashes();
        }
        tire.ChangeRpm(1000);
    }

private:
    static void Say(std::string_view sender, const std::string& text) {
        engine::log(engine::LogLevel::Info, sender, text);
    }
    static void Dashes() { Say("ObserverExample", "---------------"); }
};

TEST(ObserverExampleTest, RunLogsTheDocumentedSequence) {
    engine::testkit::CaptureLog log;
    engine::setLogSink(&log);
    // The locals of Run are destroyed before it returns, so their destructor lines still reach the
    // captured log.
    ObserverExample::Run();
    // The sink points at a local object and has to be reset before that object goes out of scope.
    engine::setLogSink(nullptr);

    std::vector<std::string> texts;
    // Only the texts are compared; the sender and the level of a line are not checked here.
    for (const auto& line : log.lines()) texts.push_back(line.text);
    const std::string dash = "---------------";
    const std::vector<std::string> expected = {
        "S1R.P.M. = 1000",
        "S2R.P.M. = 1000",
        "S3R.P.M. = 1000",
        dash,
        "S1R.P.M. = 2000",
        "S2R.P.M. = 2000",
        "S3R.P.M. = 2000",
        dash,
        "S2Sensor stop.",
        dash,
        "S1R.P.M. = 3000",
        "S3R.P.M. = 3000",
        "S2R.P.M. = 3000",
        dash,
        "S1R.P.M. = 4000",
        "S3R.P.M. = 4000",
        "S2R.P.M. = 4000",
        dash,
        "S1Unknown R.P.M. = -3000",
        "S3Unknown R.P.M. = -3000",
        "S2Unknown R.P.M. = -3000",
        dash,
        "S1Tire stop TireSensor",
        "S3Tire stop TireSensor",
        "S2Tire stop TireSensor",
        dash,
        // The last 1000 reaches nobody; then the locals go.
        "TireSensor destroyed.",
        "TireSensor destroyed.",
        "TireSensor destroyed.",
        "Tire destroyed.",
    };
    EXPECT_EQ(texts, expected) << log.dump();
}

}  // namespace
