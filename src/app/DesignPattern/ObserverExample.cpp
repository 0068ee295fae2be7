/*
 * Demonstrates the observer classes with a tire that publishes its speed and sensors that log what
 * they hear. The sign of the number given to ChangeRpm picks the value, completion or error path.
 * Each sensor passes its own methods as callbacks to mObserver, and Run drives the whole sequence.
 */
#include "app/DesignPattern/ObserverExample.h"

#include "engine/core/Log.h"

#include <string_view>

namespace Quillmoss::DesignPattern {

namespace {

void say(std::string_view sender, const std::string& text) { engine::log(engine::LogLevel::Info, sender, text); }

void dashes() { say("ObserverExample", "---------------"); }

}  // namespace

ObserverExample::Tire::~Tire() { say("Tire", "Tire destroyed."); }

void ObserverExample::Tire::ChangeRpm(std::int32_t rpm) {
    // Zero empties the observer list as well as completing it, while a negative number leaves the
    // sensors subscribed.
    if (rpm > 0)
        mRpm.Notify(rpm);
    else if (rpm == 0)
        mRpm.NotifyComplete();
    else
        mRpm.NotifyError(UnknownRpm(rpm));
}

ObserverExample::TireSensor::~TireSensor() { say("TireSensor", "TireSensor destroyed."); }

void ObserverExample::TireSensor::Subscribe(Tire& t) {
    // The callbacks capture this, so the sensor must stay at its address while subscribed.
    mObserver.Subscribe(
        &t.Rpm(), [this](std::int32_t rpm) { OnNext(rpm); }, [this] { OnCompleted(); },
        [this](const std::exception& error) { OnError(error); });
}

void ObserverExample::TireSensor::Unsubscribe() {
    mObserver.Unsubscribe();
    say("TireSensor", mName + "Sensor stop.");
}

void ObserverExample::TireSensor::OnNext(std::int32_t rpm) {
    say("TireSensor", mName + "R.P.M. = " + std::to_string(rpm));
}

void ObserverExample::TireSensor::OnError(const std::exception& error) {
    if (const auto* unknown = dynamic_cast<const UnknownRpm*>(&error))
        say("TireSensor", mName + "Unknown R.P.M. = " + std::to_string(unknown->RPM()));
    else
        say("TireSensor", mName + "Unknown error");
}

void ObserverExample::TireSensor::OnCompleted() { say("TireSensor", mName + "Tire stop " + "TireSensor"); }

// The tire is declared first, so it is destroyed last, after the sensors.
void ObserverExample::Run() {
    Tire tire;
    TireSensor s1("S1");
    TireSensor s2("S2");
    TireSensor s3("S3");
    s1.Subscribe(tire);
    s2.Subscribe(tire);
    s3.Subscribe(tire);

    tire.ChangeRpm(1000);
    dashes();
    tire.ChangeRpm(2000);
    dashes();
    s2.Unsubscribe();
    dashes();
    // Subscribing again appends, so from here the order is S1, S3, S2.
    s2.Subscribe(tire);
    for (const std::int32_t rpm : {3000, 4000, -3000, 0}) {
        tire.ChangeRpm(rpm);
        dashes();
    }
    // The 0 above ended every subscription, so this value reaches no sensor and logs nothing.
    tire.ChangeRpm(1000);
}

}  // namespace Quillmoss::DesignPattern
