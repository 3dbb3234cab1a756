// beatclash-chart check FILE          summary JSON of a chart, or its error message and exit 1
// beatclash-chart roundtrip IN [OUT]  read a chart into the song model and save it back
//                                     (to standard output without OUT)
#include "ChartSummary.h"

#include "chart/KRTSong.h"
#include "platform/Log.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>

namespace {

int Usage() {
    std::cerr << "usage: beatclash-chart check FILE\n"
                 "       beatclash-chart roundtrip IN [OUT]\n";
    return 2;
}

// Standard output may be a full disk or a closed pipe: a run whose output did not all
// arrive says so and fails, rather than exiting 0 with a cut-off result.
int FinishOutput() {
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0) {
        std::cerr << "beatclash-chart: cannot write the output\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using Beatclash::KRTSong;
    // Only failures are worth a line here; the model's progress lines are not.
    Beatclash::Platform::SetLogLevel(Beatclash::Platform::LogLevel::Warning);
    if (argc < 3) return Usage();
    const std::string_view command = argv[1];
    try {
        if (command == "check" && argc == 3) {
            const KRTSong song = KRTSong::FromFile(argv[2]);
            std::cout << Beatclash::ChartTool::ChartSummary::Of(song).ToJson() << '\n';
            return FinishOutput();
        }
        if (command == "roundtrip" && (argc == 3 || argc == 4)) {
            KRTSong song = KRTSong::FromFile(argv[2]);
            if (argc == 4) {
                song.SaveSong(argv[3]);
            } else {
                std::cout << song.CompileSong();
            }
            return FinishOutput();
        }
    } catch (const Beatclash::Json::ChartError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return Usage();
}
