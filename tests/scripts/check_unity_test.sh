#!/bin/sh
# scripts/check-unity on a small tree: clean, then with two file-local overloads of one name in one library (the
# silent kind: each file's calls could take the other's), then with one file's namespace opened in a second file.
# Each fault must fail the check and be named in its output.
set -eu
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/a" "$tree/src/b" "$tree/tests/a"
cat > "$tree/src/a/Text.cpp" <<'END'
#include <string>
namespace {
// name("x", 1) here means "x 1".
std::string name(std::string_view what, int id) { return std::string(what) + " " + std::to_string(id); }
struct Row { int id; };
}  // namespace
std::string Label() { return name("x", 1); }
END
cat > "$tree/src/a/Shop.cpp" <<'END'
#include <string>
namespace Shop_cpp {
std::string name(const char* what, int id) { return what + std::to_string(id); }
}  // namespace Shop_cpp
static int Count(int n) { return n; }
struct Card {
    std::string name(int id) const;
};
std::string Card::name(int id) const { return Shop_cpp::name("card", id); }
const std::string kTitle = std::string("title");
END
# The same name in another library, in a test program or as a member function is no fault.
printf 'namespace {\nint name(int v) { return v; }\nint Count(int n) { return n; }\n}  // namespace\n' > "$tree/src/b/Other.cpp"
printf 'static int Count(int n) { return n; }\nTEST(Shop, Count) { Count(1); }\n' > "$tree/tests/a/CountTest.cpp"
printf 'namespace {\nint Count(int n) { return n + 1; }\n}  // namespace\n' > "$tree/tests/a/OtherTest.cpp"

fails() {  # fails WHAT EXPECTED-TEXT: the check must fail and say the expected text
  if out=$("$check" "$tree" 2>&1); then
    echo "FAIL: check-unity passed with $1"; exit 1
  fi
  case $out in
    *"$2"*) echo "ok: $1 fails: $out" ;;
    *) echo "FAIL: $1: expected '$2' in: $out"; exit 1 ;;
  esac
}

rm "$tree/tests/a/OtherTest.cpp"
out=$("$check" "$tree" 2>&1) || { echo "FAIL: the clean tree fails: $out"; exit 1; }
echo "ok: the clean tree passes"

printf 'namespace {\nint Count(int n) { return n + 1; }\n}  // namespace\n' > "$tree/tests/a/OtherTest.cpp"
fails "a static and an anonymous function of one name" \
  "tests/a: the file-local function Count is defined in tests/a/CountTest.cpp:1, tests/a/OtherTest.cpp:2"
rm "$tree/tests/a/OtherTest.cpp"

printf 'namespace engine {\nnamespace {\ntemplate <class T>\nstd::string name(T v) { return "n"; }\n}  // namespace\n}  // namespace engine\n' \
  > "$tree/src/a/Zone.cpp"
fails "a second overload in one library" "src/a: the file-local function name is defined in src/a/Text.cpp:4, src/a/Zone.cpp:4"
rm "$tree/src/a/Zone.cpp"

printf 'namespace Shop_cpp {\nint Count(int n) { return n; }\n}  // namespace Shop_cpp\n' > "$tree/src/a/Shop_Two.cpp"
fails "one file's namespace in two files" "src/a: the namespace Shop_cpp is opened in"
