// The channel volumes as they are stored, in per cent (0-100): one JSON record under "Volume".
#pragma once

#include "base/JsonRecord.h"

struct VolumeProperties {
    float instVol = 75.0f;
    float voicesVol = 75.0f;
    float menuVol = 75.0f;
    float missVol = 30.0f;
    float miscVol = 75.0f;

    bool operator==(const VolumeProperties&) const = default;
};
BEATCLASH_JSON_RECORD(VolumeProperties, instVol, voicesVol, menuVol, missVol, miscVol)
