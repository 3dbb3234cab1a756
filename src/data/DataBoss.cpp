/*
 * Serves opponent data from one shared asset, looked up by id or by enumeration name. Loading
 * requires ids to equal list positions, and the getters rely on this to use an id directly as an
 * index. Id look-ups go through Entry, which guards the range; name look-ups scan the list and
 * settle on the first opponent when nothing matches.
 */
#include "data/DataBoss.h"

#include "data/CatalogueEntry.h"

namespace Beatclash::Data {
namespace {

void ReadAsset(const CatalogueReader& reader, DataBossAsset& asset) {
    reader.ReadList("listBoss", asset.listBoss, ReadBossConfig);
    // Must follow ReadList, because it checks the filled list. An idBoss of 4 at position 3 fails
    // the asset.
    RequireIdsMatchPositions(reader, "listBoss", asset.listBoss, "idBoss", &BossConfig::idBoss);
}

// The static is built on the first call and shared by later ones, so Asset and Unload act on the
// same object.
ResourceAsset<DataBossAsset>& TheAsset() {
    static ResourceAsset<DataBossAsset> asset(std::string(DataBoss::RESOURCE_PATH), ReadAsset);
    return asset;
}

}  // namespace

const DataBossAsset& DataBoss::Asset() { return TheAsset().Value(); }
void DataBoss::Unload() { TheAsset().Unload(); }

// An id outside the list yields a shared default record and a logged warning, so the reference is
// valid either way.
const BossConfig& DataBoss::Entry(int idBoss) { return EntryAt(Asset().listBoss, idBoss, "Opponent catalogue"); }

// With duplicate names the earliest entry wins.
const BossConfig& DataBoss::FirstMatchOrFirst(NameBoss nameBoss) {
    for (const BossConfig& boss : Asset().listBoss) {
        if (boss.nameBoss == nameBoss) return boss;
    }
    // Going through Entry instead of indexing covers an empty list.
    return Entry(0);
}

int DataBoss::Count() { return static_cast<int>(Asset().listBoss.size()); }
const std::vector<BossConfig>& DataBoss::GetListBossConfig() { return Asset().listBoss; }

int DataBoss::GetIDByNameBoss(NameBoss nameBoss) {
    for (const BossConfig& boss : Asset().listBoss) {
        if (boss.nameBoss == nameBoss) return boss.idBoss;
    }
    // Zero means both "first opponent" and "no match"; callers cannot tell them apart.
    return 0;
}

std::string DataBoss::GetNameBossByID(int idBoss) { return std::string(EnumName(Entry(idBoss).nameBoss)); }
std::string DataBoss::GetNameBossShow(NameBoss nameBoss) { return FirstMatchOrFirst(nameBoss).nameBossShow; }

std::string DataBoss::GetEnemy(int idBoss) { return Entry(idBoss).objEnemy; }
// Name to id to entry: a match at position 3 returns id 3, which then indexes that same record.
std::string DataBoss::GetEnemy(NameBoss nameBoss) { return Entry(GetIDByNameBoss(nameBoss)).objEnemy; }
std::string DataBoss::GetSkeletonBoss(int idBoss) { return Entry(idBoss).skeletonBoss; }
std::string DataBoss::GetSkeletonBossInGame(NameBoss nameBoss) { return FirstMatchOrFirst(nameBoss).skeletonBoss; }

std::string DataBoss::GetSprite(int iDBoss, TypeSprite typeSprite) {
    switch (typeSprite) {
        case TypeSprite::Body:
            return Entry(iDBoss).sprBodyBoss;
        case TypeSprite::Icon:
            return Entry(iDBoss).sprIcon;
        case TypeSprite::IconDie:
            return Entry(iDBoss).sprIconDie;
    }
    // Reached only for a value outside the three enumerators; the requested id is then ignored.
    return Entry(0).sprBodyBoss;
}

Vector3 DataBoss::GetPositionLoadBossInGame(int idBoss) { return Entry(idBoss).posLoadInGame; }
Vector3 DataBoss::GetPositionLoadSkeletonInListSongFreeMode(int idBoss) {
    return Entry(idBoss).posLoadInListSongFreeMode;
}
Vector3 DataBoss::GetPositionLoadSkeletonInListSongStoryMode(int idBoss) {
    return Entry(idBoss).posLoadInListSongStoryMode;
}
Vector3 DataBoss::GetLocalScaleLoadBossInListSongFreeMode(int idBoss) { return Entry(idBoss).scaleInListSongFreeMode; }
Vector3 DataBoss::GetLocalScaleLoadBossInListSongStoryMode(int idBoss) {
    return Entry(idBoss).scaleInListSongStoryMode;
}
Vector3 DataBoss::GetPositionLoadBossInWinStoryMode(NameBoss nameBoss) {
    return Entry(GetIDByNameBoss(nameBoss)).posLoadInWinStoryMode;
}
Vector3 DataBoss::GetLocalScaleLoadBossInWinStoryMode(NameBoss nameBoss) {
    return Entry(GetIDByNameBoss(nameBoss)).scaleLoadInWinStoryMode;
}
// Only the z component is used, as the angle of a turn in the screen plane.
float DataBoss::GetAngleSkeleton(int idBoss) { return Entry(idBoss).rotationSkeleton.z; }

}  // namespace Beatclash::Data
