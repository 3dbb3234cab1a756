// beatclash-server --port N --data DIR [--log FILE] [--misbehave PATH=HOW]... [--slow-seconds S]
// beatclash-server --help | --version
// Serves until interrupted; prints "listening on http://127.0.0.1:PORT" once it accepts.
#include "BeatclashVersion.h"
#include "server/ReferenceServer.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A type that a signal handler may write. The handlers only set it, and main's waiting loop reads
// it.
volatile std::sig_atomic_t interrupted = 0;

constexpr std::string_view USAGE =
    "Usage: beatclash-server --port N --data DIR [--log FILE] [--misbehave PATH=HOW]... [--slow-seconds S]\n";

constexpr std::string_view HELP =
    "Answers, on 127.0.0.1, what Beatclash asks of its online services (configuration, player\n"
    "notices, the more-games list and its icons), for tests and for playing on one machine.\n"
    "It serves until interrupted and prints \"listening on http://127.0.0.1:PORT\" once it accepts.\n"
    "\n"
    "  --port N            the port to listen on; 0 picks a free one\n"
    "  --data DIR          the folder of the answers (server.json, config/, more_game/, icons/)\n"
    "  --log FILE          the request log, one JSON line per request (default DIR/requests.jsonl)\n"
    "  --misbehave PATH=HOW  answer PATH badly; HOW: status:CODE, slow, nodata, html, malformed,\n"
    "                      oversized, redirect:URL\n"
    "  --slow-seconds S    how long a slow answer waits\n"
    "  --help              this text\n"
    "  --version           print the version and exit\n";

// Exit code 2 marks a wrong command line, apart from the 1 for a failed listen or a failed write.
// The text goes to stderr, which leaves stdout to the listening line.
int Usage() {
    std::cerr << USAGE << "Try 'beatclash-server --help'.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Beatclash::Server;
    ServerOptions options;
    bool hasPort = false;
    std::vector<std::pair<std::string, Misbehaviour>> misbehaviours;
    // Recognised only as the sole argument. In "--port 0 --help" the loop below finds --help
    // without a value and prints the usage error.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << USAGE << HELP;
        // Flushing first lets a failed write, such as to a full disk, show in the exit code.
        return std::cout.flush() ? 0 : 1;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << Beatclash::VERSION_LINE;
        return std::cout.flush() ? 0 : 1;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option in this loop takes a value, so a name in last place is an error.
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        try {
            if (arg == "--port") {
                std::size_t used = 0;
                options.port = std::stoi(value, &used);
                // stoi stops at the first character that is not a digit: "80x" gives 80 with used
                // at 2 against a size of 3, and is refused.
                if (used != value.size() || options.port < 0 || options.port > 65535) return Usage();
                hasPort = true;
            } else if (arg == "--data") {
                options.dataDir = value;
            } else if (arg == "--log") {
                options.logFile = value;
            } else if (arg == "--slow-seconds") {
                options.slowSeconds = std::stod(value);
            } else if (arg == "--misbehave") {
                // Splits at the first equals sign, so later ones stay in the value:
                // "/a=redirect:/b?x=1" becomes "/a" and "redirect:/b?x=1".
                const auto equals = value.find('=');
                if (equals == std::string::npos) return Usage();
                auto how = Misbehaviour::Parse(value.substr(equals + 1));
                if (!how) return Usage();
                misbehaviours.emplace_back(value.substr(0, equals), *how);
            } else {
                return Usage();
            }
        } catch (const std::exception&) {
            // stoi and stod throw on text that is no number or is out of range.
            return Usage();
        }
    }
    // hasPort tells an explicit 0, which asks for a free port, from a missing option.
    if (!hasPort || options.dataDir.empty()) return Usage();
    // Done after the loop because --data may follow other options.
    if (options.logFile.empty()) options.logFile = options.dataDir / "requests.jsonl";

    ReferenceServer server(options);
    // Set before Start, so the first request already meets them.
    for (auto& [path, how] : misbehaviours) server.Misbehave(path, how);
    if (server.Start() < 0) {
        std::cerr << "beatclash-server: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }
    // endl flushes, so a program reading through a pipe sees the line at once. BaseUrl supplies
    // the real port when 0 was asked for.
    std::cout << "listening on " << server.BaseUrl() << std::endl;
    std::signal(SIGINT, [](int) { interrupted = 1; });
    std::signal(SIGTERM, [](int) { interrupted = 1; });
    while (!interrupted) pause();
    server.Stop();
    return 0;
}
