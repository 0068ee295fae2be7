#pragma once

#include "app/DesignPattern/Observable.h"

#include <cstdint>
#include <exception>
#include <string>

namespace Quillmoss::DesignPattern {

// A worked example of the observer pattern: a tire notifies its revolutions to sensors. Nothing in the client
// runs it; it shows the notification order, errors and completion in the log.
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
        ~Tire();

        Observable<std::int32_t>& Rpm() { return mRpm; }
        // A positive rpm is notified, 0 completes, a negative one is an UnknownRpm error.
        void ChangeRpm(std::int32_t rpm);

    private:
        Observable<std::int32_t> mRpm;
    };

    class TireSensor {
    public:
        explicit TireSensor(std::string name) : mName(std::move(name)) {}
        TireSensor(const TireSensor&) = delete;
        TireSensor& operator=(const TireSensor&) = delete;
        ~TireSensor();

        void Subscribe(Tire& t);
        void Unsubscribe();

    private:
        void OnNext(std::int32_t rpm);
        void OnError(const std::exception& error);
        void OnCompleted();

        std::string mName;
        Observer<std::int32_t> mObserver;
    };

    // One tire, three sensors S1, S2, S3; S2 leaves and comes back last; then values, an error and the end.
    static void Run();
};

}  // namespace Quillmoss::DesignPattern
