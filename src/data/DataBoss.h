// The opponent catalogue, loaded from "SourceData/DataBoss/DataBoss" on first use. An
// opponent's id is its index in the list; a name that matches nothing stands in entry 0.
#pragma once

#include "data/BossConfig.h"
#include "data/ResourceAsset.h"
#include "persistence/DataEnums.h"

#include <string>
#include <vector>

namespace Beatclash::Data {

struct DataBossAsset {
    std::vector<BossConfig> listBoss;
};

class DataBoss {
 public:
    static constexpr std::string_view RESOURCE_PATH = "SourceData/DataBoss/DataBoss";

    DataBoss() = delete;

    static int Count();
    static const std::vector<BossConfig>& GetListBossConfig();

    // `idBoss` of the first entry with this identity; 0 when none has it.
    static int GetIDByNameBoss(NameBoss nameBoss);
    // The member name of entry `idBoss`'s identity ("Boss03").
    static std::string GetNameBossByID(int idBoss);
    // The display name of the first match, or of entry 0.
    static std::string GetNameBossShow(NameBoss nameBoss);

    // The battle character's skeleton path.
    static std::string GetEnemy(int idBoss);
    static std::string GetEnemy(NameBoss nameBoss);
    static std::string GetSkeletonBoss(int idBoss);
    // The menu skeleton (not the in-game one) of the first match, or of entry 0.
    static std::string GetSkeletonBossInGame(NameBoss nameBoss);

    // The body, icon or losing icon of entry `iDBoss`; any other kind gives entry 0's body.
    static std::string GetSprite(int iDBoss, TypeSprite typeSprite);

    static Vector3 GetPositionLoadBossInGame(int idBoss);
    static Vector3 GetPositionLoadSkeletonInListSongFreeMode(int idBoss);
    static Vector3 GetPositionLoadSkeletonInListSongStoryMode(int idBoss);
    static Vector3 GetLocalScaleLoadBossInListSongFreeMode(int idBoss);
    static Vector3 GetLocalScaleLoadBossInListSongStoryMode(int idBoss);
    static Vector3 GetPositionLoadBossInWinStoryMode(NameBoss nameBoss);
    static Vector3 GetLocalScaleLoadBossInWinStoryMode(NameBoss nameBoss);
    // The z component of the menu skeleton's rotation, in degrees.
    static float GetAngleSkeleton(int idBoss);

    static const DataBossAsset& Asset();
    static void Unload();

 private:
    static const BossConfig& Entry(int idBoss);
    // The first entry with this identity, or entry 0.
    static const BossConfig& FirstMatchOrFirst(NameBoss nameBoss);
};

}  // namespace Beatclash::Data
