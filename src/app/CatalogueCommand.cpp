#include "app/AppCommands.h"
#include "data/CatalogueError.h"
#include "data/CatalogueJson.h"

#include <iostream>

namespace Beatclash::App {

// Prints the catalogue of the content root as JSON; a missing or malformed asset or chart
// is reported on stderr, naming the file, with exit code 1.
int RunCatalogueCommand(const CommandLineOptions&) {
    try {
        std::cout << Data::CatalogueToJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                  << '\n';
        return 0;
    } catch (const Data::CatalogueError& error) {
        std::cerr << "beatclash: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace Beatclash::App
