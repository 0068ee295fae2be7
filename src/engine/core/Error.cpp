/*
 * Rethrows the stored exception to learn its type, since an exception_ptr cannot be inspected
 * directly.
 */
#include "engine/core/Error.h"

namespace engine {

std::string describeException(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine
