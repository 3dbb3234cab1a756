// A fresh store in memory and the small fixture catalogue of tests/fixtures/catalogue as the
// only content root, for every catalogue test.
#pragma once

#include "data/Catalogue.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/AssetRoots.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// Gives catalogue tests a known starting state: an in-memory store behind CustomPlayerPrefs and a
// single content root. Changing the root also drops the loaded catalogue, so the next access reads
// from the new place. These settings outlive a test object, which is why TearDown undoes them.
inline std::filesystem::path CatalogueFixtureRoot() {
    return std::filesystem::path(BEATCLASH_SOURCE_DIR) / "tests" / "fixtures" / "catalogue";
}

class CatalogueTest : public ::testing::Test {
 protected:
    void SetUp() override {
        store = Beatclash::Platform::Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store);
        UseContentRoot(CatalogueFixtureRoot());
    }
    void TearDown() override {
        // Detaches while the store still exists; the member is destroyed only after TearDown.
        CustomPlayerPrefs::DetachStore();
        Beatclash::Platform::SetAssetRoots({});
        Beatclash::Data::UnloadCatalogue();
    }
    void UseContentRoot(const std::filesystem::path& root) {
        Beatclash::Platform::SetAssetRoots({root});
        Beatclash::Data::UnloadCatalogue();
    }
    static void Mode(Beatclash::Data::NameMode mode) { VariableSystem::TypeMode(mode); }
    // The unlikely default keeps a missing key from passing for a stored 0 or 1.
    int StoredInt(std::string_view key) const { return store->GetInt(key, -12345); }

    std::unique_ptr<Beatclash::Platform::Store> store;
};
