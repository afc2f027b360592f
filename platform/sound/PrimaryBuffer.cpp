// The primary buffer: the output format of the mix.
#include "platform/sound/PrimaryBuffer.h"

#include "platform/sound/SoundCore.h"

namespace plat {

bool PrimaryBuffer::SetFormat(const WaveFormat& format) { return core_ && core_->ResetOutput(format); }

Listener PrimaryBuffer::GetListener() const { return Listener(core_); }

}  // namespace plat
