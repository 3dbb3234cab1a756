// The battle's display switches as they are stored: one JSON record under "MiscOptions".
#pragma once

#include "base/JsonRecord.h"

struct MiscOptions {
    bool enableDownscroll = false;
    bool enableMiddlescroll = false;
    bool enableSongDuration = false;
    bool enableLiteMode = false;
    bool enableDesperateMode = false;
    bool enableDebugMode = false;
    bool enableGhostTapping = false;

    bool operator==(const MiscOptions&) const = default;
};
BEATCLASH_JSON_RECORD(MiscOptions, enableDownscroll, enableMiddlescroll, enableSongDuration, enableLiteMode,
                      enableDesperateMode, enableDebugMode, enableGhostTapping)
