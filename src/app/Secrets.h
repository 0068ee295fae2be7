#pragma once

#include "engine/codec/JsonFwd.h"

#include <cstdint>
#include <string>
#include <string_view>

// Keys shared with the servers or with what the client stored earlier, in one place. Defaults are the shipped
// values; start-up overrides them from the client's configuration file (LoadConfigFile), tests set their own.
// Never logged, never shown.
struct Secrets {
    // Key and IV of the cipher the account password was stored with before it was sealed: 8 ASCII digits each
    // (8 bytes for DES). Only read, so that a password saved that way still logs in.
    std::u16string PW_DESCRYPT_KEY = u"30719645";
    std::u16string PW_DESCRYPT_IV = u"41076203";
    // Key text of the sealed saved login password (GPlayerPrefs::Password); any length, its SHA-256 is the key.
    std::u16string PW_STORE_KEY = u"q8Zt#4nWv!2Lc7Rx$9Fh";

    // Key and IV texts of the cipher of XML saves in the settings store (GSecurity); any length, since the cipher
    // derives its 8-byte key and IV from them.
    std::u16string XML_SAVE_KEY = u"8094720387";
    std::u16string XML_SAVE_IV = u"7029381750";

    // Key of the password derived from an account name for the accounts whose password nobody types (guest and
    // outside accounts); the game server derives it with the same key. Any length.
    std::u16string ACCOUNT_PASSWORD_KEY = u"h3Vq!x8Pm#2Lr5Kd";

    // Every byte of a stored PNG resource file is XORed with it; the resource packer uses the same byte.
    std::uint8_t PNG_XOR_BYTE = 0x6B;

    // Every byte of the resource index file (ResMagData.txt) is XORed with it; the index writer uses the same byte.
    std::uint8_t RES_INDEX_XOR_BYTE = 0x5C;

    // Both servers check the signature of every client frame with this key (HMAC-SHA1 over its UTF-8 bytes) and
    // XOR every frame byte, both directions, with the mask.
    std::u16string COMMAND_SHA1_KEY = u"Zq7#Lv2!Rk9$Tn4%W";
    std::uint8_t COMMAND_XOR_BYTE = 0xA7;

    // The stores' order secrets, shared with the billing servers and the stores. The Google and iOS salts end the
    // text whose MD5 signs an order parameter (21 printable ASCII characters each); the MyCard check code ends the
    // text of an authorisation hash (12 characters). The public keys (392 characters of Base64 each) are the
    // Google Play key the billing plug-in starts with and the key the Huawei payment takes with each purchase.
    std::u16string GOOGLE_GAME_TYPE = u"K5Tv(+g.Pm)c=#-YW*@-i";
    std::u16string IOS_GAME_TYPE = u"X)k1>ssm)lmT(>'j3GW4h";
    std::u16string MYCARD_CHECK_CODE = u"1lIjz9/mlt:Q";
    std::u16string GOOGLE_PUBLIC_KEY =
        u"MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEARCCCPP3m8cJrMPkOx90B5Ih1NKIPCw0Ew27YDnHg/XewdnDrlAvVM1+XParYYZuR"
        u"/8kR9XzO1Fi7vyzgN1PJvfoP8BadyVdWdAZmds+wtOuJAsRCadoc9rpm0/i21LEAqeoOdVpcLoIQJCoI5wePf4k4XrCUI1VRglaLluik/vI6"
        u"DJ/Fr9dghDeBa90KcwnLShJS5Npw5nIPyqTaHphAbBicJCeemFHVgUIEE2/rVxPBZrEyad1j/DXHl/8Ips2QCVBmp0Wt222IMcKw+HghFCtE"
        u"VlVtiaqCvK2uOpV4+kU1pBTQJcJLQK46wSdyKYi6lzrqjTcXlwYHLtM6FGB61wIDAQAB";
    std::u16string HUAWEI_PAYMENT_PUBLIC_KEY =
        u"MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAHC4ruFadgGwSUdzJvuOJEg667qPC2FRaeHYMWqZYRbhd5NS6tbnkUszsf/qO/7Xo"
        u"7LPp+XGmVYn1npvQn2r6uyauBGE2HhmLdDZFiH1rHtgQHbm4WH8MKjoiDBQKv4JBUF4AxRZ+TRICsDmSrPoPneUXh81O8nMvoTQM5UHJ+adJ"
        u"roSG1glHHYERQ1JXMeh2EH534yWAKXS4g9iOAk0SxNFSOCx7NDMKXXY1bwzt6J7CbGve2Qoa1lww9bsJPLuUvp0J0zM1nGUI5x7S+O1qJQKR"
        u"DL6cJ3D7Yju/yO1HsMo+gj4+KavIbDUM8Bb+lLfqSL+J9/TW+5fKdlD6hNorMQIDAQAB";

    // The access code of the exhibition wheel's settings panel: 9 ASCII digits, typed by the operator.
    std::u16string EXHIBITION_ACCESS_CODE = u"240613857";

    // The process-wide values. Main thread.
    static const Secrets& Get();
    static void Set(Secrets secrets);

    // Takes the members of a JSON object that name a field ({"PW_DESCRYPT_KEY": "...", "PNG_XOR_BYTE": 107}).
    // A member of the wrong type or an unusable value (a DES key that is not 8 bytes, a byte outside 0..255) is
    // skipped, and so is an unknown member; each skip logs a warning with the member's name, never its value.
    // False when something was skipped or the text is not a JSON object; what could be taken is taken either way.
    bool ApplyOverrides(const engine::codec::Json& object);
    bool ApplyOverrides(std::string_view jsonText);

    // ApplyOverrides on the process-wide values.
    static bool LoadOverrides(std::string_view jsonText);

    // The client's configuration file: a JSON object whose member "secrets" holds the overrides as ApplyOverrides
    // takes them (other members belong to other settings). The file named on the command line must exist;
    // without one, CONFIG_FILE_NAME in the data folder is read when it is there. The test peers read the same
    // file, so that both ends of every scramble and signature agree. False when a named file is missing, the
    // file is not a JSON object, or an override was skipped; what could be taken is taken either way.
    static constexpr std::string_view CONFIG_FILE_NAME = "client.json";
    static bool LoadConfigFile(std::string_view namedPath, std::string_view dataFolder);
    // The file LoadConfigFile reads; empty when none is named and the data folder has none.
    static std::string ConfigFilePath(std::string_view namedPath, std::string_view dataFolder);
};
