/*
 * Reads a catalogue's grade pictures and picks one by ratio, both in the order GradePictureIndex
 * counts in.
 */
#include "data/GradePictures.h"

#include "data/RatingGrade.h"

namespace Beatclash::Data {

void ReadGradePictures(const CatalogueReader& reader, std::string_view name, std::vector<std::string>& pictures) {
    pictures.assign(6, std::string());
    reader.Read(name, pictures);
    if (pictures.size() != 6) reader.Fail(name, "expected six grade pictures (S, A, B, C, D, F)");
}

const std::string& GradePicture(const std::vector<std::string>& pictures, float ratio) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const std::size_t index = GradePictureIndex(ratio);
    return index < pictures.size() ? pictures[index] : none;
}

}  // namespace Beatclash::Data
