#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Quillmoss::DesignPattern {

// A handle that ends something when disposed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnCompleted() = 0;
    virtual void OnError(const std::exception& error) = 0;
    virtual void OnNext(T oValue) = 0;
};

template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;
    virtual std::shared_ptr<IDisposable> Subscribe(IObserver<T>& observer) = 0;
};

template <class T>
class Observer;

// A source of values with its ordered list of observers. Observers are notified in subscription order.
// Subscribing or unsubscribing from inside Notify or NotifyError makes the walk fail with std::logic_error
// after that callback; NotifyComplete walks a copy, so observers may leave while it runs. NotifyListed is the
// walk for sources whose observers come and go with what they tell (screens shown by a callback).
template <class T>
class Observable : public IObservable<T> {
public:
    // The list, shared with the handles so that a handle outliving its observable does nothing.
    struct ObserverList {
        std::vector<IObserver<T>*> items;
        std::uint64_t version = 0;  // every change, so that a walk sees one
    };

    // Removes its observer from the list once.
    class Unsubscriber : public IDisposable {
    public:
        Unsubscriber(std::weak_ptr<ObserverList> observers, IObserver<T>* observer)
            : _observers(std::move(observers)), _observer(observer) {}

        void Dispose() override {
            if (const auto list = _observers.lock(); list && _observer) {
                auto& items = list->items;
                if (const auto it = std::find(items.begin(), items.end(), _observer); it != items.end()) {
                    items.erase(it);
                    ++list->version;
                }
            }
            _observers.reset();
            _observer = nullptr;
        }

    private:
        std::weak_ptr<ObserverList> _observers;
        IObserver<T>* _observer;
    };

    Observable() : mObservers(std::make_shared<ObserverList>()) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    // Appends the observer unless it is there already; a new handle either way.
    std::shared_ptr<IDisposable> Subscribe(IObserver<T>& observer) override {
        auto& items = mObservers->items;
        if (std::find(items.begin(), items.end(), &observer) == items.end()) {
            items.push_back(&observer);
            ++mObservers->version;
        }
        return std::make_shared<Unsubscriber>(mObservers, &observer);
    }
    // The same, keeping the handle in the observer; its earlier subscription and callbacks stay as they are.
    std::shared_ptr<IDisposable> Subscribe(Observer<T>& observer);

    void Notify(T tValue) {
        walk([&](IObserver<T>& o) { o.OnNext(tValue); });
    }
    // Tells the observers listed when the walk starts, each only if it is still listed when its turn comes: an
    // observer that leaves during the walk is not told, one that joins hears from the next value on.
    void NotifyListed(T tValue) {
        const auto list = mObservers;
        const std::uint64_t version = list->version;
        const std::vector<IObserver<T>*> listed = list->items;
        for (IObserver<T>* o : listed) {
            if (list->version != version && std::find(list->items.begin(), list->items.end(), o) == list->items.end())
                continue;
            o->OnNext(tValue);
        }
    }
    // The observers stay subscribed.
    void NotifyError(const std::exception& e) {
        walk([&](IObserver<T>& o) { o.OnError(e); });
    }
    // Completes a copy of the list, then empties it; the observable stays usable.
    void NotifyComplete() {
        const std::vector<IObserver<T>*> copy = mObservers->items;
        for (IObserver<T>* o : copy) o->OnCompleted();
        mObservers->items.clear();
        ++mObservers->version;
    }

    const std::vector<IObserver<T>*>& Observers() const { return mObservers->items; }

private:
    template <class F>
    void walk(F&& call) {
        const auto list = mObservers;  // the walk keeps the list alive even if a callback drops this observable
        const std::uint64_t version = list->version;
        for (std::size_t i = 0; i < list->items.size(); ++i) {
            call(*list->items[i]);
            if (list->version != version) throw std::logic_error("observer list changed during a notification");
        }
    }

    std::shared_ptr<ObserverList> mObservers;
};

// Forwards what it receives to up to three callbacks. It is in at most one observable's list through its own
// Subscribe, and it leaves the list of its current handle when it is destroyed.
template <class T>
class Observer : public IObserver<T> {
public:
    Observer() = default;
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    ~Observer() override {
        if (mUnsubscriber) mUnsubscriber->Dispose();
    }

    // Ends the current subscription, subscribes to s when there is one, and takes the callbacks (also without s).
    void Subscribe(IObservable<T>* s, std::function<void(T)> aNext, std::function<void()> aCompleted = {},
                   std::function<void(const std::exception&)> aError = {}) {
        if (mUnsubscriber) {
            mUnsubscriber->Dispose();
            mUnsubscriber.reset();
        }
        if (s) mUnsubscriber = s->Subscribe(*this);
        Next = std::move(aNext);
        Completed = std::move(aCompleted);
        Error = std::move(aError);
    }

    void OnNext(T oValue) override {
        if (Next) Next(oValue);
    }
    // The subscription stays.
    void OnError(const std::exception& error) override {
        if (Error) Error(error);
    }
    void OnCompleted() override {
        if (Completed) Completed();
        Unsubscribe();
    }

    // Ends the subscription and forgets the callbacks.
    void Unsubscribe() {
        if (const auto handle = std::move(mUnsubscriber)) handle->Dispose();
        mUnsubscriber.reset();
        Next = nullptr;
        Completed = nullptr;
        Error = nullptr;
    }

    const std::shared_ptr<IDisposable>& Unsubscriber() const { return mUnsubscriber; }
    void SetUnsubscriber(std::shared_ptr<IDisposable> handle) { mUnsubscriber = std::move(handle); }

    std::function<void(T)> Next;
    std::function<void()> Completed;
    std::function<void(const std::exception&)> Error;

private:
    std::shared_ptr<IDisposable> mUnsubscriber;
};

template <class T>
std::shared_ptr<IDisposable> Observable<T>::Subscribe(Observer<T>& observer) {
    auto handle = Subscribe(static_cast<IObserver<T>&>(observer));
    observer.SetUnsubscriber(handle);
    return handle;
}

}  // namespace Quillmoss::DesignPattern
