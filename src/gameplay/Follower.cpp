#include "gameplay/Follower.h"
