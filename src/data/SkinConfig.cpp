/*
 * Reads skin-shop items and keeps their unlock state in the store. Both isUnlock overloads build
 * the same key from nameSkin, so renaming a skin in the catalogue loses its saved unlock.
 */
#include "data/SkinConfig.h"

#include "persistence/CustomPlayerPrefs.h"
#include "persistence/StoreKey.h"

namespace Beatclash::Data {
namespace {

void UnlockKey(StoreKey& key, const SkinConfig& skin) { key.Add(skin.nameSkin).Add("_").AddSuffix().Add("_IsUnLock"); }

}  // namespace

bool SkinConfig::isUnlock() const {
    // Answered before the store is read, so isUnlock(false) on these two items writes a key that
    // has no effect here.
    if (idSkin == 0 || idSkin == DEFAULT_SKIN) return true;
    StoreKey key;
    UnlockKey(key, *this);
    // A missing key reads as 0, hence locked.
    return CustomPlayerPrefs::GetInt(key, 0) == 1;
}

void SkinConfig::isUnlock(bool value) const {
    StoreKey key;
    UnlockKey(key, *this);
    CustomPlayerPrefs::SetInt(key, value ? 1 : 0);
}

void ReadSkinConfig(const CatalogueReader& reader, SkinConfig& skin) {
    reader.ReadEnum("typeElement", skin.typeElement);
    reader.Read("sprSkin", skin.sprSkin);
    reader.Read("idSkin", skin.idSkin);
    reader.Read("nameSkin", skin.nameSkin);
    reader.ReadEnum("typeGetSkin", skin.typeGetSkin);
    reader.Read("costSkin", skin.costSkin);
    reader.Read("iconSkin", skin.iconSkin);
    reader.Read("sprCoin", skin.sprCoin);
    reader.Read("nameCoin", skin.nameCoin);
    reader.Read("valueCoin", skin.valueCoin);
}

}  // namespace Beatclash::Data
