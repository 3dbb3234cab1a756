// Reading the player's song folders at start: 100 folders of three charts each (the charts of
// one of our songs, the audio of another), scanned as the game does before the catalogue loads.
// Whole-run start-up times with and without the folders are measured with /usr/bin/time.
#include "data/UserSongs.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace fs = std::filesystem;

static void BM_ScanHundredSongFolders(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / "beatclash-user-songs-bench";
    fs::remove_all(root);
    const fs::path assets = fs::path(BEATCLASH_SOURCE_DIR) / "assets" / "Song" / "midnight";
    const fs::path audio = fs::path(BEATCLASH_BINARY_DIR) / "assets" / "Song" / "tutorial" / "Inst.ogg";
    for (int i = 0; i < 100; ++i) {
        const fs::path folder = root / ("song" + std::to_string(i));
        fs::create_directories(folder);
        fs::copy_file(audio, folder / "Inst.ogg");
        fs::copy_file(assets / "midnight-easy.json", folder / "easy.json");
        fs::copy_file(assets / "midnight.json", folder / "normal.json");
        fs::copy_file(assets / "midnight-hard.json", folder / "hard.json");
    }
    std::size_t found = 0;
    for (auto _ : state) {
        const auto scan = Beatclash::Data::UserSongs::Scan(root, {});
        found = scan.songs.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["songs"] = static_cast<double>(found);
    fs::remove_all(root);
}
BENCHMARK(BM_ScanHundredSongFolders)->Unit(benchmark::kMillisecond);
