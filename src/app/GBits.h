#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

// Bit flags, flag words and index guards: the helpers every layer uses on raw bytes and lists. The shared game
// functions (rules/GFunction.h) take them over, so a screen writes GFunction::GetBit0_7 as before.
class GBits {
public:
    // -- bit flags: bit 0 lowest; in a byte array bit n is bit n % 8 of byte n / 8 --
    // 0 or 1; -1 for a bit number out of range.
    static std::int32_t GetBit0_7(std::int32_t byteData, std::int32_t bitIdx) {
        if (bitIdx < 0 || bitIdx > 7) return -1;
        return (byteData >> bitIdx) & 1;
    }
    static std::int32_t GetBit0_15(std::int32_t ushortData, std::int32_t bitIdx) {
        if (bitIdx < 0 || bitIdx > 15) return -1;
        return (ushortData >> bitIdx) & 1;
    }
    static std::int32_t GetBit0_n(std::span<const std::uint8_t> byteDataAy, std::int32_t bitIdx) {
        if (bitIdx < 0 || static_cast<std::size_t>(bitIdx / 8) >= byteDataAy.size()) return -1;
        return GetBit0_7(byteDataAy[static_cast<std::size_t>(bitIdx / 8)], bitIdx % 8);
    }
    // setValue 1 or more sets the bit, 0 or less clears it; a bit number out of range changes nothing.
    static void SetBit0_7(std::uint8_t& byteData, std::int32_t bitIdx, std::int32_t setValue) {
        if (bitIdx < 0 || bitIdx > 7) return;
        const auto mask = static_cast<std::uint8_t>(1u << bitIdx);
        if (setValue >= 1)
            byteData = static_cast<std::uint8_t>(byteData | mask);
        else
            byteData = static_cast<std::uint8_t>(byteData & ~mask);
    }
    // Clearing masks with the 16 bits less that bit, which also drops every bit above 15.
    static void SetBit0_15(std::int32_t& ushortData, std::int32_t bitIdx, std::int32_t setValue) {
        if (bitIdx < 0 || bitIdx > 15) return;
        if (setValue >= 1)
            ushortData |= 1 << bitIdx;
        else
            ushortData &= 0xFFFF & ~(1 << bitIdx);
    }
    static void SetBit0_n(std::span<std::uint8_t> byteDataAy, std::int32_t bitIdx, std::int32_t markValue) {
        if (bitIdx < 0 || static_cast<std::size_t>(bitIdx / 8) >= byteDataAy.size()) return;
        SetBit0_7(byteDataAy[static_cast<std::size_t>(bitIdx / 8)], bitIdx % 8, markValue);
    }
    static std::int32_t GetValueBitCount0_n(std::span<const std::uint8_t> byteDataAy) {
        std::int32_t count = 0;
        for (const std::uint8_t b : byteDataAy) count += std::popcount(b);
        return count;
    }
    // -- first-time hints: bit i of GData::mFirstTimeHintFlag --
    // False, and the word unchanged, for an index outside 0..15.
    static bool GetFlagAtIdx(std::uint16_t flag, std::int32_t idx) {
        return idx >= 0 && idx <= 15 && (flag >> idx) & 1;
    }
    static std::uint16_t SetFlagAtIdx(std::uint16_t flag, std::int32_t idx, bool state) {
        if (idx < 0 || idx > 15) return flag;
        const auto mask = static_cast<std::uint16_t>(1u << idx);
        return static_cast<std::uint16_t>(state ? flag | mask : flag & ~mask);
    }

    template <class Container>
    static bool ChkIdxInAyRange(std::int32_t index, const Container* array) {
        return index >= 0 && array != nullptr && static_cast<std::size_t>(index) < std::size(*array);
    }
    template <class Container>
    static bool ChkIdxInAyRange(std::int32_t index, const Container& array) {
        return ChkIdxInAyRange(index, &array);
    }
    template <class Container>
    static bool ChkIdxInBetterList(std::int32_t index, const Container* list) {
        return ChkIdxInAyRange(index, list);
    }
    template <class Container>
    static bool ChkIdxInList(std::int32_t index, const Container* list) {
        return ChkIdxInAyRange(index, list);
    }
    template <class Container>
    static bool ChkIdxInList(std::int32_t index, const Container& list) {
        return ChkIdxInAyRange(index, &list);
    }
};
