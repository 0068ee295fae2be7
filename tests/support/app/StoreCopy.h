#pragma once

#include <memory>

// A copy of every field of the store, taken when it is made; Restore puts the store back as it was then (the
// fields ResetStore resets, so the members outside the store's lists, such as the connections, stay as they are).
// For a run that brings the store up once and starts from it again and again.
namespace support::app {

class StoreCopy {
public:
    StoreCopy();
    ~StoreCopy();
    StoreCopy(const StoreCopy&) = delete;
    StoreCopy& operator=(const StoreCopy&) = delete;

    void Restore() const;

private:
    struct Fields;
    std::unique_ptr<Fields> fields_;
};

}  // namespace support::app
