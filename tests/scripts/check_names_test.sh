#!/bin/sh
# scripts/check-names on a small tree: clean, then with a class defined in a second header, with a comment that
# names a source file that is not there, and with a text id given to a lookup or a message box as a number or as the
# file's own constant or list, or through the file's own helper, or held in a class's constant that its source reads
# or in a constant named as a text. Each fault must fail the check and be named in its output.
set -eu
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/a" "$tree/src/b" "$tree/tests"
cat > "$tree/src/a/Box.h" <<'END'
#pragma once
class Shelf;
// Defined in a/Box.cpp; Shelf.h holds the other one.
class Box {
public:
    struct Lid {};
};
namespace engine {
class Box {};
}  // namespace engine
template <typename T>
struct Traits;
template <>
struct Traits<Box> {};
END
printf '#include "a/Box.h"\n' > "$tree/src/a/Box.cpp"
mkdir -p "$tree/src/rules/texts"
cat > "$tree/src/rules/texts/ShopTexts.h" <<'END'
namespace ShopTexts {
inline constexpr std::int32_t Price = 50205;  // the price (format)
}  // namespace ShopTexts
END
# Named ids, a number inside a string and a number formatted into the text are no offence.
cat > "$tree/src/a/Shop.cpp" <<'END'
constexpr std::int32_t kMaxCount = 1000;
void Show() {
    Say(GFunction::GetFormatCommStr(ShopTexts::Price, kMaxCount, 2500));
    Say(GFunction::GetCommStr(IdFromDigits(u"2830" + kind)));
    GFunction::WriteCommStr(out, ShopTexts::Price);
    UI_MsgBox::Inst()->ShowOneBtnMsg(ShopTexts::Price, [](const IntArray&) { Send(12345); }, {});
    UI_MsgBox::Inst()->ShowTwoBtnMsg(u"Pay 5000?", nullptr, nullptr, true, {});
    UI_MsgBoxTitle::Inst()->ShowOneBtnMsg(ShopTexts::Price, ShopTexts::Price, [] { Send(23456); });
}
END
cat > "$tree/src/b/Shelf.h" <<'END'
#pragma once
class Shelf {
    struct Lid {};
};
END

fails() {  # fails WHAT EXPECTED-TEXT: the check must fail and say the expected text
  if out=$("$check" "$tree" 2>&1); then
    echo "FAIL: check-names passed with $1"; exit 1
  fi
  case $out in
    *"$2"*) echo "ok: $1 fails: $out" ;;
    *) echo "FAIL: $1: expected '$2' in: $out"; exit 1 ;;
  esac
}

out=$("$check" "$tree" 2>&1) || { echo "FAIL: the clean tree fails: $out"; exit 1; }
echo "ok: the clean tree passes"

printf '#pragma once\n// The same name again.\nclass Box final : public Base {\n};\n' > "$tree/src/b/Box2.h"
fails "a second definition" "src/b/Box2.h:3: class Box is defined here and in src/a/Box.h"
rm "$tree/src/b/Box2.h"

printf '// The rest is in Shelf_Gone.cpp and a/Box.cpp.\nclass Other {};\n' > "$tree/tests/Other.h"
fails "a dead file name" "tests/Other.h:1: the comment names Shelf_Gone.cpp, which does not exist"
printf '// See b/Box.h.\n' > "$tree/tests/Other.h"
fails "a dead path" "the comment names b/Box.h, which does not exist"
rm "$tree/tests/Other.h"

printf 'void A() {\n    Say(GFunction::GetFormatCommStr(\n        on ? 60260 : ShopTexts::Price, 3));\n}\n' > "$tree/src/b/Say.cpp"
fails "a text id as a number" "src/b/Say.cpp:3: text id 60260 passed as a number"
printf 'namespace Say_cpp {\nconstexpr std::int32_t kTitle = 91000;\n}\nvoid A() { GFunction::WriteCommStr(out, Say_cpp::kTitle); }\n' > "$tree/src/b/Say.cpp"
fails "a text id in the file's own constant" "src/b/Say.cpp:2: text id 91000 held in the file's own constant kTitle"
printf 'class Say {\n    static constexpr int kTitle = 91000;\n};\nvoid A() { Show(GTexts::GetUIStr(Say::kTitle)); }\n' > "$tree/src/b/Say.cpp"
fails "a text id in a class's constant" "src/b/Say.cpp:2: text id 91000 held in the file's own constant kTitle"
printf 'void A() {\n    UI_MsgBox::Inst()->ShowOneBtnMsg(\n        10107, nullptr, {});\n}\n' > "$tree/src/b/Say.cpp"
fails "a message box's text id as a number" "src/b/Say.cpp:3: text id 10107 passed as a number"
printf 'void A() {\n    UI_MsgBoxTitle::Inst()->ShowOneBtnMsg(ShopTexts::Price,\n        50253, nullptr);\n}\n' > "$tree/src/b/Say.cpp"
fails "a titled box's message id as a number" "src/b/Say.cpp:3: text id 50253 passed as a number"
printf 'void A() { UI_MsgBox::ShowOk(10107); }\n' > "$tree/src/b/Say.cpp"
fails "the usual box's text id as a number" "src/b/Say.cpp:1: text id 10107 passed as a number"
printf 'namespace Say_cpp {\nconstexpr std::int32_t kAsk = 10069;\n}\nvoid A() { UI_MsgBox::Inst()->ShowTwoBtnMsg(Say_cpp::kAsk, Yes, No, true, {}); }\n' > "$tree/src/b/Say.cpp"
fails "a message box's text id in the file's own constant" "src/b/Say.cpp:2: text id 10069 held in the file's own constant kAsk"
printf 'namespace Say_cpp {\nconstexpr std::int32_t kNames[] = {50105,\n    50106};\n}\nvoid A(int k) { Show(GFunction::GetCommStr(Say_cpp::kNames[k])); }\n' > "$tree/src/b/Say.cpp"
fails "a text id in the file's own list" "src/b/Say.cpp:3: text id 50106 held in the file's own list kNames"
printf 'namespace Say_cpp {\nvoid Box(std::int32_t textId) { UI_MsgBox::Inst()->ShowOneBtnMsg(textId, nullptr, {}); }\n}\nvoid A() { Say_cpp::Box(50125); }\n' > "$tree/src/b/Say.cpp"
fails "a text id handed to the file's own box helper" "src/b/Say.cpp:4: text id 50125 passed as a number"
printf 'class Say {\npublic:\n    static constexpr std::int32_t kTitle = 91000;\n};\n' > "$tree/src/b/Say.h"
printf '#include "b/Say.h"\nvoid A() { Show(GTexts::GetUIStr(Say::kTitle)); }\n' > "$tree/src/b/Say.cpp"
fails "a text id in a class's constant read from its source" "src/b/Say.h:3: text id 91000 held in the file's own constant kTitle"
printf 'class Say {\n    static constexpr std::uint16_t STR_TOP = 145013;\n};\n' > "$tree/src/b/Say.h"
printf 'void A() { Show(Say::STR_TOP); }\n' > "$tree/src/b/Say.cpp"
fails "a text id in a constant named as a text" "src/b/Say.h:2: text id 145013 held in the file's own constant STR_TOP"
rm "$tree/src/b/Say.h"
printf 'constexpr std::int32_t kPageTitles[] = {0, 50167};\nvoid A(int p) { Title(kPageTitles[p]); }\n' > "$tree/src/b/Say.cpp"
fails "a text id in a list named as titles, reaching the lookup through a variable" "src/b/Say.cpp:1: text id 50167 held in the file's own list kPageTitles"
# A help page's title number is a page of the help, not a text.
printf 'constexpr std::uint16_t kHelpTitle = 1301;\nvoid A() { UI_Help::OpenAvgHelp(13, kHelpTitle); }\n' > "$tree/src/b/Say.cpp"
out=$("$check" "$tree" 2>&1) || { echo "FAIL: a help page's title number fails: $out"; exit 1; }
echo "ok: a help page's title number passes"
printf 'constexpr std::int32_t kOn = 50260,\n    kOff = 50261;\nvoid A(bool on) { Show(GFunction::GetCommStr(on ? kOn : kOff)); }\n' > "$tree/src/b/Say.cpp"
fails "a text id in the second constant of one declaration" "src/b/Say.cpp:2: text id 50261 held in the file's own constant kOff"
printf 'static constexpr std::array<std::int32_t, 3> kReasons{0, 10012,\n    60191};\nvoid A(int r) { Show(GFunction::GetCommStr(kReasons[r])); }\n' > "$tree/src/b/Say.cpp"
fails "a text id in a braced list" "src/b/Say.cpp:2: text id 60191 held in the file's own list kReasons"
printf 'void A() { UI_MsgBox::Inst()->ShowNoBtnMsg(50325); }\n' > "$tree/src/b/Say.cpp"
fails "a waiting box's text id as a number" "src/b/Say.cpp:1: text id 50325 passed as a number"
