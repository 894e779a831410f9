#pragma once
// ConfigData: the six built-in diamond pictures of the game as constant tables: the diamond
// slots of each picture type (in the order the creator fills them) and the anchors where an
// obstacle group may appear. A slot or anchor gives x across the field (picture centre 0) and y
// up from the bottom of its picture (0 to 5); each picture occupies a band 6 units high.
//
// The tables are filled by InitData, a routine that builds one picture per frame and reports its
// progress for the loading screen; afterwards they are only read. ConfigData owns the tables;
// callers get the lists themselves and must not change them. A ComponentSingleton; main thread.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/base/Vector.h"
#include "engine/scene/Routine.h"

namespace EnumClass {

// Picture types 0 to 5 are the playable ones (the creator draws a type from [0, 6)).
enum E_Pic_Type : std::int32_t {
    E_TYPE_0 = 0,
    E_TYPE_1 = 1,
    E_TYPE_2 = 2,
    E_TYPE_3 = 3,
    E_TYPE_4 = 4,
    E_TYPE_5 = 5,
    NONE = 10,
};

}  // namespace EnumClass

class ConfigData : public ComponentSingleton<ConfigData> {
public:
    // One diamond slot of a picture.
    class DiamondPosData {
    public:
        EnumClass::E_Pic_Type e_type = EnumClass::NONE;  // left at NONE; nothing reads it
        std::int32_t Index = 0;                          // the slot's number; nothing reads it
        engine::Vector3 Pos{};                           // offset within the picture, z = 0

        void SetData(std::int32_t index, engine::Vector3 pos) {
            Index = index;
            Pos = pos;
        }
    };

    // Each picture occupies a band this high; picture n starts at y = n x kPictureHeight.
    static constexpr float kPictureHeight = 6;

    std::vector<DiamondPosData> listDaiamondPict_0, listDaiamondPict_1, listDaiamondPict_2,
        listDaiamondPict_3, listDaiamondPict_4, listDaiamondPict_5;
    std::vector<engine::Vector3> listObstacleAncher_0, listObstacleAncher_1, listObstacleAncher_2,
        listObstacleAncher_3, listObstacleAncher_4, listObstacleAncher_5;
    float progress = 0;

    // The filling routine; the caller starts it (StartCoroutine on this component). Its first
    // picture is built at once, every later one after the end of a frame. Running it again
    // rebuilds the same tables.
    [[nodiscard]] engine::Routine InitData();
    // Fills all six pictures at once, for code that cannot wait for the routine (a game scene
    // opened without the loading scene, tests). Same tables as InitData; progress becomes 1.
    void FillAllNow();

    [[nodiscard]] float Progress() const { return progress; }

    // The list itself, or null for a type outside 0 to 5.
    [[nodiscard]] const std::vector<DiamondPosData>* GetDiamondPosList(EnumClass::E_Pic_Type e_type) const;
    [[nodiscard]] const std::vector<engine::Vector3>* GetObstacleAncher(EnumClass::E_Pic_Type e_type) const;

private:
    // Builds picture type `type` into its two lists (emptied first).
    void FillPicture(int type);

    // The lists of a type (0 to 5) with the constness of `self`, or null.
    template <class Self>
    static auto SlotsOf(Self& self, int type) {
        using List = std::conditional_t<std::is_const_v<Self>, const std::vector<DiamondPosData>, std::vector<DiamondPosData>>;
        List* lists[] = {&self.listDaiamondPict_0, &self.listDaiamondPict_1, &self.listDaiamondPict_2,
                         &self.listDaiamondPict_3, &self.listDaiamondPict_4, &self.listDaiamondPict_5};
        return type >= 0 && type < 6 ? lists[type] : nullptr;
    }
    template <class Self>
    static auto AnchorsOf(Self& self, int type) {
        using List = std::conditional_t<std::is_const_v<Self>, const std::vector<engine::Vector3>, std::vector<engine::Vector3>>;
        List* lists[] = {&self.listObstacleAncher_0, &self.listObstacleAncher_1, &self.listObstacleAncher_2,
                         &self.listObstacleAncher_3, &self.listObstacleAncher_4, &self.listObstacleAncher_5};
        return type >= 0 && type < 6 ? lists[type] : nullptr;
    }
};
