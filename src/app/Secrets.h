#pragma once

#include "engine/codec/Json.h"

#include <string>
#include <string_view>

// Keys shared with the servers or with what the client stored earlier, in one place. Defaults are the shipped
// values; start-up may override them from a config object, tests set their own. Never logged, never shown.
struct Secrets {
    // Key and IV of the cipher of the stored account password: 8 ASCII digits each (8 bytes for DES).
    std::u16string PW_DESCRYPT_KEY = u"30719645";
    std::u16string PW_DESCRYPT_IV = u"41076203";

    // The process-wide values. Main thread.
    static const Secrets& Get();
    static void Set(Secrets secrets);

    // Takes the members of a JSON object that name a field ({"PW_DESCRYPT_KEY": "..."}). A member of the wrong
    // type or an unusable value (a DES key that is not 8 bytes) is skipped, and so is an unknown member; each
    // skip logs a warning with the member's name, never its value. False when something was skipped or the
    // text is not a JSON object; what could be taken is taken either way.
    bool ApplyOverrides(const engine::codec::Json& object);
    bool ApplyOverrides(std::string_view jsonText);

    // ApplyOverrides on the process-wide values.
    static bool LoadOverrides(std::string_view jsonText);
};
