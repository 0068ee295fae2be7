#!/bin/sh
# scripts/check-names on a small tree: clean, then with a class defined in a second header, then with a comment
# that names a source file that is not there. Each fault must fail the check and be named in its output.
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
