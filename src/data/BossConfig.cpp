/*
 * Fills one opponent record from its JSON object, one keyed read per field, so a member that is
 * left out or null leaves the value the caller passed in.
 */
#include "data/BossConfig.h"

namespace Beatclash::Data {

// DataBoss passes this to ReadList as the per-element callback, with a freshly built record. A
// wrong kind throws partway through, leaving earlier fields already set. Whether idBoss fits the
// list is checked later, once the list is complete.
void ReadBossConfig(const CatalogueReader& reader, BossConfig& boss) {
    reader.Read("isShow", boss.isShow);
    reader.Read("sprBodyBoss", boss.sprBodyBoss);
    reader.Read("idBoss", boss.idBoss);
    reader.Read("nameBossShow", boss.nameBossShow);
    reader.ReadEnum("nameBoss", boss.nameBoss);
    reader.Read("objEnemy", boss.objEnemy);
    reader.Read("sprIcon", boss.sprIcon);
    reader.Read("sprIconDie", boss.sprIconDie);
    reader.Read("skeletonBoss", boss.skeletonBoss);
    reader.Read("skeletonBossInGame", boss.skeletonBossInGame);
    reader.Read("posLoadInListSongFreeMode", boss.posLoadInListSongFreeMode);
    reader.Read("scaleInListSongFreeMode", boss.scaleInListSongFreeMode);
    reader.Read("posLoadInListSongStoryMode", boss.posLoadInListSongStoryMode);
    reader.Read("scaleInListSongStoryMode", boss.scaleInListSongStoryMode);
    reader.Read("rotationSkeleton", boss.rotationSkeleton);
    reader.Read("posLoadInGame", boss.posLoadInGame);
    reader.Read("posLoadInWinStoryMode", boss.posLoadInWinStoryMode);
    reader.Read("scaleLoadInWinStoryMode", boss.scaleLoadInWinStoryMode);
}

}  // namespace Beatclash::Data
