#pragma once

#include <array>
#include <cstdint>

// The ring list of the tower screens: a list of any length shown through N row objects, entry i by slot i mod N,
// with two rows kept above the view and bottom = N - 2 below the top. The screen measures the rows' top and gap
// and the panel's clip offset from its layout, and fills a slot through the callback (entry -1 empties it).
template <int N>
struct TowerRing {
    static constexpr int kTop = 2;
    static constexpr int kBottom = N - 2;

    float topY = 0.0f;
    float gapY = 1.0f;
    float oriClipY = 0.0f;
    int dataCount = 0;
    int lastDataIdx = 0;
    int centerSlot = 0;
    float lastClipY = 0.0f;
    std::array<int, N> slotData{};

    // The row of entry d stands here.
    float RowY(int d) const { return topY - static_cast<float>(d) * gapY; }

    // Every slot from the top again: slot o shows entry o.
    template <class Fill>
    void Rebuild(int count, float clipY, Fill&& fill) {
        dataCount = count;
        lastDataIdx = 0;
        centerSlot = 0;
        lastClipY = clipY;
        for (int o = 0; o < N; ++o) Set(o, o < count ? o : -1, fill);
    }

    // Per frame: only a list longer than the ring, and only when the clip offset moved.
    template <class Fill>
    void Scroll(float clipY, Fill&& fill) {
        if (dataCount <= N) return;
        if (clipY != lastClipY) Update(clipY, fill);
        lastClipY = clipY;
    }

    template <class Fill>
    void Update(float clipY, Fill&& fill) {
        if (gapY == 0.0f) return;
        int d = static_cast<int>((oriClipY - clipY) / gapY);
        if (d < kTop)
            d = kTop;
        else if (d > dataCount - kBottom)
            d = dataCount - kBottom;
        if (d == lastDataIdx) return;
        centerSlot = d % N;
        for (int k = -kTop; k <= N - 3; ++k) {
            const int entry = d + k;
            int slot = centerSlot + k;
            if (slot < 0) slot += N;
            if (slot >= N) slot -= N;
            if (entry < 0 || entry >= dataCount) break;
            if (slotData[static_cast<std::size_t>(slot)] != entry) Set(slot, entry, fill);
        }
        lastDataIdx = d;
    }

private:
    template <class Fill>
    void Set(int slot, int entry, Fill& fill) {
        slotData[static_cast<std::size_t>(slot)] = entry >= 0 && entry < dataCount ? entry : -1;
        fill(slot, slotData[static_cast<std::size_t>(slot)]);
    }
};
