#pragma once
// The settings every new channel starts with, analog or digital: the two
// channels of a new configuration and a channel the user adds. The name,
// number, frequencies, kind, tones and the fields that differ by kind or
// model are set by the caller.
#include "model/Records.h"

void SetNewChannelSettings(CHANNEL_DATA& ch);
