/*
 * Copies constant picture tables into the lists that callers read. Both ways of filling go through
 * FillPicture, one picture at a time: InitData gives up the frame between pictures, FillAllNow
 * does not. The getters hand out the same member lists, so a caller can see a list still empty
 * while InitData is under way.
 */
#include "level/ConfigData.h"

#include <array>
#include <span>

#include "engine/base/Log.h"

namespace {

struct Slot {
    std::int32_t index;
    float x, y;
};

// The pictures as the game has always laid them out: slots in fill order, then anchors.
constexpr std::array<Slot, 6> kSlots0{{{13, 0, 0.5f}, {37, 1.5f, 2}, {43, -1.5f, 2}, {55, 1.5f, 3}, {61, -1.5f, 3}, {94, 0, 5}}};
constexpr std::array<Slot, 6> kSlots1{{{13, 0, 0.5f}, {45, 2, 2.5f}, {53, -2, 2.5f}, {64, 1.5f, 3.5f}, {70, -1.5f, 3.5f}, {85, 0, 4.5f}}};
constexpr std::array<Slot, 7> kSlots2{{{13, 0, 0.5f}, {19, 1.5f, 1}, {25, -1.5f, 1}, {58, 0, 3}, {74, 1, 4}, {78, -1, 4}, {94, 0, 5}}};
constexpr std::array<Slot, 8> kSlots3{{{14, -0.5f, 0.5f}, {16, -1.5f, 0.5f}, {32, -0.5f, 1.5f}, {34, -1.5f, 1.5f},
                                       {64, 1.5f, 3.5f}, {66, 0.5f, 3.5f}, {82, 1.5f, 4.5f}, {84, 0.5f, 4.5f}}};
constexpr std::array<Slot, 7> kSlots4{{{0, 2, 0}, {8, -2, 0}, {20, 1, 1}, {24, -1, 1}, {40, 0, 2}, {55, 1.5f, 3}, {61, -1.5f, 3}}};
constexpr std::array<Slot, 5> kSlots5{{{36, 2, 2}, {44, -2, 2}, {64, 0, 3.5f}, {90, 2, 5}, {98, -2, 5}}};

constexpr std::array<engine::Vector3, 1> kAnchors0{{{0, 2.5f, 0}}};
constexpr std::array<engine::Vector3, 1> kAnchors1{{{0, 2.5f, 0}}};
constexpr std::array<engine::Vector3, 1> kAnchors2{{{0, 1.5f, 0}}};
// Each anchor is the centre of one of the picture's two blocks of four slots: x -0.5 and -1.5 with
// y 0.5 and 1.5 give (-1, 1).
constexpr std::array<engine::Vector3, 2> kAnchors3{{{-1, 1, 0}, {1, 4, 0}}};
constexpr std::array<engine::Vector3, 1> kAnchors4{{{0, 1, 0}}};
constexpr std::array<engine::Vector3, 2> kAnchors5{{{1.5f, 3.5f, 0}, {-1.5f, 3.5f, 0}}};

// Spans let pictures with different slot counts share one array. The position is the picture type,
// so this array, kAnchors and kProgress must keep the same order.
constexpr std::array<std::span<const Slot>, 6> kSlots{kSlots0, kSlots1, kSlots2, kSlots3, kSlots4, kSlots5};
constexpr std::array<std::span<const engine::Vector3>, 6> kAnchors{kAnchors0, kAnchors1, kAnchors2,
                                                                   kAnchors3, kAnchors4, kAnchors5};
// Progress after each picture, as the loading screen shows it.
constexpr std::array<float, 6> kProgress{0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 1.0f};

}  // namespace

void ConfigData::FillPicture(int type) {
    std::vector<DiamondPosData>* slots = SlotsOf(*this, type);
    std::vector<engine::Vector3>* anchors = AnchorsOf(*this, type);
    // Null means a type outside 0 to 5. Leaving here keeps such a type from indexing the tables
    // below.
    if (!slots || !anchors) return;
    anchors->assign(kAnchors[type].begin(), kAnchors[type].end());
    // Without this a second fill would append, and picture 0 would hold twelve slots instead of
    // six.
    slots->clear();
    for (const Slot& s : kSlots[type]) {
        DiamondPosData& d = slots->emplace_back();
        d.SetData(s.index, {s.x, s.y, 0});
    }
    // Set after both lists are complete, so 0.45 means types 0 to 2 are ready. A rerun takes it
    // back to 0.15 first.
    progress = kProgress[type];
}

engine::Routine ConfigData::InitData() {
    for (int type = 0; type < 6; ++type) {
        FillPicture(type);
        // Also waits after the last picture, so progress reaches 1 before the routine itself ends.
        co_await engine::EndOfFrame{};
    }
    engine::Log::Info("pic config finish!!!");
}

void ConfigData::FillAllNow() {
    for (int type = 0; type < 6; ++type) FillPicture(type);
}

// A valid type not yet filled gives an empty list, not null; NONE (10) gives null.
const std::vector<ConfigData::DiamondPosData>* ConfigData::GetDiamondPosList(EnumClass::E_Pic_Type e_type) const {
    return SlotsOf(*this, e_type);
}

const std::vector<engine::Vector3>* ConfigData::GetObstacleAncher(EnumClass::E_Pic_Type e_type) const {
    return AnchorsOf(*this, e_type);
}
