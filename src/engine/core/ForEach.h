/*
 * Turns a macro argument list into repeated calls of another macro, entirely in the preprocessor.
 * ENGINE_FOR_EACH counts its arguments, pastes that count onto ENGINE_FE_ to pick the entry of the
 * same number, and each entry emits one call before passing the rest to the entry one lower, down
 * to ENGINE_FE_1. The chain is written out by number because a macro name met again during its own
 * expansion is not expanded, so a single recursive macro would stop after one step. The counter's
 * list and the chain must end at the same number.
 */
#pragma once

// ENGINE_FOR_EACH(M, ctx, a, b, ...) expands to M(ctx, a) M(ctx, b) ..., for 1 to 64 arguments. The
// registration macros use it to turn a list of member names into one entry each.

#define ENGINE_PP_CAT_(a, b) a##b
// The extra step is needed because operands of ## are pasted as written. Going through a second
// macro lets ENGINE_PP_COUNT(...) become a number first, so ENGINE_FE_ and a count of 3 give
// ENGINE_FE_3 and not a name with the counter's own text in it.
#define ENGINE_PP_CAT(a, b) ENGINE_PP_CAT_(a, b)
// Forces one more scan of its argument. MSVC's traditional preprocessor hands __VA_ARGS__ on as a
// single argument, and the added scan splits it at its commas again; on a conforming preprocessor
// it changes nothing.
#define ENGINE_PP_EXPAND(x) x

// Picks its 65th argument, N, and ignores what stands before and after it. The caller's arguments
// come first and push the descending numbers to the right: with a, b, c in front, 64 lands in
// place 4 and 3 lands in place 65, so N is 3. The final 0 keeps the trailing ... from being empty
// when there is one argument.
#define ENGINE_PP_NTH_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, \
                       _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40,  \
                       _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59,  \
                       _60, _61, _62, _63, _64, N, ...)                                                                \
    N

// Number of arguments, 1 to 64.
#define ENGINE_PP_COUNT(...)                                                                                         \
    ENGINE_PP_EXPAND(ENGINE_PP_NTH_(__VA_ARGS__, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, \
                                    47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28,  \
                                    27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, \
                                    6, 5, 4, 3, 2, 1, 0))

// The calls come out in argument order with nothing between them, so M must supply any comma or
// semicolon itself. A comma outside parentheses splits an argument: std::pair<int, int> counts as
// two. With 65 arguments N would be the 65th argument itself, and the pasted name would match no
// entry here. M cannot use ENGINE_FOR_EACH in its own expansion, since that name is still being
// expanded.
#define ENGINE_FOR_EACH(M, ctx, ...) \
    ENGINE_PP_EXPAND(ENGINE_PP_CAT(ENGINE_FE_, ENGINE_PP_COUNT(__VA_ARGS__))(M, ctx, __VA_ARGS__))

// End of the chain: it takes exactly one item and has no ... to pass on, which is what stops the
// expansion.
#define ENGINE_FE_1(M, c, x) M(c, x)
// The pattern for the entries that follow: x takes the first item and __VA_ARGS__ the others. For
// (M, c, p, q) this gives M(c, p), then ENGINE_FE_1(M, c, q) gives M(c, q). The nested
// ENGINE_PP_EXPAND calls still work because a macro's argument is fully expanded before the macro
// itself is replaced.
#define ENGINE_FE_2(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_1(M, c, __VA_ARGS__))
#define ENGINE_FE_3(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_2(M, c, __VA_ARGS__))
#define ENGINE_FE_4(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_3(M, c, __VA_ARGS__))
#define ENGINE_FE_5(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_4(M, c, __VA_ARGS__))
#define ENGINE_FE_6(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_5(M, c, __VA_ARGS__))
#define ENGINE_FE_7(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_6(M, c, __VA_ARGS__))
#define ENGINE_FE_8(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_7(M, c, __VA_ARGS__))
#define ENGINE_FE_9(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_8(M, c, __VA_ARGS__))
#define ENGINE_FE_10(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_9(M, c, __VA_ARGS__))
#define ENGINE_FE_11(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_10(M, c, __VA_ARGS__))
#define ENGINE_FE_12(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_11(M, c, __VA_ARGS__))
#define ENGINE_FE_13(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_12(M, c, __VA_ARGS__))
#define ENGINE_FE_14(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_13(M, c, __VA_ARGS__))
#define ENGINE_FE_15(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_14(M, c, __VA_ARGS__))
#define ENGINE_FE_16(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_15(M, c, __VA_ARGS__))
#define ENGINE_FE_17(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_16(M, c, __VA_ARGS__))
#define ENGINE_FE_18(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_17(M, c, __VA_ARGS__))
#define ENGINE_FE_19(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_18(M, c, __VA_ARGS__))
#define ENGINE_FE_20(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_19(M, c, __VA_ARGS__))
#define ENGINE_FE_21(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_20(M, c, __VA_ARGS__))
#define ENGINE_FE_22(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_21(M, c, __VA_ARGS__))
#define ENGINE_FE_23(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_22(M, c, __VA_ARGS__))
#define ENGINE_FE_24(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_23(M, c, __VA_ARGS__))
#define ENGINE_FE_25(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_24(M, c, __VA_ARGS__))
#define ENGINE_FE_26(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_25(M, c, __VA_ARGS__))
#define ENGINE_FE_27(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_26(M, c, __VA_ARGS__))
#define ENGINE_FE_28(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_27(M, c, __VA_ARGS__))
#define ENGINE_FE_29(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_28(M, c, __VA_ARGS__))
#define ENGINE_FE_30(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_29(M, c, __VA_ARGS__))
#define ENGINE_FE_31(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_30(M, c, __VA_ARGS__))
#define ENGINE_FE_32(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_31(M, c, __VA_ARGS__))
#define ENGINE_FE_33(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_32(M, c, __VA_ARGS__))
#define ENGINE_FE_34(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_33(M, c, __VA_ARGS__))
#define ENGINE_FE_35(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_34(M, c, __VA_ARGS__))
#define ENGINE_FE_36(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_35(M, c, __VA_ARGS__))
#define ENGINE_FE_37(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_36(M, c, __VA_ARGS__))
#define ENGINE_FE_38(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_37(M, c, __VA_ARGS__))
#define ENGINE_FE_39(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_38(M, c, __VA_ARGS__))
#define ENGINE_FE_40(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_39(M, c, __VA_ARGS__))
#define ENGINE_FE_41(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_40(M, c, __VA_ARGS__))
#define ENGINE_FE_42(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_41(M, c, __VA_ARGS__))
#define ENGINE_FE_43(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_42(M, c, __VA_ARGS__))
#define ENGINE_FE_44(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_43(M, c, __VA_ARGS__))
#define ENGINE_FE_45(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_44(M, c, __VA_ARGS__))
#define ENGINE_FE_46(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_45(M, c, __VA_ARGS__))
#define ENGINE_FE_47(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_46(M, c, __VA_ARGS__))
#define ENGINE_FE_48(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_47(M, c, __VA_ARGS__))
#define ENGINE_FE_49(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_48(M, c, __VA_ARGS__))
#define ENGINE_FE_50(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_49(M, c, __VA_ARGS__))
#define ENGINE_FE_51(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_50(M, c, __VA_ARGS__))
#define ENGINE_FE_52(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_51(M, c, __VA_ARGS__))
#define ENGINE_FE_53(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_52(M, c, __VA_ARGS__))
#define ENGINE_FE_54(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_53(M, c, __VA_ARGS__))
#define ENGINE_FE_55(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_54(M, c, __VA_ARGS__))
#define ENGINE_FE_56(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_55(M, c, __VA_ARGS__))
#define ENGINE_FE_57(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_56(M, c, __VA_ARGS__))
#define ENGINE_FE_58(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_57(M, c, __VA_ARGS__))
#define ENGINE_FE_59(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_58(M, c, __VA_ARGS__))
#define ENGINE_FE_60(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_59(M, c, __VA_ARGS__))
#define ENGINE_FE_61(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_60(M, c, __VA_ARGS__))
#define ENGINE_FE_62(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_61(M, c, __VA_ARGS__))
#define ENGINE_FE_63(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_62(M, c, __VA_ARGS__))
// The highest entry. Raising the limit takes a new entry here, a further parameter before N in
// ENGINE_PP_NTH_ and a further number at the front of the list in ENGINE_PP_COUNT, all together.
#define ENGINE_FE_64(M, c, x, ...) M(c, x) ENGINE_PP_EXPAND(ENGINE_FE_63(M, c, __VA_ARGS__))
