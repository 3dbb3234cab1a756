// beatclash-chart check FILE          summary JSON of a chart, or its error message and exit 1
// beatclash-chart roundtrip IN [OUT]  read a chart into the song model and save it back
//                                     (to standard output without OUT)
// beatclash-chart --help | --version
#include "BeatclashVersion.h"
#include "ChartSummary.h"

#include "base/Log.h"
#include "chart/KRTSong.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view USAGE =
    "Usage: beatclash-chart check FILE\n"
    "  or:  beatclash-chart roundtrip IN [OUT]\n";

constexpr std::string_view HELP =
    "Checks the charts of Beatclash and writes them back through the game's song model.\n"
    "\n"
    "  check FILE          print a JSON summary of the chart, or its error and exit 1\n"
    "  roundtrip IN [OUT]  read a chart and save it again, to OUT or to standard output\n"
    "  --help              this text\n"
    "  --version           print the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 the chart cannot be read or the output cannot be written,\n"
    "2 a wrong command line.\n";

int Usage() {
    std::cerr << USAGE << "Try 'beatclash-chart --help'.\n";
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
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << USAGE << HELP;
        return FinishOutput();
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << Beatclash::VERSION_LINE;
        return FinishOutput();
    }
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
