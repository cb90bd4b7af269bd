// The sounds: each recipe art/sounds/NAME.txt is played into audio/NAME, a WAV or an MP3 file.
#pragma once

#include "job.h"

namespace ossivar::bake {

Jobs soundJobs(const fs::path& art);

}  // namespace ossivar::bake
