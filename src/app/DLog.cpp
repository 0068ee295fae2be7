/*
 * Builds the sender part of a log line and passes finished lines to the overlay callback.
 */
#include "app/DLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string DLogSender::Part() const {
    if (object_) return "(" + std::string(object_->typeName()) + ")";
    if (type_) return "(" + DLog::TypeName(*type_) + ")";
    return {};
}

std::string DLog::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. On failure the
    // raw type name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void DLog::Emit(std::string_view prefix, std::string line) {
    if (!mOverlayLog) return;
    if (prefix.empty()) {
        // With no prefix the line is moved on without building another string.
        mOverlayLog(std::move(line));
    } else {
        mOverlayLog(std::string(prefix) + line);
    }
}
