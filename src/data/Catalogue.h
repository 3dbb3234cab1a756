// The whole catalogue at once: forgetting every loaded asset (tests that swap content roots,
// content reloads), and loading all of them to find a bad file before play.
#pragma once

namespace Beatclash::Data {

// Forgets the six catalogue assets and every cached file, so the next use reads them again.
void UnloadCatalogue();

// Loads the six catalogue assets; throws the first CatalogueError.
void LoadCatalogue();

// Gives the saved-state registry the song names of the story weeks (its week-sort list is
// stored by song name and read back as week indices). A story catalogue that cannot be read
// counts as no weeks there; the error is logged.
void ConnectCatalogueToRegistry();

}  // namespace Beatclash::Data
