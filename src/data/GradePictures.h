// Reading the six grade pictures (S, A, B, C, D, F) that two catalogues carry.
#pragma once

#include "data/CatalogueReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Data {

// Exactly six paths when given; six empty paths (no pictures) when left out.
void ReadGradePictures(const CatalogueReader& reader, std::string_view name, std::vector<std::string>& pictures);

// The picture of a rating ratio's grade.
const std::string& GradePicture(const std::vector<std::string>& pictures, float ratio);

}  // namespace Beatclash::Data
