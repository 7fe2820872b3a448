#include "gameplay/Nitro.h"
